#pragma once

#include <cstdint>

#include "core/mutex_functions.h"
#include "core/search_path_lock.h"

namespace libpath {

// The mutex of this name in the user's session.
inline constexpr const char* kSessionMutexName = "Local\\libpath.SearchPath";
// The same mutex where the system has one namespace and no "Local\" in it.
inline constexpr const char* kSingleNamespaceMutexName = "libpath.SearchPath";

// The search path lock as a named mutex of the user's session.
class NamedMutexLock final : public SearchPathLock {
 public:
  explicit NamedMutexLock(MutexFunctions& functions) : functions_(functions) {}
  ~NamedMutexLock() override;
  NamedMutexLock(const NamedMutexLock&) = delete;
  NamedMutexLock& operator=(const NamedMutexLock&) = delete;
  NamedMutexLock(NamedMutexLock&&) = delete;
  NamedMutexLock& operator=(NamedMutexLock&&) = delete;

  bool Acquire(std::uint32_t timeoutMs) override;
  void Release() noexcept override;

 private:
  MutexFunctions& functions_;
  MutexHandle mutex_ = nullptr;
};

}  // namespace libpath
