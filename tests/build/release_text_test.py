#!/usr/bin/env python3
"""The README's Markdown turned into the release's plain text (scripts/release_text.py)."""

import os
import sys
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts"))
import release_text  # noqa: E402  pylint: disable=wrong-import-position

MARKER = release_text.RELEASE_MARKER


class ReadmeTextTest(unittest.TestCase):
    def test_markdown_becomes_plain_text(self):
        markdown = "\n".join([
            "# libpath", "", "Run `libpath.exe` from [the release](https://example.org/r) or see",
            "[Usage](#usage) and [the batch file](examples/install.bat).", "",
            "## Exit codes", "", "| How it ends | Code |", "|---|---:|",
            "| **ordinary** | 0 |", "| after the `box` | 1 |", "",
            "### From a batch file", "", "<!-- quotes examples/install95.bat -->", "```bat",
            "@echo off", "", "start /w libpath.exe", "```",
            "![The box: Exception EDemo.](docs/error-box.png)", MARKER, "## Quick start", "x"])
        self.assertEqual(release_text.readme_text(markdown), "\n".join([
            "libpath", "=======", "",
            "Run libpath.exe from the release (https://example.org/r) or see",
            "Usage and the batch file.", "",
            "Exit codes", "----------", "",
            "How it ends    Code", "-------------  ----", "ordinary       0",
            "after the box  1", "",
            "From a batch file", "~~~~~~~~~~~~~~~~~", "",
            "    @echo off", "", "    start /w libpath.exe",
            "The box: Exception EDemo.", ""]))

    def test_a_table_wider_than_a_screen_becomes_a_block_a_row(self):
        long = "the directory stands first now; or the IDE is not installed for this user here"
        markdown = f"| Syntax | Exit code 0 |\n|---|---|\n| `libpath.exe` | {long} |\n{MARKER}\n"
        self.assertEqual(release_text.readme_text(markdown), "\n".join([
            "Syntax: libpath.exe",
            "  Exit code 0: the directory stands first now; or the IDE is not installed for",
            "      this user here", ""]))

    def test_code_of_punctuation_keeps_quotes(self):
        self.assertEqual(release_text.inline_text("separated by `;`, not `C:\\Lib`"),
                         'separated by ";", not C:\\Lib')

    def test_a_readme_without_its_marker_or_with_an_open_block_or_span_is_refused(self):
        for markdown in ("# libpath\n", f"```sh\nmake\n{MARKER}\n", f"Run `a\nb` now.\n{MARKER}\n"):
            with self.subTest(markdown=markdown), self.assertRaises(release_text.ReleaseTextError):
                release_text.readme_text(markdown)

    def test_dos_text_has_cr_lf_and_refuses_what_is_not_ascii(self):
        self.assertEqual(release_text.dos_text("a\nb\n", "T"), b"a\r\nb\r\n")
        for text in ("caf\u00e9\n", "a\tb\n"):
            with self.subTest(text=text), self.assertRaises(release_text.ReleaseTextError):
                release_text.dos_text(text, "T")


if __name__ == "__main__":
    unittest.main()
