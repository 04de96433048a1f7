#include "programs/application.h"

namespace libpath {

int RunWindowsApplication(const ProgramCommand& command) {
  WindowsProcessServices process;
  WindowsRegistryFunctions registry;
  WindowsMutexFunctions mutexes;
  SystemFunctions functions{mutexes, &registry, WindowsAnsiCodePage()};
  return RunApplication(command, process, functions);
}

}  // namespace libpath
