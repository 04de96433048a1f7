"""The shipped programs on the oldest systems they are for: installing, removing and the error
box, with Wine telling both programs that they run on Windows 95, Windows 98 or NT 4.0."""

import functools
import os
import shutil
import tempfile
import unittest

from libpath_driver import REG_DWORD, REG_SZ, ProgramSteps, Wine, check_error_report

# Wine's name of each system, and what GetVersionEx then says: version and platform.
SYSTEMS = {"win95": b"4.0 1", "win98": b"4.10 1", "nt40": b"4.0 2"}


class OldWindowsTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.wine = Wine()
        cls.programs = [os.path.basename(cls.wine.libpath), os.path.basename(cls.wine.remover)]

    def told_version(self, program):
        """What GetVersionEx tells a program of this file name."""
        with tempfile.TemporaryDirectory(dir=os.environ["E2E_SESSION_DIR"]) as folder:
            probe = os.path.join(folder, program)
            shutil.copy(os.environ["WINDOWS_VERSION_EXE"], probe)
            exit_code, out, err = self.wine.run_program(probe)
        self.assertEqual(exit_code, 0, err)
        return out.strip()

    def test_install_remove_and_the_error_box(self):
        for system, told in SYSTEMS.items():
            with self.subTest(system=system), self.wine.windows_version_for(self.programs, system):
                for program in self.programs:
                    self.assertEqual(self.told_version(program), told, program)

                # The settings and readings of the value around the runs: one process.
                steps = ProgramSteps()
                steps.set_value(REG_SZ, b"D:\\Other;;\0")
                steps.expect(steps.run(self.wine.libpath, b'libpath.exe INSTALL "C:\\My Lib\\"',
                                       answer_box=True), (0, None))
                steps.expect(steps.value(), (REG_SZ, b"C:\\My Lib;D:\\Other;;\0"))

                steps.expect(steps.run(self.wine.remover, b'libpath-remove.exe "c:\\my lib"',
                                       answer_box=True), (0, None))
                steps.expect(steps.value(), (REG_SZ, b"D:\\Other;;\0"))

                for program, line in ((self.wine.libpath, b"libpath.exe INSTALL C:\\Lib"),
                                      (self.wine.remover, b"libpath-remove.exe C:\\Lib")):
                    steps.set_value(REG_DWORD, b"\x01\0\0\0")
                    steps.check(functools.partial(self.check_reported, program),
                                steps.run(program, line, answer_box=True))
                    steps.expect(steps.value(), (REG_DWORD, b"\x01\0\0\0"))
                self.wine.run_steps(steps)
                steps.verify(self)

    def check_reported(self, program, ran):
        exit_code, box = ran
        check_error_report(self, box, b"Invalid data type for 'SearchPath'", program)
        self.assertEqual(exit_code, 1)


if __name__ == "__main__":
    unittest.main()
