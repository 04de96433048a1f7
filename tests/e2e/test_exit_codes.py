"""Every way a run can end without an error: exit code 0, and the value as the run left it."""

import unittest

from libpath_driver import REG_EXPAND_SZ, REG_SZ, ProgramSteps, Wine

OTHER = b"D:\\Other\0"


class ExitCodeTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.wine = Wine()

    def setUp(self):
        # What each test runs, after the value is set, in one process besides the runs.
        self.steps = ProgramSteps()
        self.steps.set_value(REG_SZ, OTHER)

    def expect_quiet_end(self, command_line, expected_value=(REG_SZ, OTHER)):
        self.steps.expect(self.steps.run(self.wine.libpath, command_line, answer_box=True),
                          (0, None))
        self.steps.expect(self.steps.value(), expected_value)

    def run_steps(self):
        self.wine.run_steps(self.steps)
        self.steps.verify(self)

    def test_fewer_than_two_arguments_change_nothing(self):
        for line in (b"libpath.exe", b"libpath.exe INSTALL", b'libpath.exe INSTALL ""',
                     b"libpath.exe   \t "):
            with self.steps.case(line=line):
                self.expect_quiet_end(line)
        self.run_steps()

    def test_a_failed_command_test_changes_nothing(self):
        for line in (b"libpath.exe REMOVE C:\\Lib", b'libpath.exe "INS TALL" C:\\Lib',
                     b"libpath.exe INSTAL C:\\Lib"):
            with self.steps.case(line=line):
                self.expect_quiet_end(line)
        self.run_steps()

    def test_a_missing_key_is_not_created(self):
        self.steps.delete_key()
        self.expect_quiet_end(b"libpath.exe INSTALL C:\\Lib", expected_value="nokey")
        self.run_steps()

    def test_nothing_is_written_when_the_directory_stands_first(self):
        self.steps.set_value(REG_EXPAND_SZ, b"c:\\LIB;%X%\\Lib;\0")
        self.expect_quiet_end(b"libpath.exe INSTALL C:\\Lib\\",
                              expected_value=(REG_EXPAND_SZ, b"c:\\LIB;%X%\\Lib;\0"))
        self.run_steps()

    def test_the_new_value_is_written(self):
        self.expect_quiet_end(b"libpath.exe INSTALL C:\\Lib",
                              expected_value=(REG_SZ, b"C:\\Lib;D:\\Other\0"))
        self.run_steps()


if __name__ == "__main__":
    unittest.main()
