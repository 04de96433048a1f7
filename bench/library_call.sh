#!/usr/bin/env bash
# Times calls of libpath.dll that write nothing (the directory already stands first) against the
# same system calls made bare by the benchmark itself (bench/windows/library_call.cpp): the lock's
# mutex made, taken, given back and closed; the key opened, the value's size and data read, the
# key closed. InstallSearchPath on the 2.0 value; InstallSearchPathIn and InstallSearchPathInW on
# the 3.0 value, where the library has them (the 64-bit build's plain one has not). The ANSI ones'
# bare calls read the value through the ANSI code page, as 1.2.0's did.
# ROUNDS x CALLS pairs of one call and its bare calls, next to each other in alternating order, in
# one process under one Wine; prints for each function the median time of each kind and the median
# of the pairs' ratios. Then times whole runs of libpath.exe doing the same as InstallSearchPath,
# for comparison. For each build this machine can run, as bench/whole_run.sh.
#   bench/library_call.sh [ROUNDS [CALLS]]      (default 25 rounds of 200 calls)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
rounds=${1:-25}
calls=${2:-200}
# shellcheck source=../scripts/wine.sh
source "$root/scripts/wine.sh"
"$root/scripts/setup.sh" bench
read -ra presets < <(benchmark_presets "$root")
how=$(how_32bit_runs)
work=$(mktemp -d)
trap 'wineserver -k || true; rm -rf "$work"' EXIT
for preset in "${presets[@]}"; do
  build_preset "$root" "$preset"
done

start_benchmark_prefix "$work/prefix" "$root/build/win64/tests/e2e/regdata.exe"

echo "$((rounds * calls)) pairs of calls of each function of libpath.dll, writing nothing"
# The plain libpath.dll of each build.
declare -A library=([win32]=nsis/x86-ansi/libpath.dll [win64]=libpath.dll)
for preset in "${presets[@]}"; do
  build="$root/build/$preset"
  note=""
  [[ $preset == win32 ]] && note="  ($how)"
  read -ra loader < <(python3 "$root/bench/wine_loaders.py" "$preset")
  while read -r function library_us bare_us ratio; do
    echo "$preset: $function ${library_us} us, its bare system calls ${bare_us} us," \
      "ratio ${ratio}$note"
  done < <("${loader[@]}" "$build/bench/windows/library_call.exe" \
    "Z:${build//\//\\}\\${library[$preset]//\//\\}" "$rounds" "$calls" </dev/null 2>/dev/null)
  exe_ms=$(python3 "$root/bench/median_run.py" "$preset" "$build/libpath.exe" "$rounds")
  echo "$preset: a run of libpath.exe doing what InstallSearchPath does ${exe_ms} ms"
done
