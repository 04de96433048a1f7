#include "core/search_path_lock_windows.h"

#include <windows.h>

namespace libpath {

// "Local\": one mutex per logon session, which is where one user's runs meet.
constexpr const char* kMutexName = "Local\\libpath.SearchPath";

WindowsSearchPathLock::~WindowsSearchPathLock() {
  if (mutex_ != nullptr) {
    CloseHandle(mutex_);
  }
}

bool WindowsSearchPathLock::Acquire(std::uint32_t timeoutMs) {
  mutex_ = CreateMutexA(nullptr, FALSE, kMutexName);
  if (mutex_ == nullptr) {
    return false;
  }
  const DWORD waited = WaitForSingleObject(mutex_, timeoutMs);
  return waited == WAIT_OBJECT_0 || waited == WAIT_ABANDONED;
}

void WindowsSearchPathLock::Release() noexcept { ReleaseMutex(mutex_); }

}  // namespace libpath
