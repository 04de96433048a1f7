"""Prints the median time in milliseconds of RUNS runs of libpath.exe INSTALL C:\\Lib of the given
build under Wine, after three runs that warm Wine up.

    median_run.py PRESET PROGRAM RUNS
"""
import statistics
import sys

from wine_loaders import loader_command, timed_run


def main(preset, program, runs):
    command = [*loader_command(preset), program, "INSTALL", r"C:\Lib"]
    times = [timed_run(command) for _ in range(runs + 3)][3:]
    print(f"{statistics.median(times) * 1000:.1f}")


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2], int(sys.argv[3]))
