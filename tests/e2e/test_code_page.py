"""The tool in a double-byte ANSI code page: Japanese, 932, which Wine takes from the locale.
Such a character's second byte may look like a backslash or a letter, and is neither."""

import unittest

from libpath_driver import REG_SZ, ProgramSteps, Wine

HYO = "表".encode("cp932")  # 95 5C
DI = "ヂ".encode("cp932")  # 83 61
A = "ア".encode("cp932")  # 83 41


class CodePage932Test(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.wine = Wine(locale="ja_JP.UTF-8")

    def check_runs(self, cases):
        """Each case, (name, old, command line, new), in one process besides the runs."""
        steps = ProgramSteps()
        for name, old, command_line, new in cases:
            with steps.case(case=name):
                steps.set_value(REG_SZ, old + b"\0")
                steps.expect(steps.run(self.wine.libpath, command_line, answer_box=True),
                             (0, None))
                steps.expect(steps.value(), (REG_SZ, new + b"\0"))
        self.wine.run_steps(steps)
        steps.verify(self)

    def test_double_byte_characters_stay_whole(self):
        cases = [
            ("a second byte 5C is no trailing backslash", b"D:\\Other",
             b"libpath.exe INSTALL C:\\" + HYO, b"C:\\" + HYO + b";D:\\Other"),
            ("a trailing backslash after one still goes", b"D:\\Other",
             b"libpath.exe INSTALL C:\\" + HYO + b"\\", b"C:\\" + HYO + b";D:\\Other"),
            ("a second byte 61 is no letter a", b"C:\\" + A + b";D:\\Other",
             b"libpath.exe INSTALL C:\\" + DI, b"C:\\" + DI + b";C:\\" + A + b";D:\\Other"),
            ("the same character in a path of other case moves", b"D:\\Other;c:\\" + DI + b"\\X",
             b"libpath.exe INSTALL C:\\" + DI + b"\\x", b"C:\\" + DI + b"\\x;D:\\Other"),
        ]
        self.check_runs(cases)

    def test_a_second_run_writes_nothing(self):
        self.check_runs([("already first", b"C:\\" + HYO + b";D:\\Other",
                          b"libpath.exe INSTALL C:\\" + HYO, b"C:\\" + HYO + b";D:\\Other")])


if __name__ == "__main__":
    unittest.main()
