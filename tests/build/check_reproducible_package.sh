#!/usr/bin/env bash
# Packs the release zip twice, a second apart, and fails unless the two zips are the same bytes.
set -euo pipefail
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$source_dir/scripts/package.sh" "$work/first" >/dev/null
sleep 1  # a clock that leaked into the zip would now differ
"$source_dir/scripts/package.sh" "$work/second" >/dev/null
cat "$work/first/SHA256SUMS"
cmp "$work/first/"*.zip "$work/second/"*.zip
