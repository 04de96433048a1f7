#!/usr/bin/env bash
# Builds and runs the benchmarks with repetitions, then prints the medians and the two ratios the
# update is held to: against copying the value, and from 1 MiB to 4 MiB.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh" bench
(cd "$root" && cmake --workflow --preset bench >/dev/null)

results=$(mktemp)
trap 'rm -f "$results"' EXIT
"$root/build/bench/bench/bench_search_path" --benchmark_repetitions=10 \
  --benchmark_enable_random_interleaving=true \
  --benchmark_report_aggregates_only=true --benchmark_out="$results" --benchmark_out_format=json \
  "$@"

python3 "$root/bench/benchmark_ratios.py" "$results"
