#!/usr/bin/env bash
# Builds libpath.exe twice from copies of the sources in two unrelated folders, with one toolchain,
# and fails unless the two programs are the same bytes.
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
  cmake --build "$folder/out" --target libpath >/dev/null
done
sha256sum "$work/first/out/libpath.exe" "$work/second/deeper/folder/out/libpath.exe"
cmp "$work/first/out/libpath.exe" "$work/second/deeper/folder/out/libpath.exe"
