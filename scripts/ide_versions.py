#!/usr/bin/env python3
"""The table of IDE versions, read from data/ide-versions.toml: one Row per release, platform and
path kind, in the file's order (releases oldest first). Whatever the build makes from the table
(the texts, the installers' includes, libpath-ide.exe's table) reads it through load().

    ide_versions.py check              exits 1, naming each fault, when the file is not a sound
                                       table
    ide_versions.py text OUT           writes the whole table as the release's VERSIONS.TXT reads
                                       (LF line ends; the build makes them CR LF)
    ide_versions.py readme [--check]   rewrites README.md's part between its markers from the
                                       table; with --check, changes nothing and exits 1 when that
                                       part differs from the table"""

import dataclasses
import difflib
import itertools
import pathlib
import sys
import tomllib

from release_text import WIDTH, wide_lines

ROOT = pathlib.Path(__file__).resolve().parent.parent
DATA_FILE = ROOT / "data" / "ide-versions.toml"
README = ROOT / "README.md"
PRODUCTS = ("Delphi", "C++Builder")
# Each product's kinds of path: Delphi's library search, browsing and debug DCU paths, and
# C++Builder's own library, include and browsing paths.
PATH_KINDS = {"Delphi": ("search", "browsing", "debug"),
              "C++Builder": ("library", "include", "browsing")}
# The fields a folder pattern may name, written {field}: a release's own and its row's platform.
PATTERN_FIELDS = ("product", "release", "bds", "compiler", "suffix", "platform")
# README.md's part that `readme` writes stands between these lines.
README_MARKERS = ("<!-- made from data/ide-versions.toml by scripts/ide_versions.py readme -->",
                  "<!-- end of what scripts/ide_versions.py readme makes -->")
# The rows that README.md shows whole, as examples: product, release, platform, path kind.
README_EXAMPLES = (("Delphi", "7", "Win32", "search"), ("Delphi", "XE7", "Win64", "search"),
                   ("Delphi", "13", "Win32", "search"), ("C++Builder", "12", "Win64", "library"))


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
    # Whether the IDE is a Unicode program; one that is not reads its paths in the ANSI code page.
    unicode: bool

    def field(self, name):
        """The value of a folder pattern's field: PATTERN_FIELDS names them."""
        return getattr(self, name)


def load(data_file=DATA_FILE):
    """The rows and the sources ({name: text}) of the table."""
    rows, sources, _ = load_all(data_file)
    return rows, sources


def load_all(data_file=DATA_FILE):
    """The rows, the sources and the text saying which rows are left out, and why."""
    with open(data_file, "rb") as file:
        data = tomllib.load(file)
    rows = [Row(release["product"], release["name"], release["bds"], release["compiler"],
                release["suffix"], *path, unicode=release["unicode"])
            for release in data["release"] for path in release["paths"]]
    return rows, data["sources"], data.get("left_out", "").strip()


def faults(rows, sources):
    """What makes the table unsound, one text per fault."""
    found = []
    seen = set()
    # Each product's first Unicode release: every later one is Unicode too.
    unicode_from = {}
    for row in rows:
        where = f"{row.product} {row.release} {row.platform} {row.path}"
        if not isinstance(row.unicode, bool):
            found.append(f"{where}: unicode {row.unicode!r} is neither true nor false")
        elif row.unicode:
            unicode_from.setdefault(row.product, row.release)
        elif row.product in unicode_from:
            found.append(f"{where}: not Unicode, though {row.product} "
                         f"{unicode_from[row.product]} before it is")
        if row.product not in PRODUCTS:
            found.append(f"{where}: unknown product")
        elif row.path not in PATH_KINDS[row.product]:
            found.append(f"{where}: {row.product} has no path kind {row.path!r}, only "
                         f"{', '.join(PATH_KINDS[row.product])}")
        if (row.product, row.release, row.platform, row.path) in seen:
            found.append(f"{where}: twice")
        seen.add((row.product, row.release, row.platform, row.path))
        if not row.key.startswith("Software\\") or row.key.endswith("\\") or "\\\\" in row.key:
            found.append(f"{where}: key {row.key!r} is not a key below HKEY_CURRENT_USER")
        # The BDS number is the key's own: a release whose number is wrong fails here.
        if row.bds and f"\\BDS\\{row.bds}\\" not in row.key:
            found.append(f"{where}: key {row.key!r} is not below BDS\\{row.bds}")
        if not row.value:
            found.append(f"{where}: no value name")
        if row.source not in sources:
            found.append(f"{where}: unknown source {row.source!r}")
        for name in PATTERN_FIELDS:
            if any(brace in row.field(name) for brace in "{}"):
                found.append(f"{where}: {name} {row.field(name)!r} holds a brace, which a folder "
                             "pattern could not tell from a field")
    return found


