#!/usr/bin/env bash
# Builds both programs and every library once more, from a copy of the sources in an unrelated
# folder, with the toolchain and build type of the build under test, and fails unless each image is
# the same bytes as that build's. A build that holds another toolchain's build (win32's amd64/, made
# for the 64-bit plugin) holds those images too; the other images of that toolchain are the win64
# build's, which runs this check itself. With --zip it also packs the release zip from each of the
# two builds, a second apart, and compares the zips. The copy holds what git tracks (and new files
# it does not ignore), so that no source folder can be left out. It builds only the images (the
# target libpath_images, with the release's texts), not the tests' and benchmarks' programs, reads
# the build under test without writing there, builds and packs only in folders of its own, and
# installs nothing.
#   check_reproducible.sh BUILD_DIR TOOLCHAIN_FILE BUILD_TYPE [--zip]
set -euo pipefail
build=$1
toolchain=$2
build_type=$3
zip=${4:-}
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# Deeper than the source tree, so that a path that leaked into an image changes its length too.
copy=$work/copy/of/the/sources
# The copy is no git checkout: the zip's date comes from the commit it would have.
SOURCE_DATE_EPOCH=${SOURCE_DATE_EPOCH:-$(git -C "$source_dir" log -1 --format=%ct)}
export SOURCE_DATE_EPOCH

# Tracked files deleted in the working tree are left out, as a build of it would not see them.
mapfile -d '' sources < <(git -C "$source_dir" ls-files -z --cached --others --exclude-standard)
mkdir -p "$copy/src"
for file in "${sources[@]}"; do
  [[ -e "$source_dir/$file" ]] && printf '%s\0' "$file"
done | tar -C "$source_dir" --null -T - -cf - | tar -xf - -C "$copy/src"
cmake -S "$copy/src" -B "$copy/out" -G Ninja -DCMAKE_BUILD_TYPE="$build_type" \
  -DCMAKE_TOOLCHAIN_FILE="$copy/src/${toolchain#"$source_dir"/}" >/dev/null
cmake --build "$copy/out" --target libpath_images >/dev/null
images=$(cd "$copy/out" && find . -name 'libpath*.exe' -o -name libpath.dll | sort)
[[ -n "$images" ]] || { echo "check_reproducible.sh: the build made no program" >&2; exit 1; }
for image in $images; do
  sha256sum "$build/$image" "$copy/out/$image"
  cmp "$build/$image" "$copy/out/$image"
done
if [[ $zip == --zip ]]; then
  for folder in "$build" "$copy/out"; do
    mkdir -p "$work/package"
    python3 "$source_dir/scripts/pack_release.py" pack "$folder" "$(mktemp -d -p "$work/package")"
    sleep 1  # a clock that leaked into the zip would now differ
  done
  cmp "$work"/package/*/*.zip
fi
