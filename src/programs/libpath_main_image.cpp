// libpath.exe COMMAND DIRECTORY
#include "programs/application.h"
#include "runtime/program_main.h"

int libpath::ProgramMain() { return RunWindowsApplication(kLibpathProgram); }
