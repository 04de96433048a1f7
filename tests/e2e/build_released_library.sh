#!/usr/bin/env bash
# Builds the x86-ansi libpath.dll of a released version from the commit it was built from, as that
# version built it (its own sources, toolchain and win32 preset), for the tests that compare the
# library with it. Once per build folder: a commit does not change, so a library already built is
# kept.
#   build_released_library.sh SOURCE_DIR COMMIT OUT_DIR
# The library ends up at OUT_DIR/build/win32/nsis/x86-ansi/libpath.dll.
set -euo pipefail
source_dir=$1
commit=$2
out=$3
library=$out/build/win32/nsis/x86-ansi/libpath.dll
if [[ -f $library ]]; then
  exit 0
fi
fail() { echo "build_released_library.sh: $*" >&2; exit 1; }
[[ ! -e $out ]] || fail "$out is there without a library: it is not this script's to replace"
git -C "$source_dir" rev-parse --verify --quiet "$commit^{commit}" >/dev/null ||
  fail "$source_dir has no commit $commit: the test needs a clone with main's whole history"
# Unpacked and built beside OUT_DIR and moved into place whole, so that a run cut short leaves
# nothing half built behind.
mkdir -p "$(dirname "$out")"
work=$(mktemp -d "$out.XXXXXX")
trap 'rm -rf "$work"' EXIT
git -C "$source_dir" archive "$commit" | tar -x -C "$work"
log=$work.log
(cd "$work" && cmake --preset win32 && cmake --build --preset win32 --target libpath_dll_ansi) \
  >"$log" 2>&1 || fail "$commit's library did not build; see $log"
[[ -f $work/build/win32/nsis/x86-ansi/libpath.dll ]] || fail "$commit built no x86-ansi libpath.dll"
rm -f "$log"
mv "$work" "$out"
