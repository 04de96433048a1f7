// Test helper: loads libpath.dll and calls its functions as an installer does, in-process.
//   call_library DLL call install|remove DIRECTORY SIZE
//       one call; prints "CODE MESSAGE" (message in hex). DIRECTORY is hex, "null" for a null
//       pointer or "empty" for an empty text.
//   call_library DLL threads COUNT PREFIX
//       COUNT threads at once, thread i installing PREFIX followed by i; prints their codes.
//   call_library DLL processes COUNT PREFIX
//       COUNT copies of this helper at once, copy i installing PREFIX followed by i (its exit code
//       is the call's code); prints "exit CODE" for each.
//   call_library DLL repeat COUNT DIRECTORY
//       COUNT rounds of an install, a removal, a call without a directory and one with a message
//       of one byte; prints the handle count and the bytes in use on the process heap before and
//       after, and whether user32.dll is loaded before the library is and after the calls.
//   call_library DLL ide
//       IsIdeRunning before this process has loaded user32.dll, whether user32.dll is loaded
//       after that call, and IsIdeRunning once this process has loaded it, as a setup has:
//       "CODE LOADED CODE".
// It imports kernel32 alone, so that a user32.dll in the process can only come from the library.
#include <windows.h>

#include <array>
#include <cstdint>
#include <iostream>
#include <string>
#include <vector>

#include "hex.h"

namespace {

using LibraryFunction = int(WINAPI*)(const char*, char*, unsigned int);

struct Library {
  LibraryFunction install = nullptr;
  LibraryFunction remove = nullptr;
};

Library Load(const char* path) {
  HMODULE module = LoadLibraryA(path);
  if (module == nullptr) {
    std::cerr << "call_library: LoadLibrary(" << path << ") failed with " << GetLastError() << '\n';
    ExitProcess(2);
  }
  Library library;
  library.install = reinterpret_cast<LibraryFunction>(
      reinterpret_cast<void (*)()>(GetProcAddress(module, "InstallSearchPath")));
  library.remove = reinterpret_cast<LibraryFunction>(
      reinterpret_cast<void (*)()>(GetProcAddress(module, "RemoveFromSearchPath")));
  if (library.install == nullptr || library.remove == nullptr) {
    std::cerr << "call_library: the library lacks its functions\n";
    ExitProcess(2);
  }
  return library;
}

int Call(const Library& library, const std::string& what, const std::string& directory,
         unsigned int size) {
  std::vector<char> message(size + 1, '#');
  LibraryFunction function = what == "install" ? library.install : library.remove;
  const std::string text = directory == "empty" || directory == "null" ? "" : FromHex(directory);
  const int code = function(directory == "null" ? nullptr : text.c_str(), message.data(), size);
  // The byte after the buffer must be untouched.
  if (message[size] != '#') {
    std::cout << code << " overrun\n";
    return code;
  }
  std::cout << code << ' ' << (size == 0 ? "" : ToHex(message.data())) << '\n';
  return code;
}

using Message = std::array<char, 256>;

struct ThreadCall {
  const Library* library = nullptr;
  std::string directory;
  int code = -1;
};

DWORD WINAPI RunThreadCall(LPVOID parameter) {
  auto* call = static_cast<ThreadCall*>(parameter);
  Message message{};
  call->code = call->library->install(call->directory.c_str(), message.data(), message.size());
  return 0;
}

int Threads(const Library& library, int count, const std::string& prefix) {
  std::vector<ThreadCall> calls(static_cast<std::size_t>(count));
  std::vector<HANDLE> threads;
  threads.reserve(calls.size());
  for (int i = 0; i < count; ++i) {
    calls[static_cast<std::size_t>(i)] = {&library, prefix + std::to_string(i)};
  }
  for (ThreadCall& call : calls) {
    threads.push_back(CreateThread(nullptr, 0, RunThreadCall, &call, 0, nullptr));
  }
  WaitForMultipleObjects(static_cast<DWORD>(threads.size()), threads.data(), TRUE, INFINITE);
  for (std::size_t i = 0; i < threads.size(); ++i) {
    CloseHandle(threads[i]);
    std::cout << calls[i].code << '\n';
  }
  return 0;
}

int Processes(const char* dll, int count, const std::string& prefix) {
  std::array<char, MAX_PATH> self{};
  GetModuleFileNameA(nullptr, self.data(), MAX_PATH);
  std::vector<HANDLE> processes;
  for (int i = 0; i < count; ++i) {
    std::string line = std::string("\"") + self.data() + "\" \"" + dll + "\" call install " +
                       ToHex(prefix + std::to_string(i)) + " 256";
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    // Wine's process start fails now and then under load: try again a little later.
    bool started = false;
    for (int attempt = 0; attempt < 5 && !started; ++attempt) {
      started = CreateProcessA(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                               &startup, &process) != FALSE;
      if (!started) {
        Sleep(200 * (attempt + 1));
      }
    }
    if (!started) {
      std::cerr << "call_library: CreateProcess failed with " << GetLastError() << '\n';
      return 2;
    }
    CloseHandle(process.hThread);
    processes.push_back(process.hProcess);
  }
  for (HANDLE process : processes) {
    WaitForSingleObject(process, INFINITE);
    DWORD exitCode = 0;
    GetExitCodeProcess(process, &exitCode);
    CloseHandle(process);
    std::cout << "exit " << exitCode << '\n';
  }
  return 0;
}

// Bytes in use on the process heap, where the library takes its memory.
SIZE_T HeapBytesInUse() {
  HANDLE heap = GetProcessHeap();
  HeapLock(heap);
  PROCESS_HEAP_ENTRY entry{};
  SIZE_T bytes = 0;
  while (HeapWalk(heap, &entry) != FALSE) {
    if ((entry.wFlags & PROCESS_HEAP_ENTRY_BUSY) != 0) {
      bytes += entry.cbData;
    }
  }
  HeapUnlock(heap);
  return bytes;
}

// The process's open handles, counted by asking after every handle value in turn: Wine answers
// GetProcessHandleCount with 0.
DWORD HandleCount() {
  DWORD count = 0;
  DWORD flags = 0;
  for (std::uintptr_t value = 4; value < 0x40000; value += 4) {
    // NOLINTNEXTLINE(performance-no-int-to-ptr): handle values are what is counted.
    if (GetHandleInformation(reinterpret_cast<HANDLE>(value), &flags) != FALSE) {
      ++count;
    }
  }
  return count;
}

void Round(const Library& library, const char* directory) {
  Message message{};
  std::array<char, 1> oneByte{};
  library.install(directory, message.data(), message.size());
  library.remove(directory, message.data(), message.size());
  library.install(nullptr, message.data(), message.size());
  library.install(directory, oneByte.data(), oneByte.size());
  library.remove(directory, nullptr, 0);
}

int Repeat(const char* dll, int count, const std::string& directory) {
  const bool user32Before = GetModuleHandleA("user32.dll") != nullptr;
  const Library library = Load(dll);
  const std::string text = FromHex(directory);
  // A first round, so that what the system keeps once per process is not counted.
  Round(library, text.c_str());
  const DWORD handlesBefore = HandleCount();
  const SIZE_T heapBefore = HeapBytesInUse();
  for (int i = 0; i < count; ++i) {
    Round(library, text.c_str());
  }
  const SIZE_T heapAfter = HeapBytesInUse();
  const DWORD handlesAfter = HandleCount();
  std::cout << "handles " << handlesBefore << ' ' << handlesAfter << "\nheap " << heapBefore << ' '
            << heapAfter << "\nuser32 " << (user32Before ? 1 : 0) << ' '
            << (GetModuleHandleA("user32.dll") != nullptr ? 1 : 0) << '\n';
  return 0;
}

}  // namespace

