"""libpath-remove.exe end to end: it takes out what libpath.exe put in, byte for byte."""

import unittest

from libpath_driver import REG_DWORD, REG_EXPAND_SZ, REG_SZ, Wine, check_error_report

INVALID_TYPE = b"Invalid data type for 'SearchPath'"


class RemovalTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.wine = Wine()

    def remove(self, command_line):
        """Runs libpath-remove.exe; its exit code, once it has ended without a box."""
        exit_code, box = self.wine.run_libpath(command_line, answer_box=True,
                                               program=self.wine.remover)
        self.assertIsNone(box)
        return exit_code

    def test_install_then_remove_gives_the_value_back_byte_for_byte(self):
        for old in (b"", b"D:\\Other", b"a;;b;", b";", b"C:\\Lib\\;C:/Lib; C:\\Lib",
                    b"C:\\Caf\xe9;\xc0"):
            with self.subTest(old=old):
                self.wine.set_value(REG_SZ, old + b"\0")
                exit_code, _ = self.wine.run_libpath(b'libpath.exe INSTALL "C:\\My Lib\\"')
                self.assertEqual(exit_code, 0)
                self.assertEqual(self.wine.value(), (REG_SZ, b"C:\\My Lib;" + old + b"\0"))
                self.assertEqual(self.remove(b'libpath-remove.exe "c:\\my lib\\"'), 0)
                self.assertEqual(self.wine.value(), (REG_SZ, old + b"\0"))

    def test_every_entry_naming_the_directory_goes_and_the_rest_stays(self):
        self.wine.set_value(REG_EXPAND_SZ, b"C:\\Lib;%X%;;C:\\LIB;b;c:\\lib\0")
        self.assertEqual(self.remove(b"libpath-remove.exe C:\\Lib"), 0)
        self.assertEqual(self.wine.value(), (REG_SZ, b"%X%;;b\0"))

    def test_nothing_is_written_when_nothing_matches(self):
        # A write would leave the value as REG_SZ.
        stored = (REG_EXPAND_SZ, b"%X%;C:\\Lib\\x\0")
        self.wine.set_value(*stored)
        for line in (b"libpath-remove.exe C:\\Lib", b"libpath-remove.exe", b'libpath-remove.exe ""'):
            with self.subTest(line=line):
                self.assertEqual(self.remove(line), 0)
                self.assertEqual(self.wine.value(), stored)

    def test_a_missing_key_or_value_is_not_created(self):
        self.wine.set_value(REG_SZ, b"")
        self.wine.delete_value()
        self.assertEqual(self.remove(b"libpath-remove.exe C:\\Lib"), 0)
        self.assertIsNone(self.wine.value())
        self.wine.delete_key()
        self.assertEqual(self.remove(b"libpath-remove.exe C:\\Lib"), 0)
        self.assertEqual(self.wine.value(), "nokey")

    def test_a_number_gives_the_error_box_and_exit_code_one(self):
        stored = (REG_DWORD, b"\x01\0\0\0")
        self.wine.set_value(*stored)
        exit_code, box = self.wine.run_libpath(b"libpath-remove.exe C:\\Lib", answer_box=True,
                                               program=self.wine.remover)
        check_error_report(self, box, INVALID_TYPE, program=self.wine.remover)
        self.assertEqual(exit_code, 1)
        self.assertEqual(self.wine.value(), stored)


if __name__ == "__main__":
    unittest.main()
