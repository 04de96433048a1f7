#!/usr/bin/env python3
"""The README names every example and reprints none: what it shows of one (a few declarations)
stands in that file as one run of its lines, so that a change to an example that the README does
not follow fails here. The README may still show a file that is not an example, whole.

The marks are comments on the line before the block:
    <!-- excerpt of examples/vendor-setup.nsi -->   the block is a run of the file's lines
    <!-- quotes src/library/libpath.h -->           the block is the whole file (no example)"""

import os
import re
import sys
import unittest

SOURCE = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
MARK = re.compile(r"^<!-- (quotes|excerpt of) (\S+) -->$")
# An example is named where the README lists it: in a code span, by its file name.
NAMED = re.compile(r"`([^`/\\]+\.[a-z]+)`")


def marked_blocks(readme_lines):
    """(kind, path, block lines, README line number) for every marked block."""
    for index, line in enumerate(readme_lines):
        mark = MARK.match(line)
        if not mark:
            continue
        if index + 1 >= len(readme_lines) or not readme_lines[index + 1].startswith("```"):
            raise AssertionError(f"README.md line {index + 1}: the mark is not followed by a block")
        end = readme_lines.index("```", index + 2)
        yield mark.group(1), mark.group(2), readme_lines[index + 2:end], index + 1


def stands_in(block, lines, whole):
    if whole:
        return block == lines
    return any(lines[start:start + len(block)] == block for start in range(len(lines)))


def file_lines(path):
    with open(os.path.join(SOURCE, path), encoding="utf-8", newline="") as quoted_file:
        lines = quoted_file.read().replace("\r\n", "\n").split("\n")
    if lines and lines[-1] == "":
        lines.pop()
    return lines


class ReadmeQuotesTest(unittest.TestCase):
    def setUp(self):
        with open(os.path.join(SOURCE, "README.md"), encoding="utf-8") as readme:
            self.readme = readme.read()
        self.blocks = list(marked_blocks(self.readme.splitlines()))

    def test_every_example_is_named(self):
        examples = set(os.listdir(os.path.join(SOURCE, "examples")))
        self.assertEqual(examples - set(NAMED.findall(self.readme)), set(),
                         "examples the README does not name")

    def test_no_example_is_reprinted_whole(self):
        whole = [(path, line) for kind, path, _, line in self.blocks
                 if kind == "quotes" and path.startswith("examples/")]
        self.assertEqual(whole, [], "the examples stand in examples/: show a few lines of one")

    def test_marked_blocks_stand_in_their_files(self):
        for kind, path, block, line in self.blocks:
            with self.subTest(path=path, line=line):
                self.assertTrue(block, f"README.md line {line}: an empty block shows nothing")
                self.assertTrue(stands_in(block, file_lines(path), whole=kind == "quotes"),
                                f"README.md line {line} no longer stands in {path} ({kind})")


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1])
