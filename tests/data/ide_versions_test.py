#!/usr/bin/env python3
"""The table of IDE versions (data/ide-versions.toml, read by scripts/ide_versions.py) held to the
tests' own statement of a few of its rows, written apart from it as tests/ide_registry.h states
the 2.0 key, so that a wrong row fails here; and the table's check, which finds a broken row."""

import dataclasses
import pathlib
import re
import sys
import unittest

ROOT = pathlib.Path(__file__).resolve().parent.parent.parent
sys.path.insert(0, str(ROOT / "scripts"))
import ide_versions  # noqa: E402  pylint: disable=wrong-import-position


def registry_constant(name):
    """A string constant of tests/ide_registry.h, unescaped."""
    header = (ROOT / "tests" / "ide_registry.h").read_text(encoding="utf-8")
    text = re.search(rf'\b{name} = "((?:\\.|[^"\\])*)";', header).group(1)
    return text.replace("\\\\", "\\")


# product, release, platform, path kind: bds, compiler, suffix, key, value, Unicode IDE?
EXPECTED = {
    ("Delphi", "2.0", "Win32", "search"):
        ("", "", "", registry_constant("kIdeKeyPath"), registry_constant("kIdeValueName"),
         False),
    ("Delphi", "7", "Win32", "search"):
        ("", "15.0", "70", "Software\\Borland\\Delphi\\7.0\\Library", "Search Path", False),
    ("Delphi", "2007", "Win32", "search"):
        ("5.0", "18.5", "110", "Software\\Borland\\BDS\\5.0\\Library", "Search Path", False),
    ("Delphi", "XE7", "Win64", "search"):
        ("15.0", "28.0", "210", "Software\\Embarcadero\\BDS\\15.0\\Library\\Win64",
         "Search Path", True),
    ("Delphi", "12", "Win64", "search"):
        ("23.0", "36.0", "290", "Software\\Embarcadero\\BDS\\23.0\\Library\\Win64",
         "Search Path", True),
    ("Delphi", "13", "Win32", "search"):
        ("37.0", "37.0", "370", "Software\\Embarcadero\\BDS\\37.0\\Library\\Win32",
         "Search Path", True),
    ("Delphi", "12", "Win32", "debug"):
        ("23.0", "36.0", "290", "Software\\Embarcadero\\BDS\\23.0\\Library\\Win32",
         "Debug DCU Path", True),
    ("C++Builder", "12", "Win64", "library"):
        ("23.0", "36.0", "290", "Software\\Embarcadero\\BDS\\23.0\\C++\\Paths\\Win64",
         "LibraryPath", True),
}


class StatedRowsTest(unittest.TestCase):
    def setUp(self):
        self.rows, self.sources = ide_versions.load()

    def test_the_stated_rows_are_the_tables(self):
        table = {(row.product, row.release, row.platform, row.path): row for row in self.rows}
        for name, stated in EXPECTED.items():
            with self.subTest(row=" ".join(name)):
                self.assertIn(name, table)
                row = table[name]
                self.assertEqual((row.bds, row.compiler, row.suffix, row.key, row.value,
                                  row.unicode), stated)

    def test_the_table_is_sound(self):
        self.assertEqual(ide_versions.faults(self.rows, self.sources), [])


# A sound row, and rows broken one way each, with a word of the fault that the check names.
SOUND = ide_versions.Row("Delphi", "12", "23.0", "36.0", "290", "Win32", "search",
                         "Software\\Embarcadero\\BDS\\23.0\\Library\\Win32", "Search Path",
                         "vendors", True)
BROKEN = [
    ({"product": "Kylix"}, "unknown product"),
    ({"path": "include"}, "no path kind"),
    ({"product": "C++Builder", "path": "debug"}, "no path kind"),
    ({"key": "HKEY_CURRENT_USER\\Software\\Embarcadero\\BDS\\23.0\\Library\\Win32"},
     "not a key below"),
    ({"key": "Software\\Embarcadero\\BDS\\23.0\\Library\\"}, "not a key below"),
    ({"key": "Software\\Embarcadero\\BDS\\22.0\\Library\\Win32"}, "not below BDS\\23.0"),
    ({"value": ""}, "no value name"),
    ({"source": "rumour"}, "unknown source"),
    ({"platform": "{Win32}"}, "holds a brace"),
    ({"unicode": "yes"}, "neither true nor false"),
]


class FaultsTest(unittest.TestCase):
    def test_a_sound_row_has_no_fault(self):
        self.assertEqual(ide_versions.faults([SOUND], {"vendors": ""}), [])

    def test_each_broken_row_is_named(self):
        for change, fault in BROKEN:
            with self.subTest(change=change):
                found = ide_versions.faults([dataclasses.replace(SOUND, **change)],
                                            {"vendors": ""})
                self.assertEqual(len(found), 1, found)
                self.assertIn(fault, found[0])

    def test_an_ansi_release_after_a_unicode_one_is_named(self):
        later = dataclasses.replace(SOUND, release="13", bds="37.0", unicode=False,
                                    key="Software\\Embarcadero\\BDS\\37.0\\Library\\Win32")
        self.assertEqual(ide_versions.faults([dataclasses.replace(SOUND, unicode=False),
                                              dataclasses.replace(later, unicode=True)],
                                             {"vendors": ""}), [])
        found = ide_versions.faults([SOUND, later], {"vendors": ""})
        self.assertEqual(len(found), 1, found)
        self.assertIn("not Unicode, though Delphi 12 before it is", found[0])

    def test_a_row_twice_is_named(self):
        found = ide_versions.faults([SOUND, SOUND], {"vendors": ""})
        self.assertEqual(len(found), 1, found)
        self.assertIn("twice", found[0])


if __name__ == "__main__":
    unittest.main()
