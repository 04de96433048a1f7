#!/usr/bin/env bash
# Builds every preset and runs every test: the unit tests natively and under the sanitizers, the
# fuzz targets for a bounded time, both Windows programs end to end under Wine (the 32-bit one
# where the machine can execute 32-bit code) and the checks of both Windows builds. The benchmarks
# are built and linted, never run.
set -euo pipefail
cd "$(dirname "$0")"
scripts/setup.sh test
set_up=$SECONDS
presets=(native asan fuzz bench win32 win64)
declare -A build_seconds test_seconds
for preset in "${presets[@]}"; do
  start=$SECONDS
  cmake --workflow --preset "$preset"
  build_seconds[$preset]=$((SECONDS - start))
done
built=$SECONDS
status=0
for preset in "${presets[@]}"; do
  start=$SECONDS
  ctest --preset "$preset" || status=1
  test_seconds[$preset]=$((SECONDS - start))
done
for preset in "${presets[@]}"; do
  echo "test.sh: $preset: building ${build_seconds[$preset]} s, testing ${test_seconds[$preset]} s"
done
echo "test.sh: setting up $set_up s, building $((built - set_up)) s, testing $((SECONDS - built)) s"
exit "$status"
