#include "system/search_path_lock.h"

#include "system/search_path_mutex_name.h"

namespace libpath {

NamedMutexLock::~NamedMutexLock() {
  if (mutex_ != nullptr) {
    functions_.Close(mutex_);
  }
}

bool NamedMutexLock::Acquire(const SearchPathLocation& location, std::uint32_t timeoutMs) {
  const SearchPathMutexName name(location);
  mutex_ = functions_.CreateNamed(name.InSession());
  // Windows before 2000 refuses a backslash in the name. Later systems give a name without the
  // prefix to the same session namespace, so trying it there changes nothing.
  if (mutex_ == nullptr) {
    mutex_ = functions_.CreateNamed(name.InSingleNamespace());
  }
  return mutex_ != nullptr && functions_.Wait(mutex_, timeoutMs);
}

void NamedMutexLock::Release() noexcept { functions_.Release(mutex_); }

}  // namespace libpath
