#!/usr/bin/env bash
# Times whole runs under Wine, with a persistent wineserver: libpath.exe on a search path that
# already starts with its directory (read, compare, nothing written), against an empty Win32 GUI
# program of the same architecture built freestanding as libpath is (bench/windows/), against the
# same program importing advapi32 (the floor for any program that uses the registry), and against
# reg.exe reading the same value. For each build this machine can run: win64 always, win32 where
# it can execute 32-bit code, natively or through qemu's i386 emulator (the win32 ratios say
# which). bench/whole_run.py runs them and prints the figures.
#   bench/whole_run.sh [RUNS]      (default 25)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
runs=${1:-25}
# shellcheck source=../scripts/wine.sh
source "$root/scripts/wine.sh"
"$root/scripts/setup.sh" bench
read -ra presets < <(benchmark_presets "$root")
work=$(mktemp -d)
trap 'wineserver -k || true; rm -rf "$work"' EXIT
for preset in "${presets[@]}"; do
  build_preset "$root" "$preset"
  mkdir -p "$work/$preset"
  cp "$root/build/$preset/bench/windows/"{empty_program,advapi32_program}.exe "$work/$preset/"
done

start_benchmark_prefix "$work/prefix" "$root/build/win64/tests/e2e/regdata.exe"

# reg.exe reads the key that the tests' regdata.exe names.
key=$(wine "$root/build/win64/tests/e2e/regdata.exe" key </dev/null 2>/dev/null | tr -d '\r')
python3 "$root/bench/whole_run.py" "$root" "$work" "$runs" "$(how_32bit_runs)" "$key" \
  "${presets[@]}"
