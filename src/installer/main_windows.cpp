#include "installer/installer_run.h"
#include "shell/windows_main.h"

int libpath::ProgramMain() { return RunWindowsProgram(RunInstaller); }
