#!/usr/bin/env python3
"""Turns the vendor's part of README.md, another Markdown page, or a plain text file, into the
plain text that the release zip carries: ASCII with CR LF line ends and no line wider than 78
columns, which the Notepad of every Windows from 95 on shows as written, without word wrap.

    release_text.py readme --version 1.1.0 README.md README.TXT
        the README up to its release marker, titled with the release's version
    release_text.py markdown PAGE.md PAGE.TXT      a whole Markdown page, as the README
    release_text.py plain LICENSE LICENSE.TXT      the file as it is, with CR LF line ends

The Markdown becomes text a person reads: headings underlined, code blocks indented, tables in
aligned columns, links as their text (with the address where it is a web address), pictures as
their description, and no backticks. The source keeps its own line breaks: the lines of a
paragraph are joined and wrapped again at 78 columns, list items with their further lines
indented under their text (nested lists too), block quotes indented by two, headings too long for
a line over several. A table too wide for a line becomes a block a row, its cells wrapped. A line
breaks only between words, and not inside a code span that fits on a line. An address in angle
brackets (<http://...>) too long for a line breaks after a slash, as RFC 3986, appendix C, allows
for addresses so delimited. Anything else that cannot fit fails the build, naming its source line:
a code line wider than 78 columns once indented, or a word wider than a line. So does a character
outside ASCII, since the zip's readers have many code pages.

The README's first line is its title, "# libpath", which becomes "libpath 1.1.0" in README.TXT.
README.md must hold a section "## Changes" that lists the releases newest first, each under a
heading "### VERSION", which may go on after a blank ("### 1.1.0 (2026-12-16)"); the newest must
be the version the build gives, so that the two never drift:

    ## Changes

    ### 1.1.0

    - What changed, for a vendor.

    ### 1.0.0

    - The first release."""

import argparse
import re
import sys

# The README's line after which its contributor part begins.
RELEASE_MARKER = "<!-- README.TXT ends here -->"
# Lines between these two speak to the repository's reader only (where to download the release).
REPOSITORY_ONLY = ("<!-- repository only -->", "<!-- end of repository only -->")
# What an old Notepad without word wrap shows of a line on a screen of 80 columns.
WIDTH = 78

HEADING = re.compile(r"^(#{1,3}) (.*)$")
FENCE = re.compile(r"^```")
TABLE_RULE = re.compile(r"^\|?\s*:?-+:?\s*(\|\s*:?-+:?\s*)*\|?$")
LIST_ITEM = re.compile(r"^ *([-*+]|\d+\.) +(?=\S)")
QUOTE = re.compile(r"^ *> ?")
COMMENT = re.compile(r"^ *<!--")
IMAGE = re.compile(r"!\[([^\]]*)\]\([^)]*\)")
LINK = re.compile(r"\[([^\]]+)\]\(([^)]*)\)")
CODE = re.compile(r"`([^`]+)`")
ADDRESS = re.compile(r"^<[a-z]+://")
RELEASE = re.compile(r"^(\d+(?:\.\d+)*)(?: |$)")
UNDERLINES = {1: "=", 2: "-", 3: "~"}
# Stands for a blank inside a code span while a paragraph is wrapped, so that the span stays whole.
CODE_BLANK = "\0"
CHANGES = "Changes"


class ReleaseTextError(Exception):
    pass


def inline_text(text, code_blank=" "):
    """A line of Markdown prose as plain text, the blanks of code spans as CODE_BLANK."""
    text = IMAGE.sub(r"\1", text)

    def link(match):
        label, address = match.group(1), match.group(2)
        return f"{label} ({address})" if re.match(r"^[a-z]+://", address) else label

    text = LINK.sub(link, text)

    # Code that is only punctuation (";") would vanish into the sentence without its quotes.
    def code(match):
        span = match.group(1) if re.search(r"\w", match.group(1)) else f'"{match.group(1)}"'
        return span.replace(" ", code_blank)

    return CODE.sub(code, text).replace("**", "")


