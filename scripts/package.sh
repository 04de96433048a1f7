#!/usr/bin/env bash
# Builds the shipped 32-bit programs and packs them with README.TXT and LICENSE.TXT into
# OUTPUT-DIR/libpath-VERSION-win32.zip (default build/package), with a SHA256SUMS file beside it.
#   scripts/package.sh [OUTPUT-DIR]
# OUTPUT-DIR must be new, empty, or hold only what an earlier packing wrote there; anything else in
# it is left alone and the script ends with exit code 1 before it installs or builds anything.
# The same commit always gives the same zip (scripts/pack_release.py).
# With LIBPATH_SIGN_CERT and LIBPATH_SIGN_KEY naming a PEM certificate and its key, the zip holds
# copies of the programs and libraries signed with them (scripts/release_signing.py); one without
# the other, or a file that cannot be read, ends the script with exit code 1 before it installs,
# builds or writes anything.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
out=$(realpath -m "${1:-$root/build/package}")
command -v python3 >/dev/null || "$root/scripts/apt_install.sh" python3
python3 "$root/scripts/pack_release.py" check "$out"
"$root/scripts/setup.sh" package
cd "$root"
cmake --workflow --preset win32
python3 "$root/scripts/pack_release.py" pack "$root/build/win32" "$out"
ls -l "$out"
