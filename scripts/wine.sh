# Sourced by the scripts that run libpath.exe under Wine; expects $root, the repository.

# No Mono or Gecko installers on a new prefix, and no debug chatter.
export WINEDLLOVERRIDES="mscoree,mshtml=" WINEDEBUG="-all"

# Installs what the given setup.sh mode needs, picks the build to run and builds it with its
# helpers: the shipped 32-bit program where this machine can execute 32-bit code (setup.sh has
# then installed 32-bit Wine), the 64-bit one otherwise. Sets $preset, $build and $why_preset.
build_program() {
  "$root/scripts/setup.sh" "$1"
  if why_preset=$("$root/scripts/can_run_32bit.sh" 2>&1); then
    preset=win32
    why_preset="the 32-bit program that ships"
  else
    preset=win64
    why_preset="the 64-bit build: $why_preset"
  fi
  build="$root/build/$preset"
  build_preset "$preset"
}

# Configures and builds one Windows preset: the program and its test helpers.
build_preset() {
  (cd "$root" && cmake --preset "$1" >/dev/null && cmake --build --preset "$1" >/dev/null)
}

# Makes WINEPREFIX a new prefix in the given folder, served by a persistent wineserver that the
# caller ends with `wineserver -k`.
start_wine_prefix() {
  export WINEPREFIX=$1
  mkdir -p "$WINEPREFIX"
  wineserver -p </dev/null >/dev/null 2>&1
  wine wineboot -i </dev/null >/dev/null 2>&1
}

# For the benchmarks: installs what they need and sets $presets, the builds this machine can run
# (win32 too where it executes 32-bit code), and $how_32bit_runs, which the win32 figures quote.
set_up_benchmark() {
  "$root/scripts/setup.sh" bench
  presets=(win64)
  "$root/scripts/can_run_32bit.sh" && presets=(win32 win64)
  # binfmt_misc serves a registered format before the kernel's own loaders.
  how_32bit_runs=natively
  if grep -qsx enabled /proc/sys/fs/binfmt_misc/qemu-i386; then
    how_32bit_runs="emulated: 32-bit code runs through qemu-i386"
  fi
}
