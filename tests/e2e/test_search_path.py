"""The command line and the stored value, end to end: what the tool writes for each."""

import unittest

from libpath_driver import REG_BINARY, REG_EXPAND_SZ, REG_SZ, ProgramSteps, Wine


class SearchPathTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.wine = Wine()

    def check_runs(self, cases):
        """Each case, (labels, stored, command line, expected), in one process besides the runs:
        stored is (type, bytes) or None for no value; expected, (type, bytes) after the run."""
        steps = ProgramSteps()
        for labels, stored, command_line, expected in cases:
            with steps.case(**labels):
                if stored is None:
                    steps.set_value(REG_SZ, b"")
                    steps.delete_value()
                else:
                    steps.set_value(*stored)
                steps.expect(steps.run(self.wine.libpath, command_line), (0, None))
                steps.expect(steps.value(), expected)
        self.wine.run_steps(steps)
        steps.verify(self)

    def test_worked_examples(self):
        cases = [
            (b"", b"C:\\Lib", b"C:\\Lib;"),
            (b"a;b;", b"C:\\Lib", b"C:\\Lib;a;b;"),
            (b"D:\\Other;C:\\LIB", b"C:\\Lib", b"C:\\Lib;D:\\Other"),
            (b"a;;C:\\Lib;b;", b"C:\\Lib", b"C:\\Lib;a;;b"),
            (b"a;C:\\Lib;b;C:\\LIB", b"C:\\Lib", b"C:\\Lib;a;b;C:\\LIB"),
            (b"a;;C:\\Lib", b"c:\\lib", b"c:\\lib;a;"),
            (b"a;C:/Lib", b"C:\\Lib", b"C:\\Lib;a;C:/Lib"),
        ]
        self.check_runs([({"old": old, "directory": directory}, (REG_SZ, old + b"\0"),
                          b"libpath.exe INSTALL " + directory, (REG_SZ, new + b"\0"))
                         for old, directory, new in cases])

    def test_stored_values_of_every_kind(self):
        line = b"libpath.exe INSTALL C:\\Lib"
        cases = [
            ("missing value", None, b"C:\\Lib;"),
            ("expand string read unchanged, written as text", (REG_EXPAND_SZ, b"%DIR%\\x\0"),
             b"C:\\Lib;%DIR%\\x"),
            ("no terminating NUL", (REG_SZ, b"a;b"), b"C:\\Lib;a;b"),
            ("NUL inside", (REG_SZ, b"a\0b\0"), b"C:\\Lib;a"),
            ("only a NUL", (REG_SZ, b"\0"), b"C:\\Lib;"),
            ("empty binary", (REG_BINARY, b""), b"C:\\Lib;"),
            ("bytes from 0x80 up", (REG_SZ, b"C:\\Caf\xe9;\xc0\0"), b"C:\\Lib;C:\\Caf\xe9;\xc0"),
        ]
        self.check_runs([({"case": name}, stored, line, (REG_SZ, new + b"\0"))
                         for name, stored, new in cases])

    def test_command_lines(self):
        stored = (REG_SZ, b"D:\\Other\0")
        cases = [
            ("quoted directory with blanks and a trailing backslash",
             b'"C:\\Program Files\\libpath.exe" INSTALL "C:\\My Lib\\"', b"C:\\My Lib"),
            ("command word in any case around other letters", b"libpath.exe /reInstallNow C:\\Lib",
             b"C:\\Lib"),
            ("empty pair before the command word", b'libpath.exe "" INSTALL C:\\Lib', b"C:\\Lib"),
            ("empty pair inside the command word", b'libpath.exe INST""ALL C:\\Lib', b"C:\\Lib"),
            ("quoted stretches joined", b'libpath.exe INSTALL C:\\"My "Lib"s"', b"C:\\My Libs"),
            ("unclosed quote runs to the end", b'libpath.exe INSTALL "C:\\A B\tC', b"C:\\A B\tC"),
            ("tabs and control characters separate", b"libpath.exe\tINSTALL\x01\x1fC:\\Lib\x0b",
             b"C:\\Lib"),
            ("drive root keeps its backslash", b"libpath.exe INSTALL C:\\", b"C:\\"),
            ("four characters lose the backslash", b"libpath.exe INSTALL C:\\A\\", b"C:\\A"),
            ("two trailing backslashes keep one", b"libpath.exe INSTALL C:\\Lib\\\\", b"C:\\Lib\\"),
            ("further arguments ignored", b"libpath.exe INSTALL C:\\Lib more args", b"C:\\Lib"),
            ("bytes from 0x80 up", b"libpath.exe INSTALL C:\\Caf\xe9", b"C:\\Caf\xe9"),
        ]
        self.check_runs([({"case": name}, stored, line, (REG_SZ, directory + b";D:\\Other\0"))
                         for name, line, directory in cases])

    def test_a_second_run_writes_nothing(self):
        line = b"libpath.exe INSTALL C:\\Lib"
        self.check_runs([({"run": "first"}, (REG_EXPAND_SZ, b"x;%Y%\0"), line,
                          (REG_SZ, b"C:\\Lib;x;%Y%\0")),
                         ({"run": "second"}, (REG_EXPAND_SZ, b"C:\\Lib;x;%Y%\0"), line,
                          (REG_EXPAND_SZ, b"C:\\Lib;x;%Y%\0"))])


if __name__ == "__main__":
    unittest.main()
