"""How the benchmarks start a program of each Windows build under Wine, and time one run."""
import subprocess
import time

# Each build through Wine's loader of its own architecture: where 32-bit Wine is installed, `wine`
# starts a 64-bit program through a 32-bit launcher, which would be timed instead of the program.
LOADERS = {"win32": "/usr/lib/wine/wine", "win64": "/usr/lib/wine/wine64"}


def loader_command(preset):
    """The command that runs a program of the preset's build: its loader, told to stay itself."""
    loader = LOADERS[preset]
    return ["env", f"WINELOADER={loader}", loader]


def timed_run(command):
    """Runs the command with no input or output and gives the seconds it took."""
    started = time.perf_counter()
    subprocess.run(command, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                   stderr=subprocess.DEVNULL, check=True)
    return time.perf_counter() - started


if __name__ == "__main__":
    import sys

    print(" ".join(loader_command(sys.argv[1])))
