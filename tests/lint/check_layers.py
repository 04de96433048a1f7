"""Checks the rooms of src/: a file includes only from its own room and the rooms before it in
ROOMS (the library never from the programs), no header includes itself through others, and the
two names of what only Windows builds hold true:

- *_windows.cpp: the Win32 side. Only these files include a C or system header (<windows.h>, any
  <win*.h>, any other <*.h>), and each of them includes a Win32 header.
- *_image.cpp: the rest of what only the Windows images hold; it includes no Win32 header.

The library's C header for its callers includes <stddef.h> alone, for C's wchar_t.

Neither stands in common/ or core/, which build and are tested natively. Given the host build's
folder, it also checks that the host build compiles every source of src/ but these two kinds, and
none of them, so that clang-tidy, which lints what the host build compiles and, in the Windows
build, these two kinds, misses no file.

    check_layers.py SRC_DIR [HOST_BUILD_DIR]
"""
import json
import pathlib
import re
import sys

# From the bottom up: each room may include from the rooms before it.
ROOMS = ["runtime", "common", "system", "core", "programs", "library"]
# Rooms that stand side by side: neither includes from the other.
APART = {("library", "programs")}
# Rooms that build natively: nothing in them may be for Windows only.
NATIVE_ONLY = {"common", "core"}
# The library's C header and the one header it includes for C callers.
C_CALLERS_HEADER = ("library/libpath.h", "stddef.h")
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^">]+)[">]', re.MULTILINE)
WIN32_HEADER = re.compile(r"win[^/]*\.h", re.IGNORECASE)
WINDOWS_ONLY = re.compile(r"_(windows|image)$")


def includes(path):
    return INCLUDE.findall(path.read_text(encoding="utf-8"))


def check_file(name, path, faults, graph):
    room = name.split("/")[0]
    if room not in ROOMS:
        faults.append(f"{name}: in no known room (rooms: {', '.join(ROOMS)})")
        return
    windows_only = WINDOWS_ONLY.search(path.stem)
    if room in NATIVE_ONLY and windows_only:
        faults.append(f"{name}: {room}/ builds natively and holds nothing for Windows only")
    is_win32_side = name.endswith("_windows.cpp")
    win32_headers = []
    graph[name] = []
    for kind, target in includes(path):
        if kind == "<":
            if WIN32_HEADER.fullmatch(target.split("/")[-1]):
                win32_headers.append(target)
            if target.endswith(".h") and not is_win32_side and (name, target) != C_CALLERS_HEADER:
                faults.append(f"{name}: includes <{target}>, a C or system header, but only a "
                              "*_windows.cpp file may")
            continue
        target_room = target.split("/")[0]
        if target_room not in ROOMS:
            faults.append(f"{name}: includes {target}, which is in no room of src/")
            continue
        graph[name].append(target)
        if ROOMS.index(target_room) > ROOMS.index(room) or (room, target_room) in APART:
            faults.append(f"{name}: includes {target}: {room}/ may not include from "
                          f"{target_room}/")
    if is_win32_side and not win32_headers:
        faults.append(f"{name}: includes no Win32 header: a file for Windows only that calls no "
                      "Win32 is a *_image.cpp file")


def check_host_build(src, sources, build, faults):
    commands = json.loads((build / "compile_commands.json").read_text(encoding="utf-8"))
    compiled = {(pathlib.Path(entry["directory"]) / entry["file"]).resolve() for entry in commands}
    for path in sources:
        if path.suffix != ".cpp":
            continue
        name = path.relative_to(src).as_posix()
        windows_only = WINDOWS_ONLY.search(path.stem)
        if windows_only and path.resolve() in compiled:
            faults.append(f"{name}: the host build compiles it, but its name says Windows only")
        elif not windows_only and path.resolve() not in compiled:
            faults.append(f"{name}: the host build does not compile it, so no clang-tidy lints "
                          "it: build it natively, or name it *_windows.cpp or *_image.cpp")


def check(src, build=None):
    faults = []
    sources = sorted(p for p in src.rglob("*") if p.suffix in (".h", ".cpp"))
    graph = {}
    for path in sources:
        check_file(path.relative_to(src).as_posix(), path, faults, graph)
    if build is not None:
        check_host_build(src, sources, build, faults)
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
    build = pathlib.Path(sys.argv[2]) if len(sys.argv) > 2 else None
    faults = check(pathlib.Path(sys.argv[1]), build)
    for fault in faults:
        print(fault)
    if faults:
        sys.exit(1)
    print("every room of src/ includes only from the rooms below it; Win32 only in *_windows.cpp, "
          "each of which includes it; nothing for Windows only in common/ or core/")


if __name__ == "__main__":
    main()
