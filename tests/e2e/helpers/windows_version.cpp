// Test helper: prints the Windows version that Wine tells this program, "MAJOR.MINOR PLATFORM"
// (platform 1 for Windows 95 to Me, 2 for NT). Copied under a shipped program's file name, it
// shows that a per-program setting for that name takes effect.
#include <windows.h>

#include <iostream>

int main() {
  OSVERSIONINFOA info = {};
  info.dwOSVersionInfoSize = sizeof info;
  if (GetVersionExA(&info) == FALSE) {
    std::cerr << "GetVersionExA failed with " << GetLastError() << '\n';
    return 2;
  }
  std::cout << info.dwMajorVersion << '.' << info.dwMinorVersion << ' ' << info.dwPlatformId
            << '\n';
  return 0;
}
