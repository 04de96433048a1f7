#!/usr/bin/env bash
# Takes a PNG picture of the error box as a user sees it: libpath.exe run under Wine, on a virtual
# X display, on a "SearchPath" value that holds a number instead of text. It shows the shipped
# 32-bit program where this machine can execute 32-bit code, the 64-bit build otherwise.
#   scripts/screenshot_error_box.sh [OUTPUT.png]      (default docs/error-box.png)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
output=$(realpath -m "${1:-$root/docs/error-box.png}")
# shellcheck source=wine.sh
source "$root/scripts/wine.sh"
preset=$(build_program "$root" screenshot)
build="$root/build/$preset"
echo "program: build/$preset/libpath.exe, $(describe_preset "$root" "$preset")"

work=$(mktemp -d)
Xvfb -displayfd 5 -screen 0 800x600x24 -nolisten tcp 5>"$work/display" </dev/null >/dev/null 2>&1 &
xvfb=$!
cleanup() { wineserver -k 2>/dev/null || true; kill "$xvfb" 2>/dev/null || true; rm -rf "$work"; }
trap cleanup EXIT
until [[ -s "$work/display" ]]; do sleep 0.1; done
export DISPLAY=":$(cat "$work/display")"

start_wine_prefix "$work/prefix"
wine "$build/tests/e2e/regdata.exe" set 4 01000000 </dev/null >/dev/null 2>&1
# A virtual desktop, so that Wine draws the box's frame and caption as Windows would.
wine explorer /desktop=libpath,520x170 "$build/libpath.exe" INSTALL 'C:\Lib' \
  </dev/null >/dev/null 2>&1 &
for _ in $(seq 100); do
  xdotool search --name "Application Error" >/dev/null 2>&1 && break
  sleep 0.2
done
sleep 1
desktop=$(xdotool search --name "libpath" | head -n 1)
import -window "$desktop" "$output"
echo "wrote $output"
