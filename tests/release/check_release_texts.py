#!/usr/bin/env python3
"""Reads every text of the release, as scripts/release_files.py lists them (TEXTS) and the build
made them, as an old Notepad without word wrap shows them on a screen of 80 columns: no line wider
than 78 columns, the CR of its CR LF aside, and a README.TXT short enough to read through, at most
410 lines.

    check_release_texts.py BUILD-DIR"""

import os
import sys
import unittest

BUILD = sys.argv.pop(1) if __name__ == "__main__" else os.environ.get("BUILD_DIR", "")
SOURCE = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
sys.path.insert(0, os.path.join(SOURCE, "scripts"))
# pylint: disable-next=wrong-import-position
from release_files import TEXTS  # noqa: E402
# pylint: disable-next=wrong-import-position
from release_text import WIDTH  # noqa: E402

README_LINES = 410


def text_lines(path):
    with open(path, "rb") as text:
        return text.read().decode("ascii").split("\r\n")[:-1]


def wide_lines(path):
    """Each line of the text at PATH that Notepad shows wider than WIDTH columns, as "line N, C
    columns: TEXT"; Notepad's tab stops are 8 columns apart."""
    return [f"line {number}, {len(line.expandtabs(8))} columns: {line}"
            for number, line in enumerate(text_lines(path), 1) if len(line.expandtabs(8)) > WIDTH]


class ReleaseTextsTest(unittest.TestCase):
    def test_no_line_is_wider_than_notepad_shows(self):
        for name, built in TEXTS:
            with self.subTest(text=name):
                self.assertEqual(wide_lines(os.path.join(BUILD, built)), [],
                                 f"{name} has lines wider than {WIDTH} columns")

    def test_readme_is_short(self):
        count = len(text_lines(os.path.join(BUILD, dict(TEXTS)["README.TXT"])))
        self.assertLessEqual(count, README_LINES,
                             f"README.TXT has {count} lines, more than {README_LINES}")


if __name__ == "__main__":
    unittest.main()
