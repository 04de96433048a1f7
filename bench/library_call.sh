#!/usr/bin/env bash
# Times one call of libpath.dll that writes nothing (its directory already stands first) against
# the same system calls made bare by the benchmark itself: the lock's mutex made, taken, given back
# and closed; the key opened, the value's size and data read, the key closed. ROUNDS x CALLS pairs
# of one call of each kind, next to each other in alternating order, in one process under one
# Wine; prints the median time of each kind and the median of the pairs' ratios. Then times whole runs of libpath.exe doing the same, for
# comparison. For each build this machine can run, as bench/whole_run.sh.
#   bench/library_call.sh [ROUNDS [CALLS]]      (default 25 rounds of 200 calls)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
rounds=${1:-25}
calls=${2:-200}
# shellcheck source=../scripts/wine.sh
source "$root/scripts/wine.sh"
set_up_benchmark
work=$(mktemp -d)
trap 'wineserver -k || true; rm -rf "$work"' EXIT

cat >"$work/library_call.cpp" <<'CPP'
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

using Install = int(WINAPI*)(const char*, char*, unsigned int);
constexpr const char* kKey = "Software\\Borland\\Delphi\\2.0\\Library";

double Seconds() {
  LARGE_INTEGER now, frequency;
  QueryPerformanceCounter(&now);
  QueryPerformanceFrequency(&frequency);
  return static_cast<double>(now.QuadPart) / static_cast<double>(frequency.QuadPart);
}

// What one call does in system calls, without its own logic.
void BareCalls() {
  HANDLE mutex = CreateMutexA(nullptr, FALSE, "Local\\libpath.SearchPath");
  WaitForSingleObject(mutex, 30000);
  HKEY key = nullptr;
  RegOpenKeyExA(HKEY_CURRENT_USER, kKey, 0, KEY_ALL_ACCESS, &key);
  DWORD type = 0, size = 0;
  RegQueryValueExA(key, "SearchPath", nullptr, &type, nullptr, &size);
  std::vector<BYTE> data(size + 1);
  RegQueryValueExA(key, "SearchPath", nullptr, &type, data.data(), &size);
  RegCloseKey(key);
  ReleaseMutex(mutex);
  CloseHandle(mutex);
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const std::size_t middle = values.size() / 2;
  return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

int main(int argc, char** argv) {
  const int rounds = std::atoi(argv[2]);
  const int calls = std::atoi(argv[3]);
  const auto install = reinterpret_cast<Install>(reinterpret_cast<void (*)()>(
      GetProcAddress(LoadLibraryA(argv[1]), "InstallSearchPath")));
  char message[256];
  std::vector<double> library, bare, ratios;
  // Calls in pairs, one of each kind next to each other in alternating order, so that a change
  // in the machine's speed touches both alike; the first pairs warm up and are not counted.
  for (int pair = -20; pair < rounds * calls; ++pair) {
    double libraryTime = 0, bareTime = 0;
    for (int turn = 0; turn < 2; ++turn) {
      const bool libraryNow = (pair + turn) % 2 == 0;
      const double started = Seconds();
      if (libraryNow) {
        install("C:\\Lib", message, sizeof message);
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
  std::printf("%.1f %.1f %.3f\n", Median(library) * 1e6, Median(bare) * 1e6, Median(ratios));
}
CPP
declare -A triplet=([win32]=i686-w64-mingw32 [win64]=x86_64-w64-mingw32)
declare -A library=([win32]=nsis/x86-ansi/libpath.dll [win64]=libpath.dll)
for preset in "${presets[@]}"; do
  build_preset "$preset"
  "${triplet[$preset]}-g++-win32" -O2 -s -static "$work/library_call.cpp" \
    -o "$work/library_call-$preset.exe"
done

start_wine_prefix "$work/prefix"
key='HKCU\Software\Borland\Delphi\2.0\Library'
wine reg add "$key" /v SearchPath /t REG_SZ /d 'C:\Lib;D:\Other;E:\More' /f </dev/null >/dev/null 2>&1

echo "$((rounds * calls)) pairs of calls, libpath.dll's InstallSearchPath writing nothing"
# Each build through Wine's loader of its own architecture (see bench/whole_run.sh).
declare -A loader=([win32]="/usr/lib/wine/wine" [win64]="/usr/lib/wine/wine64")
for preset in "${presets[@]}"; do
  how=""
  [[ $preset == win32 ]] && how="  ($how_32bit_runs)"
  read -r library_us bare_us ratio < <(WINELOADER=${loader[$preset]} ${loader[$preset]} \
    "$work/library_call-$preset.exe" "Z:${root//\//\\}\\build\\$preset\\${library[$preset]//\//\\}" \
    "$rounds" "$calls" </dev/null 2>/dev/null)
  exe_ms=$(python3 - "${loader[$preset]}" "$root/build/$preset/libpath.exe" "$rounds" <<'PYTHON'
import os, statistics, subprocess, sys, time
loader, program, runs = sys.argv[1], sys.argv[2], int(sys.argv[3])
times = []
for run in range(runs + 3):
    started = time.perf_counter()
    subprocess.run([loader, program, "INSTALL", r"C:\Lib"], env={**os.environ, "WINELOADER": loader},
                   stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                   check=True)
    if run >= 3:
        times.append(time.perf_counter() - started)
print(f"{statistics.median(times) * 1000:.1f}")
PYTHON
)
  echo "$preset: call ${library_us} us, bare system calls ${bare_us} us, ratio ${ratio}$how"
  echo "$preset: a run of libpath.exe doing the same ${exe_ms} ms"
done
