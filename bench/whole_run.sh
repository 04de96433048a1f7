#!/usr/bin/env bash
# Times whole runs under 64-bit Wine with a persistent wineserver: libpath.exe on a search path
# that already starts with its directory (read, compare, nothing written), against reg.exe reading
# the same value in the same prefix. Prints both and their ratio.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
# shellcheck source=../scripts/wine.sh
source "$root/scripts/wine.sh"
build_program bench

work=$(mktemp -d)
trap 'wineserver -k || true; rm -rf "$work"' EXIT
start_wine_prefix "$work/prefix"
key='HKCU\Software\Borland\Delphi\2.0\Library'
wine reg add "$key" /v SearchPath /t REG_SZ /d 'C:\Lib;D:\Other;E:\More' /f </dev/null >/dev/null 2>&1

libpath="$build/libpath.exe"
hyperfine --warmup 5 --runs 50 --export-json "$work/times.json" \
  -n libpath "wine $libpath INSTALL 'C:\\Lib' </dev/null >/dev/null 2>&1" \
  -n "reg query" "wine reg query '$key' /v SearchPath </dev/null >/dev/null 2>&1"

python3 - "$work/times.json" <<'PYTHON'
import json, sys
results = {r["command"]: r for r in json.load(open(sys.argv[1]))["results"]}
libpath, reg = results["libpath"], results["reg query"]
print(f"libpath:   mean {libpath['mean'] * 1000:.1f} ms, median {libpath['median'] * 1000:.1f} ms")
print(f"reg query: mean {reg['mean'] * 1000:.1f} ms, median {reg['median'] * 1000:.1f} ms")
print(f"ratio libpath / reg query (medians): {libpath['median'] / reg['median']:.2f}")
PYTHON
