#!/usr/bin/env bash
# Builds both programs and the library twice from copies of the sources in two unrelated folders,
# with one toolchain, and fails unless each is the same bytes both times. With --zip it also packs
# the release zip from each of the two builds, a second apart, and compares the zips. It builds
# and packs only in folders of its own, and installs nothing.
#   check_reproducible.sh TOOLCHAIN_FILE [--zip]
set -euo pipefail
toolchain=$1
zip=${2:-}
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
folders=("$work/first" "$work/second/deeper/folder")
# The copies are no git checkouts: the zip's date comes from the commit it would have.
SOURCE_DATE_EPOCH=${SOURCE_DATE_EPOCH:-$(git -C "$source_dir" log -1 --format=%ct 2>/dev/null || echo 946684800)}
export SOURCE_DATE_EPOCH

for folder in "${folders[@]}"; do
  mkdir -p "$folder"
  (cd "$source_dir" &&
    tar cf - CMakeLists.txt bench cmake src tests scripts examples docs README.md LICENSE) |
    tar xf - -C "$folder"
  cmake -S "$folder" -B "$folder/out" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_TOOLCHAIN_FILE="$folder/${toolchain#"$source_dir"/}" >/dev/null
  cmake --build "$folder/out" >/dev/null
done
images=$(cd "${folders[0]}/out" && find . -name 'libpath*.exe' -o -name libpath.dll | sort)
[[ -n "$images" ]] || { echo "check_reproducible.sh: the build made no program" >&2; exit 1; }
for image in $images; do
  sha256sum "${folders[0]}/out/$image" "${folders[1]}/out/$image"
  cmp "${folders[0]}/out/$image" "${folders[1]}/out/$image"
done
if [[ $zip == --zip ]]; then
  for folder in "${folders[@]}"; do
    python3 "$source_dir/scripts/pack_release.py" pack "$folder/out" "$folder/package"
    sleep 1  # a clock that leaked into the zip would now differ
  done
  cmp "${folders[0]}"/package/*.zip "${folders[1]}"/package/*.zip
fi
