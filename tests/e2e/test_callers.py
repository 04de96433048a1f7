"""The programs as component vendors call them: from the example install and uninstall batch files,
run by Wine's cmd.exe, and from the example NSIS installer and its uninstaller, built with
makensis and run silently."""

import contextlib
import os
import shutil
import subprocess
import tempfile
import unittest

from libpath_driver import REG_DWORD, REG_EXPAND_SZ, REG_SZ, Wine, check_error_report

EXAMPLES = os.environ["EXAMPLES_DIR"]
OTHER = b"D:\\Other\0"
DWORD_VALUE = (REG_DWORD, b"\x01\0\0\0")
INVALID_TYPE = b"Invalid data type for 'SearchPath'"


class CallerTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.wine = Wine()

    def setUp(self):
        # A folder with a blank in its name, as a vendor's setup folder may have.
        self.folder = tempfile.mkdtemp(prefix="vendor setup ", dir=os.environ["E2E_SESSION_DIR"])
        self.addCleanup(shutil.rmtree, self.folder)
        shutil.copy(os.environ["LIBPATH_EXE"], self.folder)
        shutil.copy(os.environ["LIBPATH_REMOVE_EXE"], self.folder)

    def run_batch(self, name="install.bat"):
        """Runs an example batch file in the folder of the programs, as a setup would."""
        shutil.copy(os.path.join(EXAMPLES, name), self.folder)
        return self.wine.run_program("cmd", "/c", name, cwd=self.folder)

    def test_install_batch_file(self):
        _, program_files, _ = self.wine.run_program("cmd", "/c", "echo %ProgramFiles%")
        lib = program_files.strip() + b"\\Vendor\\Lib"

        self.wine.set_value(REG_SZ, OTHER)
        exit_code, output, _ = self.run_batch()
        self.assertEqual(self.wine.value(), (REG_SZ, lib + b";" + OTHER))
        self.assertEqual((exit_code, output.strip()),
                         (0, b"The library path of Delphi 2.0 now starts with " + lib + b"."))

        self.wine.set_value(*DWORD_VALUE)
        watcher = self.wine.watch_for_box()
        exit_code, output, _ = self.run_batch()
        check_error_report(self, watcher.box(), INVALID_TYPE)
        self.assertEqual((exit_code, output.strip()),
                         (1, b"The library path of Delphi 2.0 could not be updated."))
        self.assertEqual(self.wine.value(), DWORD_VALUE)

    def test_uninstall_batch_file_after_the_install_batch_file(self):
        _, program_files, _ = self.wine.run_program("cmd", "/c", "echo %ProgramFiles%")
        lib = program_files.strip() + b"\\Vendor\\Lib"

        self.wine.set_value(REG_SZ, OTHER)
        self.assertEqual(self.run_batch()[0], 0)
        self.assertEqual(self.wine.value(), (REG_SZ, lib + b";" + OTHER))
        exit_code, output, _ = self.run_batch("uninstall.bat")
        self.assertEqual((exit_code, output.strip()),
                         (0, lib + b" is no longer in the library path of Delphi 2.0."))
        self.assertEqual(self.wine.value(), (REG_SZ, OTHER))

        # A second uninstall writes nothing: a write would turn the type into REG_SZ.
        self.wine.set_value(REG_EXPAND_SZ, OTHER)
        self.assertEqual(self.run_batch("uninstall.bat")[0], 0)
        self.assertEqual(self.wine.value(), (REG_EXPAND_SZ, OTHER))

        self.wine.set_value(*DWORD_VALUE)
        watcher = self.wine.watch_for_box()
        exit_code, output, _ = self.run_batch("uninstall.bat")
        check_error_report(self, watcher.box(), INVALID_TYPE, os.environ["LIBPATH_REMOVE_EXE"])
        self.assertEqual((exit_code, output.strip()),
                         (1, b"The library path of Delphi 2.0 could not be updated."))
        self.assertEqual(self.wine.value(), DWORD_VALUE)

    def test_batch_files_for_every_windows_from_95_on(self):
        # In the subset that COMMAND.COM of Windows 95 to Me runs as well: no %~dp0, so they run
        # in the folder of the programs, and START /W to wait for them.
        lib = b"C:\\VENDOR\\LIB"

        self.wine.set_value(REG_SZ, OTHER)
        exit_code, output, _ = self.run_batch("install95.bat")
        self.assertEqual(self.wine.value(), (REG_SZ, lib + b";" + OTHER))
        self.assertEqual((exit_code, output.strip()),
                         (0, b"The library path of Delphi 2.0 now starts with " + lib + b"."))
        exit_code, output, _ = self.run_batch("uninstall95.bat")
        self.assertEqual(self.wine.value(), (REG_SZ, OTHER))
        self.assertEqual((exit_code, output.strip()),
                         (0, lib + b" is no longer in the library path of Delphi 2.0."))

        for name, program in (("install95.bat", os.environ["LIBPATH_EXE"]),
                              ("uninstall95.bat", os.environ["LIBPATH_REMOVE_EXE"])):
            with self.subTest(batch=name):
                self.wine.set_value(*DWORD_VALUE)
                watcher = self.wine.watch_for_box()
                _, output, _ = self.run_batch(name)
                check_error_report(self, watcher.box(), INVALID_TYPE, program)
                self.assertEqual(output.strip(),
                                 b"The library path of Delphi 2.0 could not be updated.")
                self.assertEqual(self.wine.value(), DWORD_VALUE)

    def build_installer(self):
        if not os.path.isfile(os.environ["MAKENSIS"]):
            self.fail("makensis was not found when the build was configured; "
                      "run scripts/setup.sh test and configure again")
        with open(os.path.join(EXAMPLES, "vendor-setup.nsi"), encoding="ascii") as example:
            script = example.read()
        if os.environ["NSIS_TARGET"].endswith("-unicode"):
            # The 64-bit programs' installer: NSIS builds 64-bit installers as Unicode only.
            script = script.replace("\nUnicode false\n", "\n")
        with open(os.path.join(self.folder, "vendor-setup.nsi"), "w", encoding="ascii") as copy:
            copy.write(script)
        subprocess.run([os.environ["MAKENSIS"], "-V2", "-XTarget " + os.environ["NSIS_TARGET"],
                        "vendor-setup.nsi"], cwd=self.folder, stdin=subprocess.DEVNULL,
                       check=True, capture_output=True)
        installer = os.path.join(self.folder, "vendor-setup.exe")
        if os.environ["NSIS_TARGET"] == "x86-ansi":
            # Windows 95 to Me implement wide-character functions only as stubs that fail.
            with open(installer, "rb") as built:
                image = built.read()
            for wide in (b"RegOpenKeyExW\0", b"CreateFileW\0", b"MessageBoxW\0"):
                self.assertFalse(wide in image, f"the example installer imports {wide[:-1].decode()}")
        return installer

    @staticmethod
    def installer_windows():
        """The Windows versions the installer and its uninstaller are told they run on: Wine's
        default, and for the 32-bit ANSI installer also Windows 95."""
        return [None, "win95"] if os.environ["NSIS_TARGET"] == "x86-ansi" else [None]

    def told_windows(self, version):
        if version is None:
            return contextlib.nullcontext()
        return self.wine.windows_version_for(["vendor-setup.exe", "uninstall.exe"], version)

    def test_nsis_installer(self):
        installer = self.build_installer()
        for version in self.installer_windows():
            with self.subTest(windows=version or "default"), self.told_windows(version):
                self.check_nsis_installer(installer)

    def check_nsis_installer(self, installer):
        install_dir = b"C:\\Vendor\\Components"
        run_silently = (installer, "/S", "/D=" + install_dir.decode())

        self.wine.set_value(REG_SZ, OTHER)
        exit_code, _, _ = self.wine.run_program(*run_silently)
        self.assertEqual(exit_code, 0)
        first_install = (REG_SZ, install_dir + b"\\Lib;" + OTHER)
        self.assertEqual(self.wine.value(), first_install)
        installed = os.path.join(self.wine.env["WINEPREFIX"], "drive_c", "Vendor", "Components",
                                 "Lib", "libpath.exe")
        self.assertTrue(os.path.isfile(installed), installed)

        exit_code, _, _ = self.wine.run_program(*run_silently)
        self.assertEqual(exit_code, 0)
        self.assertEqual(self.wine.value(), first_install)

        self.wine.set_value(*DWORD_VALUE)
        watcher = self.wine.watch_for_box()
        exit_code, _, _ = self.wine.run_program(*run_silently)
        check_error_report(self, watcher.box(), INVALID_TYPE)
        self.assertEqual(exit_code, 1)
        self.assertEqual(self.wine.value(), DWORD_VALUE)

    def test_nsis_uninstaller(self):
        installer = self.build_installer()
        for version in self.installer_windows():
            with self.subTest(windows=version or "default"), self.told_windows(version):
                self.check_nsis_uninstaller(installer)

    def check_nsis_uninstaller(self, installer):
        install_dir = "C:\\Vendor\\Uninstalled"
        lib = os.path.join(self.wine.env["WINEPREFIX"], "drive_c", "Vendor", "Uninstalled", "Lib")
        # "_?=" runs the uninstaller where it stands and waits for it, rather than from a copy
        # that it starts and leaves running.
        uninstall = (install_dir + "\\uninstall.exe", "/S", "_?=" + install_dir)

        self.wine.set_value(REG_SZ, OTHER)
        self.assertEqual(self.wine.run_program(installer, "/S", "/D=" + install_dir)[0], 0)
        self.assertEqual(self.wine.value(), (REG_SZ, install_dir.encode() + b"\\Lib;" + OTHER))
        self.assertEqual(self.wine.run_program(*uninstall)[0], 0)
        self.assertEqual(self.wine.value(), (REG_SZ, OTHER))
        self.assertFalse(os.path.exists(lib), "the uninstaller left the Lib folder behind")

        self.assertEqual(self.wine.run_program(installer, "/S", "/D=" + install_dir)[0], 0)
        self.wine.set_value(*DWORD_VALUE)
        watcher = self.wine.watch_for_box()
        exit_code, _, _ = self.wine.run_program(*uninstall)
        check_error_report(self, watcher.box(), INVALID_TYPE, os.environ["LIBPATH_REMOVE_EXE"])
        self.assertEqual(exit_code, 1)
        self.assertEqual(self.wine.value(), DWORD_VALUE)
        self.assertFalse(os.path.exists(lib), "the uninstaller kept the files after the error")


if __name__ == "__main__":
    unittest.main()
