#!/usr/bin/env python3
"""Makes libpath.iss, the Inno Setup include that the release carries: the hand-written script of
src/library/libpath.iss.in with the table of IDE versions (scripts/ide_versions.py) written into
it as Pascal, and a folder define for each path kind the table has.

    inno_include.py --version 1.4.0 TEMPLATE OUTPUT"""

import argparse
import sys

import ide_versions
from release_text import WIDTH, wide_lines

# Separates the key, the value name and the folder in the setup's record of what it changed.
RECORD_SEPARATOR = "|"


def pascal_name(field):
    return field.capitalize()


def pascal_text(text):
    return "'" + text.replace("'", "''") + "'"


def folder_define(path_kind):
    """The preprocessor name of the folder that a script gives this path kind."""
    return f"Libpath{pascal_name(path_kind)}Folder"


def call_lines(name, arguments, indent="  "):
    """A call of `name` with these Pascal texts as arguments, in lines of at most WIDTH."""
    lines, line = [], f"{indent}{name}("
    for number, argument in enumerate(arguments):
        word = argument + (");" if number == len(arguments) - 1 else ",")
        if len(line) + 1 + len(word) > WIDTH and not line.endswith("("):
            lines.append(line)
            line = indent + "  " + word
        else:
            line += ("" if line.endswith("(") else " ") + word
    lines.append(line)
    return lines


def known_names(rows):
    """The ISPP lines that check each list a script may define, LibpathProducts and the others,
    against the names that the table has, each list's between commas."""
    lines = []
    for define, field in (("LibpathProducts", "product"), ("LibpathReleases", "release"),
                          ("LibpathPlatforms", "platform")):
        names = list(dict.fromkeys(row.field(field) for row in rows))
        for name in names:
            if "," in name or '"' in name:
                raise ValueError(f"{name!r} cannot stand in a list of names between commas")
        lines += [f'#expr LibpathList = "{define}"',
                  f'#expr LibpathNames = {define} + ","']
        known, line = [], '#expr LibpathKnown = ",'
        for name in names:
            word = name + ","
            if len(line) + len(word) + len('" + \\') > WIDTH:
                known.append(line + '" + \\')
                line = '  "'
            line += word
        lines += [*known, line + '"',
                  '#for {0; LibpathNames != "," && LibpathNames != ""; 0} LibpathCheckName']
    return lines


def path_kinds(rows):
    """Each path kind in the table's order, with the products that have it."""
    kinds = {}
    for row in rows:
        products = kinds.setdefault(row.path, [])
        if row.product not in products:
            products.append(row.product)
    return kinds


def parts(rows, version):
    fields = ide_versions.PATTERN_FIELDS
    kinds = path_kinds(rows)
    rows_pascal = []
    for row in rows:
        for text in (row.key, row.value):
            if RECORD_SEPARATOR in text:
                raise ValueError(f"{row.product} {row.release}: {text!r} holds "
                                 f"{RECORD_SEPARATOR!r}, which the setup's record separates by")
        rows_pascal += call_lines("LibpathAddRow", [
            pascal_text(row.field(field)) for field in fields] + [
            pascal_text(row.path), pascal_text(row.key), pascal_text(row.value),
            str(row.unicode)])
    patterns = []
    for kind in kinds:
        patterns += [f"#ifdef {folder_define(kind)}",
                     f"  if PathKind = {pascal_text(kind)} then",
                     f"    Result := '{{#StringChange({folder_define(kind)}, \"'\", \"''\")}}';",
                     "#endif"]
    cases = []
    for number, field in enumerate(fields):
        cases += [f"  {'if' if number == 0 else 'else if'} Name = {pascal_text(field)} then",
                  f"    Value := Row.{pascal_name(field)}"]
    return {
        "VERSION": [version],
        "PATH_KINDS": [f';   #define {folder_define(kind)} "..."'.ljust(42) + " and ".join(products)
                       for kind, products in kinds.items()],
        "FIELDS": [", ".join("{" + field + "}" for field in fields)],
        "ROW_FIELDS": [f"    {', '.join(pascal_name(field) for field in fields)}: String;"],
        "ROW_PARAMETERS": [", ".join(pascal_name(field) for field in fields) + ","],
        "ROW_ASSIGNMENTS": [f"  LibpathRows[Count].{pascal_name(field)} := {pascal_name(field)};"
                            for field in fields],
        "ROWS": rows_pascal,
        "PATTERNS": patterns,
        "KNOWN_NAMES": known_names(rows),
        "FIELD_CASES": cases,
    }


def include_text(template, rows, version):
    """The include: each line of the template that names @PART@ stands for that part's lines,
    the rest of the line around it kept."""
    filled = []
    values = parts(rows, version)
    for line in template.splitlines():
        for name, lines in values.items():
            marker = f"@{name}@"
            if marker in line:
                before, after = line.split(marker)
                line = "\n".join(before + part + after for part in lines)
        filled.append(line)
    text = "\n".join(filled) + "\n"
    wide = wide_lines(text.splitlines())
    if wide:
        raise ValueError(f"lines wider than {WIDTH} columns: {wide}")
    return text


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--version", required=True)
    parser.add_argument("template")
    parser.add_argument("output")
    options = parser.parse_args()
    with open(options.template, encoding="ascii") as template:
        text = include_text(template.read(), ide_versions.load()[0], options.version)
    with open(options.output, "w", encoding="ascii") as output:
        output.write(text)


if __name__ == "__main__":
    sys.exit(main())
