#!/usr/bin/env python3
"""The table of IDE versions, read from data/ide-versions.toml: one Row per release, platform and
path kind, in the file's order (releases oldest first). Whatever the build makes from the table
(the texts, the installers' includes, libpath-ide.exe's table) reads it through load().

    ide_versions.py check      exits 1, naming each fault, when the file is not a sound table"""

import dataclasses
import pathlib
import sys
import tomllib

DATA_FILE = pathlib.Path(__file__).resolve().parent.parent / "data" / "ide-versions.toml"
PRODUCTS = ("Delphi", "C++Builder")
# The fields a folder pattern may name, written {field}: a release's own and its row's platform.
PATTERN_FIELDS = ("product", "release", "bds", "compiler", "suffix", "platform")


@dataclasses.dataclass(frozen=True)
class Row:
    product: str
    release: str
    bds: str
    compiler: str
    suffix: str
    platform: str
    path: str
    key: str
    value: str
    source: str

    def field(self, name):
        """The value of a folder pattern's field: PATTERN_FIELDS names them."""
        return getattr(self, name)


def load(data_file=DATA_FILE):
    """The rows and the sources ({name: text}) of the table."""
    with open(data_file, "rb") as file:
        data = tomllib.load(file)
    rows = [Row(release["product"], release["name"], release["bds"], release["compiler"],
                release["suffix"], *path)
            for release in data["release"] for path in release["paths"]]
    return rows, data["sources"]


def faults(rows, sources):
    """What makes the table unsound, one text per fault."""
    found = []
    seen = set()
    for row in rows:
        where = f"{row.product} {row.release} {row.platform} {row.path}"
        if row.product not in PRODUCTS:
            found.append(f"{where}: unknown product")
        if (row.product, row.release, row.platform, row.path) in seen:
            found.append(f"{where}: twice")
        seen.add((row.product, row.release, row.platform, row.path))
        if not row.key.startswith("Software\\") or row.key.endswith("\\") or "\\\\" in row.key:
            found.append(f"{where}: key {row.key!r} is not a key below HKEY_CURRENT_USER")
        if not row.value:
            found.append(f"{where}: no value name")
        if row.source not in sources:
            found.append(f"{where}: unknown source {row.source!r}")
    return found


if __name__ == "__main__":
    if sys.argv[1:] != ["check"]:
        sys.exit(f"usage: {sys.argv[0]} check")
    problems = faults(*load())
    for problem in problems:
        print(f"{DATA_FILE.name}: {problem}", file=sys.stderr)
    sys.exit(1 if problems else 0)
