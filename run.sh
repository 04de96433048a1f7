#!/usr/bin/env bash
# Runs libpath.exe under Wine with the arguments given, e.g.  ./run.sh INSTALL 'C:\My Lib'
# It works on a demo prefix with a sample search path, made on first use in build/demo-prefix,
# or on the prefix named by WINEPREFIX. It prints the search path before and after the run.
set -euo pipefail
root=$(cd "$(dirname "$0")" && pwd)
log="$root/build/run.log"

# shellcheck source=scripts/wine.sh
source "$root/scripts/wine.sh"
preset=$(build_program "$root" run)
build="$root/build/$preset"

# Without a display the error box could not be shown: give it a virtual one and answer it here.
if [[ -z "${DISPLAY:-}" ]]; then
  LIBPATH_ANSWER_BOX=1 exec xvfb-run -a "$0" "$@"
fi

demo_prefix="$root/build/demo-prefix"
export WINEPREFIX="${WINEPREFIX:-$demo_prefix}"
regdata="$build/tests/e2e/regdata.exe"
: >"$log"

fail() {
  echo "run.sh: $* (Wine's messages: $log)" >&2
  exit 1
}
wine_logged() { wine "$@" </dev/null 2>>"$log"; }
to_hex() { od -An -tx1 -v | tr -d ' \n'; }

make_demo_prefix() {
  echo "Creating the demo prefix $demo_prefix" >&2
  mkdir -p "$demo_prefix"
  wine_logged wineboot -i >/dev/null || fail "Wine could not create the demo prefix"
  sample='C:\Program Files\Borland\Delphi 2.0\Lib;C:\Components\Lib'
  wine_logged "$regdata" set 1 "$(printf '%s\0' "$sample" | to_hex)" ||
    fail "regdata.exe could not store the sample search path"
}

if [[ "$WINEPREFIX" == "$demo_prefix" ]]; then
  # A prefix made before the Wine installation changed (32-bit Wine added, say) may no longer
  # start any program: the demo prefix is ours to make anew.
  if [[ -e "$demo_prefix/system.reg" ]] && ! wine_logged "$regdata" get >/dev/null; then
    echo "The demo prefix no longer starts under this Wine; making it anew" >&2
    wineserver -k 2>/dev/null || true
    rm -rf "$demo_prefix"
  fi
  [[ -e "$demo_prefix/system.reg" ]] || make_demo_prefix
fi

show_search_path() {
  local answer key
  answer=$(wine_logged "$regdata" get) || fail "Wine could not run regdata.exe in $WINEPREFIX"
  # Only a missing key costs the run that names it.
  [[ $answer == nokey* ]] && key=$(wine_logged "$regdata" key | tr -d '\r')
  python3 "$root/scripts/run_report.py" search-path "$answer" "${key:-}"
}

# The raw command line that a Windows shell would pass: arguments with blanks go in quotes.
command_line="libpath.exe"
for argument in "$@"; do
  if [[ -z "$argument" || "$argument" =~ [[:space:]] ]]; then
    argument="\"$argument\""
  fi
  command_line+=" $argument"
done

echo "program: build/$preset/libpath.exe, $(describe_preset "$root" "$preset")"
before=$(show_search_path)
echo "before: $before"
echo "run:    $command_line"
launch_args=("Z:${build//\//\\}\\libpath.exe" "$(printf '%s' "$command_line" | to_hex)")
[[ -n "${LIBPATH_ANSWER_BOX:-}" ]] && launch_args+=(answer-box)
result=$(wine_logged "$build/tests/e2e/launch.exe" "${launch_args[@]}") ||
  fail "Wine could not run launch.exe in $WINEPREFIX"
python3 "$root/scripts/run_report.py" run "$result"
after=$(show_search_path)
echo "after:  $after"
