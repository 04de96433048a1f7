"""Large values, long command lines and runs that race each other."""

import unittest

from libpath_driver import REG_SZ, Wine


class RobustnessTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.wine = Wine()

    @classmethod
    def tearDownClass(cls):
        cls.wine.close()

    def test_a_one_mebibyte_value_keeps_every_other_byte(self):
        entries = []
        size = 0
        while size < 1 << 20:
            entries.append(b"C:\\Some\\Library\\Path\\number%06d" % len(entries))
            size += len(entries[-1]) + 1
        old = b";".join(entries + [b"c:\\vendor\\LIB"])
        self.wine.set_value(REG_SZ, old + b"\0")
        exit_code, _ = self.wine.run_libpath(b"libpath.exe INSTALL C:\\Vendor\\Lib")
        self.assertEqual(exit_code, 0)
        self.assertEqual(self.wine.value(), (REG_SZ, b";".join([b"C:\\Vendor\\Lib"] + entries) + b"\0"))

    def test_a_directory_of_thirty_thousand_characters(self):
        directory = b"C:\\Long Dir" + b"\\part with blanks" * 1800
        self.assertGreaterEqual(len(directory), 30000)
        self.wine.set_value(REG_SZ, b"D:\\Other\0")
        exit_code, _ = self.wine.run_libpath(b'libpath.exe INSTALL "' + directory + b'\\"')
        self.assertEqual(exit_code, 0)
        self.assertEqual(self.wine.value(), (REG_SZ, directory + b";D:\\Other\0"))

    def test_sixteen_runs_at_once_leave_a_well_formed_value(self):
        original = [b"D:\\A", b"D:\\B", b"", b"D:\\C"]
        self.wine.set_value(REG_SZ, b";".join(original) + b"\0")
        directories = [b"C:\\Run%02d" % n for n in range(16)]
        exit_codes = self.wine.run_libpath_together(
            [b"libpath.exe INSTALL " + directory for directory in directories])
        self.assertEqual(exit_codes, [0] * 16)

        value_type, data = self.wine.value()
        self.assertEqual(value_type, REG_SZ)
        self.assertTrue(data.endswith(b"\0") and data.count(b"\0") == 1, data)
        entries = data[:-1].split(b";")
        # Later writes may replace earlier ones, but nothing is torn, merged or doubled.
        installed = entries[:len(entries) - len(original)]
        self.assertEqual(entries[len(installed):], original)
        self.assertTrue(installed, "no run wrote anything")
        self.assertEqual(len(set(installed)), len(installed), installed)
        self.assertTrue(set(installed) <= set(directories), installed)


if __name__ == "__main__":
    unittest.main()