int IdeRunning(const char* dll) {
  Load(dll);
  using IsIdeRunningFunction = int(WINAPI*)();
  const auto isIdeRunning = reinterpret_cast<IsIdeRunningFunction>(
      reinterpret_cast<void (*)()>(GetProcAddress(GetModuleHandleA(dll), "IsIdeRunning")));
  if (isIdeRunning == nullptr) {
    std::cerr << "call_library: the library lacks IsIdeRunning\n";
    return 2;
  }
  const int without = isIdeRunning();
  const bool loaded = GetModuleHandleA("user32.dll") != nullptr;
  if (LoadLibraryA("user32.dll") == nullptr) {
    std::cerr << "call_library: LoadLibrary(user32.dll) failed with " << GetLastError() << '\n';
    return 2;
  }
  std::cout << without << ' ' << (loaded ? 1 : 0) << ' ' << isIdeRunning() << '\n';
  return 0;
}

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv, argv + argc);
  if (args.size() == 3 && args[2] == "ide") {
    return IdeRunning(args[1].c_str());
  }
  if (args.size() < 4) {
    std::cerr << "usage: call_library DLL call|threads|processes|repeat|ide ...\n";
    return 2;
  }
  const std::string& mode = args[2];
  if (mode == "call" && args.size() == 6) {
    return Call(Load(args[1].c_str()), args[3], args[4],
                static_cast<unsigned int>(std::stoi(args[5])));
  }
  if (mode == "threads" && args.size() == 5) {
    return Threads(Load(args[1].c_str()), std::stoi(args[3]), FromHex(args[4]));
  }
  if (mode == "processes" && args.size() == 5) {
    return Processes(args[1].c_str(), std::stoi(args[3]), FromHex(args[4]));
  }
  if (mode == "repeat" && args.size() == 5) {
    return Repeat(args[1].c_str(), std::stoi(args[3]), args[4]);
  }
  std::cerr << "call_library: unknown mode or arguments\n";
  return 2;
}
