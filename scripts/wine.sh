# Sourced by the scripts that run libpath.exe under Wine; expects $root, the repository.

# No Mono or Gecko installers on a new prefix, and no debug chatter.
export WINEDLLOVERRIDES="mscoree,mshtml=" WINEDEBUG="-all"

# Installs what the given setup.sh mode needs and builds the x86_64 program and its helpers.
build_win64() {
  "$root/scripts/setup.sh" "$1"
  cmake --preset win64 -S "$root" >/dev/null
  cmake --build --preset win64 >/dev/null
}

# Makes WINEPREFIX a new prefix in the given folder, served by a persistent wineserver that the
# caller ends with `wineserver -k`.
start_wine_prefix() {
  export WINEPREFIX=$1
  mkdir -p "$WINEPREFIX"
  wineserver -p </dev/null >/dev/null 2>&1
  wine wineboot -i </dev/null >/dev/null 2>&1
}
