// Test helper: loads libpath.dll and calls its functions as an installer does, in-process.
// A WAY names the functions called: nothing for InstallSearchPath and RemoveFromSearchPath,
// "in KEY VALUE" for InstallSearchPathIn and RemoveFromSearchPathIn, "in-w KEY VALUE" for
// their wide forms. KEY, VALUE and DIRECTORY are hex (UTF-16LE for the wide forms), "null" for
// a null pointer or "empty" for an empty text.
//   call_library DLL call [WAY] install|remove DIRECTORY SIZE
//       one call; prints "CODE MESSAGE" (message in hex, UTF-16LE for the wide forms).
//   call_library DLL timed call [WAY] install|remove DIRECTORY SIZE
//       the same, then "time START END": the performance counter before and after the call,
//       which every process of the machine reads alike.
//   call_library DLL threads COUNT PREFIX [WAY]
//       COUNT threads at once, thread i installing PREFIX followed by i; prints their codes.
//   call_library DLL processes COUNT PREFIX [WAY]
//       COUNT copies of this helper at once, copy i installing PREFIX followed by i (its exit code
//       is the call's code); prints "exit CODE" for each.
//   call_library DLL repeat COUNT DIRECTORY
//       COUNT rounds of an install, a removal, a call without a directory and one with a message
//       of one byte; prints the handle count and the bytes in use on the process heap before and
//       after, and whether user32.dll was loaded before the library was and is after the calls.
//   call_library DLL ide
//       IsIdeRunning before this process has loaded user32.dll, and once it has loaded it, as a
//       setup has: "CODE CODE".
//   call_library DLL hold-lock MS [KEY VALUE]
//       holds the lock of the Delphi 2.0 value, or of the value that KEY and VALUE (hex UTF-16LE)
//       name, for MS milliseconds, as a run of the tool on it does: prints "held COUNTER" once it
//       holds it and "released COUNTER" just before it gives it up, in the performance counter of
//       "timed".
//   call_library DLL COMMAND...
//       one of the registry helper's commands (registry_commands.cpp).
//   call_library DLL steps FILE
//       the commands above but "ide", one a line of FILE (see steps.h), in this one process: a
//       value set, the calls on it and its reading back cost one process start.
// It imports kernel32 and advapi32 alone, both of which the library imports too, so that a
// user32.dll in the process can only come from the library.
#include <windows.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <iostream>
#include <string>
#include <vector>

#include "common/text.h"
#include "common/unit_bytes.h"
#include "hex.h"
#include "registry_commands.h"
#include "steps.h"
#include "system/search_path_mutex_name.h"

