# shellcheck shell=bash
# Sourced by the scripts that run the Windows builds under Wine: helpers that take what they need
# as arguments and print what they find.

# The settings of every Wine run here, the tests' included.
eval "$(python3 "$(dirname "${BASH_SOURCE[0]}")/wine_session.py" environment)"

# The Windows preset whose programs this machine runs: win32, the shipped 32-bit build, where it
# can execute 32-bit code (scripts/setup.sh has then installed 32-bit Wine), else win64.
#   program_preset ROOT
program_preset() {
  if "$1/scripts/can_run_32bit.sh" >/dev/null 2>&1; then echo win32; else echo win64; fi
}

# Says which program a preset's build is, and for win64 why the machine cannot run the other.
#   describe_preset ROOT PRESET
describe_preset() {
  if [[ $2 == win32 ]]; then
    echo "the 32-bit program that ships"
  else
    echo "the 64-bit build: $("$1/scripts/can_run_32bit.sh" 2>&1)"
  fi
}

# Configures and builds one Windows preset: the programs, their test helpers and the benchmark
# programs.
#   build_preset ROOT PRESET
build_preset() {
  (cd "$1" && cmake --workflow --preset "$2" >/dev/null)
}

# Installs what the setup.sh mode needs, then builds the preset this machine runs and prints its
# name; everything else goes to standard error.
#   build_program ROOT MODE
build_program() {
  local preset
  "$1/scripts/setup.sh" "$2" >&2
  preset=$(program_preset "$1")
  build_preset "$1" "$preset" >&2
  echo "$preset"
}

# Makes WINEPREFIX a new prefix in the given folder, served by a persistent wineserver that the
# caller ends with `wineserver -k`.
#   start_wine_prefix FOLDER
start_wine_prefix() {
  export WINEPREFIX=$1
  mkdir -p "$WINEPREFIX"
  wineserver -p </dev/null >/dev/null 2>&1
  wine wineboot -i </dev/null >/dev/null 2>&1
}

# Makes a new prefix in the folder, as start_wine_prefix does, whose IDE key holds a search path
# that already starts with C:\Lib, as REG_SZ (1): what the benchmarks time libpath on. REGDATA is
# the tests' regdata.exe of a build, which knows the key.
#   start_benchmark_prefix FOLDER REGDATA
start_benchmark_prefix() {
  start_wine_prefix "$1"
  wine "$2" set 1 "$(printf '%s\0' 'C:\Lib;D:\Other;E:\More' | od -An -tx1 -v | tr -d ' \n')" \
    </dev/null >/dev/null 2>&1
}

# The presets the benchmarks time: win64 always, win32 too where the machine executes 32-bit code.
#   benchmark_presets ROOT
benchmark_presets() {
  if [[ $(program_preset "$1") == win32 ]]; then echo win32 win64; else echo win64; fi
}

# How 32-bit code runs here, which the win32 figures quote: binfmt_misc serves a registered format
# before the kernel's own loaders.
how_32bit_runs() {
  if grep -qsx enabled /proc/sys/fs/binfmt_misc/qemu-i386; then
    echo "emulated: 32-bit code runs through qemu-i386"
  else
    echo natively
  fi
}
