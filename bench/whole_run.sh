#!/usr/bin/env bash
# Times whole runs under Wine, with a persistent wineserver: libpath.exe on a search path that
# already starts with its directory (read, compare, nothing written), against an empty Win32 GUI
# program of the same architecture built here freestanding as libpath is (its own entry calling
# ExitProcess, no run-time), against the same program importing advapi32 (the floor for any
# program that uses the registry), and against reg.exe reading the same value. For each build
# this machine can run: win64 always, win32 where it can execute 32-bit code, natively or through
# qemu's i386 emulator (the win32 ratios say which). Each round runs every command once in a new
# random order, so that a drift in the machine's speed touches every program alike; prints the
# medians, and for each pair of programs the median of the ratios of their runs in one round.
#   bench/whole_run.sh [RUNS]      (default 25)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
runs=${1:-25}
# shellcheck source=../scripts/wine.sh
source "$root/scripts/wine.sh"
set_up_benchmark
work=$(mktemp -d)
trap 'wineserver -k || true; rm -rf "$work"' EXIT

# Built as libpath is: their own entry, no run-time, the same flags.
cat >"$work/empty.cpp" <<'CPP'
#include <windows.h>
extern "C" void ProgramEntry() { ExitProcess(0); }
CPP
# Closing no key does nothing, but keeps advapi32 in the import table.
cat >"$work/advapi32.cpp" <<'CPP'
#include <windows.h>
extern "C" void ProgramEntry() {
  RegCloseKey(nullptr);
  ExitProcess(0);
}
CPP
declare -A triplet=([win32]=i686-w64-mingw32 [win64]=x86_64-w64-mingw32)
declare -A entry=([win32]=_ProgramEntry [win64]=ProgramEntry)
for preset in "${presets[@]}"; do
  build_preset "$preset"
  for program in empty advapi32; do
    "${triplet[$preset]}-g++-win32" -Os -s -mwindows -fno-exceptions -fno-asynchronous-unwind-tables \
      -nostdlib -nostartfiles -Wl,--entry,"${entry[$preset]}" \
      "$work/$program.cpp" -o "$work/$program-$preset.exe" -lkernel32 -ladvapi32
  done
done

start_wine_prefix "$work/prefix"
key='HKCU\Software\Borland\Delphi\2.0\Library'
wine reg add "$key" /v SearchPath /t REG_SZ /d 'C:\Lib;D:\Other;E:\More' /f </dev/null >/dev/null 2>&1

python3 - "$root" "$work" "$runs" "$how_32bit_runs" "${presets[@]}" <<'PYTHON'
import random, statistics, subprocess, sys, time
root, work, runs, how_32bit_runs, presets = (sys.argv[1], sys.argv[2], int(sys.argv[3]),
                                             sys.argv[4], sys.argv[5:])
commands = {"reg query": ["wine", "reg", "query", r"HKCU\Software\Borland\Delphi\2.0\Library",
                          "/v", "SearchPath"]}
# Each build through Wine's loader of its own architecture: where 32-bit Wine is installed, `wine`
# starts a 64-bit program through a 32-bit launcher, which would be timed instead of the program.
loaders = {"win32": ["/usr/lib/wine/wine"],
           "win64": ["env", "WINELOADER=/usr/lib/wine/wine64", "/usr/lib/wine/wine64"]}
for preset in presets:
    loader = loaders[preset]
    commands[f"libpath {preset}"] = [*loader, f"{root}/build/{preset}/libpath.exe", "INSTALL",
                                     r"C:\Lib"]
    commands[f"empty {preset}"] = [*loader, f"{work}/empty-{preset}.exe"]
    commands[f"advapi32 {preset}"] = [*loader, f"{work}/advapi32-{preset}.exe"]

def run(command):
    started = time.perf_counter()
    subprocess.run(command, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                   stderr=subprocess.DEVNULL, check=True)
    return time.perf_counter() - started

times = {name: [] for name in commands}
for round_number in range(runs + 3):  # the first three rounds warm Wine up and are not counted
    order = list(commands)
    random.shuffle(order)
    for name in order:
        elapsed = run(commands[name])
        if round_number >= 3:
            times[name].append(elapsed)

median = {name: statistics.median(values) for name, values in times.items()}
print(f"{runs} rounds, each running every command once in random order; medians:")
for name in commands:
    print(f"  {name:15} {median[name] * 1000:7.1f} ms")


def times_of(name, preset):
    return times[name if name == "reg query" else f"{name} {preset}"]


for preset in presets:
    how = f"  ({how_32bit_runs})" if preset == "win32" else ""
    for top, bottom in (("libpath", "empty"), ("advapi32", "empty"), ("libpath", "advapi32"),
                        ("libpath", "reg query")):
        # The two runs of a round are a pair: the ratio of each pair, then their median.
        ratios = [a / b for a, b in zip(times_of(top, preset), times_of(bottom, preset))]
        label = f"ratio {top} / {bottom}, {preset}:"
        print(f"{label:34} {statistics.median(ratios):.3f}{how}")
PYTHON
