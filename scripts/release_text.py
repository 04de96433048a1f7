#!/usr/bin/env python3
"""Turns the vendor's part of README.md, another Markdown page, or a plain text file, into the
plain text that the release zip carries: ASCII with CR LF line ends, which the Notepad of every
Windows from 95 on shows as written.

    release_text.py readme README.md README.TXT    the README up to its release marker
    release_text.py markdown PAGE.md PAGE.TXT      a whole Markdown page, as the README
    release_text.py plain LICENSE LICENSE.TXT      the file as it is, with CR LF line ends

The README's Markdown becomes text a person reads: headings underlined, code blocks indented,
tables in aligned columns, links as their text (with the address where it is a web address),
pictures as their description, and no backticks. A character outside ASCII fails the build, since
the zip's readers have many code pages."""

import re
import sys
import textwrap

# The README's line after which its contributor part begins.
RELEASE_MARKER = "<!-- README.TXT ends here -->"

HEADING = re.compile(r"^(#{1,3}) (.*)$")
FENCE = re.compile(r"^```")
TABLE_RULE = re.compile(r"^\|?\s*:?-+:?\s*(\|\s*:?-+:?\s*)*\|?$")
IMAGE = re.compile(r"!\[([^\]]*)\]\([^)]*\)")
LINK = re.compile(r"\[([^\]]+)\]\(([^)]*)\)")
CODE = re.compile(r"`([^`]+)`")
UNDERLINES = {1: "=", 2: "-", 3: "~"}
# Wider tables read better in Notepad as one block a row.
WIDTH = 78


class ReleaseTextError(Exception):
    pass


def inline_text(text):
    """A line of Markdown prose as plain text."""
    text = IMAGE.sub(r"\1", text)

    def link(match):
        label, address = match.group(1), match.group(2)
        return f"{label} ({address})" if re.match(r"^[a-z]+://", address) else label

    text = LINK.sub(link, text)
    # Code that is only punctuation (";") would vanish into the sentence without its quotes.
    text = CODE.sub(lambda code: code.group(1) if re.search(r"\w", code.group(1))
                    else f'"{code.group(1)}"', text)
    return text.replace("**", "")


def table_cells(row):
    return [inline_text(cell.strip()) for cell in row.strip().strip("|").split("|")]


def render_table(rows):
    header, body = table_cells(rows[0]), [table_cells(row) for row in rows[2:]]
    widths = [max(len(row[i]) for row in [header, *body]) for i in range(len(header))]

    def line(cells):
        return "  ".join(cell.ljust(width) for cell, width in zip(cells, widths)).rstrip()

    if sum(widths) + 2 * (len(widths) - 1) <= WIDTH:
        return [line(header), line(["-" * width for width in widths]), *map(line, body)]
    out = []
    for row in body:
        if out:
            out.append("")
        out.append(f"{header[0]}: {row[0]}" if header[0] else row[0])
        for name, cell in zip(header[1:], row[1:]):
            out.extend(textwrap.wrap(f"{name}: {cell}", WIDTH, initial_indent="  ",
                                     subsequent_indent="      "))
    return out


def readme_text(markdown):
    lines = markdown.splitlines()
    if RELEASE_MARKER not in lines:
        raise ReleaseTextError(f"README.md has no line {RELEASE_MARKER}")
    return markdown_text(lines[: lines.index(RELEASE_MARKER)])


def markdown_text(lines):
    out = []
    index = 0
    while index < len(lines):
        line = lines[index]
        if FENCE.match(line):
            index += 1
            while index < len(lines) and not FENCE.match(lines[index]):
                out.append(("    " + lines[index]).rstrip())
                index += 1
            if index == len(lines):
                raise ReleaseTextError("a code block is never closed")
        elif heading := HEADING.match(line):
            title = inline_text(heading.group(2))
            out.extend([title, UNDERLINES[len(heading.group(1))] * len(title)])
        elif line.startswith("|") and index + 1 < len(lines) and TABLE_RULE.match(lines[index + 1]):
            start = index
            while index < len(lines) and lines[index].startswith("|"):
                index += 1
            out.extend(render_table(lines[start:index]))
            continue
        elif not line.startswith("<!--"):
            text = inline_text(line).rstrip()
            if "`" in text:
                raise ReleaseTextError(f"line {index + 1}: a code span runs on past it")
            out.append(text)
        index += 1
    while out and not out[-1]:
        out.pop()
    return "\n".join(out) + "\n"


def dos_text(text, name):
    for number, line in enumerate(text.splitlines(), 1):
        for character in line:
            if not " " <= character <= "~":
                raise ReleaseTextError(f"{name} line {number}: {character!r} is not printable ASCII")
    return "".join(line + "\r\n" for line in text.splitlines()).encode("ascii")


def main(argv):
    converters = {"readme": readme_text, "markdown": lambda text: markdown_text(text.splitlines()),
                  "plain": lambda text: text}
    if len(argv) != 4 or argv[1] not in converters:
        sys.exit(f"usage: {argv[0]} readme|markdown|plain SOURCE TARGET")
    with open(argv[2], encoding="utf-8") as source:
        text = source.read()
    try:
        data = dos_text(converters[argv[1]](text), argv[2])
    except ReleaseTextError as error:
        sys.exit(f"release_text.py: {error}")
    with open(argv[3], "wb") as target:
        target.write(data)


if __name__ == "__main__":
    main(sys.argv)
