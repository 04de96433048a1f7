"""Large values, long command lines and runs that race each other."""

import unittest

from libpath_driver import REG_SZ, ProgramSteps, Wine


class RobustnessTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.wine = Wine()

    def test_a_one_mebibyte_value_keeps_every_other_byte(self):
        entries = []
        size = 0
        while size < 1 << 20:
            entries.append(b"C:\\Some\\Library\\Path\\number%06d" % len(entries))
            size += len(entries[-1]) + 1
        old = b";".join(entries + [b"c:\\vendor\\LIB"])
        steps = ProgramSteps()
        steps.set_value(REG_SZ, old + b"\0")
        steps.expect(steps.run(self.wine.libpath, b"libpath.exe INSTALL C:\\Vendor\\Lib"),
                     (0, None))
        steps.expect(steps.value(), (REG_SZ, b";".join([b"C:\\Vendor\\Lib"] + entries) + b"\0"))
        self.wine.run_steps(steps)
        steps.verify(self)

    def test_a_directory_of_thirty_thousand_characters(self):
        directory = b"C:\\Long Dir" + b"\\part with blanks" * 1800
        self.assertGreaterEqual(len(directory), 30000)
        steps = ProgramSteps()
        steps.set_value(REG_SZ, b"D:\\Other\0")
        steps.expect(steps.run(self.wine.libpath, b'libpath.exe INSTALL "' + directory + b'\\"'),
                     (0, None))
        steps.expect(steps.value(), (REG_SZ, directory + b";D:\\Other\0"))
        self.wine.run_steps(steps)
        steps.verify(self)

    def test_sixteen_runs_at_once_lose_no_update(self):
        original = [b"D:\\A", b"D:\\B", b"", b"D:\\C"]
        directories = [b"C:\\Run%02d" % n for n in range(16)]
        def lost_no_update(value):
            value_type, data = value
            self.assertEqual(value_type, REG_SZ)
            self.assertTrue(data.endswith(b"\0") and data.count(b"\0") == 1, data)
            entries = data[:-1].split(b";")
            # Every run's directory is in, once, in front of the original entries.
            self.assertEqual(sorted(entries[:16]), directories)
            self.assertEqual(entries[16:], original)

        steps = ProgramSteps()
        for round_number in range(5):
            with steps.case(round=round_number):
                steps.set_value(REG_SZ, b";".join(original) + b"\0")
                # No run may end with an error box: each would wait for a person and end with 1.
                steps.expect(steps.together(self.wine.libpath, [b"libpath.exe INSTALL " + directory
                                                                for directory in directories]),
                             [0] * 16)
                steps.check(lost_no_update, steps.value())
        self.wine.run_steps(steps)
        steps.verify(self)

if __name__ == "__main__":
    unittest.main()
