#!/usr/bin/env bash
# Builds both programs and every library again from a copy of the sources in an unrelated folder,
# with the toolchain and build type of BUILD_DIR, and fails unless each image is the same bytes as
# BUILD_DIR's: two builds of one commit in two folders. A build that holds another toolchain's
# build (win32's amd64/, made for the 64-bit plugin) builds all of that one's images too, so that
# one check covers both Windows builds. With --zip it also packs the release zip from each of the
# two builds, a second apart, and compares the zips. The copy holds what git tracks (and new files
# it does not ignore), so that no source folder can be left out. It builds only the images (the
# target libpath_images, with the release's texts), not the tests' and benchmarks' programs,
# builds and packs only in folders of its own, and installs nothing.
#   check_reproducible.sh BUILD_DIR TOOLCHAIN_FILE BUILD_TYPE [--zip]
set -euo pipefail
build_dir=$1
toolchain=$2
build_type=$3
zip=${4:-}
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
copy=$work/another/deeper/folder
# The copies are no git checkouts: the zip's date comes from the commit it would have.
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
  sha256sum "$build_dir/$image" "$copy/out/$image"
  cmp "$build_dir/$image" "$copy/out/$image"
done
if [[ $zip == --zip ]]; then
  python3 "$source_dir/scripts/pack_release.py" pack "$build_dir" "$work/package"
  sleep 1  # a clock that leaked into the zip would now differ
  python3 "$source_dir/scripts/pack_release.py" pack "$copy/out" "$copy/package"
  cmp "$work"/package/*.zip "$copy"/package/*.zip
fi
