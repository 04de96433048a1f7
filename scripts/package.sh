#!/usr/bin/env bash
# Builds the shipped 32-bit program and packs it with README and LICENSE into
# build/package/libpath-VERSION-win32.zip, with a SHA256SUMS file beside it.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh" package
cmake --preset win32 -S "$root" >/dev/null
cmake --build --preset win32
out="$root/build/package"
rm -rf "$out"
mkdir -p "$out"
(cd "$root/build/win32" && cpack --config CPackConfig.cmake -B "$out" >/dev/null)
rm -rf "$out/_CPack_Packages"
(cd "$out" && sha256sum -- *.zip >SHA256SUMS)
ls -l "$out"
cat "$out/SHA256SUMS"
