// Test helper: starts a program with an exact raw command line, which wine's own argument passing
// cannot give (it re-quotes every argument), and reports how it ended as one JSON line.
//   launch PROGRAM HEX-COMMAND-LINE [answer-box]
// With answer-box, it waits for a dialog of the started process, reads its title, text and
// buttons, notes whether the process was still running then, and presses OK.
#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

#include "hex.h"

namespace {

constexpr DWORD kTimeoutMs = 60000;
constexpr DWORD kPollMs = 20;
constexpr int kMessageBoxTextId = 0xFFFF;

struct Search {
  DWORD processId;
  HWND dialog;
};

std::string WindowText(HWND window) {
  std::string text(GetWindowTextLengthA(window) + 1, '\0');
  text.resize(GetWindowTextA(window, text.data(), static_cast<int>(text.size())));
  return text;
}

std::string ClassOf(HWND window) {
  char name[256] = {};
  GetClassNameA(window, name, sizeof name);
  return name;
}

BOOL CALLBACK FindDialog(HWND window, LPARAM context) {
  auto* search = reinterpret_cast<Search*>(context);
  DWORD owner = 0;
  GetWindowThreadProcessId(window, &owner);
  if (owner == search->processId && IsWindowVisible(window) && ClassOf(window) == "#32770") {
    search->dialog = window;
    return FALSE;
  }
  return TRUE;
}

BOOL CALLBACK CollectButtons(HWND child, LPARAM context) {
  if (ClassOf(child) == "Button" && IsWindowVisible(child)) {
    reinterpret_cast<std::vector<std::string>*>(context)->push_back(WindowText(child));
  }
  return TRUE;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fputs("usage: launch PROGRAM HEX-COMMAND-LINE [answer-box]\n", stderr);
    return 2;
  }
  const bool answerBox = argc > 3 && std::string(argv[3]) == "answer-box";
  std::string commandLine = FromHex(argv[2]);

  STARTUPINFOA startup = {};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process = {};
  if (!CreateProcessA(argv[1], commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                      &startup, &process)) {
    std::printf("{\"error\": \"CreateProcessA failed with %lu\"}\n", GetLastError());
    return 2;
  }

  std::string box = "null";
  DWORD waited = 0;
  DWORD state = WAIT_TIMEOUT;
  while (waited < kTimeoutMs &&
         (state = WaitForSingleObject(process.hProcess, kPollMs)) == WAIT_TIMEOUT) {
    waited += kPollMs;
    Search search = {process.dwProcessId, nullptr};
    if (!answerBox || box != "null") continue;
    EnumWindows(FindDialog, reinterpret_cast<LPARAM>(&search));
    if (search.dialog == nullptr) continue;
    Sleep(200);  // let the dialog finish laying out its controls
    std::vector<std::string> buttons;
    EnumChildWindows(search.dialog, CollectButtons, reinterpret_cast<LPARAM>(&buttons));
    std::string buttonsJson;
    for (const std::string& button : buttons) {
      buttonsJson += (buttonsJson.empty() ? "\"" : ", \"") + ToHex(button) + "\"";
    }
    const bool running = WaitForSingleObject(process.hProcess, 0) == WAIT_TIMEOUT;
    box = "{\"title\": \"" + ToHex(WindowText(search.dialog)) + "\", \"text\": \"" +
          ToHex(WindowText(GetDlgItem(search.dialog, kMessageBoxTextId))) +
          "\", \"buttons\": [" + buttonsJson + "], \"process_running\": " +
          (running ? "true" : "false") + "}";
    SendMessageA(GetDlgItem(search.dialog, IDOK), BM_CLICK, 0, 0);
  }

  if (state == WAIT_TIMEOUT) {
    TerminateProcess(process.hProcess, 99);
    WaitForSingleObject(process.hProcess, INFINITE);
  }
  DWORD exitCode = 0;
  GetExitCodeProcess(process.hProcess, &exitCode);
  std::printf("{\"exit_code\": %lu, \"timed_out\": %s, \"box\": %s}\n", exitCode,
              state == WAIT_TIMEOUT ? "true" : "false", box.c_str());
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  return 0;
}
