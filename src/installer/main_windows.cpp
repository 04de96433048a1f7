#include <windows.h>

#include "installer/installer_run.h"
#include "shell/windows_main.h"

int WINAPI WinMain(HINSTANCE /*instance*/, HINSTANCE /*previous*/, LPSTR /*commandLine*/,
                   int /*show*/) {
  return libpath::RunWindowsProgram(libpath::RunInstaller);
}
