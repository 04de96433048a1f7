#!/usr/bin/env bash
# Runs clang-tidy, with the project's .clang-tidy, on the sources a build compiled.
#   clang_tidy.sh BUILD_DIR [PATTERN]
# PATTERN, an extended regular expression, keeps only the files whose path matches it.
# For a MinGW build it tells clang the cross compiler's target and its C++ and Windows headers
# (not its own intrinsics, which clang has itself).
set -euo pipefail
build_dir=$1
pattern=${2:-.}
source_dir=$(cd "$(dirname "$0")/../.." && pwd)

mapfile -t files < <(python3 -c '
import json, sys
for entry in json.load(open(sys.argv[1] + "/compile_commands.json")):
    print(entry["file"])' "$build_dir" | grep -E "$pattern" | sort -u)
if ((${#files[@]} == 0)); then
  echo "no source of $build_dir matches $pattern" >&2
  exit 1
fi

extra=()
compiler=$(python3 -c '
import json, sys
print(json.load(open(sys.argv[1] + "/compile_commands.json"))[0]["command"].split()[0])' "$build_dir")
if [[ "$compiler" == *mingw32* ]]; then
  target=$(basename "$compiler" | sed -E 's/-g\+\+.*//')
  extra+=("--extra-arg=--target=$target")
  while read -r dir; do
    extra+=("--extra-arg=-isystem$dir")
  done < <(echo | "$compiler" -xc++ -E -v - 2>&1 |
    sed -n '/#include <...> search starts here/,/End of search list/p' |
    grep -E '^ .*(/c\+\+|mingw32/include)')
fi

cd "$source_dir"
status=0
output=$(printf '%s\n' "${files[@]}" |
  xargs -P "$(nproc)" -n 4 clang-tidy -p "$build_dir" --quiet "${extra[@]}" 2>&1) || status=$?
grep -v -E '^[0-9]+ warnings( and [0-9]+ errors?)? generated\.$' <<<"$output" || true
exit "$status"
