#!/usr/bin/env bash
# Builds the shipped 32-bit program and packs it with README and LICENSE into
# OUTPUT-DIR/libpath-VERSION-win32.zip (default build/package), with a SHA256SUMS file beside it.
#   scripts/package.sh [OUTPUT-DIR]
# The same commit always gives the same zip: fixed order, fixed permissions, and every file dated
# at the commit's time (or SOURCE_DATE_EPOCH, where set).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
out=$(realpath -m "${1:-$root/build/package}")
"$root/scripts/setup.sh" package
cd "$root"
cmake --preset win32 >/dev/null
cmake --build --preset win32
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' build/win32/CMakeCache.txt)
epoch=${SOURCE_DATE_EPOCH:-$(git -C "$root" log -1 --format=%ct)}

stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
cmake --install build/win32 --prefix "$stage" >/dev/null
rm -rf "$out"
mkdir -p "$out"
python3 - "$stage" "$out/libpath-$version-win32.zip" "$epoch" <<'PYTHON'
import os, sys, time, zipfile
stage, target, epoch = sys.argv[1], sys.argv[2], int(sys.argv[3])
with zipfile.ZipFile(target, "w") as archive:
    for name in sorted(os.listdir(stage)):
        info = zipfile.ZipInfo(name, date_time=time.gmtime(epoch)[:6])
        info.external_attr = (0o100755 if name.endswith(".exe") else 0o100644) << 16
        info.compress_type = zipfile.ZIP_DEFLATED
        with open(os.path.join(stage, name), "rb") as source:
            archive.writestr(info, source.read(), compresslevel=9)
PYTHON
(cd "$out" && sha256sum -- *.zip >SHA256SUMS)
ls -l "$out"
cat "$out/SHA256SUMS"
