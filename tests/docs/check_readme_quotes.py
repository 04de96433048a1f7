#!/usr/bin/env python3
"""Every code block that the README marks as quoting a file stands in that file: whole, line for
line, where the README says it shows the file, or as one run of its lines where it says it shows an
excerpt. A change to an example that the README does not follow fails here.

The marks are comments on the line before the block:
    <!-- quotes examples/install.bat -->            the block is the whole file
    <!-- excerpt of examples/vendor-setup.nsi -->   the block is a run of the file's lines"""

import os
import re
import sys
import unittest

SOURCE = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
MARK = re.compile(r"^<!-- (quotes|excerpt of) (\S+) -->$")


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


class ReadmeQuotesTest(unittest.TestCase):
    def test_marked_blocks_stand_in_their_files(self):
        with open(os.path.join(SOURCE, "README.md"), encoding="utf-8") as readme:
            blocks = list(marked_blocks(readme.read().splitlines()))
        quoted = {path for _, path, _, _ in blocks}
        # Every example a vendor copies is shown, whole or in part.
        examples = {f"examples/{name}" for name in os.listdir(os.path.join(SOURCE, "examples"))}
        self.assertEqual(examples - quoted, set(), "examples the README does not show")
        for kind, path, block, line in blocks:
            with self.subTest(path=path, line=line):
                with open(os.path.join(SOURCE, path), encoding="utf-8", newline="") as quoted_file:
                    lines = quoted_file.read().replace("\r\n", "\n").split("\n")
                if lines and lines[-1] == "":
                    lines.pop()
                self.assertTrue(stands_in(block, lines, whole=kind == "quotes"),
                                f"README.md line {line} no longer stands in {path} ({kind})")


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1])
