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
rm "$work/release/mine.txt"

# An earlier version's zip, listed by its packing, is kept and stays listed.
printf 'old zip' >"$work/release/libpath-0.9.0-win32.zip"
printf 'libpath-0.9.0-win32.zip\n' >>"$work/release/.libpath-package"
pack >/dev/null
[[ "$(cat "$work/release/libpath-0.9.0-win32.zip")" == "old zip" ]] ||
  fail "packing removed or changed an earlier version's zip"
grep -qx 'libpath-0.9.0-win32.zip' "$work/release/.libpath-package" ||
  fail "packing dropped the earlier zip from its list"

# A list that names anything but a plain file of the folder is refused, and the file it names, a
# file of the user's outside the folder, is left alone. So is a link's target.
printf 'outside' >"$work/outside.txt"
for name in ../outside.txt "$work/outside.txt" 'C:outside.txt' '..' 'sub/../../outside.txt'; do
  cp "$work/release/.libpath-package" "$work/listing"
  printf '%s\n' "$name" >>"$work/release/.libpath-package"
  if pack 2>"$work/err"; then fail "packing went ahead with $name in its list"; fi
  grep -q "is not a plain file name" "$work/err" || fail "packing did not say why it refused $name"
  [[ "$(cat "$work/outside.txt")" == outside ]] || fail "packing touched $name"
  mv "$work/listing" "$work/release/.libpath-package"
done
ln -sf "$work/outside.txt" "$work/release/SHA256SUMS"
pack >/dev/null
[[ "$(cat "$work/outside.txt")" == outside && ! -L "$work/release/SHA256SUMS" ]] ||
  fail "packing wrote through a link in its folder"
echo "refused a folder of the user's and lists naming other places, packed into its own three times"
