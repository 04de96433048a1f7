"""The Delphi example, install_library.dpr from the release, compiled as a vendor compiles it,
here with Free Pascal 3.2.2's cross compiler for i386-win32 (scripts/build_fpc_cross.sh): in
Delphi mode, where string is AnsiString as in Delphi 2 to 2007, and in DelphiUnicode mode, where
it is UnicodeString as in Delphi 2009 and later. Each runs under Wine with the release's 32-bit
libpath.dll beside it, or without it."""

import os
import shutil
import subprocess
import tempfile
import unittest

import pefile

from libpath_driver import REG_DWORD, REG_SZ, Wine

OTHER = b"D:\\Other;;\0"
DWORD_VALUE = (REG_DWORD, b"\x01\0\0\0")
DONE = b" now stands first in the library path of Delphi 2.0."
NOT_ANSI = b"The directory holds characters that the ANSI code page cannot hold: nothing was done."
NOT_LOADED = b"libpath.dll could not be loaded: nothing was done."
MODES = ("delphi", "delphiunicode")
# The oldest Windows on which Free Pascal 3.2.2's run-time starts: it imports OpenThread, which
# Windows 95, 98 and NT 4.0 lack.
OLDEST_WINDOWS = "win2k"

# (case, argument or None, value before, exit code, output, value after) for both modes. The
# default code page of Wine here is 1252, where "è" is E8 and Cyrillic has no character.
CASES = [
    ("a folder with a blank", "C:\\My Lib", (REG_SZ, OTHER),
     0, b"C:\\My Lib" + DONE, (REG_SZ, b"C:\\My Lib;" + OTHER)),
    ("a character of code page 1252 outside ASCII", "C:\\Biblioth\u00e8que", (REG_SZ, OTHER),
     0, b"C:\\Biblioth\xe8que" + DONE, (REG_SZ, b"C:\\Biblioth\xe8que;" + OTHER)),
    ("Cyrillic, which code page 1252 cannot name", "C:\\\u0411\u0438\u0431\u043b\u0438\u043e",
     (REG_SZ, OTHER), 3, NOT_ANSI, (REG_SZ, OTHER)),
    ("the DLL's own message and code", "C:\\Lib", DWORD_VALUE,
     1, b"Invalid data type for 'SearchPath'.", DWORD_VALUE),
    ("no folder", None, (REG_SZ, OTHER), 3, b"usage: install_library DIRECTORY", (REG_SZ, OTHER)),
]


class DelphiExampleTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.wine = Wine()
        cls.folder = tempfile.mkdtemp(prefix="vendor setup ", dir=os.environ["E2E_SESSION_DIR"])
        cls.programs = {mode: cls.compile(mode) for mode in MODES}

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.folder)

    @classmethod
    def compile(cls, mode):
        """The example compiled in this mode, in a folder of its own with libpath.dll."""
        fpc = os.environ["FPC_CROSS_DIR"]
        out = os.path.join(cls.folder, mode)
        os.makedirs(out)
        source = os.path.join(os.environ["BUILD_DIR"], "release", "examples",
                              "install_library.dpr")
        # The mode comes from the command line alone: a {$MODE} in the file would win over it.
        with open(source, "rb") as text:
            if b"{$mode" in text.read().lower():
                raise AssertionError("install_library.dpr chooses its own compiler mode")
        compiled = subprocess.run(
            [os.path.join(fpc, "bin", "ppcross386"), "-n", "-Twin32", "-Pi386", "-M" + mode,
             "-Fu" + os.path.join(fpc, "units"), "-FE" + out, "-FU" + out, source],
            stdin=subprocess.DEVNULL, capture_output=True, check=False)
        if compiled.returncode != 0:
            raise AssertionError(f"{mode}: {compiled.stdout.decode(errors='replace')}")
        shutil.copy(os.environ["LIBPATH_DLL"], out)
        return os.path.join(out, "install_library.exe")

    def run_case(self, program, argument, before):
        self.wine.set_value(*before)
        exit_code, out, _ = self.wine.run_program(program,
                                                  *([] if argument is None else [argument]))
        return exit_code, out.strip(), self.wine.value()

    def test_both_modes(self):
        for mode, program in self.programs.items():
            for name, argument, before, exit_code, output, after in CASES:
                with self.subTest(mode=mode, case=name):
                    self.assertEqual(self.run_case(program, argument, before),
                                     (exit_code, output, after))

    def test_on_the_oldest_windows_its_run_time_starts(self):
        for mode, program in self.programs.items():
            with self.subTest(mode=mode), \
                    self.wine.windows_version_for([os.path.basename(program)], OLDEST_WINDOWS):
                self.assertEqual(self.run_case(program, "C:\\My Lib", (REG_SZ, OTHER)),
                                 (0, b"C:\\My Lib" + DONE, (REG_SZ, b"C:\\My Lib;" + OTHER)))
            # What keeps it from Windows 95, 98 and NT 4.0, as docs/where-the-examples-run.md
            # says: should a later Free Pascal drop it, that page and OLDEST_WINDOWS need another
            # look.
            with pefile.PE(program) as image:
                imports = {(entry.dll.decode().lower(), function.name.decode())
                           for entry in image.DIRECTORY_ENTRY_IMPORT
                           for function in entry.imports}
            self.assertIn(("kernel32.dll", "OpenThread"), imports, mode)

    def test_without_the_dll_beside_it(self):
        for mode, program in self.programs.items():
            with self.subTest(mode=mode), tempfile.TemporaryDirectory(
                    dir=os.environ["E2E_SESSION_DIR"]) as alone:
                shutil.copy(program, alone)
                self.assertEqual(
                    self.run_case(os.path.join(alone, os.path.basename(program)), "C:\\Lib",
                                  (REG_SZ, OTHER)),
                    (1, NOT_LOADED, (REG_SZ, OTHER)))


if __name__ == "__main__":
    unittest.main()
