"""Every way a run can end without an error: exit code 0, and the value as the run left it."""

import unittest

from libpath_driver import REG_EXPAND_SZ, REG_SZ, Wine

OTHER = b"D:\\Other\0"


class ExitCodeTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.wine = Wine()

    def setUp(self):
        self.wine.set_value(REG_SZ, OTHER)

    def assert_quiet_end(self, command_line, expected_value=(REG_SZ, OTHER)):
        exit_code, box = self.wine.run_libpath(command_line, answer_box=True)
        self.assertEqual(exit_code, 0)
        self.assertIsNone(box)
        self.assertEqual(self.wine.value(), expected_value)

    def test_fewer_than_two_arguments_change_nothing(self):
        for line in (b"libpath.exe", b"libpath.exe INSTALL", b'libpath.exe INSTALL ""',
                     b"libpath.exe   \t "):
            with self.subTest(line=line):
                self.assert_quiet_end(line)

    def test_a_failed_command_test_changes_nothing(self):
        for line in (b"libpath.exe REMOVE C:\\Lib", b'libpath.exe "INS TALL" C:\\Lib',
                     b"libpath.exe INSTAL C:\\Lib"):
            with self.subTest(line=line):
                self.assert_quiet_end(line)

    def test_a_missing_key_is_not_created(self):
        self.wine.delete_key()
        self.assert_quiet_end(b"libpath.exe INSTALL C:\\Lib", expected_value="nokey")

    def test_nothing_is_written_when_the_directory_stands_first(self):
        self.wine.set_value(REG_EXPAND_SZ, b"c:\\LIB;%X%\\Lib;\0")
        self.assert_quiet_end(b"libpath.exe INSTALL C:\\Lib\\",
                              expected_value=(REG_EXPAND_SZ, b"c:\\LIB;%X%\\Lib;\0"))

    def test_the_new_value_is_written(self):
        self.assert_quiet_end(b"libpath.exe INSTALL C:\\Lib",
                              expected_value=(REG_SZ, b"C:\\Lib;D:\\Other\0"))


if __name__ == "__main__":
    unittest.main()