def key_pattern(row):
    """The row's key with its release's fields in place of their values, as README.md gives it."""
    key = row.key
    if row.key.endswith("\\" + row.platform):
        key = key[: -len(row.platform)] + "{platform}"
    if row.bds:
        key = key.replace(f"\\BDS\\{row.bds}\\", "\\BDS\\{bds}\\")
    return key.replace(f"\\{row.release}.0\\", "\\{release}.0\\")


def release_names(rows):
    """{release: its place} for the releases of ROWS, in the table's order."""
    order = {}
    for row in rows:
        order.setdefault(row.release, len(order))
    return order


def runs(releases, order):
    """RELEASES, a subset of ORDER's, with each run of consecutive ones written "FIRST to LAST"."""
    indexes = sorted(order[release] for release in set(releases))
    names = {index: name for name, index in order.items()}
    out = []
    for _, run in itertools.groupby(enumerate(indexes), lambda pair: pair[1] - pair[0]):
        run = [index for _, index in run]
        out.append(names[run[0]] if len(run) == 1 else f"{names[run[0]]} to {names[run[-1]]}")
    return ", ".join(out)


def value_names(rows, product, order):
    """PRODUCT's value names, each with its path kind, and the releases that name it otherwise:
    "`Search Path` (search; `SearchPath` in 2.0)"."""
    out = []
    for kind in PATH_KINDS[product]:
        releases = {}
        for row in rows:
            if row.product == product and row.path == kind:
                releases.setdefault(row.value, set()).add(row.release)
        if not releases:
            continue
        common = max(releases, key=lambda value: len(releases[value]))
        others = "".join(f"; `{value}` in {runs(names, order)}"
                         for value, names in releases.items() if value != common)
        out.append(f"`{common}` ({kind}{others})")
    return ", ".join(out)


def pattern_rows(rows):
    """(product, releases, key pattern, platforms) for README.md's list of patterns: the releases
    whose keys follow one pattern, and the platforms of a pattern without {platform}."""
    groups = {}
    for row in rows:
        group = groups.setdefault((row.product, key_pattern(row)), {"releases": [],
                                                                     "platforms": []})
        if row.release not in group["releases"]:
            group["releases"].append(row.release)
        if row.platform not in group["platforms"]:
            group["platforms"].append(row.platform)
    out = []
    for product in PRODUCTS:
        order = release_names(row for row in rows if row.product == product)
        for (group_product, pattern), group in groups.items():
            if group_product == product:
                platforms = "" if pattern.endswith("{platform}") else ", ".join(group["platforms"])
                out.append((product, runs(group["releases"], order), pattern, platforms))
    return out


def readme_part(rows):
    """README.md's lines between its markers: the value names, the key patterns and a few whole
    rows."""
    lines = []
    for product in PRODUCTS:
        order = release_names(row for row in rows if row.product == product)
        lines.append(f"- {product}'s values: {value_names(rows, product, order)}.")
    for product, releases, pattern, platforms in pattern_rows(rows):
        lines.append(f"- {product} {releases}: `{pattern}`" + (f" ({platforms})" if platforms
                                                              else "") + ".")
    lines += ["", "For example:", "", "| Release | Key below `HKEY_CURRENT_USER` | Value |",
              "|---|---|---|"]
    by_name = {(row.product, row.release, row.platform, row.path): row for row in rows}
    for example in README_EXAMPLES:
        row = by_name[example]
        lines.append(f"| {row.product} {row.release} | `{row.key}` | `{row.value}` |")
    return lines


