#include "core/mutex_functions_windows.h"
#include "core/named_mutex_lock.h"
#include "shell/process_services_windows.h"
#include "shell/windows_main.h"
#include "store/registry_functions_windows.h"

namespace libpath {

int RunWindowsProgram(ProgramRun run) {
  WindowsProcessServices process;
  WindowsRegistryFunctions registryFunctions;
  WindowsMutexFunctions mutexFunctions;
  NamedMutexLock lock(mutexFunctions);
  return RunApplication(run, process, registryFunctions, lock);
}

}  // namespace libpath
