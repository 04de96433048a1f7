#!/usr/bin/env python3
"""The README's Markdown turned into the release's plain text (scripts/release_text.py)."""

import os
import subprocess
import sys
import tempfile
import unittest

SCRIPTS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts")
sys.path.insert(0, SCRIPTS)
import release_text  # noqa: E402  pylint: disable=wrong-import-position

MARKER = release_text.RELEASE_MARKER
CHANGES = ["## Changes", "", "### 1.0.0", "", "- The first release."]

# Markdown as the repository keeps it, in lines of up to 100 columns, and the text it becomes, in
# lines of up to 78.
TEXTS = [
    ("a paragraph's lines joined and wrapped again, a code span moved whole to the next line", [
        "Run `libpath.exe INSTALL C:\\Lib` from a setup, as [the release](https://example.org/r)"
        " says; see the",
        "table below for what it ends with, `start /w libpath-remove.exe` likewise."], [
        "Run libpath.exe INSTALL C:\\Lib from a setup, as the release",
        "(https://example.org/r) says; see the table below for what it ends with,",
        "start /w libpath-remove.exe likewise."]),
    ("list items, nested and numbered, go on under their text", [
        "- `COMMAND` must contain `INSTALL`, letters in any case: `INSTALL`, `install`, `/Install`"
        " and",
        "  `-reinstall` all work; anything else makes it end at once.",
        "  - A nested item whose text is long enough that it has to wrap onto a line of its own",
        "    here too.",
        "- A second item.", "",
        "9. Nine: the text of a numbered item goes on under its own text, not under its number.",
        "10. Ten: the text of a numbered item goes on under its own text, not under its number.",
        "lazily continued."], [
        "- COMMAND must contain INSTALL, letters in any case: INSTALL, install,",
        "  /Install and -reinstall all work; anything else makes it end at once.",
        "  - A nested item whose text is long enough that it has to wrap onto a line of",
        "    its own here too.",
        "- A second item.", "",
        "9. Nine: the text of a numbered item goes on under its own text, not under its",
        "   number.",
        "10. Ten: the text of a numbered item goes on under its own text, not under its",
        "    number. lazily continued."]),
    ("a table that fits stays in columns, a code span's blank kept", [
        "| Return | Meaning |", "|---:|---|", "| 0 | done, `C:\\My Lib` first |",
        "| 1 | the value could not be read |"], [
        "Return  Meaning", "------  ---------------------------", "0       done, C:\\My Lib first",
        "1       the value could not be read"]),
    ("a table too wide becomes a block a row, its cells wrapped", [
        "| Return | Meaning |", "|---|---|",
        "| 1 | the value could not be read or written, or is not text, or memory ran out, says"
        " `Invalid data type for 'SearchPath'.` |", "| 2 | nothing done |"], [
        "Return: 1",
        "  Meaning: the value could not be read or written, or is not text, or memory",
        "      ran out, says Invalid data type for 'SearchPath'.", "",
        "Return: 2", "  Meaning: nothing done"]),
    ("a heading too long for a line wraps, underlined as its longest line", [
        "# A heading far too long for one line of Notepad, which wraps as its paragraphs do,"
        " underlined"], [
        "A heading far too long for one line of Notepad, which wraps as its paragraphs",
        "do, underlined", "=" * 77]),
    ("a block quote is indented by two", [
        "> A quoted paragraph from some manual, long enough that it wraps at the width of the"
        " line, inside", "> the quote."], [
        "  A quoted paragraph from some manual, long enough that it wraps at the width",
        "  of the line, inside the quote."]),
    ("code passes through indented by four, up to 78 columns", [
        "```bat", "@echo off", "", "rem " + "x" * 70, "```"], [
        "    @echo off", "", "    rem " + "x" * 70]),
    ("what speaks to the repository's reader only is left out, with its blank line", [
        "Intro.", "", "<!-- repository only -->", "Download the [release](../../releases/latest).",
        "<!-- end of repository only -->", "", "Next."], [
        "Intro.", "", "Next."]),
    ("an address in angle brackets too long for a line breaks after a slash", [
        "See <http://example.org/a-long-folder-name/another-long-folder-name/and-one-more/"
        "page.htm>."], [
        "See", "<http://example.org/a-long-folder-name/another-long-folder-name/and-one-more/",
        "page.htm>."]),
]

