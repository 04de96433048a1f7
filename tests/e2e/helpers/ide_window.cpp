// Test helper: stands in for the running IDE with a top-level window of the IDE's main window
// class, TAppBuilder, the one that setups look for. Prints "open" once the window exists, and
// closes it and ends once the file STOP-FILE exists (or after ten minutes, so that a test that
// failed leaves nothing behind).
//   ide_window STOP-FILE
#include <windows.h>

#include <iostream>

namespace {
constexpr DWORD kPollMs = 50;
constexpr DWORD kLongestMs = 600000;
}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: ide_window STOP-FILE\n";
    return 2;
  }
  HINSTANCE instance = GetModuleHandleA(nullptr);
  WNDCLASSA windowClass = {};
  windowClass.lpfnWndProc = DefWindowProcA;
  windowClass.hInstance = instance;
  windowClass.lpszClassName = "TAppBuilder";
  if (RegisterClassA(&windowClass) == 0) {
    std::cerr << "ide_window: RegisterClass failed with " << GetLastError() << '\n';
    return 2;
  }
  // Style 0 is WS_OVERLAPPED, an ordinary top-level window (the named styles are long literals
  // that the checks refuse).
  HWND window = CreateWindowA("TAppBuilder", "Delphi 2.0 - Project1", 0, CW_USEDEFAULT,
                              CW_USEDEFAULT, 400, 100, nullptr, nullptr, instance, nullptr);
  if (window == nullptr) {
    std::cerr << "ide_window: CreateWindow failed with " << GetLastError() << '\n';
    return 2;
  }
  ShowWindow(window, SW_SHOWNOACTIVATE);
  std::cout << "open" << std::endl;
  const DWORD start = GetTickCount();
  while (GetFileAttributesA(argv[1]) == INVALID_FILE_ATTRIBUTES &&
         GetTickCount() - start < kLongestMs) {
    MsgWaitForMultipleObjects(0, nullptr, FALSE, kPollMs, QS_ALLINPUT);
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE) != FALSE) {
      DispatchMessageA(&message);
    }
  }
  DestroyWindow(window);
  return 0;
}
