#!/usr/bin/env bash
# Builds both programs twice from copies of the sources in two unrelated folders, with one
# toolchain, and fails unless each program is the same bytes both times.
#   check_reproducible.sh TOOLCHAIN_FILE
set -euo pipefail
toolchain=$1
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

for folder in "$work/first" "$work/second/deeper/folder"; do
  mkdir -p "$folder"
  (cd "$source_dir" && tar cf - CMakeLists.txt cmake src tests) | tar xf - -C "$folder"
  cmake -S "$folder" -B "$folder/out" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_TOOLCHAIN_FILE="$folder/${toolchain#"$source_dir"/}" >/dev/null
  cmake --build "$folder/out" --target libpath libpath-remove >/dev/null
done
for program in libpath.exe libpath-remove.exe; do
  sha256sum "$work/first/out/$program" "$work/second/deeper/folder/out/$program"
  cmp "$work/first/out/$program" "$work/second/deeper/folder/out/$program"
done
