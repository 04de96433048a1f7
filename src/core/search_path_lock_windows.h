#pragma once

#include "core/search_path_lock.h"

namespace libpath {

// A named mutex of the user's session.
class WindowsSearchPathLock final : public SearchPathLock {
 public:
  WindowsSearchPathLock() = default;
  ~WindowsSearchPathLock() override;
  WindowsSearchPathLock(const WindowsSearchPathLock&) = delete;
  WindowsSearchPathLock& operator=(const WindowsSearchPathLock&) = delete;
  WindowsSearchPathLock(WindowsSearchPathLock&&) = delete;
  WindowsSearchPathLock& operator=(WindowsSearchPathLock&&) = delete;

  bool Acquire(std::uint32_t timeoutMs) override;
  void Release() noexcept override;

 private:
  void* mutex_ = nullptr;
};

}  // namespace libpath
