#!/usr/bin/env bash
# Installs what the project needs and the machine lacks, from Debian's packages.
#   scripts/setup.sh run     what building libpath.exe and running it under Wine needs
#   scripts/setup.sh test    that, and what building and running every test needs
#   scripts/setup.sh bench   the same: what building and running the benchmarks needs
#   scripts/setup.sh screenshot   what taking a picture of the error box needs
#   scripts/setup.sh package      what building and packing the 32-bit program needs, and
#                                 osslsigncode where LIBPATH_SIGN_CERT asks for a signed release
# The test mode also installs Free Pascal and its sources, from which the tests build a compiler
# for the Delphi example, and osslsigncode with openssl, with which they sign a release; and it
# fetches the Inno Setup compilers that the tests build the example with, from
# the npm registry, pinned by tests/e2e/innosetup/package-lock.json (scripts/fetch_innosetup.sh).
# Every mode that runs Wine also installs 32-bit Wine (Debian's i386 architecture and wine32:i386),
# so that the shipped 32-bit program runs. Where the kernel cannot execute 32-bit code, qemu's i386
# emulator is set up first (scripts/setup_i386_emulation.sh); where even that fails, 32-bit Wine
# is left out and the reason is told.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)

run_packages=(cmake ninja-build g++-mingw-w64-i686 g++-mingw-w64-x86-64 wine wine64 xvfb xauth)
test_packages=("${run_packages[@]}" binutils g++ googletest libgtest-dev clang-format clang-tidy clang-14
  libclang-rt-14-dev libbenchmark-dev python3-pefile nsis git
  fp-compiler fpc-source-3.2.2 osslsigncode openssl)
command -v npm >/dev/null || test_packages+=(npm)
screenshot_packages=("${run_packages[@]}" imagemagick xdotool)
package_packages=(cmake ninja-build g++-mingw-w64-i686 g++-mingw-w64-x86-64 git)

case "${1:-}" in
  run) wanted=("${run_packages[@]}") ;;
  test) wanted=("${test_packages[@]}") ;;
  bench) wanted=("${test_packages[@]}") ;;
  screenshot) wanted=("${screenshot_packages[@]}") ;;
  package)
    wanted=("${package_packages[@]}")
    [[ -z "${LIBPATH_SIGN_CERT:-}" ]] || wanted+=(osslsigncode)
    ;;
  *) echo "usage: $0 run|test|bench|screenshot|package" >&2; exit 2 ;;
esac
command -v python3 >/dev/null || wanted+=(python3)

sudo=()
((EUID == 0)) || sudo=(sudo)
can_run_32bit() {
  "$root/scripts/can_run_32bit.sh" 2>/dev/null && return
  "$root/scripts/setup_i386_emulation.sh" || return
  "$root/scripts/can_run_32bit.sh"
}

if [[ "$1" != package ]] && can_run_32bit; then
  if ! dpkg --print-foreign-architectures | grep -qx i386; then
    echo "Adding the i386 architecture for 32-bit Wine" >&2
    "${sudo[@]}" dpkg --add-architecture i386
  fi
  wanted+=(wine32:i386)
fi

missing=()
for package in "${wanted[@]}"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" ||
    missing+=("$package")
done
if ((${#missing[@]})); then
  echo "Installing ${missing[*]}" >&2
  "$root/scripts/apt_install.sh" "${missing[@]}"
  echo "Installed in $SECONDS s" >&2
fi
if [[ "$1" == test ]]; then
  "$root/scripts/fetch_innosetup.sh"
fi
