#!/usr/bin/env bash
# Runs clang-tidy, with the .clang-tidy nearest each file, on the sources a build compiled, through
# run-clang-tidy on all cores, and names each file it lints.
#   clang_tidy.sh BUILD_DIR CXX_COMPILER [PATTERN [CHECKS]]
# PATTERN, a regular expression, keeps only the files whose path matches it (all by default);
# CHECKS, in clang-tidy's -checks form, narrows the checks of the .clang-tidy files.
# For a MinGW build it tells clang the cross compiler's target and its C++ and Windows headers
# (not its own intrinsics, which clang has itself).
set -euo pipefail
build_dir=$1
compiler=$2
pattern=${3:-.}

clang_arguments=()
if [[ "$compiler" == *mingw32* ]]; then
  target=$(basename "$compiler" | sed -E 's/-g\+\+.*//')
  clang_arguments+=("--target=$target")
  while read -r dir; do
    clang_arguments+=("-isystem$dir")
  done < <(echo | "$compiler" -xc++ -E -v - 2>&1 |
    sed -n '/#include <...> search starts here/,/End of search list/p' |
    grep -E '^ .*(/c\+\+|mingw32/include)')
fi
extra=()
[[ -n ${4:-} ]] && extra+=("-checks=$4")
for argument in "${clang_arguments[@]}"; do
  extra+=("-extra-arg=$argument")
done

# GCC's options for the images' stack alignment and inlining, which clang does not know, are left
# out of the compile commands it reads.
commands=$(mktemp -d)
trap 'rm -rf "$commands"' EXIT
sed -E 's/ -m(preferred|incoming)-stack-boundary=[0-9]+| -fno-inline-small-functions//g' \
  "$build_dir/compile_commands.json" >"$commands/compile_commands.json"
# A file that several targets compile to the same translation unit is linted once.
python3 "$(dirname "$0")/unique_translation_units.py" "$commands/compile_commands.json" \
  "$pattern" "${clang_arguments[@]}"

status=0
output=$(run-clang-tidy-14 -p "$commands" -quiet -j "$(nproc)" "${extra[@]}" "$pattern" 2>&1) ||
  status=$?
# run-clang-tidy prints each whole command line, in colour: of those, only the file is kept.
output=$(sed -E -e 's/\x1b\[[0-9;]*m//g' -e 's/^clang-tidy(-14)? --use-color .* (\S+)$/linted \2/' \
  <<<"$output" | grep -v -E '^[0-9]+ warnings( and [0-9]+ errors?)? generated\.$' || true)
echo "$output"
if ! grep -q '^linted ' <<<"$output"; then
  echo "clang_tidy.sh: no source of $build_dir matches $pattern" >&2
  exit 1
fi
exit "$status"
