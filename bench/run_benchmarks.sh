#!/usr/bin/env bash
# Builds and runs the benchmarks with repetitions, then prints the medians and the two ratios the
# update is held to: against copying the value, and from 1 MiB to 4 MiB.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh" bench
(cd "$root" && cmake --preset bench >/dev/null && cmake --build --preset bench >/dev/null)

results=$(mktemp)
trap 'rm -f "$results"' EXIT
"$root/build/bench/bench/bench_search_path" --benchmark_repetitions=10 \
  --benchmark_enable_random_interleaving=true \
  --benchmark_report_aggregates_only=true --benchmark_out="$results" --benchmark_out_format=json \
  "$@"

python3 - "$results" <<'PYTHON'
import json, sys
medians = {b["run_name"]: b["real_time"] for b in json.load(open(sys.argv[1]))["benchmarks"]
           if b.get("aggregate_name") == "median"}
def ratio(numerator, denominator):
    if numerator in medians and denominator in medians:
        print(f"{numerator} / {denominator}: {medians[numerator] / medians[denominator]:.2f}")
print()
ratio("BM_UpdateSearchPath/1048576", "BM_CopyValue/1048576")
ratio("BM_UpdateSearchPath/4194304", "BM_UpdateSearchPath/1048576")
PYTHON
