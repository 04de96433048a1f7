#!/usr/bin/env bash
# Exits 0 when this machine can execute 32-bit x86 code, else 1 with the reason on standard
# error. It finds out by running a tiny static i386 Linux program that only exits with code 42:
# some kernels and virtual machines cannot run 32-bit code, and nothing short of trying tells.
set -u
probe=$(mktemp)
trap 'rm -f "$probe"' EXIT
# ELF header, one loadable segment of the whole file, then: mov eax,1; mov ebx,42; int 0x80.
printf '%b' \
  '\x7fELF\x01\x01\x01\x00\x00\x00\x00\x00\x00\x00\x00\x00' \
  '\x02\x00\x03\x00\x01\x00\x00\x00\x54\x80\x04\x08\x34\x00\x00\x00' \
  '\x00\x00\x00\x00\x00\x00\x00\x00\x34\x00\x20\x00\x01\x00\x00\x00\x00\x00\x00\x00' \
  '\x01\x00\x00\x00\x00\x00\x00\x00\x00\x80\x04\x08\x00\x80\x04\x08' \
  '\x60\x00\x00\x00\x60\x00\x00\x00\x05\x00\x00\x00\x00\x10\x00\x00' \
  '\xb8\x01\x00\x00\x00\xbb\x2a\x00\x00\x00\xcd\x80' >"$probe"
chmod +x "$probe"
"$probe" 2>/dev/null
status=$?
if ((status != 42)); then
  echo "this machine cannot execute 32-bit x86 code (a tiny i386 program ended with $status, not 42)" >&2
  exit 1
fi
