"""Prints the two ratios of Google Benchmark medians that the update is held to: against copying
the value, and from 1 MiB to 4 MiB. A ratio whose benchmarks the run filtered out is left out.

    benchmark_ratios.py RESULTS_JSON
"""
import json
import sys


def main(results_path):
    with open(results_path, encoding="utf-8") as results:
        medians = {benchmark["run_name"]: benchmark["real_time"]
                   for benchmark in json.load(results)["benchmarks"]
                   if benchmark.get("aggregate_name") == "median"}

    def ratio(numerator, denominator):
        if numerator in medians and denominator in medians:
            print(f"{numerator} / {denominator}: {medians[numerator] / medians[denominator]:.2f}")

    print()
    ratio("BM_UpdateSearchPath/1048576", "BM_CopyValue/1048576")
    ratio("BM_UpdateSearchPath/4194304", "BM_UpdateSearchPath/1048576")


if __name__ == "__main__":
    main(sys.argv[1])
