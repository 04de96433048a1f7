#!/usr/bin/env python3
"""Packs the release zip from a built win32 folder and reads it back as a user on Windows 95 would
get it: the two programs, libpath.dll in NSIS's plugin folders, libpath.h, README.TXT and
LICENSE.TXT, in entries that the unzippers of the 1990s read, and texts that Notepad shows line
by line.

    check_release_zip.py WIN32-BUILD-DIR"""

import os
import re
import subprocess
import sys
import tempfile
import unittest
import zipfile

BUILD = sys.argv.pop(1) if __name__ == "__main__" else os.environ.get("WIN32_BUILD_DIR", "")
SOURCE = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
# The name in the zip and the file in the build.
BINARIES = {"libpath.exe": "libpath.exe", "libpath-remove.exe": "libpath-remove.exe",
            "Plugins/x86-ansi/libpath.dll": "nsis/x86-ansi/libpath.dll",
            "Plugins/x86-unicode/libpath.dll": "nsis/x86-unicode/libpath.dll"}
TEXTS = ["libpath.h", "README.TXT", "LICENSE.TXT"]
ENTRIES = [*BINARIES, *TEXTS]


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

    def test_programs_and_libraries_are_those_of_the_build(self):
        for name, built_name in BINARIES.items():
            with open(os.path.join(BUILD, built_name), "rb") as built:
                self.assertEqual(self.zip.read(name), built.read(), name)

    def test_texts_are_ascii_with_cr_lf_line_ends(self):
        for name in TEXTS:
            with self.subTest(text=name):
                text = self.zip.read(name)
                self.assertTrue(text.endswith(b"\r\n"))
                self.assertNotRegex(text, rb"[^\r]\n|\r[^\n]", "a bare line feed or return")
                self.assertRegex(text, rb"^[\x20-\x7e\r\n]*$", "a byte outside printable ASCII")

    def test_readme_holds_the_vendors_part_and_no_markdown(self):
        readme = self.zip.read("README.TXT").decode("ascii").replace("\r\n", "\n")
        for expected in ("libpath.exe COMMAND DIRECTORY", "libpath-remove.exe DIRECTORY",
                         "Exit code", "Windows 95", "start /w libpath.exe INSTALL", "Licence"):
            self.assertIn(expected, readme)
        markdown = re.search(r"(?m)```|\]\(|^#|`", readme)
        self.assertIsNone(markdown, markdown and "Markdown left in README.TXT: "
                          + readme[max(markdown.start() - 40, 0):markdown.end() + 40])
        self.assertNotIn("Quick start", readme, "the contributors' part came along")
        self.assertIn("MIT License", self.zip.read("LICENSE.TXT").decode("ascii"))
        self.assertIn("int __stdcall InstallSearchPath(", self.zip.read("libpath.h").decode("ascii"))


if __name__ == "__main__":
    unittest.main()
