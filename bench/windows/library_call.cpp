// Benchmark program: times calls of libpath.dll's InstallSearchPath that write nothing against
// the same system calls made bare, in pairs of one call of each kind next to each other.
//   library_call DLL ROUNDS CALLS
// prints "LIBRARY_US BARE_US RATIO": the median time of each kind in microseconds and the median
// of the pairs' ratios. The bare calls take the key, the value, the mutex and its timeout from the
// headers the library is built from, so that they stay the calls the library makes.
#include <windows.h>

#include <algorithm>
#include <array>
#include <iomanip>
#include <iostream>
#include <string>
#include <vector>

#include "core/search_path_transaction.h"
#include "system/search_path_mutex_name.h"

namespace {

using Install = int(WINAPI*)(const char*, char*, unsigned int);

double Seconds() {
  LARGE_INTEGER now{};
  LARGE_INTEGER frequency{};
  QueryPerformanceCounter(&now);
  QueryPerformanceFrequency(&frequency);
  return static_cast<double>(now.QuadPart) / static_cast<double>(frequency.QuadPart);
}

// What one call does in system calls, without its own logic.
void BareCalls() {
  HANDLE mutex = CreateMutexA(nullptr, FALSE, libpath::kSessionMutexName);
  WaitForSingleObject(mutex, libpath::kSearchPathLockTimeoutMs);
  HKEY key = nullptr;
  RegOpenKeyExA(HKEY_CURRENT_USER, libpath::kLibraryKeyPath, 0, KEY_ALL_ACCESS, &key);
  DWORD type = 0;
  DWORD size = 0;
  RegQueryValueExA(key, libpath::kSearchPathValueName, nullptr, &type, nullptr, &size);
  std::vector<BYTE> data(size + 1);
  RegQueryValueExA(key, libpath::kSearchPathValueName, nullptr, &type, data.data(), &size);
  RegCloseKey(key);
  ReleaseMutex(mutex);
  CloseHandle(mutex);
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const std::size_t middle = values.size() / 2;
  return values.size() % 2 != 0 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv, argv + argc);
  if (args.size() != 4) {
    std::cerr << "usage: library_call DLL ROUNDS CALLS\n";
    return 2;
  }
  const int rounds = std::stoi(args[2]);
  const int calls = std::stoi(args[3]);
  const auto install = reinterpret_cast<Install>(reinterpret_cast<void (*)()>(
      GetProcAddress(LoadLibraryA(args[1].c_str()), "InstallSearchPath")));
  if (install == nullptr) {
    std::cerr << "library_call: the library or its InstallSearchPath is missing\n";
    return 2;
  }
  std::array<char, 256> message{};
  std::vector<double> library;
  std::vector<double> bare;
  std::vector<double> ratios;
  // Calls in pairs, one of each kind next to each other in alternating order, so that a change
  // in the machine's speed touches both alike; the first pairs warm up and are not counted.
  for (int pair = -20; pair < rounds * calls; ++pair) {
    double libraryTime = 0;
    double bareTime = 0;
    for (int turn = 0; turn < 2; ++turn) {
      const bool libraryNow = (pair + turn) % 2 == 0;
      const double started = Seconds();
      if (libraryNow) {
        install("C:\\Lib", message.data(), message.size());
      } else {
        BareCalls();
      }
      (libraryNow ? libraryTime : bareTime) = Seconds() - started;
    }
    if (pair >= 0) {
      library.push_back(libraryTime);
      bare.push_back(bareTime);
      ratios.push_back(libraryTime / bareTime);
    }
  }
  std::cout << std::fixed << std::setprecision(1) << Median(library) * 1e6 << ' '
            << Median(bare) * 1e6 << ' ' << std::setprecision(3) << Median(ratios) << '\n';
  return 0;
}
