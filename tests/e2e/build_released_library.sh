#!/usr/bin/env bash
# Builds the x86-ansi libpath.dll of a released version from its git tag, as that version built
# it (its own sources, toolchain and win32 preset), for the tests that compare the library with
# it. Once per build folder: the tag does not move, so a library already built is kept.
#   build_released_library.sh SOURCE_DIR TAG OUT_DIR
# The library ends up at OUT_DIR/build/win32/nsis/x86-ansi/libpath.dll.
set -euo pipefail
source_dir=$1
tag=$2
out=$3
library=$out/build/win32/nsis/x86-ansi/libpath.dll
if [[ -f $library ]]; then
  exit 0
fi
fail() { echo "build_released_library.sh: $*" >&2; exit 1; }
[[ ! -e $out ]] || fail "$out is there without a library: it is not this script's to replace"
git -C "$source_dir" rev-parse --verify --quiet "refs/tags/$tag" >/dev/null ||
  fail "$source_dir has no tag $tag"
# Unpacked and built beside OUT_DIR and moved into place whole, so that a run cut short leaves
# nothing half built behind.
mkdir -p "$(dirname "$out")"
work=$(mktemp -d "$out.XXXXXX")
trap 'rm -rf "$work"' EXIT
git -C "$source_dir" archive "$tag" | tar -x -C "$work"
log=$work.log
(cd "$work" && cmake --preset win32 && cmake --build --preset win32 --target libpath_dll_ansi) \
  >"$log" 2>&1 || fail "$tag's library did not build; see $log"
[[ -f $work/build/win32/nsis/x86-ansi/libpath.dll ]] || fail "$tag built no x86-ansi libpath.dll"
rm -f "$log"
mv "$work" "$out"
