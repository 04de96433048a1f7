#!/usr/bin/env bash
# scripts/package.sh writes only where it may: a folder that holds a file of the user's is refused
# with exit code 1 before anything is installed or built, and left byte for byte as it was; a
# folder of an earlier packing is packed into again.
#   check_package_folder.sh WIN32-BUILD-DIR
set -euo pipefail
export LC_ALL=C
build=$1
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "check_package_folder.sh: $*" >&2; exit 1; }

mkdir "$work/desktop"
printf 'my notes\r\n' >"$work/desktop/notes.txt"
snapshot() { (cd "$1" && find . -printf '%p %s %T@\n' | sort && cat ./*); }
before=$(snapshot "$work/desktop")
status=0
"$source_dir/scripts/package.sh" "$work/desktop" >"$work/out" 2>&1 || status=$?
cat "$work/out"
((status == 1)) || fail "package.sh into a folder of the user's ended with $status, not 1"
grep -q "holds files that packing did not write (notes.txt); nothing was changed" "$work/out" ||
  fail "package.sh did not say why it refused"
grep -q "Installing\|Building\|ninja" "$work/out" && fail "package.sh installed or built before it refused"
[[ "$(snapshot "$work/desktop")" == "$before" ]] || fail "package.sh changed the user's folder"

# A folder of its own, packed twice, then with a user's file added.
pack() { python3 "$source_dir/scripts/pack_release.py" pack "$build" "$work/release"; }
pack >/dev/null
pack >/dev/null
(cd "$work/release" && sha256sum -c SHA256SUMS) || fail "SHA256SUMS does not match the zip"
[[ "$(ls -A "$work/release" | sort | tr '\n' ' ')" == ".libpath-package SHA256SUMS libpath-"*"-win32.zip " ]] ||
  fail "the release folder holds $(ls -A "$work/release")"
printf 'mine' >"$work/release/mine.txt"
if pack 2>/dev/null; then fail "packing into a folder with a user's file went ahead"; fi
[[ "$(cat "$work/release/mine.txt")" == mine ]] || fail "packing changed the user's file"
echo "refused a folder of the user's, packed twice into its own"
