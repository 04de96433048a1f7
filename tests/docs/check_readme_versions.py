#!/usr/bin/env python3
"""README.md's key patterns and example rows stand as scripts/ide_versions.py makes them from
data/ide-versions.toml: a change to the table that the README does not follow fails here, until
`scripts/ide_versions.py readme` writes that part anew."""

import pathlib
import sys
import unittest

ROOT = pathlib.Path(__file__).resolve().parent.parent.parent
sys.path.insert(0, str(ROOT / "scripts"))
import ide_versions  # noqa: E402  pylint: disable=wrong-import-position


class ReadmeVersionsTest(unittest.TestCase):
    def test_readme_part_is_made_from_the_table(self):
        readme = ide_versions.README.read_text(encoding="utf-8")
        rows, _ = ide_versions.load()
        self.assertEqual(readme.splitlines(),
                         ide_versions.readme_with_part(readme, rows).splitlines(),
                         "README.md differs from the table: run scripts/ide_versions.py readme")


if __name__ == "__main__":
    unittest.main()
