#include "programs/application.h"

namespace libpath {

int RunWindowsApplication(const ProgramCommand& command) {
  WindowsProcessServices process;
  WindowsSystem system;
  return RunApplication(command, process, system.Access());
}

}  // namespace libpath