def where(lines):
    """The source lines of LINES, pairs of line number and text, for a message."""
    first, last = lines[0][0], lines[-1][0]
    return f"line {first}" if first == last else f"lines {first} to {last}"


def words_to_fit(text, room):
    """TEXT's words for lines of ROOM columns: a code span split at its blanks only when it is
    wider than that, an address in angle brackets after its slashes."""
    words = []
    for word in text.split(" "):
        if len(word) > room and CODE_BLANK in word:
            words.extend(word.split(CODE_BLANK))
        elif len(word) > room and ADDRESS.match(word):
            pieces = re.findall(rf".{{1,{max(room, 1)}}}(?:/|$)", word)
            words.extend(pieces if "".join(pieces) == word else [word])
        elif word:
            words.append(word)
    return words


def wrap(text, width, source, first="", rest=""):
    """TEXT as lines at most WIDTH wide, the first starting with FIRST and the others with REST."""
    out, line = [], first
    for word in words_to_fit(text, width - max(len(first), len(rest))):
        if line.strip() and len(line) + 1 + len(word) <= width:
            line += " " + word
        else:
            if line.strip():
                out.append(line)
                line = rest
            if len(line) + len(word) > width:
                raise ReleaseTextError(f"{where(source)}: \"{word.replace(CODE_BLANK, ' ')}\" is "
                                       f"wider than the {width - len(line)} columns left for it")
            line += word
    return [done.replace(CODE_BLANK, " ").rstrip() for done in [*out, line]]


def table_cells(row):
    return [inline_text(cell.strip(), CODE_BLANK) for cell in row.strip().strip("|").split("|")]


def render_table(rows, width):
    """ROWS, pairs of line number and text, as aligned columns, or a block a row when wider."""
    header = table_cells(rows[0][1])
    body = [(table_cells(text) + [""] * len(header))[: len(header)] for _, text in rows[2:]]
    widths = [max(len(row[i]) for row in [header, *body]) for i in range(len(header))]

    def line(cells):
        text = "  ".join(cell.ljust(width) for cell, width in zip(cells, widths))
        return text.replace(CODE_BLANK, " ").rstrip()

    if sum(widths) + 2 * (len(widths) - 1) <= width:
        return [line(header), line(["-" * width for width in widths]), *map(line, body)]
    out = []
    for source, row in zip(rows[2:], body):
        if out:
            out.append("")
        cells = [f"{name}: {cell}" if name else cell for name, cell in zip(header, row)]
        out.extend(wrap(cells[0], width, [source], rest="    "))
        for cell in cells[1:]:
            out.extend(wrap(cell, width, [source], "  ", "      "))
    return out


def starts_table(lines, index):
    return (lines[index][1].startswith("|") and index + 1 < len(lines)
            and TABLE_RULE.match(lines[index + 1][1]))


def starts_block(lines, index):
    """Whether the line at INDEX ends the paragraph before it: as on GitHub, of the numbered
    items only a first one does."""
    text = lines[index][1]
    item = LIST_ITEM.match(text)
    return bool(not text.strip() or FENCE.match(text) or HEADING.match(text) or QUOTE.match(text)
                or COMMENT.match(text) or starts_table(lines, index)
                or (item and item.group(1) in ("-", "*", "+", "1.")))


def indent(text):
    return len(text) - len(text.lstrip(" "))


def code_block(lines, index, width):
    out = []
    start = lines[index][0]
    index += 1
    while index < len(lines) and not FENCE.match(lines[index][1]):
        number, text = lines[index]
        line = ("    " + text).rstrip()
        if len(line) > width:
            raise ReleaseTextError(f"line {number}: the code line is {len(line)} columns once "
                                   f"indented, wider than the {width} of a line here")
        out.append(line)
        index += 1
    if index == len(lines):
        raise ReleaseTextError(f"line {start}: a code block is never closed")
    return index + 1, out


