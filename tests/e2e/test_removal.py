"""libpath-remove.exe end to end: it takes out what libpath.exe put in, byte for byte."""

import unittest

from libpath_driver import REG_DWORD, REG_EXPAND_SZ, REG_SZ, ProgramSteps, Wine, check_error_report

INVALID_TYPE = b"Invalid data type for 'SearchPath'"


class RemovalTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.wine = Wine()

    def remove(self, steps, command_line):
        """Expects libpath-remove.exe, run as a step, to end with exit code 0 and no box."""
        steps.expect(steps.run(self.wine.remover, command_line, answer_box=True), (0, None))

    def run_steps(self, steps):
        self.wine.run_steps(steps)
        steps.verify(self)

    def test_install_then_remove_gives_the_value_back_byte_for_byte(self):
        steps = ProgramSteps()
        for old in (b"", b"D:\\Other", b"a;;b;", b";", b"C:\\Lib\\;C:/Lib; C:\\Lib",
                    b"C:\\Caf\xe9;\xc0"):
            with steps.case(old=old):
                steps.set_value(REG_SZ, old + b"\0")
                steps.expect(steps.run(self.wine.libpath, b'libpath.exe INSTALL "C:\\My Lib\\"'),
                             (0, None))
                steps.expect(steps.value(), (REG_SZ, b"C:\\My Lib;" + old + b"\0"))
                self.remove(steps, b'libpath-remove.exe "c:\\my lib\\"')
                steps.expect(steps.value(), (REG_SZ, old + b"\0"))
        self.run_steps(steps)

    def test_every_entry_naming_the_directory_goes_and_the_rest_stays(self):
        steps = ProgramSteps()
        steps.set_value(REG_EXPAND_SZ, b"C:\\Lib;%X%;;C:\\LIB;b;c:\\lib\0")
        self.remove(steps, b"libpath-remove.exe C:\\Lib")
        steps.expect(steps.value(), (REG_SZ, b"%X%;;b\0"))
        self.run_steps(steps)

    def test_nothing_is_written_when_nothing_matches(self):
        # A write would leave the value as REG_SZ.
        stored = (REG_EXPAND_SZ, b"%X%;C:\\Lib\\x\0")
        steps = ProgramSteps()
        steps.set_value(*stored)
        for line in (b"libpath-remove.exe C:\\Lib", b"libpath-remove.exe", b'libpath-remove.exe ""'):
            with steps.case(line=line):
                self.remove(steps, line)
                steps.expect(steps.value(), stored)
        self.run_steps(steps)

    def test_a_missing_key_or_value_is_not_created(self):
        steps = ProgramSteps()
        steps.set_value(REG_SZ, b"")
        steps.delete_value()
        self.remove(steps, b"libpath-remove.exe C:\\Lib")
        steps.expect(steps.value(), None)
        steps.delete_key()
        self.remove(steps, b"libpath-remove.exe C:\\Lib")
        steps.expect(steps.value(), "nokey")
        self.run_steps(steps)

    def test_a_number_gives_the_error_box_and_exit_code_one(self):
        stored = (REG_DWORD, b"\x01\0\0\0")
        steps = ProgramSteps()
        steps.set_value(*stored)

        def reported(ran):
            exit_code, box = ran
            check_error_report(self, box, INVALID_TYPE, program=self.wine.remover)
            self.assertEqual(exit_code, 1)

        steps.check(reported, steps.run(self.wine.remover, b"libpath-remove.exe C:\\Lib",
                                        answer_box=True))
        steps.expect(steps.value(), stored)
        self.run_steps(steps)


if __name__ == "__main__":
    unittest.main()
