"""libpath.dll called in-process, as installers call it: a small caller (call_library.exe) loads
it and calls InstallSearchPath and RemoveFromSearchPath, alone, from 16 threads, from 16 processes
and thousands of times over, and IsIdeRunning with a stand-in window of the IDE open and closed;
for win32 also with Wine telling the caller that it runs on Windows 95, 98 and NT 4.0."""

import os
import shutil
import tempfile
import unittest

from libpath_driver import REG_DWORD, REG_EXPAND_SZ, REG_SZ, TARGET_IS_32BIT, Wine, windows_path

OTHER = b"D:\\Other;;\0"
NO_KEY = (b"The key HKEY_CURRENT_USER\\Software\\Borland\\Delphi\\2.0\\Library of the Delphi 2.0 "
          b"IDE is missing or may not be written: nothing was done.")
NO_DIRECTORY = b"No directory was given: nothing was done."


class LibraryTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.wine = Wine()
        cls.caller = os.environ["CALL_LIBRARY_EXE"]
        cls.dll = windows_path(os.environ["LIBPATH_DLL"])
        # Windows 95, 98 and NT 4.0 were 32-bit systems only.
        cls.systems = [None]
        if TARGET_IS_32BIT:
            cls.systems += ["win95", "win98", "nt40"]

    def run_caller(self, *args):
        exit_code, out, err = self.wine.run_program(self.caller, self.dll, *args, timeout=600)
        self.assertIn(exit_code, (0, 1, 2, 3), err)
        return out.decode().splitlines()

    def call(self, function, directory, size=256):
        """(code, message) of one call; `directory` is bytes, or None for a null pointer."""
        argument = "null" if directory is None else directory.hex() or "empty"
        [line] = self.run_caller("call", function, argument, str(size))
        code, _, message = line.partition(" ")
        self.assertNotEqual(message, "overrun", "the message ran past its buffer")
        return int(code), bytes.fromhex(message)

    def told(self, system, program=None):
        """Wine telling the caller (or `program`, a file name) that it runs on `system`; None
        for Wine's default."""
        return self.wine.windows_version_for([program or os.path.basename(self.caller)], system)

    def test_install_then_remove_gives_the_value_back_byte_for_byte(self):
        for system in self.systems:
            with self.subTest(system=system or "default"), self.told(system):
                self.wine.set_value(REG_SZ, OTHER)
                self.assertEqual(self.call("install", b"C:\\My Lib\\"), (0, b""))
                self.assertEqual(self.wine.value(), (REG_SZ, b"C:\\My Lib;" + OTHER))
                self.assertEqual(self.call("install", b"c:\\my lib"), (0, b""))
                self.assertEqual(self.call("remove", b"C:\\My Lib"), (0, b""))
                self.assertEqual(self.wine.value(), (REG_SZ, OTHER))
                # Nothing to remove: nothing written, so the type stays.
                self.wine.set_value(REG_EXPAND_SZ, OTHER)
                self.assertEqual(self.call("remove", b"C:\\My Lib"), (0, b""))
                self.assertEqual(self.wine.value(), (REG_EXPAND_SZ, OTHER))

    def test_each_code_and_its_message(self):
        for system in self.systems:
            with self.subTest(system=system or "default"), self.told(system):
                self.wine.set_value(REG_DWORD, b"\x01\0\0\0")
                for function in ("install", "remove"):
                    self.assertEqual(self.call(function, b"C:\\Lib"),
                                     (1, b"Invalid data type for 'SearchPath'."))
                # Cut to fit, and nothing at all for no buffer.
                self.assertEqual(self.call("install", b"C:\\Lib", size=8), (1, b"Invalid"))
                self.assertEqual(self.call("install", b"C:\\Lib", size=1), (1, b""))
                self.assertEqual(self.call("install", b"C:\\Lib", size=0), (1, b""))
                self.assertEqual(self.wine.value(), (REG_DWORD, b"\x01\0\0\0"))

                self.wine.delete_key()
                for function in ("install", "remove"):
                    self.assertEqual(self.call(function, b"C:\\Lib"), (2, NO_KEY))
                self.assertEqual(self.wine.value(), "nokey")

                for directory in (None, b""):
                    self.assertEqual(self.call("install", directory), (3, NO_DIRECTORY))
                    self.assertEqual(self.call("remove", directory), (3, NO_DIRECTORY))

    def check_all_installed(self, codes, prefix):
        self.assertEqual(codes, ["0"] * 16)
        value_type, data = self.wine.value()
        entries = data.rstrip(b"\0").split(b";")
        self.assertEqual(sorted(entries[:16]), sorted(prefix + str(i).encode() for i in range(16)))
        self.assertEqual(b";".join(entries[16:]) + b"\0", OTHER)
        self.assertEqual(value_type, REG_SZ)

    def test_sixteen_threads_and_sixteen_processes_lose_no_directory(self):
        for system in self.systems:
            with self.subTest(system=system or "default"), self.told(system):
                self.wine.set_value(REG_SZ, OTHER)
                self.check_all_installed(self.run_caller("threads", "16", b"C:\\Thread".hex()),
                                         b"C:\\Thread")
                self.wine.set_value(REG_SZ, OTHER)
                codes = [line.split()[1] for line in self.run_caller("processes", "16",
                                                                     b"C:\\Process".hex())
                         if line.startswith("exit ")]
                self.check_all_installed(codes, b"C:\\Process")

    def test_thousands_of_calls_keep_no_handle_nor_memory_and_never_load_user32(self):
        for system, value in [(system, value) for system in self.systems
                              for value in ((REG_SZ, OTHER), (REG_DWORD, b"\x01\0\0\0"))]:
            with self.subTest(system=system or "default", value=value), self.told(system):
                self.wine.set_value(*value)
                lines = self.run_caller("repeat", "1000", b"C:\\Lib".hex())
                figures = {line.split()[0]: line.split()[1:] for line in lines}
                handles_before, handles_after = figures["handles"]
                heap_before, heap_after = figures["heap"]
                self.assertEqual(handles_after, handles_before, "handles")
                self.assertEqual(heap_after, heap_before, "bytes in use on the process heap")
                self.assertEqual(figures["user32"], ["0", "0"], "user32.dll before, after")

    def test_is_ide_running_while_a_window_of_the_ide_main_window_class_is_open(self):
        # "CODE LOADED CODE": IsIdeRunning before the caller has loaded user32.dll, whether the
        # call loaded it, and IsIdeRunning once the caller has loaded it, as every setup has.
        for system in self.systems:
            with self.subTest(system=system or "default"), self.told(system):
                self.assertEqual(self.run_caller("ide"), ["0 0 0"])
                with self.wine.ide_window() as close_window:
                    self.assertEqual(self.run_caller("ide"), ["0 0 1"])
                    close_window()
                    self.assertEqual(self.run_caller("ide"), ["0 0 0"])

    def test_the_c_example(self):
        with tempfile.TemporaryDirectory(prefix="vendor setup ",
                                         dir=os.environ["E2E_SESSION_DIR"]) as folder:
            shutil.copy(os.environ["INSTALL_LIBRARY_EXE"], folder)
            shutil.copy(os.environ["LIBPATH_DLL"], folder)
            name = os.path.basename(os.environ["INSTALL_LIBRARY_EXE"])
            example = os.path.join(folder, name)
            for system in self.systems:
                with self.subTest(system=system or "default"), self.told(system, name):
                    self.wine.set_value(REG_SZ, OTHER)
                    exit_code, out, _ = self.wine.run_program(example, "C:\\Vendor\\Lib")
                    self.assertEqual((exit_code, out.strip()),
                                     (0, b"C:\\Vendor\\Lib now stands first in the library path "
                                         b"of Delphi 2.0."))
                    self.assertEqual(self.wine.value(), (REG_SZ, b"C:\\Vendor\\Lib;" + OTHER))
                    self.wine.set_value(REG_DWORD, b"\x01\0\0\0")
                    exit_code, out, _ = self.wine.run_program(example, "C:\\Vendor\\Lib")
                    self.assertEqual((exit_code, out.strip()),
                                     (1, b"Invalid data type for 'SearchPath'."))

if __name__ == "__main__":
    unittest.main()
