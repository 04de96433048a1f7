#pragma once

#include "shell/application.h"

namespace libpath {

// The life of a Windows program that does `run`: the application over the Win32 process, registry
// and lock. Gives the process's exit code.
int RunWindowsProgram(ProgramRun run);

}  // namespace libpath
