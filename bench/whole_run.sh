#!/usr/bin/env bash
# Times whole runs under Wine, with a persistent wineserver: libpath.exe on a search path that
# already starts with its directory (read, compare, nothing written), against an empty Win32 GUI
# program of the same architecture built here with the same MinGW (WinMain returning 0), against
# the same program importing advapi32 (the floor for any program that uses the registry), and
# against reg.exe reading the same value. For each build this machine can run: win64 always,
# win32 where it can execute 32-bit code, natively or through qemu's i386 emulator (the win32
# ratios say which). Runs are interleaved in random order, so that a drift in the machine's speed
# touches every program alike; prints medians and the ratios of the medians.
#   bench/whole_run.sh [RUNS]      (default 25)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
runs=${1:-25}
# shellcheck source=../scripts/wine.sh
source "$root/scripts/wine.sh"
"$root/scripts/setup.sh" bench

presets=(win64)
"$root/scripts/can_run_32bit.sh" && presets=(win32 win64)
# binfmt_misc serves a registered format before the kernel's own loaders.
how_32bit_runs=natively
if grep -qsx enabled /proc/sys/fs/binfmt_misc/qemu-i386; then
  how_32bit_runs="emulated: 32-bit code runs through qemu-i386"
fi
work=$(mktemp -d)
trap 'wineserver -k || true; rm -rf "$work"' EXIT

cat >"$work/empty.cpp" <<'CPP'
#include <windows.h>
int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) { return 0; }
CPP
# Closing no key does nothing, but keeps advapi32 in the import table.
cat >"$work/advapi32.cpp" <<'CPP'
#include <windows.h>
int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  RegCloseKey(nullptr);
  return 0;
}
CPP
declare -A triplet=([win32]=i686-w64-mingw32 [win64]=x86_64-w64-mingw32)
for preset in "${presets[@]}"; do
  build_preset "$preset"
  for program in empty advapi32; do
    "${triplet[$preset]}-g++-win32" -Os -s -mwindows -static -static-libgcc -static-libstdc++ \
      "$work/$program.cpp" -o "$work/$program-$preset.exe" -ladvapi32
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
print(f"{runs} interleaved runs each, medians:")
for name in commands:
    print(f"  {name:15} {median[name] * 1000:7.1f} ms")


def median_of(name, preset):
    return median[name if name == "reg query" else f"{name} {preset}"]


for preset in presets:
    how = f"  ({how_32bit_runs})" if preset == "win32" else ""
    for top, bottom in (("libpath", "empty"), ("advapi32", "empty"), ("libpath", "advapi32"),
                        ("libpath", "reg query")):
        label = f"ratio {top} / {bottom}, {preset}:"
        print(f"{label:34} {median_of(top, preset) / median_of(bottom, preset):.3f}{how}")
PYTHON
