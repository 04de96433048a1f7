// Benchmark program: times calls of libpath.dll that write nothing against the system calls that
// each makes, made bare, in pairs of one call of each kind next to each other: InstallSearchPath
// on the 2.0 value, and where the library has them, InstallSearchPathIn and InstallSearchPathInW
// on the 3.0 value, which it first sets to a copy of the 2.0 one.
//   library_call DLL ROUNDS CALLS
// prints a line "FUNCTION LIBRARY_US BARE_US RATIO" for each function: the median time of each
// kind in microseconds and the median of the pairs' ratios. The bare calls take the 2.0 key and
// value, each value's mutex and the lock's timeout from the sources the library is built from, so
// that they stay the calls the library makes.
#include <windows.h>

#include <algorithm>
#include <array>
#include <iomanip>
#include <iostream>
#include <string>
#include <vector>

#include "core/search_path_transaction.h"
#include "system/search_path_location.h"
#include "system/search_path_mutex_name.h"

namespace {

using Install = int(WINAPI*)(const char*, char*, unsigned int);
using InstallIn = int(WINAPI*)(const char*, const char*, const char*, char*, unsigned int);
using InstallInW = int(WINAPI*)(const wchar_t*, const wchar_t*, const wchar_t*, wchar_t*,
                                unsigned int);

constexpr libpath::SearchPathLocation kDelphi3SearchPath{"Software\\Borland\\Delphi\\3.0\\Library",
                                                         "Search Path"};

// ASCII text as UTF-16, which wchar_t is on Windows.
std::wstring Widen(const char* ascii) {
  return {ascii, ascii + std::char_traits<char>::length(ascii)};
}

double Seconds() {
  LARGE_INTEGER now{};
  LARGE_INTEGER frequency{};
  QueryPerformanceCounter(&now);
  QueryPerformanceFrequency(&frequency);
  return static_cast<double>(now.QuadPart) / static_cast<double>(frequency.QuadPart);
}

// The lock that a call holds around its registry calls: made and taken, then given back and
// closed.
class BareLock {
 public:
  explicit BareLock(const libpath::SearchPathLocation& location)
      : mutex_(CreateMutexA(nullptr, FALSE, libpath::SearchPathMutexName(location).InSession())) {
    WaitForSingleObject(mutex_, libpath::kSearchPathLockTimeoutMs);
  }
  ~BareLock() {
    ReleaseMutex(mutex_);
    CloseHandle(mutex_);
  }
  BareLock(const BareLock&) = delete;
  BareLock& operator=(const BareLock&) = delete;
  BareLock(BareLock&&) = delete;
  BareLock& operator=(BareLock&&) = delete;

