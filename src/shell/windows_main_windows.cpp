#include "core/search_path_lock_windows.h"
#include "shell/process_services_windows.h"
#include "shell/windows_main.h"
#include "store/registry_functions_windows.h"

namespace libpath {

int RunWindowsProgram(ProgramRun run) {
  WindowsProcessServices process;
  WindowsRegistryFunctions registryFunctions;
  WindowsSearchPathLock lock;
  return RunApplication(run, process, registryFunctions, lock);
}

}  // namespace libpath
