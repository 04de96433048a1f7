"""An error that escapes: one "Application Error" box, then exit code 1, the value unchanged."""

import unittest

from libpath_driver import REG_BINARY, REG_DWORD, ProgramSteps, Wine, check_error_report


class ErrorReportTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.wine = Wine()

    def test_a_value_that_is_not_text_is_reported_and_ends_with_one(self):
        def reported(ran):
            exit_code, box = ran
            check_error_report(self, box, b"Invalid data type for 'SearchPath'")
            self.assertEqual(exit_code, 1)

        steps = ProgramSteps()
        for value_type, data in ((REG_DWORD, b"\x01\0\0\0"), (REG_BINARY, b"C:\\Lib")):
            with steps.case(value_type=value_type):
                steps.set_value(value_type, data)
                steps.check(reported, steps.run(self.wine.libpath, b"libpath.exe INSTALL C:\\Lib",
                                                answer_box=True))
                steps.expect(steps.value(), (value_type, data))
        self.wine.run_steps(steps)
        steps.verify(self)

    def test_without_user32_there_is_no_box_but_still_exit_code_one(self):
        # user32.dll is loaded only for the box; where it cannot be, the run must not hang or
        # crash. With it, this run would wait for its box until the timeout.
        self.wine.set_value(REG_DWORD, b"\x01\0\0\0")
        with self.wine.dll_disabled_for("libpath.exe", "user32"):
            exit_code, _, _ = self.wine.run_program(self.wine.libpath, "INSTALL", "C:\\Lib",
                                                    timeout=60)
        self.assertEqual(exit_code, 1)
        self.assertEqual(self.wine.value(), (REG_DWORD, b"\x01\0\0\0"))


if __name__ == "__main__":
    unittest.main()
