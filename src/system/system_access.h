#pragma once

#include "common/code_page.h"
#include "system/registry.h"
#include "system/search_path_lock.h"

namespace libpath {

// What an edit of the search path takes from the system: the ANSI code page in which the
// registry's and the callers' texts come, the registry, and the lock that keeps other runs away.
struct SystemAccess {
  CodePage codePage;
  RegistryFunctions& registry;
  SearchPathLock& lock;
};

// The system access of Windows itself, set up alike for the programs and the library
// (system_access_windows.cpp): the code page Windows runs with, advapi32's registry and the
// session's named mutex.
class WindowsSystemAccess {
 public:
  WindowsSystemAccess();
  ~WindowsSystemAccess() = default;
  WindowsSystemAccess(const WindowsSystemAccess&) = delete;
  WindowsSystemAccess& operator=(const WindowsSystemAccess&) = delete;
  WindowsSystemAccess(WindowsSystemAccess&&) = delete;
  WindowsSystemAccess& operator=(WindowsSystemAccess&&) = delete;

  [[nodiscard]] SystemAccess& Access() { return access_; }

 private:
  WindowsRegistryFunctions registry_;
  WindowsMutexFunctions mutexFunctions_;
  NamedMutexLock lock_{mutexFunctions_};
  SystemAccess access_;
};

}  // namespace libpath
