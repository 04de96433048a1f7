// Test helper: starts a program with an exact raw command line, which wine's own argument passing
// cannot give (it re-quotes every argument), and reports how it ended as one JSON line.
//   launch PROGRAM COMMAND-LINE [answer-box]
//   launch PROGRAM together COMMAND-LINE...
// A command line is given in hex, or as @FILE holding its bytes. With answer-box, it waits for a
// dialog of the started process, reads its title, text and buttons, notes whether the process
// was still running then, and presses OK. With together, it starts one process per command line,
// all before waiting for any, and reports their exit codes in order.
#include <windows.h>

#include <array>
#include <iostream>
#include <string>
#include <vector>

#include "hex.h"

namespace {

constexpr DWORD kTimeoutMs = 60000;
constexpr DWORD kPollMs = 20;
constexpr DWORD kLayoutMs = 200;
constexpr int kMessageBoxTextId = 0xFFFF;

struct DialogSearch {
  DWORD processId = 0;
  HWND dialog = nullptr;
};

std::string WindowText(HWND window) {
  std::string text(GetWindowTextLengthA(window) + 1, '\0');
  text.resize(GetWindowTextA(window, text.data(), static_cast<int>(text.size())));
  return text;
}

std::string ClassOf(HWND window) {
  std::array<char, 256> name = {};
  GetClassNameA(window, name.data(), static_cast<int>(name.size()));
  return name.data();
}

BOOL CALLBACK FindDialog(HWND window, LPARAM context) {
  auto* search = reinterpret_cast<DialogSearch*>(context);  // NOLINT(performance-no-int-to-ptr)
  DWORD owner = 0;
  GetWindowThreadProcessId(window, &owner);
  if (owner == search->processId && IsWindowVisible(window) != FALSE &&
      ClassOf(window) == "#32770") {
    search->dialog = window;
    return FALSE;
  }
  return TRUE;
}

BOOL CALLBACK CollectButtons(HWND child, LPARAM context) {
  if (ClassOf(child) == "Button" && IsWindowVisible(child) != FALSE) {
    auto* buttons =
        reinterpret_cast<std::vector<std::string>*>(context);  // NOLINT(performance-no-int-to-ptr)
    buttons->push_back(WindowText(child));
  }
  return TRUE;
}

std::string JsonString(const std::string& bytes) { return "\"" + ToHex(bytes) + "\""; }

// Reads the dialog as JSON, then presses its OK button.
std::string AnswerDialog(HWND dialog, HANDLE process) {
  Sleep(kLayoutMs);  // let the dialog finish laying out its controls
  std::vector<std::string> buttons;
  EnumChildWindows(dialog, CollectButtons, reinterpret_cast<LPARAM>(&buttons));
  std::string buttonList;
  for (const std::string& button : buttons) {
    buttonList += (buttonList.empty() ? "" : ", ") + JsonString(button);
  }
  const bool running = WaitForSingleObject(process, 0) == WAIT_TIMEOUT;
  std::string json =
      "{\"title\": " + JsonString(WindowText(dialog)) +
      ", \"text\": " + JsonString(WindowText(GetDlgItem(dialog, kMessageBoxTextId))) +
      ", \"buttons\": [" + buttonList + "], \"process_running\": " + (running ? "true" : "false") +
      "}";
  SendMessageA(GetDlgItem(dialog, IDOK), BM_CLICK, 0, 0);
  return json;
}

bool Start(const std::string& program, std::string commandLine, PROCESS_INFORMATION& process) {
  STARTUPINFOA startup = {};
  startup.cb = sizeof startup;
  if (CreateProcessA(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                     nullptr, &startup, &process) == FALSE) {
    std::cout << "{\"error\": \"CreateProcessA failed with " << GetLastError() << "\"}\n";
    return false;
  }
  CloseHandle(process.hThread);
  return true;
}

DWORD ExitCodeOf(HANDLE process) {
  DWORD exitCode = 0;
  GetExitCodeProcess(process, &exitCode);
  CloseHandle(process);
  return exitCode;
}

int RunTogether(const std::string& program, const std::vector<std::string>& commandLines) {
  std::vector<HANDLE> processes;
  for (const std::string& commandLine : commandLines) {
    PROCESS_INFORMATION process = {};
    if (!Start(program, BytesArgument(commandLine), process)) {
      return 2;
    }
    processes.push_back(process.hProcess);
  }
  std::string exitCodes;
  for (HANDLE process : processes) {
    const bool ended = WaitForSingleObject(process, kTimeoutMs) == WAIT_OBJECT_0;
    exitCodes += (exitCodes.empty() ? "" : ", ") +
                 (ended ? std::to_string(ExitCodeOf(process)) : std::string("null"));
  }
  std::cout << "{\"exit_codes\": [" << exitCodes << "]}\n";
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  if (args.size() < 2) {
    std::cerr << "usage: launch PROGRAM COMMAND-LINE [answer-box] | PROGRAM together LINE...\n";
    return 2;
  }
  if (args[1] == "together") {
    return RunTogether(args[0], std::vector<std::string>(args.begin() + 2, args.end()));
  }
  const bool answerBox = args.size() > 2 && args[2] == "answer-box";
  PROCESS_INFORMATION process = {};
  if (!Start(args[0], BytesArgument(args[1]), process)) {
    return 2;
  }

  std::string box = "null";
  DWORD waited = 0;
  DWORD state = WAIT_TIMEOUT;
  while (waited < kTimeoutMs &&
         (state = WaitForSingleObject(process.hProcess, kPollMs)) == WAIT_TIMEOUT) {
    waited += kPollMs;
    if (answerBox && box == "null") {
      DialogSearch search;
      search.processId = process.dwProcessId;
      EnumWindows(FindDialog, reinterpret_cast<LPARAM>(&search));
      if (search.dialog != nullptr) {
        box = AnswerDialog(search.dialog, process.hProcess);
      }
    }
  }

  const bool timedOut = state == WAIT_TIMEOUT;
  if (timedOut) {
    TerminateProcess(process.hProcess, 99);
    WaitForSingleObject(process.hProcess, INFINITE);
  }
  DWORD exitCode = 0;
  GetExitCodeProcess(process.hProcess, &exitCode);
  std::cout << "{\"exit_code\": " << exitCode
            << ", \"timed_out\": " << (timedOut ? "true" : "false") << ", \"box\": " << box
            << "}\n";
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  return 0;
}
