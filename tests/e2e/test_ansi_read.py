"""The x86-ansi library's ANSI functions read a value once, as UTF-16, and convert it to the ANSI
code page themselves, where 1.2.0 had Windows convert it (RegQueryValueExA). A table of odd
values goes through both libraries in one Windows process for each code page (value_table.exe),
and each case must end alike in both: the code, the message and the bytes of the value after.
1.2.0's library is built from the commit tagged v1.2.0 (build_released_library.sh)."""

import os
import tempfile
import unittest

from libpath_driver import (REG_BINARY, REG_DWORD, REG_EXPAND_SZ, REG_SZ, TARGET_IS_32BIT, Wine,
                            windows_path)

REG_MULTI_SZ = 7

DELPHI_3 = ("Software\\Borland\\Delphi\\3.0\\Library", "Search Path")
# Devanagari, which none of the code pages below holds.
LACKING = "नमस्ते"
NOT_ANSI = "'Search Path' holds characters that the ANSI code page cannot hold: nothing was done."
INVALID = "Invalid data type for 'Search Path'."


def utf16(text):
    """A text's bytes as Windows NT keeps them; a NUL only where the text has one."""
    return text.encode("utf-16-le", "surrogatepass")


# Entries of a search path, `units` units in all.
def long_text(units):
    entries = ";".join(f"D:\\Lib{number:04}" for number in range(units // 10 + 1))
    return entries[:units]


class Case:
    """One call on one value: `data` stored with `value_type`, then `function` ("install" or
    "remove") of `directory`, which ends with code 0, or with 1 and the message `refusal`. At the
    Delphi 3.0 value unless `at`, a key and a value name."""

    def __init__(self, name, value_type, data, function, directory, refusal=None, at=DELPHI_3):
        self.name = name
        self.value_type = value_type
        self.data = data
        self.function = function
        self.directory = directory
        self.refusal = refusal
        self.at = at

    def expected(self, nt=True):
        """(code, message); where Windows keeps ANSI bytes, a value is never refused for the
        characters it holds."""
        if self.refusal is None or (self.refusal == NOT_ANSI and not nt):
            return (0, "")
        return (1, self.refusal)

    def line(self, code_page):
        """The case as value_table.exe reads it, texts in the code page."""
        key, value = self.at
        return " ".join([hex_field(key.encode(code_page)), hex_field(value.encode(code_page)),
                         str(self.value_type), hex_field(self.data), self.function,
                         hex_field(self.directory.encode(code_page))])


def hex_field(data):
    return data.hex() or "-"


def from_hex_field(field):
    return b"" if field == "-" else bytes.fromhex(field)


# In every code page.
CASES = [
    Case("text", REG_SZ, utf16("D:\\Other\0"), "install", "C:\\Lib"),
    Case("an odd byte count", REG_SZ, utf16("D:\\Other\0") + b"Y", "install", "C:\\Lib"),
    Case("an odd byte count and no NUL", REG_SZ, utf16("D:\\Other") + b"Y", "install",
         "C:\\Lib"),
    Case("one byte", REG_SZ, b"Y", "install", "C:\\Lib"),
    Case("no bytes", REG_SZ, b"", "install", "C:\\Lib"),
    Case("no NUL", REG_SZ, utf16("D:\\Other"), "install", "C:\\Lib"),
    Case("the directory after an embedded NUL", REG_SZ, utf16("D:\\Other\0C:\\Lib\0"), "remove",
         "C:\\Lib"),
    Case("the directory before an embedded NUL", REG_SZ, utf16("C:\\Lib\0D:\\Other\0"),
         "install", "C:\\Lib"),
    Case("a NUL first", REG_SZ, utf16("\0D:\\Other\0"), "install", "C:\\Lib"),
    Case("REG_EXPAND_SZ", REG_EXPAND_SZ, utf16("%SystemRoot%\\Lib;D:\\Other\0"), "install",
         "C:\\Lib"),
    Case("REG_MULTI_SZ", REG_MULTI_SZ, utf16("D:\\Other\0\0"), "install", "C:\\Lib", INVALID),
    Case("REG_MULTI_SZ of one byte", REG_MULTI_SZ, b"Y", "install", "C:\\Lib"),
    Case("REG_DWORD", REG_DWORD, b"\x01\0\0\0", "install", "C:\\Lib", INVALID),
    Case("REG_BINARY of no bytes", REG_BINARY, b"", "install", "C:\\Lib"),
    # The library's first read has room for 2,048 bytes.
    Case("filling the first read", REG_SZ, utf16(long_text(1023) + "\0"), "install", "C:\\Lib"),
    Case("one byte beyond the first read", REG_SZ, utf16(long_text(1024)) + b"Y", "install",
         "C:\\Lib"),
    Case("larger than the first read", REG_SZ, utf16(long_text(3000) + "\0"), "remove",
         "D:\\Lib0010"),
    Case("text the code page lacks", REG_SZ, utf16(f"D:\\{LACKING}\0"), "install", "C:\\Lib",
         NOT_ANSI),
    Case("text the code page lacks, removed from", REG_SZ, utf16(f"C:\\Lib;D:\\{LACKING}\0"),
         "remove", "C:\\Lib", NOT_ANSI),
    Case("text the code page lacks, nothing to write", REG_SZ, utf16(f"C:\\Lib;D:\\{LACKING}\0"),
         "install", "C:\\Lib"),
    Case("text the code page lacks after a NUL", REG_SZ, utf16(f"D:\\Other\0D:\\{LACKING}\0"),
         "install", "C:\\Lib"),
    # What such a character reads as: the entry is found, and nothing is written.
    Case("a character the code page lacks reads as a question mark", REG_SZ,
         utf16(f"X:\\{LACKING[0]};D:\\Other\0"), "install", "X:\\?"),
    Case("a surrogate pair reads as two question marks", REG_SZ,
         utf16("X:\\\U0001F600;D:\\Other\0"), "install", "X:\\??"),
    Case("a surrogate alone reads as a question mark", REG_SZ, utf16("X:\\\udc00;D:\\Other\0"),
         "install", "X:\\?"),
]

# Each code page's own cases, and the locale that gives it.
CODE_PAGES = {
    "cp1252": ("en_US.UTF-8", [
        Case("letters of the code page", REG_SZ, utf16("D:\\Café;E:\\Ÿ€\0"), "install",
             "C:\\Bibliothèque"),
        # Windows reads U+0100 as its look-alike "A": found as that, but no exact character.
        Case("a look-alike", REG_SZ, utf16("X:\\Ā;D:\\Other\0"), "install", "X:\\A"),
        Case("a look-alike, written", REG_SZ, utf16("X:\\Ā;D:\\Other\0"), "install", "C:\\Lib",
             NOT_ANSI),
        Case("a value name of the code page", REG_SZ, utf16("D:\\Other\0"), "install", "C:\\Lib",
             at=("Software\\Libpath Tests\\Café", "Suchpfad für Bibliotheken")),
    ]),
    "cp932": ("ja_JP.UTF-8", [
        # 表 is 95 5C: a second byte that looks like a backslash.
        Case("double-byte characters", REG_SZ, utf16("D:\\表\\ライブラリ\0"), "install",
             "C:\\表\\"),
        Case("double-byte characters and an odd byte count", REG_SZ, utf16("D:\\表\0") + b"Y",
             "install", "C:\\表"),
        Case("half-width katakana", REG_SZ, utf16("D:\\ｱｲｳ\0"), "install", "C:\\Lib"),
        Case("Hangul, which the code page lacks", REG_SZ, utf16("D:\\한국어\0"), "install",
             "C:\\Lib", NOT_ANSI),
        Case("a value name of the code page", REG_SZ, utf16("D:\\表\0"), "install", "C:\\Lib",
             at=("Software\\Libpath Tests\\表", "検索パス")),
    ]),
    "cp936": ("zh_CN.UTF-8", [
        Case("double-byte characters", REG_SZ, utf16("D:\\中文\\库\0"), "install", "C:\\表\\"),
        Case("Hangul, which the code page lacks", REG_SZ, utf16("C:\\Lib;D:\\한국어\0"),
             "remove", "C:\\Lib", NOT_ANSI),
    ]),
}


@unittest.skipUnless(TARGET_IS_32BIT, "1.2.0's library to compare with is the x86-ansi one")
class AnsiReadTest(unittest.TestCase):
    def outcomes(self, wine, code_page, cases):
        """For each case, the outcome through 1.2.0's library and through this one, each
        (code, message, type, bytes of the value after)."""
        with tempfile.NamedTemporaryFile("w", suffix=".txt", delete=False) as table:
            table.write("".join(case.line(code_page) + "\n" for case in cases))
        try:
            exit_code, out, err = wine.run_program(
                os.environ["VALUE_TABLE_EXE"], windows_path(table.name),
                windows_path(os.environ["RELEASED_LIBPATH_DLL"]),
                windows_path(os.environ["LIBPATH_DLL"]), timeout=600)
        finally:
            os.remove(table.name)
        self.assertEqual(exit_code, 0, err)
        lines = out.decode().splitlines()
        self.assertEqual(len(lines), 2 * len(cases), out)
        outcomes = []
        for line in lines:
            code, message, value_type, data = line.split(" ")
            outcomes.append((int(code), from_hex_field(message).decode(code_page),
                             int(value_type), from_hex_field(data)))
        return list(zip(outcomes[0::2], outcomes[1::2]))

    def check(self, wine, code_page, cases, nt=True):
        for case, (old, new) in zip(cases, self.outcomes(wine, code_page, cases)):
            with self.subTest(code_page=code_page, nt=nt, case=case.name):
                self.assertEqual(new, old)
                self.assertEqual(new[:2], case.expected(nt))

    def test_each_value_ends_as_in_1_2_0(self):
        for code_page, (locale, own_cases) in CODE_PAGES.items():
            self.check(Wine(locale=locale), code_page, CASES + own_cases)

    def test_on_windows_95_each_value_ends_as_in_1_2_0_and_none_is_refused(self):
        # Windows 95, 98 and Me have no wide functions: the libraries read and write ANSI bytes.
        wine = Wine(locale="en_US.UTF-8")
        with wine.windows_version_for([os.path.basename(os.environ["VALUE_TABLE_EXE"])], "win95"):
            self.check(wine, "cp1252", CASES, nt=False)


if __name__ == "__main__":
    unittest.main()
