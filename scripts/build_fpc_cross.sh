#!/usr/bin/env bash
# Builds the Free Pascal cross compiler for i386-win32 that the tests compile the Delphi example
# with, into build/fpc-i386-win32, once: Debian's fp-compiler has no Windows target, so ppcross386
# is compiled from fpc-source's compiler with the host's fpc, its message tables made by msg2inc,
# and then the few run-time units the example needs: system, sysinitpas and fpintres, which every
# win32 program takes, objpas for Delphi mode, uuchar for DelphiUnicode mode, and windows. A test
# tool, never shipped. Built again only when missing or when this script changes.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
out=$root/build/fpc-i386-win32
stamp=$out/build_fpc_cross.sh
if cmp -s "$0" "$stamp" && [[ -x $out/bin/ppcross386 ]]; then
  exit 0
fi
fail() { echo "build_fpc_cross.sh: $*" >&2; exit 1; }
command -v fpc >/dev/null || fail "fpc is missing; scripts/setup.sh test installs it"
version=$(fpc -iV)
source=/usr/share/fpcsrc/$version
messages=$(dirname "$(readlink -f "$(fpc -PB)")")/msg/errore.msg
[[ -d $source/compiler && -d $source/rtl ]] ||
  fail "$source is missing; scripts/setup.sh test installs fpc-source-$version"
[[ -f $messages ]] || fail "$messages, the compiler's English messages, is missing"
log=$root/build/fpc-i386-win32.log
echo "Building Free Pascal $version for i386-win32 into $out; the compilers' output: $log" >&2

# Built beside the old one and moved into place whole, so that a run cut short leaves nothing
# half built behind, and the old one goes only when it is ours (it holds the stamp).
mkdir -p "$root/build"
work=$(mktemp -d "$root/build/fpc-i386-win32.XXXXXX")
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/bin" "$work/units" "$work/compiler"
: >"$log"
(cd "$work/compiler" &&
  fpc -ve -FE. "$source/compiler/utils/msg2inc.pp" &&
  ./msg2inc "$messages" msg msg) >>"$log" 2>&1 || fail "msg2inc could not make the message tables"
compiler=$source/compiler
fpc -ve -O2 -Xs -dI386 -dRELEASE -Fi"$work/compiler" -Fu"$compiler" -Fu"$compiler/i386" \
  -Fu"$compiler/x86" -Fu"$compiler/systems" -Fi"$compiler" -Fi"$compiler/i386" -Fi"$compiler/x86" \
  -FU"$work/compiler" -o"$work/bin/ppcross386" "$compiler/pp.pas" >>"$log" 2>&1 ||
  fail "the cross compiler did not build; see $log"
rtl=$source/rtl
unit() {
  "$work/bin/ppcross386" -n -ve -Twin32 -Pi386 -O2 -Xs -FE"$work/units" -Fu"$work/units" \
    -Fi"$rtl/inc" -Fi"$rtl/i386" -Fi"$rtl/win" -Fi"$rtl/win32" -Fi"$rtl/win/wininc" \
    -Fi"$rtl/objpas" "$@" >>"$log" 2>&1 || fail "the run-time unit ${*: -1} did not build; see $log"
}
unit -Us -Sg "$rtl/win32/system.pp"
for source_file in objpas/objpas.pp win32/sysinitpas.pp inc/fpintres.pp inc/uuchar.pp \
  win32/windows.pp; do
  unit "$rtl/$source_file"
done
rm -rf "$work/compiler"
cp "$0" "$work/build_fpc_cross.sh"
if [[ -e $out ]]; then
  [[ -f $stamp ]] || fail "$out exists and was not made by this script; move it away"
  rm -rf "$out"
fi
# -T: should another run have put one there meanwhile, fail rather than move this one into it.
mv -T "$work" "$out"
trap - EXIT