 private:
  HANDLE mutex_;
};

// A value's size, then its data.
void ReadValue(HKEY key, const char* name) {
  DWORD type = 0;
  DWORD size = 0;
  RegQueryValueExA(key, name, nullptr, &type, nullptr, &size);
  std::vector<BYTE> data(size + 1);
  RegQueryValueExA(key, name, nullptr, &type, data.data(), &size);
}

void ReadValue(HKEY key, const wchar_t* name) {
  DWORD type = 0;
  DWORD size = 0;
  RegQueryValueExW(key, name, nullptr, &type, nullptr, &size);
  std::vector<BYTE> data(size + sizeof(wchar_t));
  RegQueryValueExW(key, name, nullptr, &type, data.data(), &size);
}

// The system calls that InstallSearchPath and InstallSearchPathIn are measured against, without
// the library's own logic: the lock, and the value read through the ANSI code page, as 1.2.0's
// bare calls read it (its size, then its data).
void BareCalls(const libpath::SearchPathLocation& location) {
  const BareLock lock(location);
  HKEY key = nullptr;
  RegOpenKeyExA(HKEY_CURRENT_USER, location.keyPath, 0, KEY_ALL_ACCESS, &key);
  ReadValue(key, location.valueName);
  RegCloseKey(key);
}

// What InstallSearchPathInW does: the value read as UTF-16.
void BareCallsInW(const std::wstring& keyPath, const std::wstring& valueName) {
  const BareLock lock(kDelphi3SearchPath);
  HKEY key = nullptr;
  RegOpenKeyExW(HKEY_CURRENT_USER, keyPath.c_str(), 0, KEY_ALL_ACCESS, &key);
  ReadValue(key, valueName.c_str());
  RegCloseKey(key);
}

// Sets the 3.0 value to the 2.0 value's type and data, so that its directory stands first too.
bool CopyDelphi2Value() {
  HKEY from = nullptr;
  if (RegOpenKeyExA(HKEY_CURRENT_USER, libpath::kDelphi2SearchPath.keyPath, 0, KEY_READ, &from) !=
      ERROR_SUCCESS) {
    return false;
  }
  DWORD type = 0;
  DWORD size = 0;
  std::vector<BYTE> data;
  bool read = RegQueryValueExA(from, libpath::kDelphi2SearchPath.valueName, nullptr, &type, nullptr,
                               &size) == ERROR_SUCCESS;
  if (read) {
    data.resize(size);
    read = RegQueryValueExA(from, libpath::kDelphi2SearchPath.valueName, nullptr, &type,
                            data.data(), &size) == ERROR_SUCCESS;
  }
  RegCloseKey(from);
  HKEY to = nullptr;
  if (!read || RegCreateKeyExA(HKEY_CURRENT_USER, kDelphi3SearchPath.keyPath, 0, nullptr, 0,
                               KEY_ALL_ACCESS, nullptr, &to, nullptr) != ERROR_SUCCESS) {
    return false;
  }
  const bool written =
      RegSetValueExA(to, kDelphi3SearchPath.valueName, 0, type, data.data(), size) == ERROR_SUCCESS;
  RegCloseKey(to);
  return written;
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const std::size_t middle = values.size() / 2;
  return values.size() % 2 != 0 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// Times `pairs` pairs of one library call and its bare calls and prints the line of FUNCTION.
// The calls are paired, one of each kind next to each other in alternating order, so that a
// change in the machine's speed touches both alike; the first pairs warm up and are not counted.
template <typename Call, typename Bare>
void TimePairs(const char* function, int pairs, const Call& call, const Bare& bare) {
  std::vector<double> library;
  std::vector<double> bareTimes;
  std::vector<double> ratios;
  for (int pair = -20; pair < pairs; ++pair) {
    double libraryTime = 0;
    double bareTime = 0;
    for (int turn = 0; turn < 2; ++turn) {
      const bool libraryNow = (pair + turn) % 2 == 0;
      const double started = Seconds();
      if (libraryNow) {
        call();
      } else {
        bare();
      }
      (libraryNow ? libraryTime : bareTime) = Seconds() - started;
    }
    if (pair >= 0) {
      library.push_back(libraryTime);
      bareTimes.push_back(bareTime);
      ratios.push_back(libraryTime / bareTime);
    }
  }
  std::cout << function << ' ' << std::fixed << std::setprecision(1) << Median(library) * 1e6 << ' '
            << Median(bareTimes) * 1e6 << ' ' << std::setprecision(3) << Median(ratios) << '\n';
}

// The exported function `name` of the library, or null.
template <typename Function>
Function Export(HMODULE library, const char* name) {
  return reinterpret_cast<Function>(reinterpret_cast<void (*)()>(GetProcAddress(library, name)));
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv, argv + argc);
  if (args.size() != 4) {
    std::cerr << "usage: library_call DLL ROUNDS CALLS\n";
    return 2;
  }
  const int pairs = std::stoi(args[2]) * std::stoi(args[3]);
  HMODULE library = LoadLibraryA(args[1].c_str());
  const auto install = Export<Install>(library, "InstallSearchPath");
  const auto installIn = Export<InstallIn>(library, "InstallSearchPathIn");
  const auto installInW = Export<InstallInW>(library, "InstallSearchPathInW");
  if (install == nullptr) {
    std::cerr << "library_call: the library or its InstallSearchPath is missing\n";
    return 2;
  }
  // The 64-bit build's plain libpath.dll has the 2.0 value's functions alone.
  const bool hasInFunctions = installIn != nullptr && installInW != nullptr;
  if (hasInFunctions && !CopyDelphi2Value()) {
    std::cerr << "library_call: the 2.0 value could not be copied to the 3.0 value\n";
    return 2;
  }
  const std::wstring delphi3KeyPath = Widen(kDelphi3SearchPath.keyPath);
  const std::wstring delphi3ValueName = Widen(kDelphi3SearchPath.valueName);
  const std::wstring directory = Widen("C:\\Lib");
  std::array<char, 256> message{};
  std::array<wchar_t, 256> wideMessage{};
  const auto callInstall = [&] { return install("C:\\Lib", message.data(), message.size()); };
  const auto callIn = [&] {
    return installIn(kDelphi3SearchPath.keyPath, kDelphi3SearchPath.valueName, "C:\\Lib",
                     message.data(), message.size());
  };
  const auto callInW = [&] {
    return installInW(delphi3KeyPath.c_str(), delphi3ValueName.c_str(), directory.c_str(),
                      wideMessage.data(), wideMessage.size());
  };
  // Only calls that succeed are timed.
  if (callInstall() != 0 || (hasInFunctions && (callIn() != 0 || callInW() != 0))) {
    std::cerr << "library_call: a call of the library failed: " << message.data() << '\n';
    return 2;
  }
  TimePairs("InstallSearchPath", pairs, callInstall,
            [&] { BareCalls(libpath::kDelphi2SearchPath); });
  if (hasInFunctions) {
    TimePairs("InstallSearchPathIn", pairs, callIn, [&] { BareCalls(kDelphi3SearchPath); });
    TimePairs("InstallSearchPathInW", pairs, callInW,
              [&] { BareCallsInW(delphi3KeyPath, delphi3ValueName); });
  }
  return 0;
}
