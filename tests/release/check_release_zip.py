#!/usr/bin/env python3
"""Packs the release zip from a built win32 folder and reads it back as a user on Windows 95 would
get it: the two programs, libpath.dll in NSIS's plugin folders, libpath.h and libpath.def, the
texts and the examples, in entries that the unzippers of the 1990s read, and texts that Notepad
shows line by line. Every file that README.TXT names is in the zip, every file of examples/, and
every image and text that the build makes for the release.

    check_release_zip.py WIN32-BUILD-DIR MADE-FILE...   each image and text the build makes for it"""

import os
import posixpath
import re
import subprocess
import sys
import tempfile
import unittest
import zipfile

import pefile

if __name__ == "__main__":
    BUILD, *MADE = sys.argv[1:]
    del sys.argv[1:]
SOURCE = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
sys.path.insert(0, os.path.join(SOURCE, "scripts"))
# pylint: disable-next=wrong-import-position
from release_files import IMAGES, RELEASE_FILES, TEXTS  # noqa: E402

ENTRIES = [name for name, _ in RELEASE_FILES]
# Files that README.TXT names but a vendor does not unpack: Windows' own, the tools', and what a
# vendor's build or install makes.
NOT_IN_THE_ZIP = {"cmd.exe", "COMMAND.COM", "uninstall.exe", "vendor-setup.exe",
                  "vendor-setup-unicode.exe", "system-call.exe", "admin-setup.exe", "libpath.a",
                  "install_library.exe", "unins000.exe", "user32.dll", "kernel32.dll",
                  "advapi32.dll", "stdio.h", "windows.h"}
FILE_NAME = re.compile(r"[\w.\\/-]*\w\.(?:exe|dll|h|def|TXT|bat|nsi|nsh|iss|c|dpr|a|COM)$")


def named_files(text):
    """The file names a text gives, as paths of the zip: "Plugins\\x86-ansi\\libpath.dll" is
    "Plugins/x86-ansi/libpath.dll", and "..\\libpath.def" in an example is "libpath.def". A name
    after a variable ("$INSTDIR\\uninstall.exe", "%~dp0libpath.exe") or without a folder is taken
    as any file of that name."""
    names = set()
    for token in re.split(r"[\s\"'(),;=]+", text.replace("%~dp0", "")):
        name = FILE_NAME.search(token.rstrip(".:"))
        if name:
            path = name.group(0).replace("\\", "/").removeprefix("./")
            # The examples name the release's files from where they stand.
            if path.startswith("../"):
                path = posixpath.normpath("examples/" + path)
            names.add(path.rsplit("/", 1)[-1] if re.search(r"[$%{]", token) else path)
    return names


class ReleaseZipTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.folder = tempfile.TemporaryDirectory()
        subprocess.run([sys.executable, os.path.join(SOURCE, "scripts", "pack_release.py"), "pack",
                        BUILD, cls.folder.name], check=True, stdout=subprocess.DEVNULL)
        [name] = [name for name in os.listdir(cls.folder.name) if name.endswith(".zip")]
        with open(os.path.join(cls.folder.name, name), "rb") as archive:
            cls.data = archive.read()
        cls.zip = zipfile.ZipFile(os.path.join(cls.folder.name, name))

    @classmethod
    def tearDownClass(cls):
        cls.zip.close()
        cls.folder.cleanup()

    def test_entries_are_what_old_unzippers_read(self):
        self.assertEqual(self.zip.namelist(), ENTRIES)
        for info in self.zip.infolist():
            with self.subTest(entry=info.filename):
                self.assertIn(info.compress_type, (zipfile.ZIP_STORED, zipfile.ZIP_DEFLATED))
                self.assertEqual(info.extra, b"", "an extra field")
                self.assertEqual(info.flag_bits, 0, "a data descriptor, encryption or UTF-8 name")
                self.assertLessEqual(info.extract_version, 20, "needs a newer unzipper than 2.0")
                self.assertEqual((info.create_system, info.external_attr), (0, 0x20))
                self.assertGreaterEqual(info.date_time[0], 1980)
        self.assertNotIn(b"PK\x06\x06", self.data, "a zip64 end record")
        self.assertIsNone(self.zip.testzip())

    def test_the_zip_holds_what_the_build_makes_for_it(self):
        packed = sorted(os.path.normpath(os.path.join(BUILD, built)) for _, built in RELEASE_FILES)
        self.assertEqual(packed, sorted(os.path.normpath(made) for made in MADE),
                         "scripts/release_files.py lists other files than the build makes")

    def test_every_example_is_packed(self):
        examples = sorted(os.listdir(os.path.join(SOURCE, "examples")))
        packed = sorted(name.removeprefix("examples/") for name in self.zip.namelist()
                        if name.startswith("examples/"))
        self.assertEqual(packed, examples, "scripts/release_files.py lists other examples than "
                         "examples/ holds")

    def test_programs_and_libraries_are_those_of_the_build(self):
        for name, built_name in IMAGES:
            with open(os.path.join(BUILD, built_name), "rb") as built:
                self.assertEqual(self.zip.read(name), built.read(), name)
        # The 64-bit plugin for NSIS's amd64-unicode target.
        plugin = pefile.PE(data=self.zip.read("Plugins/amd64-unicode/libpath.dll"))
        self.assertEqual(plugin.FILE_HEADER.Machine, 0x8664)

    def test_every_file_the_readme_names_is_in_the_zip(self):
        readme = self.zip.read("README.TXT").decode("ascii")
        named = named_files(readme)
        entries = set(self.zip.namelist())
        base_names = {entry.rsplit("/", 1)[-1] for entry in entries}
        missing = sorted(name for name in named - NOT_IN_THE_ZIP
                         if name not in entries and ("/" in name or name not in base_names))
        self.assertEqual(missing, [], "README.TXT names files the zip does not hold")
        named_base_names = {name.rsplit("/", 1)[-1] for name in named}
        unnamed = [entry for entry in ENTRIES if entry.rsplit("/", 1)[-1] not in named_base_names]
        self.assertEqual(unnamed, [], "the zip holds files README.TXT does not name")

    def test_texts_are_ascii_with_cr_lf_line_ends(self):
        for name, _ in TEXTS:
            with self.subTest(text=name):
                text = self.zip.read(name)
                self.assertTrue(text.endswith(b"\r\n"))
                self.assertNotRegex(text, rb"[^\r]\n|\r[^\n]", "a bare line feed or return")
                self.assertRegex(text, rb"^[\x20-\x7e\r\n]*$", "a byte outside printable ASCII")

    def test_readme_holds_the_vendors_part_and_no_markdown(self):
        readme = self.zip.read("README.TXT").decode("ascii").replace("\r\n", "\n")
        for expected in ("libpath.exe COMMAND DIRECTORY", "libpath-remove.exe DIRECTORY",
                         "exit code 0", "Windows 95", "LIBPATH_NO_IDE_KEY", "Changes", "Licence"):
            self.assertIn(expected, readme)
        markdown = re.search(r"(?m)```|\]\(|^#|`", readme)
        self.assertIsNone(markdown, markdown and "Markdown left in README.TXT: "
                          + readme[max(markdown.start() - 40, 0):markdown.end() + 40])
        self.assertNotIn("Quick start", readme, "the contributors' part came along")
        self.assertIn("MIT License", self.zip.read("LICENSE.TXT").decode("ascii"))
        self.assertIn("int __stdcall InstallSearchPath(", self.zip.read("libpath.h").decode("ascii"))


if __name__ == "__main__":
    unittest.main()
