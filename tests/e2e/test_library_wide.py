"""libpath.dll's In functions with text that the ANSI code page cannot hold: Wine as Windows NT
with code page 1252, a value holding Cyrillic and CJK entries, which the ANSI forms refuse to
write and the wide forms keep exactly; and for win32 the wide forms on Windows 95 and 98, which
have none, while the ANSI forms work there."""

import functools
import unittest

from libpath_driver import REG_DWORD, REG_SZ, TARGET_IS_32BIT
from library_caller import DELPHI_3, LibraryCallerTest, Way

ANSI_IN = Way("in", *DELPHI_3)
WIDE_IN = Way("in-w", *DELPHI_3)
# Entries that code page 1252 has no characters for.
FOREIGN = "C:\\Библиотека;D:\\日本語\\ライブラリ;E:\\Other"
# Wine's default is a Windows of the NT line; NT 4.0 was a 32-bit system only.
NT_SYSTEMS = [None, "nt40"]


def utf16(text):
    """Text as Windows NT keeps it in the registry, with its terminating NUL."""
    return (text + "\0").encode("utf-16-le")


@unittest.skipUnless(TARGET_IS_32BIT, "the In forms are the x86-ansi library's: the 64-bit "
                     "build's own libpath.dll has the 2.0 value's functions alone")
class WideTest(LibraryCallerTest):
    # Code page 1252, which Wine takes from the locale.
    locale = "en_US.UTF-8"

    def test_the_ansi_forms_refuse_to_write_a_value_that_code_page_1252_cannot_hold(self):
        for _, steps in self.each_system(NT_SYSTEMS):
            # Each call would write: the directory is not there yet, or is there to be removed.
            for function, directory in (("install", "C:\\Lib"), ("remove", "E:\\Other")):
                with steps.case(function=function):
                    steps.set_wide_value(REG_SZ, utf16(FOREIGN), at=ANSI_IN.at)
                    steps.check(functools.partial(self.check_refused, 1),
                                steps.call(ANSI_IN, function, directory))
                    steps.expect(steps.wide_value(at=ANSI_IN.at), (REG_SZ, utf16(FOREIGN)))

    def test_the_wide_forms_keep_such_a_value_exactly(self):
        # (directory, the value once it is installed, and once it is removed again)
        cases = [("C:\\Lib", "C:\\Lib;" + FOREIGN, FOREIGN),
                 ("F:\\Папка\\日本\\", "F:\\Папка\\日本;" + FOREIGN, FOREIGN),
                 # There already, further back: moved to the front.
                 ("D:\\日本語\\ライブラリ", "D:\\日本語\\ライブラリ;C:\\Библиотека;E:\\Other",
                  "C:\\Библиотека;E:\\Other")]
        for _, steps in self.each_system(NT_SYSTEMS):
            for directory, installed, removed in cases:
                with steps.case(directory=directory):
                    steps.set_wide_value(REG_SZ, utf16(FOREIGN), at=WIDE_IN.at)
                    steps.expect(steps.call(WIDE_IN, "install", directory), (0, ""))
                    steps.expect(steps.wide_value(at=WIDE_IN.at), (REG_SZ, utf16(installed)))
                    steps.expect(steps.call(WIDE_IN, "remove", directory), (0, ""))
                    steps.expect(steps.wide_value(at=WIDE_IN.at), (REG_SZ, utf16(removed)))

    def test_the_wide_message_quotes_a_key_and_a_value_name_exactly(self):
        key, _ = DELPHI_3
        # 𠀋 takes two UTF-16 units.
        named = Way("in-w", key, "Путь 𠀋検索")
        missing = Way("in-w", "Software\\Борланд\\Delphi 検索", "Search Path")
        for _, steps in self.each_system(NT_SYSTEMS):
            steps.set_wide_value(REG_DWORD, b"\x01\0\0\0", at=named.at)
            steps.expect(steps.call(named, "install", "C:\\Lib"),
                         (1, "Invalid data type for 'Путь 𠀋検索'."))
            # Cut before a character that does not fit whole: 28 units, and then 𠀋 whole.
            for size, message in ((30, "Invalid data type for 'Путь "),
                                  (31, "Invalid data type for 'Путь 𠀋")):
                steps.expect(steps.call(named, "install", "C:\\Lib", size=size), (1, message))
            steps.expect(steps.wide_value(at=named.at), (REG_DWORD, b"\x01\0\0\0"))
            steps.expect(steps.call(missing, "install", "C:\\Lib"),
                         (2, "The key HKEY_CURRENT_USER\\Software\\Борланд\\Delphi 検索 is "
                             "missing or may not be written: nothing was done."))
            steps.expect(steps.wide_value(at=missing.at), "nokey")

    def test_on_windows_95_and_98_the_wide_forms_do_nothing_and_the_ansi_forms_work(self):
        other = b"D:\\Other\0"
        refused = functools.partial(self.check_code, 5)
        for _, steps in self.each_system(("win95", "win98")):
            steps.set_value(REG_SZ, other, at=WIDE_IN.at)
            for function in ("install", "remove"):
                steps.check(refused, steps.call(WIDE_IN, function, "D:\\Other"))
                steps.check(refused, steps.call(WIDE_IN, function, "C:\\Lib"))
            steps.expect(steps.value(at=WIDE_IN.at), (REG_SZ, other))
            # Not even a missing key is told: nothing is looked at.
            steps.delete_key(at=WIDE_IN.at)
            steps.check(refused, steps.call(WIDE_IN, "install", "C:\\Lib"))
            steps.expect(steps.value(at=WIDE_IN.at), "nokey")

            steps.set_value(REG_SZ, other, at=ANSI_IN.at)
            steps.expect(steps.call(ANSI_IN, "install", "C:\\Lib"), (0, ""))
            steps.expect(steps.value(at=ANSI_IN.at), (REG_SZ, b"C:\\Lib;" + other))
            steps.expect(steps.call(ANSI_IN, "remove", "C:\\Lib"), (0, ""))
            steps.expect(steps.value(at=ANSI_IN.at), (REG_SZ, other))


if __name__ == "__main__":
    unittest.main()