def list_block(lines, index, width):
    """The list at INDEX, each item's text indented under the text after its marker."""
    out = []
    while index < len(lines) and (item := LIST_ITEM.match(lines[index][1])):
        column = item.end()  # where the item's text begins
        body = [(lines[index][0], lines[index][1][column:])]
        index += 1
        while index < len(lines):
            number, text = lines[index]
            if text.strip() and indent(text) >= column:
                body.append((number, text[column:]))
            elif text.strip():
                if not body[-1][1].strip() or LIST_ITEM.match(text) or starts_block(lines, index):
                    break
                # A lazy line: it goes on with the paragraph above it.
                body.append((number, text.strip()))
            elif indent(next((later for _, later in lines[index:] if later.strip()), "")) < column:
                break
            else:
                # A blank line inside the item: its text goes on below.
                body.append((number, ""))
            index += 1
        marker = item.group(1) + " "
        text = blocks_text(body, width - len(marker)) or [""]
        out.extend([(marker + text[0]).rstrip(),
                    *((" " * len(marker) + line).rstrip() for line in text[1:])])
        blank = index
        while blank < len(lines) and not lines[blank][1].strip():
            blank += 1
        if index < blank < len(lines) and LIST_ITEM.match(lines[blank][1]):
            # Items apart in the source stay apart.
            out.append("")
            index = blank
    return index, out


def blocks_text(lines, width):
    """LINES of Markdown, pairs of source line number and text, as lines at most WIDTH wide."""
    out = []
    index = 0
    while index < len(lines):
        line = lines[index][1]
        if not line.strip():
            out.append("")
            index += 1
        elif FENCE.match(line):
            index, text = code_block(lines, index, width)
            out.extend(text)
        elif heading := HEADING.match(line):
            title = wrap(inline_text(heading.group(2), CODE_BLANK), width, [lines[index]])
            out.extend([*title, UNDERLINES[len(heading.group(1))] * max(map(len, title))])
            index += 1
        elif line.strip() == REPOSITORY_ONLY[0]:
            start = index
            while index < len(lines) and lines[index][1].strip() != REPOSITORY_ONLY[1]:
                index += 1
            if index == len(lines):
                raise ReleaseTextError(f"line {lines[start][0]}: "
                                       f"{REPOSITORY_ONLY[0]} is never ended")
            # The blank line after the block goes with it.
            index += 2 if index + 1 < len(lines) and not lines[index + 1][1].strip() else 1
        elif COMMENT.match(line):
            while index < len(lines) and "-->" not in lines[index][1]:
                index += 1
            index += 1
        elif starts_table(lines, index):
            start = index
            while index < len(lines) and lines[index][1].startswith("|"):
                index += 1
            out.extend(render_table(lines[start:index], width))
        elif LIST_ITEM.match(line):
            index, text = list_block(lines, index, width)
            out.extend(text)
        elif QUOTE.match(line):
            start = index
            while index < len(lines) and QUOTE.match(lines[index][1]):
                index += 1
            quoted = [(number, QUOTE.sub("", text)) for number, text in lines[start:index]]
            out.extend(("  " + text).rstrip() for text in blocks_text(quoted, width - 2))
        else:
            start = index
            index += 1
            while index < len(lines) and not starts_block(lines, index):
                index += 1
            paragraph = lines[start:index]
            for number, text in paragraph:
                if "`" in CODE.sub("", text):
                    raise ReleaseTextError(f"line {number}: a code span runs on past it")
            text = inline_text(" ".join(text.strip() for _, text in paragraph), CODE_BLANK)
            out.extend(wrap(text, width, paragraph))
    while out and not out[-1]:
        out.pop()
    return out


def markdown_text(lines):
    """LINES of Markdown, the first being line 1 of its file, as the release's text."""
    return "\n".join(blocks_text(list(enumerate(lines, 1)), WIDTH)) + "\n"


