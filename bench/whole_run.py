"""Times whole runs of libpath.exe under Wine against an empty program, the same program
importing advapi32, and reg.exe reading the same value; prints the medians and, for each pair of
programs, the median of the ratios of their runs in one round.

    whole_run.py ROOT BENCH_DIR RUNS HOW_32BIT_RUNS KEY PRESET...

BENCH_DIR/PRESET holds each build's empty_program.exe and advapi32_program.exe; KEY is the IDE's
key as reg.exe names it.
"""
import random
import statistics
import sys

from wine_loaders import loader_command, timed_run


def main(root, bench_dir, runs, how_32bit_runs, key, presets):
    commands = {"reg query": ["wine", "reg", "query", key, "/v", "SearchPath"]}
    for preset in presets:
        loader = loader_command(preset)
        commands[f"libpath {preset}"] = [*loader, f"{root}/build/{preset}/libpath.exe", "INSTALL",
                                         r"C:\Lib"]
        commands[f"empty {preset}"] = [*loader, f"{bench_dir}/{preset}/empty_program.exe"]
        commands[f"advapi32 {preset}"] = [*loader, f"{bench_dir}/{preset}/advapi32_program.exe"]

    times = {name: [] for name in commands}
    # Each round runs every command once in a new random order, so that a drift in the machine's
    # speed touches every program alike; the first three rounds warm Wine up and are not counted.
    for round_number in range(runs + 3):
        order = list(commands)
        random.shuffle(order)
        for name in order:
            elapsed = timed_run(commands[name])
            if round_number >= 3:
                times[name].append(elapsed)

    median = {name: statistics.median(values) for name, values in times.items()}
    print(f"{runs} rounds, each running every command once in random order; medians:")
    for name in commands:
        print(f"  {name:15} {median[name] * 1000:7.1f} ms")

    def times_of(name, preset):
        return times[name if name == "reg query" else f"{name} {preset}"]

    for preset in presets:
        how = f"  ({how_32bit_runs})" if preset == "win32" else ""
        for top, bottom in (("libpath", "empty"), ("advapi32", "empty"), ("libpath", "advapi32"),
                            ("libpath", "reg query")):
            # The two runs of a round are a pair: the ratio of each pair, then their median.
            ratios = [a / b for a, b in zip(times_of(top, preset), times_of(bottom, preset))]
            label = f"ratio {top} / {bottom}, {preset}:"
            print(f"{label:34} {statistics.median(ratios):.3f}{how}")


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2], int(sys.argv[3]), sys.argv[4], sys.argv[5], sys.argv[6:])
