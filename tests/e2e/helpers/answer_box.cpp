// Test helper: waits for a message box with the given title, shown by any process, and answers it
// as a person would; an empty TITLE matches any. For boxes of programs that a test starts only
// indirectly, through a batch file or an installer. Prints one JSON line: {"box": BOX} (see
// dialog.h) or {"box": null} when none appeared in time.
//   answer_box TITLE [TIMEOUT-MS [BUTTON-ID|close]]
// BUTTON-ID is the button pressed, IDOK (1) unless given, or 0 to press none and leave the box
// open, or "close" to close the visible top-level window of that title, of any class (a setup's
// wizard, say), as its close box does. A box that was answered is waited for until it is gone, so
// that the next answer_box meets the next box, never this one again.
#include <windows.h>

#include <iostream>
#include <string>

#include "dialog.h"

namespace {
constexpr DWORD kDefaultTimeoutMs = 60000;
constexpr DWORD kPollMs = 20;
}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::cerr << "usage: answer_box TITLE [TIMEOUT-MS [BUTTON-ID|close]]\n";
    return 2;
  }
  const DWORD timeoutMs = argc > 2 ? std::stoul(argv[2]) : kDefaultTimeoutMs;
  const bool close = argc > 3 && std::string(argv[3]) == "close";
  const int button = close ? kCloseWindow : argc > 3 ? std::stoi(argv[3]) : IDOK;
  std::string box = "null";
  // Waited in time, not in polls: under emulation one poll over every window takes far longer
  // than its pause.
  const DWORD start = GetTickCount();
  while (GetTickCount() - start < timeoutMs) {
    if (HWND found = FindMessageBox(0, *argv[1] == '\0' ? nullptr : argv[1], !close);
        found != nullptr) {
      box = AnswerMessageBox(found, button);
      while (button != 0 && IsWindow(found) != FALSE && IsWindowVisible(found) != FALSE &&
             GetTickCount() - start < timeoutMs) {
        Sleep(kPollMs);
      }
      break;
    }
    Sleep(kPollMs);
  }
  std::cout << "{\"box\": " << box << "}\n";
  return 0;
}