def check_changes(lines, version):
    """Fails unless the Changes section lists VERSION first and the releases newest first."""
    headings, code = [], False
    for number, line in enumerate(lines, 1):
        if FENCE.match(line):
            code = not code
        elif not code and (heading := HEADING.match(line)):
            headings.append((number, len(heading.group(1)), heading.group(2).strip()))
    start = next((i for i, (_, level, title) in enumerate(headings)
                  if (level, title) == (2, CHANGES)), None)
    if start is None:
        raise ReleaseTextError(f"no section '## {CHANGES}' lists the releases under "
                               f"'### {version}' and older")
    releases = []
    for number, level, title in headings[start + 1:]:
        if level < 3:
            break
        release = RELEASE.match(title)
        if not release:
            raise ReleaseTextError(f"line {number}: '### {title}' under {CHANGES} does not begin "
                                   "with a release's version")
        numbers = tuple(map(int, release.group(1).split(".")))
        if releases and numbers >= releases[-1][1]:
            raise ReleaseTextError(f"line {number}: {release.group(1)} is not older than "
                                   f"{releases[-1][2]} above it: {CHANGES} lists the newest first")
        releases.append((number, numbers, release.group(1)))
    if not releases:
        raise ReleaseTextError(f"line {headings[start][0]}: {CHANGES} names no release; the "
                               f"newest goes under '### {version}'")
    if releases[0][2] != version:
        raise ReleaseTextError(f"line {releases[0][0]}: the newest release under {CHANGES} is "
                               f"{releases[0][2]}, but the version built is {version}: add its "
                               f"changes under '### {version}'")


def readme_text(markdown, version):
    """README.md up to its release marker, titled with VERSION."""
    lines = markdown.splitlines()
    if RELEASE_MARKER not in lines:
        raise ReleaseTextError(f"README.md has no line {RELEASE_MARKER}")
    title = HEADING.match(lines[0])
    if not title or title.group(1) != "#":
        raise ReleaseTextError("line 1: the README does not begin with its title, '# NAME'")
    text = markdown_text([f"# {title.group(2)} {version}", *lines[1: lines.index(RELEASE_MARKER)]])
    check_changes(lines, version)
    return text


def wide_lines(lines):
    """"line N: TEXT" for each of LINES wider than WIDTH, numbered from 1."""
    return [f"line {number}: {line}" for number, line in enumerate(lines, 1) if len(line) > WIDTH]


def dos_text(text, name):
    for number, line in enumerate(text.splitlines(), 1):
        for character in line:
            if not " " <= character <= "~":
                raise ReleaseTextError(f"{name} line {number}: {character!r} is not printable ASCII")
    return "".join(line + "\r\n" for line in text.splitlines()).encode("ascii")


def main(argv):
    parser = argparse.ArgumentParser(prog="release_text.py",
                                     description="Makes a text of the release from its source.")
    parser.add_argument("mode", choices=["readme", "markdown", "plain"])
    parser.add_argument("--version", help="the release's version, for readme only")
    parser.add_argument("source")
    parser.add_argument("target")
    args = parser.parse_args(argv[1:])
    if (args.mode == "readme") != (args.version is not None):
        parser.error("--version VERSION goes with readme, and only with it")
    converters = {"readme": lambda text: readme_text(text, args.version),
                  "markdown": lambda text: markdown_text(text.splitlines()),
                  "plain": lambda text: text}
    with open(args.source, encoding="utf-8") as source:
        text = source.read()
    try:
        text = converters[args.mode](text)
    except ReleaseTextError as error:
        sys.exit(f"release_text.py: {args.source}: {error}")
    try:
        data = dos_text(text, args.source)
    except ReleaseTextError as error:
        sys.exit(f"release_text.py: {error}")
    with open(args.target, "wb") as target:
        target.write(data)


if __name__ == "__main__":
    main(sys.argv)
