#!/usr/bin/env bash
# Builds both programs and every library twice from copies of the sources in two unrelated folders,
# with one toolchain, and fails unless each image is the same bytes both times. A build that holds
# another toolchain's build (win32's amd64/, made for the 64-bit plugin) builds all of that one's
# images too, so that one check covers both Windows builds. With --zip it also packs the release
# zip from each of the two builds, a second apart, and compares the zips. The copies hold what git
# tracks (and new files it does not ignore), so that no source folder can be left out. It builds
# only the images (the target libpath_images, with the release's texts), not the tests' and
# benchmarks' programs, builds and packs only in folders of its own, and installs nothing.
#   check_reproducible.sh TOOLCHAIN_FILE BUILD_TYPE [--zip]
set -euo pipefail
toolchain=$1
build_type=$2
zip=${3:-}
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
folders=("$work/first" "$work/second/deeper/folder")
# The copies are no git checkouts: the zip's date comes from the commit it would have.
SOURCE_DATE_EPOCH=${SOURCE_DATE_EPOCH:-$(git -C "$source_dir" log -1 --format=%ct)}
export SOURCE_DATE_EPOCH

# Tracked files deleted in the working tree are left out, as a build of it would not see them.
mapfile -d '' sources < <(git -C "$source_dir" ls-files -z --cached --others --exclude-standard)
for folder in "${folders[@]}"; do
  mkdir -p "$folder/src"
  for file in "${sources[@]}"; do
    [[ -e "$source_dir/$file" ]] && printf '%s\0' "$file"
  done | tar -C "$source_dir" --null -T - -cf - | tar -xf - -C "$folder/src"
done
for folder in "${folders[@]}"; do
  cmake -S "$folder/src" -B "$folder/out" -G Ninja -DCMAKE_BUILD_TYPE="$build_type" \
    -DCMAKE_TOOLCHAIN_FILE="$folder/src/${toolchain#"$source_dir"/}" >/dev/null
  cmake --build "$folder/out" --target libpath_images >/dev/null
  while read -r inner; do
    cmake --build "${inner%/CMakeCache.txt}" --target libpath_images >/dev/null
  done < <(find "$folder/out" -mindepth 2 -name CMakeCache.txt)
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
