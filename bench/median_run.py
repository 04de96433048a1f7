"""Prints the median time in milliseconds of RUNS runs of libpath.exe INSTALL C:\\Lib of the given
build under Wine, after three runs that warm Wine up.

    median_run.py PRESET PROGRAM RUNS
"""
import statistics
import subprocess
import sys
import time

from wine_loaders import loader_command


def main(preset, program, runs):
    times = []
    for run in range(runs + 3):
        started = time.perf_counter()
        subprocess.run([*loader_command(preset), program, "INSTALL", r"C:\Lib"],
                       stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                       stderr=subprocess.DEVNULL, check=True)
        if run >= 3:
            times.append(time.perf_counter() - started)
    print(f"{statistics.median(times) * 1000:.1f}")


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2], int(sys.argv[3]))
