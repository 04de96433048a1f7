"""Checks the rooms of src/: a file includes only from its own room and the rooms before it in
ROOMS (the library never from the programs), Win32 is included only by *_windows.cpp files, and no
header includes itself through others.

    check_layers.py SRC_DIR
"""
import pathlib
import re
import sys

# From the bottom up: each room may include from the rooms before it.
ROOMS = ["runtime", "common", "system", "core", "programs", "library"]
# Rooms that stand side by side: neither includes from the other.
APART = {("library", "programs")}
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^">]+)[">]', re.MULTILINE)


def includes(path):
    return INCLUDE.findall(path.read_text(encoding="utf-8"))


def check(src):
    faults = []
    sources = sorted(p for p in src.rglob("*") if p.suffix in (".h", ".cpp"))
    graph = {}
    for path in sources:
        name = path.relative_to(src).as_posix()
        room = name.split("/")[0]
        if room not in ROOMS:
            faults.append(f"{name}: in no known room (rooms: {', '.join(ROOMS)})")
            continue
        graph[name] = []
        for kind, target in includes(path):
            if kind == "<":
                if target.lower() == "windows.h" and not name.endswith("_windows.cpp"):
                    faults.append(f"{name}: includes <windows.h> but is no *_windows.cpp file")
                continue
            target_room = target.split("/")[0]
            if target_room not in ROOMS:
                faults.append(f"{name}: includes {target}, which is in no room of src/")
                continue
            graph[name].append(target)
            if ROOMS.index(target_room) > ROOMS.index(room) or (room, target_room) in APART:
                faults.append(f"{name}: includes {target}: {room}/ may not include from "
                              f"{target_room}/")
    # A circle of includes: a depth-first walk that meets a file still on its path.
    state = {}

    def walk(name, path):
        state[name] = "open"
        for target in graph.get(name, []):
            if state.get(target) == "open":
                faults.append("a circle of includes: " + " -> ".join(path + [name, target]))
            elif target not in state:
                walk(target, path + [name])
        state[name] = "done"

    for name in graph:
        if name not in state:
            walk(name, [])
    return faults


def main():
    faults = check(pathlib.Path(sys.argv[1]))
    for fault in faults:
        print(fault)
    if faults:
        sys.exit(1)
    print("every room of src/ includes only from the rooms below it; Win32 only in *_windows.cpp")


if __name__ == "__main__":
    main()
