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

// The lead bytes of the ANSI code page that Windows runs with (system_access_windows.cpp).
CodePage WindowsAnsiCodePage();

// Windows itself, whose SystemAccess (Access()) the programs and the library alike hand to an edit
// (system_access_windows.cpp): it holds the code page Windows runs with, advapi32's registry and
// the session's named mutex.
class WindowsSystem {
 public:
  WindowsSystem();
  ~WindowsSystem() = default;
  WindowsSystem(const WindowsSystem&) = delete;
  WindowsSystem& operator=(const WindowsSystem&) = delete;
  WindowsSystem(WindowsSystem&&) = delete;
  WindowsSystem& operator=(WindowsSystem&&) = delete;

  [[nodiscard]] SystemAccess& Access() { return access_; }

 private:
  WindowsRegistryFunctions registry_;
  WindowsMutexFunctions mutexFunctions_;
  NamedMutexLock lock_{mutexFunctions_};
  SystemAccess access_;
};

}  // namespace libpath
