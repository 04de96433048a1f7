#!/usr/bin/env python3
"""Reads the release's README.TXT, VERSIONS.TXT, EXAMPLES.TXT and libpath.nsh as the build made
them, as an old Notepad without word wrap shows them on a screen of 80 columns: no line wider than
78 columns, and a README.TXT short enough to read through, at most 410 lines.

    check_release_texts.py RELEASE-DIR"""

import os
import sys
import unittest

RELEASE = sys.argv.pop(1) if __name__ == "__main__" else os.environ.get("RELEASE_DIR", "")
WIDTH = 78
README_LINES = 410


def text_lines(name):
    with open(os.path.join(RELEASE, name), "rb") as text:
        return text.read().decode("ascii").split("\r\n")[:-1]


class ReleaseTextsTest(unittest.TestCase):
    def test_no_line_is_wider_than_notepad_shows(self):
        for name in ("README.TXT", "VERSIONS.TXT", "EXAMPLES.TXT", "libpath.nsh"):
            with self.subTest(text=name):
                wide = [f"line {number}, {len(line)} columns: {line}"
                        for number, line in enumerate(text_lines(name), 1) if len(line) > WIDTH]
                self.assertEqual(wide, [], f"{name} has lines wider than {WIDTH} columns")

    def test_readme_is_short(self):
        count = len(text_lines("README.TXT"))
        self.assertLessEqual(count, README_LINES,
                             f"README.TXT has {count} lines, more than {README_LINES}")


if __name__ == "__main__":
    unittest.main()
