#include <windows.h>

#include "remover/remover_run.h"
#include "shell/windows_main.h"

int WINAPI WinMain(HINSTANCE /*instance*/, HINSTANCE /*previous*/, LPSTR /*commandLine*/,
                   int /*show*/) {
  return libpath::RunWindowsProgram(libpath::RunRemover);
}