# Markdown that cannot become text of 78 columns, and what the build says.
REFUSED = [
    ("a code line wider than 78 columns once indented",
     ["Text.", "", "```bat", "rem " + "x" * 71, "```"],
     r"^line 4: the code line is 79 columns once indented, wider than the 78 of a line here$"),
    ("a code line too wide for a list item",
     ["- An item:", "", "  ```sh", "  " + "y" * 73, "  ```"],
     r"^line 4: the code line is 77 columns once indented, wider than the 76 "),
    ("a word wider than a line", ["A paragraph of", "C:\\" + "Folder\\" * 11 + " and more."],
     r'^lines 1 to 2: "C:\\Folder.*" is wider than the 78 columns left for it$'),
    ("a code span wider than a line", ["Then `" + "z" * 79 + "`."],
     r'^line 1: "z+\." is wider than the 78 columns left for it$'),
    ("a block for the repository's reader that never ends",
     ["Text.", "", "<!-- repository only -->", "Download it."],
     r"^line 3: <!-- repository only --> is never ended$"),
]


def readme(*lines, after=CHANGES):
    """A README of LINES up to its release marker, and of AFTER in its contributor part."""
    return "\n".join([*lines, MARKER, *after]) + "\n"


class MarkdownTextTest(unittest.TestCase):
    def test_markdown_becomes_text_of_78_columns(self):
        for what, markdown, expected in TEXTS:
            with self.subTest(what):
                self.assertEqual(release_text.markdown_text(markdown), "\n".join(expected) + "\n")

    def test_what_cannot_fit_fails_the_build_naming_its_line(self):
        for what, markdown, message in REFUSED:
            with self.subTest(what), self.assertRaisesRegex(release_text.ReleaseTextError,
                                                            message):
                release_text.markdown_text(markdown)


