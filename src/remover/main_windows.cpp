#include "remover/remover_run.h"
#include "runtime/program_main.h"
#include "shell/windows_main.h"

int libpath::ProgramMain() { return RunWindowsProgram(RunRemover); }
