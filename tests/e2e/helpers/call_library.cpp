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
// It imports kernel32 alone, so that a user32.dll in the process can only come from the library.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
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
    std::fprintf(stderr, "call_library: LoadLibrary(%s) failed with %lu\n", path, GetLastError());
    std::exit(2);
  }
  Library library;
  library.install = reinterpret_cast<LibraryFunction>(
      reinterpret_cast<void (*)()>(GetProcAddress(module, "InstallSearchPath")));
  library.remove = reinterpret_cast<LibraryFunction>(
      reinterpret_cast<void (*)()>(GetProcAddress(module, "RemoveFromSearchPath")));
  if (library.install == nullptr || library.remove == nullptr) {
    std::fprintf(stderr, "call_library: the library lacks its functions\n");
    std::exit(2);
  }
  return library;
}

int Call(const Library& library, const std::string& what, const std::string& directory,
         unsigned int size) {
  std::vector<char> message(size + 1, '#');
  const LibraryFunction function = what == "install" ? library.install : library.remove;
  const std::string text = directory == "empty" || directory == "null" ? "" : FromHex(directory);
  const int code = function(directory == "null" ? nullptr : text.c_str(), message.data(), size);
  // The byte after the buffer must be untouched.
  if (message[size] != '#') {
    std::printf("%d overrun\n", code);
    return code;
  }
  std::printf("%d %s\n", code, size == 0 ? "" : ToHex(message.data()).c_str());
  return code;
}

struct ThreadCall {
  const Library* library;
  std::string directory;
  int code = -1;
};

DWORD WINAPI RunThreadCall(LPVOID parameter) {
  auto* call = static_cast<ThreadCall*>(parameter);
  char message[256];
  call->code = call->library->install(call->directory.c_str(), message, sizeof message);
  return 0;
}

int Threads(const Library& library, int count, const std::string& prefix) {
  std::vector<ThreadCall> calls(static_cast<std::size_t>(count));
  std::vector<HANDLE> threads;
  for (int i = 0; i < count; ++i) {
    calls[static_cast<std::size_t>(i)] = {&library, prefix + std::to_string(i)};
  }
  for (ThreadCall& call : calls) {
    threads.push_back(CreateThread(nullptr, 0, RunThreadCall, &call, 0, nullptr));
  }
  WaitForMultipleObjects(static_cast<DWORD>(threads.size()), threads.data(), TRUE, INFINITE);
  for (std::size_t i = 0; i < threads.size(); ++i) {
    CloseHandle(threads[i]);
    std::printf("%d\n", calls[i].code);
  }
  return 0;
}

int Processes(const char* dll, int count, const std::string& prefix) {
  char self[MAX_PATH];
  GetModuleFileNameA(nullptr, self, MAX_PATH);
  std::vector<HANDLE> processes;
  for (int i = 0; i < count; ++i) {
    std::string line = std::string("\"") + self + "\" \"" + dll + "\" call install " +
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
      std::fprintf(stderr, "call_library: CreateProcess failed with %lu\n", GetLastError());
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
    std::printf("exit %lu\n", exitCode);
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
  for (UINT_PTR value = 4; value < 0x40000; value += 4) {
    if (GetHandleInformation(reinterpret_cast<HANDLE>(value), &flags) != FALSE) {
      ++count;
    }
  }
  return count;
}

void Round(const Library& library, const char* directory) {
  char message[256];
  char oneByte[1];
  library.install(directory, message, sizeof message);
  library.remove(directory, message, sizeof message);
  library.install(nullptr, message, sizeof message);
  library.install(directory, oneByte, sizeof oneByte);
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
  std::printf("handles %lu %lu\nheap %lu %lu\nuser32 %d %d\n", handlesBefore, handlesAfter,
              static_cast<unsigned long>(heapBefore), static_cast<unsigned long>(heapAfter),
              user32Before ? 1 : 0, GetModuleHandleA("user32.dll") != nullptr ? 1 : 0);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: call_library DLL call|threads|processes|repeat ...\n");
    return 2;
  }
  const std::string mode = argv[2];
  if (mode == "call" && argc == 6) {
    return Call(Load(argv[1]), argv[3], argv[4], static_cast<unsigned int>(std::atoi(argv[5])));
  }
  if (mode == "threads" && argc == 5) {
    return Threads(Load(argv[1]), std::atoi(argv[3]), FromHex(argv[4]));
  }
  if (mode == "processes" && argc == 5) {
    return Processes(argv[1], std::atoi(argv[3]), FromHex(argv[4]));
  }
  if (mode == "repeat" && argc == 5) {
    return Repeat(argv[1], std::atoi(argv[3]), argv[4]);
  }
  std::fprintf(stderr, "call_library: unknown mode or arguments\n");
  return 2;
}
