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
session="$work/session"
cleanup() { python3 "$root/scripts/wine_session.py" stop "$session"; rm -rf "$work"; }
trap cleanup EXIT
arch=x86_64
[[ $preset == win32 ]] && arch=i686
python3 "$root/scripts/wine_session.py" start "$session" "$arch" "$build/tests/e2e/regdata.exe"
eval "$(python3 "$root/scripts/wine_session.py" environment "$session")"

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