def readme_with_part(readme, rows):
    """README.md's text with its part between the markers made from ROWS."""
    lines = readme.split("\n")
    try:
        start, end = (lines.index(marker) for marker in README_MARKERS)
    except ValueError:
        raise SystemExit(f"{README.name} lacks the lines {README_MARKERS[0]} and "
                         f"{README_MARKERS[1]}") from None
    return "\n".join([*lines[: start + 1], *readme_part(rows), *lines[end:]])


def text_lines(rows, sources, left_out):
    """The whole table as the release's VERSIONS.TXT: each release's fields, then each key with
    its values, and the sources, numbered."""
    numbers = {name: number for number, name in enumerate(sources, 1)}
    lines = ["Delphi and C++Builder versions whose paths libpath edits",
             "=" * 56, "",
             "Each key is below HKEY_CURRENT_USER. A version is installed for the user when",
             "its key exists. Each value holds a path: the library search path (search),",
             "browsing path (browsing) or debug DCU path (debug) of Delphi, or C++Builder's",
             "own library, include or browsing path. The number after a value names its",
             "source, listed at the end. An ANSI IDE reads its paths in the system's ANSI",
             "code page: a folder that it cannot hold exactly is not written into them.",
             "Not checked against any IDE.", ""]
    for (product, release), group in itertools.groupby(rows, lambda row: (row.product,
                                                                           row.release)):
        group = list(group)
        first = group[0]
        fields = [f"BDS {first.bds}" if first.bds else "",
                  f"CompilerVersion {first.compiler}" if first.compiler else "",
                  f"package suffix {first.suffix}" if first.suffix else "",
                  "Unicode" if first.unicode else "ANSI"]
        title = f"{product} {release}"
        if any(fields):
            title += ": " + ", ".join(field for field in fields if field)
        lines += ["", title, "-" * len(title)]
        for (platform, key), keyed in itertools.groupby(group, lambda row: (row.platform,
                                                                            row.key)):
            lines.append(f"{platform}: {key}")
            for row in keyed:
                lines.append(f"    {row.path:<9} {row.value:<15} [{numbers[row.source]}]")
    lines += ["", "", "Sources", "-------"]
    for name, text in sources.items():
        lines += wrapped(f"[{numbers[name]}] {text}", "    ")
    lines += ["", *left_out.split("\n")]
    return lines


def wrapped(text, indent):
    """TEXT in lines of at most WIDTH columns, the lines after the first indented by INDENT."""
    out, line = [], ""
    for word in text.split(" "):
        if line and len(line) + 1 + len(word) > WIDTH:
            out.append(line)
            line = indent + word
        else:
            line = f"{line} {word}" if line else word
    return [*out, line]


def main(argv):
    rows, sources, left_out = load_all()
    problems = faults(rows, sources)
    for problem in problems:
        print(f"{DATA_FILE.name}: {problem}", file=sys.stderr)
    if problems:
        return 1
    if argv == ["check"]:
        return 0
    if len(argv) == 2 and argv[0] == "text":
        lines = text_lines(rows, sources, left_out)
        wide = wide_lines(lines)
        if wide:
            print(f"VERSIONS.TXT would have lines wider than {WIDTH} columns:", *wide,
                  sep="\n", file=sys.stderr)
            return 1
        pathlib.Path(argv[1]).write_text("\n".join(lines) + "\n", encoding="ascii")
        return 0
    if argv in (["readme"], ["readme", "--check"]):
        readme = README.read_text(encoding="utf-8")
        made = readme_with_part(readme, rows)
        if made == readme:
            return 0
        if argv == ["readme"]:
            README.write_text(made, encoding="utf-8")
            print(f"{README.name}: its part between the markers made anew from {DATA_FILE.name}")
            return 0
        sys.stdout.writelines(difflib.unified_diff(readme.splitlines(True), made.splitlines(True),
                                                   "README.md", "made from the table"))
        print(f"{README.name}'s part between the markers differs from {DATA_FILE.name}: run "
              "scripts/ide_versions.py readme", file=sys.stderr)
        return 1
    print(__doc__, file=sys.stderr)
    return 2


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
