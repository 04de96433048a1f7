#!/usr/bin/env bash
# Lets a machine whose kernel cannot execute 32-bit x86 code run it through qemu's i386 user-mode
# emulator, registered with the kernel's binfmt_misc. Needs root. Exits 1, saying why, when it
# cannot (no binfmt_misc, say); the caller then probes again to know whether 32-bit code runs.
#
# qemu comes from bookworm-backports: bookworm's own 7.2 ignores MAP_FIXED_NOREPLACE, so every
# start of 32-bit Wine takes about a minute while it reserves its address space; 10.x takes one
# second. The backports suite is read from the archive the machine's apt sources already use.
set -euo pipefail

binfmt=/proc/sys/fs/binfmt_misc
sudo=()
((EUID == 0)) || sudo=(sudo)

fail() {
  echo "setup_i386_emulation.sh: $*" >&2
  exit 1
}

add_backports() {
  local list=/etc/apt/sources.list.d/bookworm-backports.list archive
  [[ -e "$list" ]] && return
  archive=$("$(dirname "$0")/debian_archive.sh")
  [[ -n "$archive" ]] || fail "no apt source names a Debian bookworm archive to take backports from"
  echo "Adding bookworm-backports from $archive for qemu 10" >&2
  echo "deb $archive bookworm-backports main" | "${sudo[@]}" tee "$list" >/dev/null
}

install_qemu() {
  if [[ -x /usr/bin/qemu-i386 ]] && dpkg-query -W -f='${Version}' qemu-user-static 2>/dev/null |
    grep -q '~bpo'; then
    return
  fi
  add_backports
  echo "Installing qemu-user-static from bookworm-backports" >&2
  "$(dirname "$0")/apt_install.sh" -t bookworm-backports qemu-user-static
}

register_qemu() {
  if [[ ! -e "$binfmt/register" ]]; then
    "${sudo[@]}" mount -t binfmt_misc binfmt_misc "$binfmt" 2>/dev/null ||
      fail "binfmt_misc cannot be mounted at $binfmt"
  fi
  # Enabling binfmt_misc as a whole is not ours to undo; an entry of another name may serve too.
  [[ "$(cat "$binfmt/status")" == enabled ]] || fail "binfmt_misc is disabled on this machine"
  if [[ -e "$binfmt/qemu-i386" ]]; then
    grep -qx enabled "$binfmt/qemu-i386" || echo 1 | "${sudo[@]}" tee "$binfmt/qemu-i386" >/dev/null
    return
  fi
  # i386 ELF executables, matched as qemu matches them. F opens the emulator now, so that it
  # also serves programs started inside a chroot that has no qemu of its own.
  local magic='\x7fELF\x01\x01\x01\x00\x00\x00\x00\x00\x00\x00\x00\x00\x02\x00\x03\x00'
  local mask='\xff\xff\xff\xff\xff\xfe\xfe\x00\xff\xff\xff\xff\xff\xff\xff\xff\xfe\xff\xff\xff'
  echo "Registering /usr/bin/qemu-i386 for i386 programs with binfmt_misc" >&2
  echo ":qemu-i386:M::$magic:$mask:/usr/bin/qemu-i386:F" | "${sudo[@]}" tee "$binfmt/register" \
    >/dev/null || fail "binfmt_misc refused the qemu-i386 entry"
}

install_qemu
register_qemu
