#include "system/search_path_lock.h"

namespace libpath {

NamedMutexLock::~NamedMutexLock() {
  if (mutex_ != nullptr) {
    functions_.Close(mutex_);
  }
}

bool NamedMutexLock::Acquire(std::uint32_t timeoutMs) {
  mutex_ = functions_.CreateNamed(kSessionMutexName);
  // Windows before 2000 refuses a backslash in the name. Later systems give a name without the
  // prefix to the same session namespace, so trying it there changes nothing.
  if (mutex_ == nullptr) {
    mutex_ = functions_.CreateNamed(kSingleNamespaceMutexName);
  }
  return mutex_ != nullptr && functions_.Wait(mutex_, timeoutMs);
}

void NamedMutexLock::Release() noexcept { functions_.Release(mutex_); }

}  // namespace libpath