namespace {

using LibraryFunction = int(WINAPI*)(const char*, char*, unsigned int);
using AnsiInFunction = int(WINAPI*)(const char*, const char*, const char*, char*, unsigned int);
using WideInFunction = int(WINAPI*)(const wchar_t*, const wchar_t*, const wchar_t*, wchar_t*,
                                    unsigned int);

template <typename Function>
Function Find(HMODULE module, const char* name) {
  const auto function =
      reinterpret_cast<Function>(reinterpret_cast<void (*)()>(GetProcAddress(module, name)));
  if (function == nullptr) {
    std::cerr << "call_library: the library lacks " << name << '\n';
    ExitProcess(2);
  }
  return function;
}

struct Library {
  const char* path = nullptr;
  HMODULE module = nullptr;
  LibraryFunction install = nullptr;
  LibraryFunction remove = nullptr;
};

Library Load(const char* path) {
  HMODULE module = LoadLibraryA(path);
  if (module == nullptr) {
    std::cerr << "call_library: LoadLibrary(" << path << ") failed with " << GetLastError() << '\n';
    ExitProcess(2);
  }
  return {path, module, Find<LibraryFunction>(module, "InstallSearchPath"),
          Find<LibraryFunction>(module, "RemoveFromSearchPath")};
}

enum class Form { kPlain, kAnsiIn, kWideIn };

// The functions a call takes, with the key and value name as given on the command line.
struct Way {
  Form form = Form::kPlain;
  std::string key;
  std::string value;
};

// Reads a WAY from args[at]; `at` moves past it.
Way ReadWay(const std::vector<std::string>& args, std::size_t& at) {
  if (at + 2 < args.size() && (args[at] == "in" || args[at] == "in-w")) {
    Way way{args[at] == "in" ? Form::kAnsiIn : Form::kWideIn, args[at + 1], args[at + 2]};
    at += 3;
    return way;
  }
  return {};
}

// The WAY as the command line of a copy of this helper gives it, followed by a blank.
std::string WayArguments(const Way& way) {
  if (way.form == Form::kPlain) {
    return "";
  }
  return std::string(way.form == Form::kAnsiIn ? "in " : "in-w ") + way.key + ' ' + way.value + ' ';
}

// An argument's text in the form's encoding; `null` for "null".
struct Argument {
  bool null = false;
  std::string bytes;
};

Argument ReadArgument(const std::string& argument) {
  if (argument == "null") {
    return {true, ""};
  }
  return {false, argument == "empty" ? "" : FromHex(argument)};
}

// UTF-16LE bytes as the library takes them.
std::wstring Wide(const std::string& bytes) {
  std::wstring text(bytes.size() / 2, L'\0');
  std::memcpy(text.data(), bytes.data(), text.size() * sizeof(wchar_t));
  return text;
}

// What a call gives back: its code, and its message as bytes, or `fault` saying how the buffer
// was misused.
struct Outcome {
  int code = -1;
  std::string message;
  std::string fault;
};

// Calls `function(buffer, size)` with a buffer one character longer than it is told, whose last
// character must stay untouched, and whose text must end within the size told.
template <typename Char, typename Function>
Outcome WithMessage(unsigned int size, Function function) {
  constexpr Char kFill = '#';
  std::vector<Char> message(size + 1, kFill);
  const int code = function(message.data(), size);
  if (message[size] != kFill) {
    return {code, "", "overrun"};
  }
  std::size_t length = 0;
  while (length < size && message[length] != 0) {
    ++length;
  }
  if (size != 0 && length == size) {
    return {code, "", "unterminated"};
  }
  return {code, std::string(reinterpret_cast<const char*>(message.data()), length * sizeof(Char)),
          ""};
}

Outcome CallOnce(const Library& library, const Way& way, bool install, const Argument& path,
                 unsigned int size) {
  if (way.form == Form::kPlain) {
    return WithMessage<char>(size, [&](char* message, unsigned int length) {
      return (install ? library.install : library.remove)(path.null ? nullptr : path.bytes.c_str(),
                                                          message, length);
    });
  }
  const Argument key = ReadArgument(way.key);
  const Argument value = ReadArgument(way.value);
  if (way.form == Form::kAnsiIn) {
    const auto function = Find<AnsiInFunction>(
        library.module, install ? "InstallSearchPathIn" : "RemoveFromSearchPathIn");
    return WithMessage<char>(size, [&](char* message, unsigned int length) {
      return function(key.null ? nullptr : key.bytes.c_str(),
                      value.null ? nullptr : value.bytes.c_str(),
                      path.null ? nullptr : path.bytes.c_str(), message, length);
    });
  }
  const auto function = Find<WideInFunction>(
      library.module, install ? "InstallSearchPathInW" : "RemoveFromSearchPathInW");
  const std::wstring wideKey = Wide(key.bytes);
  const std::wstring wideValue = Wide(value.bytes);
  const std::wstring widePath = Wide(path.bytes);
  return WithMessage<wchar_t>(size, [&](wchar_t* message, unsigned int length) {
    return function(key.null ? nullptr : wideKey.c_str(), value.null ? nullptr : wideValue.c_str(),
                    path.null ? nullptr : widePath.c_str(), message, length);
  });
}

// The performance counter, which every process of the machine reads alike.
LONGLONG Counter() {
  LARGE_INTEGER now{};
  QueryPerformanceCounter(&now);
  return now.QuadPart;
}

// call [WAY] install|remove DIRECTORY SIZE, from args[at].
int Call(const Library& library, const std::vector<std::string>& args, std::size_t at, bool timed) {
  const Way way = ReadWay(args, at);
  if (args.size() != at + 3 || (args[at] != "install" && args[at] != "remove")) {
    std::cerr << "call_library: call [WAY] install|remove DIRECTORY SIZE\n";
    return 2;
  }
  const LONGLONG start = Counter();
  const Outcome outcome = CallOnce(library, way, args[at] == "install", ReadArgument(args[at + 1]),
                                   static_cast<unsigned int>(std::stoul(args[at + 2])));
  const LONGLONG end = Counter();
  std::cout << outcome.code << ' '
            << (outcome.fault.empty() ? ToHex(outcome.message) : outcome.fault) << '\n';
  if (timed) {
    std::cout << "time " << start << ' ' << end << '\n';
  }
  return outcome.code;
}

// PREFIX followed by the number, in the form's encoding.
std::string Numbered(const Way& way, const std::string& prefix, int number) {
  std::string numbered = prefix;
  for (const char digit : std::to_string(number)) {
    numbered += digit;
    if (way.form == Form::kWideIn) {
      numbered += '\0';
    }
  }
  return numbered;
}

struct ThreadCall {
  const Library* library = nullptr;
  const Way* way = nullptr;
  std::string directory;
  int code = -1;
};

DWORD WINAPI RunThreadCall(LPVOID parameter) {
  auto* call = static_cast<ThreadCall*>(parameter);
  call->code = CallOnce(*call->library, *call->way, true, {false, call->directory}, 256).code;
  return 0;
}

int Threads(const Library& library, int count, const std::string& prefix, const Way& way) {
  std::vector<ThreadCall> calls(static_cast<std::size_t>(count));
  std::vector<HANDLE> threads;
  threads.reserve(calls.size());
  for (int i = 0; i < count; ++i) {
    calls[static_cast<std::size_t>(i)] = {&library, &way, Numbered(way, prefix, i)};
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

int Processes(const Library& library, int count, const std::string& prefix, const Way& way) {
  std::array<char, MAX_PATH> self{};
  GetModuleFileNameA(nullptr, self.data(), MAX_PATH);
  std::vector<HANDLE> processes;
  for (int i = 0; i < count; ++i) {
    std::string line = std::string("\"") + self.data() + "\" \"" + library.path + "\" call " +
                       WayArguments(way) + "install " + ToHex(Numbered(way, prefix, i)) + " 256";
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

using Message = std::array<char, 256>;

void Round(const Library& library, const char* directory) {
  Message message{};
  std::array<char, 1> oneByte{};
  library.install(directory, message.data(), message.size());
  library.remove(directory, message.data(), message.size());
  library.install(nullptr, message.data(), message.size());
  library.install(directory, oneByte.data(), oneByte.size());
  library.remove(directory, nullptr, 0);
}

int Repeat(const Library& library, bool user32Before, int count, const std::string& directory) {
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

// UTF-16LE bytes in unit bytes, as the library carries a Unicode caller's names.
libpath::Result<libpath::Text> UnitBytes(const std::string& utf16) {
  const std::wstring units = Wide(utf16);
  return libpath::UnitBytesOfUtf16(
      std::u16string_view(reinterpret_cast<const char16_t*>(units.data()), units.size()));
}

// Holds the mutex of the search path at `location` (unit bytes), named as the library names it.
int HoldLock(DWORD milliseconds, const libpath::SearchPathLocation& location) {
  const libpath::SearchPathMutexName name(location);
  HANDLE mutex = CreateMutexA(nullptr, FALSE, name.InSession());
  if (mutex == nullptr || WaitForSingleObject(mutex, INFINITE) != WAIT_OBJECT_0) {
    std::cerr << "call_library: the lock could not be taken: " << GetLastError() << '\n';
    return 2;
  }
  // Flushed at once: the test starts its calls when it reads that the lock is held.
  std::cout << "held " << Counter() << std::endl;
  Sleep(milliseconds);
  std::cout << "released " << Counter() << std::endl;
  ReleaseMutex(mutex);
  CloseHandle(mutex);
  return 0;
}

// One command, as its words from the mode on; the exit code the helper ends with for it alone.
int RunCommand(const Library& library, bool user32Before, const std::vector<std::string>& words) {
  const std::string mode = words.empty() ? "" : words[0];
  if (mode == "call") {
    return Call(library, words, 1, false);
  }
  if (mode == "timed" && words.size() > 1 && words[1] == "call") {
    return Call(library, words, 2, true);
  }
  std::size_t wayAt = 3;
  const Way way = ReadWay(words, wayAt);
  if (mode == "threads" && words.size() == wayAt) {
    return Threads(library, std::stoi(words[1]), FromHex(words[2]), way);
  }
  if (mode == "processes" && words.size() == wayAt) {
    return Processes(library, std::stoi(words[1]), FromHex(words[2]), way);
  }
  if (mode == "repeat" && words.size() == 3) {
    return Repeat(library, user32Before, std::stoi(words[1]), words[2]);
  }
  if (mode == "hold-lock" && (words.size() == 2 || words.size() == 4)) {
    const auto milliseconds = static_cast<DWORD>(std::stoul(words[1]));
    if (words.size() == 2) {
      return HoldLock(milliseconds, libpath::kDelphi2SearchPath);
    }
    const libpath::Result<libpath::Text> key = UnitBytes(FromHex(words[2]));
    const libpath::Result<libpath::Text> value = UnitBytes(FromHex(words[3]));
    if (key.Failed() || value.Failed()) {
      std::cerr << "call_library: out of memory\n";
      return 2;
    }
    return HoldLock(milliseconds, {key.Value().CString(), value.Value().CString()});
  }
  return RunRegistryCommand(words);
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
  if (LoadLibraryA("user32.dll") == nullptr) {
    std::cerr << "call_library: LoadLibrary(user32.dll) failed with " << GetLastError() << '\n';
    return 2;
  }
  std::cout << without << ' ' << isIdeRunning() << '\n';
  return 0;
}

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv, argv + argc);
  if (args.size() == 3 && args[2] == "ide") {
    return IdeRunning(args[1].c_str());
  }
  if (args.size() < 3) {
    std::cerr << "usage: call_library DLL COMMAND... | call_library DLL steps FILE\n";
    return 2;
  }
  // Taken before the library is loaded, for "repeat".
  const bool user32Before = GetModuleHandleA("user32.dll") != nullptr;
  const Library library = Load(args[1].c_str());
  const auto run = [&](const std::vector<std::string>& words) {
    return RunCommand(library, user32Before, words);
  };
  if (args.size() == 4 && args[2] == "steps") {
    return RunSteps(args[3], run);
  }
  return run({args.begin() + 2, args.end()});
}