class ReadmeTextTest(unittest.TestCase):
    def test_markdown_becomes_plain_text(self):
        markdown = "\n".join([
            "# libpath", "", "Run `libpath.exe` from [the release](https://example.org/r) or see",
            "[Usage](#usage) and [the batch file](examples/install.bat).", "",
            "## Exit codes", "", "| How it ends | Code |", "|---|---:|",
            "| **ordinary** | 0 |", "| after the `box` | 1 |", "",
            "### From a batch file", "", "<!-- quotes examples/install95.bat -->", "```bat",
            "@echo off", "", "start /w libpath.exe", "```",
            "![The box: Exception EDemo.](docs/error-box.png)", MARKER, "## Quick start", "x",
            *CHANGES])
        self.assertEqual(release_text.readme_text(markdown, "1.0.0"), "\n".join([
            "libpath 1.0.0", "=============", "",
            "Run libpath.exe from the release (https://example.org/r) or see Usage and the",
            "batch file.", "",
            "Exit codes", "----------", "",
            "How it ends    Code", "-------------  ----", "ordinary       0",
            "after the box  1", "",
            "From a batch file", "~~~~~~~~~~~~~~~~~", "",
            "    @echo off", "", "    start /w libpath.exe",
            "The box: Exception EDemo.", ""]))

    def test_a_table_wider_than_a_screen_becomes_a_block_a_row(self):
        long = "the directory stands first now; or the IDE is not installed for this user here"
        markdown = readme("# libpath", "", "| Syntax | Exit code 0 |", "|---|---|",
                          f"| `libpath.exe` | {long} |")
        self.assertEqual(release_text.readme_text(markdown, "1.0.0"), "\n".join([
            "libpath 1.0.0", "=============", "",
            "Syntax: libpath.exe",
            "  Exit code 0: the directory stands first now; or the IDE is not installed for",
            "      this user here", ""]))

    def test_code_of_punctuation_keeps_quotes(self):
        self.assertEqual(release_text.inline_text("separated by `;`, not `C:\\Lib`"),
                         'separated by ";", not C:\\Lib')

    def test_a_readme_without_its_marker_or_with_an_open_block_or_span_is_refused(self):
        for markdown, message in (("# libpath\n", "no line <!-- README.TXT ends here -->"),
                                  (readme("# libpath", "```sh", "make"),
                                   "line 2: a code block is never closed"),
                                  (readme("# libpath", "Run `a", "b` now."),
                                   "line 2: a code span runs on past it")):
            with self.subTest(markdown=markdown), self.assertRaisesRegex(
                    release_text.ReleaseTextError, message):
                release_text.readme_text(markdown, "1.0.0")

    def test_the_title_names_the_version_and_changes_begin_with_it(self):
        text = release_text.readme_text(readme(
            "# libpath", "", "## Changes", "", "### 1.1.0 (2026-12-16)", "", "- Wrapped texts.", "",
            "### 1.0.0", "", "- The first release.", after=[]), "1.1.0")
        self.assertEqual(text, "\n".join([
            "libpath 1.1.0", "=============", "", "Changes", "-------", "",
            "1.1.0 (2026-12-16)", "~~~~~~~~~~~~~~~~~~", "", "- Wrapped texts.", "",
            "1.0.0", "~~~~~", "", "- The first release.", ""]))

    def test_changes_that_do_not_begin_with_the_version_fail_the_build(self):
        for what, changes, message in [
                ("no Changes", ["## Usage", "", "### 1.1.0"], r"^no section '## Changes'"),
                ("Changes only in a code block", ["```text", *CHANGES, "```"],
                 r"^no section '## Changes'"),
                ("the newest is older", CHANGES, r"^line 7: the newest release under Changes is "
                 r"1\.0\.0, but the version built is 1\.1\.0: add its changes under "
                 r"'### 1\.1\.0'$"),
                ("the newest is at the bottom", ["## Changes", "### 1.0.0", "### 1.1.0"],
                 r"^line 7: 1\.1\.0 is not older than 1\.0\.0 above it"),
                ("a release without its version", ["## Changes", "### Unreleased", "### 1.1.0"],
                 r"^line 6: '### Unreleased' under Changes does not begin with a release's"),
                ("no release", ["## Changes", "", "Nothing yet.", "## Licence"],
                 r"^line 5: Changes names no release; the newest goes under '### 1\.1\.0'$")]:
            with self.subTest(what), self.assertRaisesRegex(release_text.ReleaseTextError,
                                                             message):
                release_text.readme_text(readme("# libpath", "", "Text.", after=changes), "1.1.0")

    def test_dos_text_has_cr_lf_and_refuses_what_is_not_ascii(self):
        self.assertEqual(release_text.dos_text("a\nb\n", "T"), b"a\r\nb\r\n")
        for text in ("caf\u00e9\n", "a\tb\n"):
            with self.subTest(text=text), self.assertRaises(release_text.ReleaseTextError):
                release_text.dos_text(text, "T")


class CommandLineTest(unittest.TestCase):
    """The build's call: release_text.py readme --version VERSION README.md README.TXT."""

    def run_script(self, *arguments):
        return subprocess.run([sys.executable, os.path.join(SCRIPTS, "release_text.py"),
                               *arguments], capture_output=True, text=True, check=False)

    def test_readme_is_written_titled_with_the_version_or_refused_naming_the_line(self):
        with tempfile.TemporaryDirectory() as folder:
            source, target = os.path.join(folder, "README.md"), os.path.join(folder, "README.TXT")
            with open(source, "w", encoding="utf-8") as markdown:
                markdown.write(readme("# libpath", "", "Text."))
            self.assertEqual(self.run_script("readme", "--version", "1.0.0", source,
                                             target).returncode, 0)
            with open(target, "rb") as text:
                self.assertEqual(text.read(), b"libpath 1.0.0\r\n=============\r\n\r\nText.\r\n")
            refused = self.run_script("readme", "--version", "1.1.0", source, target)
            self.assertEqual(refused.returncode, 1)
            self.assertIn(f"{source}: line 7: the newest release under Changes is 1.0.0",
                          refused.stderr)
            for arguments in (["readme", source, target],
                              ["markdown", "--version", "1.0.0", source, target]):
                with self.subTest(arguments=arguments):
                    self.assertEqual(self.run_script(*arguments).returncode, 2)


if __name__ == "__main__":
    unittest.main()
