#!/usr/bin/env bash
# Runs libpath.exe under Wine with the arguments given, e.g.  ./run.sh INSTALL 'C:\My Lib'
# It works on a demo prefix with a sample search path, made on first use in build/demo-prefix,
# or on the prefix named by WINEPREFIX. It prints the search path before and after the run.
set -euo pipefail
root=$(cd "$(dirname "$0")" && pwd)

# shellcheck source=scripts/wine.sh
source "$root/scripts/wine.sh"
build_win64 run

# Without a display the error box could not be shown: give it a virtual one and answer it here.
if [[ -z "${DISPLAY:-}" ]]; then
  LIBPATH_ANSWER_BOX=1 exec xvfb-run -a "$0" "$@"
fi

build="$root/build/win64"
demo_prefix="$root/build/demo-prefix"
export WINEPREFIX="${WINEPREFIX:-$demo_prefix}"

wine_quiet() { wine "$@" </dev/null 2>/dev/null; }
to_hex() { od -An -tx1 -v | tr -d ' \n'; }

if [[ "$WINEPREFIX" == "$demo_prefix" && ! -e "$demo_prefix/system.reg" ]]; then
  echo "Creating the demo prefix $demo_prefix" >&2
  mkdir -p "$demo_prefix"
  wine_quiet wineboot -i >/dev/null
  sample='C:\Program Files\Borland\Delphi 2.0\Lib;C:\Components\Lib'
  wine_quiet "$build/tests/e2e/regdata.exe" set 1 "$(printf '%s\0' "$sample" | to_hex)"
fi

show_search_path() {
  wine_quiet "$build/tests/e2e/regdata.exe" get | python3 -c '
import sys
answer = sys.stdin.read().split()
names = {"1": "REG_SZ", "2": "REG_EXPAND_SZ", "3": "REG_BINARY", "4": "REG_DWORD"}
if answer[0] == "nokey":
    print("(no key HKCU\\Software\\Borland\\Delphi\\2.0\\Library)")
elif answer[0] == "absent":
    print("(no value SearchPath)")
else:
    data = bytes.fromhex(answer[1]) if len(answer) > 1 else b""
    shown = data.split(b"\0")[0].decode("cp1252", "replace") if answer[0] in "12" else data.hex()
    print(f"{names.get(answer[0], answer[0])}: {shown}")'
}

# The raw command line that a Windows shell would pass: arguments with blanks go in quotes.
command_line="libpath.exe"
for argument in "$@"; do
  if [[ -z "$argument" || "$argument" =~ [[:space:]] ]]; then
    argument="\"$argument\""
  fi
  command_line+=" $argument"
done

echo "before: $(show_search_path)"
echo "run:    $command_line"
launch_args=("Z:${build//\//\\}\\libpath.exe" "$(printf '%s' "$command_line" | to_hex)")
[[ -n "${LIBPATH_ANSWER_BOX:-}" ]] && launch_args+=(answer-box)
wine_quiet "$build/tests/e2e/launch.exe" "${launch_args[@]}" | python3 -c '
import json, sys
result = json.load(sys.stdin)
if result["box"]:
    box = result["box"]
    print("box:    [" + bytes.fromhex(box["title"]).decode("cp1252") + "] " +
          bytes.fromhex(box["text"]).decode("cp1252").replace("\n", " / "))
print("exit:  ", result["exit_code"])'
echo "after:  $(show_search_path)"
