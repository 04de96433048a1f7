// Test helper: starts a program with an exact raw command line, which wine's own argument passing
// cannot give (it re-quotes every argument), and reports how it ended as one JSON line.
//   launch PROGRAM COMMAND-LINE [answer-box]
//   launch PROGRAM together COMMAND-LINE...
//   launch steps FILE
// The last runs the lines of FILE in this one process (see steps.h): "run PROGRAM COMMAND-LINE
// [answer-box]" and "together PROGRAM COMMAND-LINE...", PROGRAM in hex, as above, and the
// registry commands (registry_commands.cpp), so that a value is set, a program run on it and the
// value read back with one process start besides the program's.
// A command line is given in hex. With answer-box, it waits for a
// dialog of the started process, reads its title, text and buttons, notes whether the process
// was still running then, and presses OK. With together, it starts one process per command line,
// all before waiting for any, and reports their exit codes in order. Wine's CreateProcess now and
// then fails before the program has started, most under load: such a start is tried again a few
// times, each retry written to standard error with its error code.
#include <windows.h>

#include <iostream>
#include <string>
#include <vector>

#include "dialog.h"
#include "hex.h"
#include "registry_commands.h"
#include "steps.h"

namespace {

// Long enough for a setup's run, where 32-bit code runs emulated.
constexpr DWORD kTimeoutMs = 180000;
constexpr DWORD kPollMs = 20;
constexpr int kStartAttempts = 5;
constexpr DWORD kRetryPauseMs = 200;

bool Start(const std::string& program, const std::string& commandLine,
           PROCESS_INFORMATION& process) {
  STARTUPINFOA startup = {};
  startup.cb = sizeof startup;
  for (int attempt = 1;; ++attempt) {
    // CreateProcessA may write into the command line: each attempt gets the original.
    std::string line = commandLine;
    if (CreateProcessA(program.c_str(), line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                       &startup, &process) != FALSE) {
      CloseHandle(process.hThread);
      return true;
    }
    const DWORD error = GetLastError();
    if (attempt == kStartAttempts) {
      std::cout << "{\"error\": \"CreateProcessA failed with " << error << " " << attempt
                << " times\"}\n";
      return false;
    }
    std::cerr << "launch: CreateProcessA failed with " << error << "; retrying (attempt "
              << attempt + 1 << " of " << kStartAttempts << ")\n";
    Sleep(kRetryPauseMs * static_cast<DWORD>(attempt));
  }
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
    if (!Start(program, FromHex(commandLine), process)) {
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

// Starts PROGRAM with the command line and reports how it ended, answering its box if asked.
int RunOne(const std::string& program, const std::string& commandLine, bool answerBox) {
  PROCESS_INFORMATION process = {};
  if (!Start(program, FromHex(commandLine), process)) {
    return 2;
  }

  std::string box = "null";
  DWORD waited = 0;
  DWORD state = WAIT_TIMEOUT;
  while (waited < kTimeoutMs &&
         (state = WaitForSingleObject(process.hProcess, kPollMs)) == WAIT_TIMEOUT) {
    waited += kPollMs;
    if (answerBox && box == "null") {
      if (HWND found = FindMessageBox(process.dwProcessId, nullptr); found != nullptr) {
        box = AnswerMessageBox(found);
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

// One line of a steps file.
int RunStep(const std::vector<std::string>& words) {
  if (words.size() >= 3 && words[0] == "run" &&
      (words.size() == 3 || (words.size() == 4 && words[3] == "answer-box"))) {
    return RunOne(FromHex(words[1]), words[2], words.size() == 4);
  }
  if (words.size() >= 2 && words[0] == "together") {
    return RunTogether(FromHex(words[1]), std::vector<std::string>(words.begin() + 2, words.end()));
  }
  return RunRegistryCommand(words);
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  if (args.size() == 2 && args[0] == "steps") {
    return RunSteps(args[1], RunStep);
  }
  if (args.size() < 2) {
    std::cerr << "usage: launch PROGRAM COMMAND-LINE [answer-box] | PROGRAM together LINE... | "
                 "steps FILE\n";
    return 2;
  }
  if (args[1] == "together") {
    return RunTogether(args[0], std::vector<std::string>(args.begin() + 2, args.end()));
  }
  return RunOne(args[0], args[1], args.size() > 2 && args[2] == "answer-box");
}
