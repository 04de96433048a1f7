#!/usr/bin/env python3
"""Makes libpath.nsh, the NSIS include that the release ships: the macros written in
src/library/libpath.nsh.in, with the table of IDE versions (scripts/ide_versions.py) put where it
says @ROWS@, as one !insertmacro of the include's LIBPATH_EVERY_ROW per row.

    nsis_include.py TEMPLATE OUTPUT"""

import re
import sys

import ide_versions
from release_text import WIDTH, wide_lines

MARKER = "@ROWS@"
# Each row's texts stand in NSIS strings, in double quotes, and in the release's lines.
UNQUOTABLE = re.compile(r'["$`\'\n]')


def row_lines(row):
    """A row as LIBPATH_EVERY_ROW inserts it: its fields, 1 where the IDE is a Unicode program
    (0: an ANSI one), its kind of path and the name of the define of that kind's folder
    (LIBPATH_SEARCH for "search"), its value name and key."""
    texts = (row.product, row.release, row.bds, row.compiler, row.suffix, row.platform, row.path)
    for text in (*texts, row.value, row.key):
        if UNQUOTABLE.search(text):
            sys.exit(f"nsis_include.py: {text!r} cannot stand in an NSIS string")
    if not re.fullmatch(r"[a-z]+", row.path):
        sys.exit(f"nsis_include.py: the kind of path {row.path!r} cannot name a define")
    return ["  !insertmacro ${ROW} " + " ".join(f'"{text}"' for text in texts[:-1]) + " \\",
            f'      "{int(row.unicode)}" "{row.path}" "{row.path.upper()}" "{row.value}" \\',
            f'      "{row.key}"']


def include(template, rows):
    lines = []
    for line in template.splitlines():
        if line == MARKER:
            lines.extend(text for row in rows for text in row_lines(row))
        else:
            lines.append(line)
    wide = wide_lines(lines)
    if wide:
        sys.exit(f"nsis_include.py: lines wider than {WIDTH} columns: {wide}")
    return "".join(line + "\n" for line in lines)


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit(f"usage: {sys.argv[0]} TEMPLATE OUTPUT")
    with open(sys.argv[1], encoding="ascii") as source:
        text = include(source.read(), ide_versions.load()[0])
    with open(sys.argv[2], "w", encoding="ascii", newline="\n") as output:
        output.write(text)
