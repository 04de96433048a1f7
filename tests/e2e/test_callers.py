"""The programs as component vendors call them: from the example install and uninstall batch files,
run by Wine's cmd.exe, and from the example NSIS installers and their uninstallers, built with
makensis and run silently, the uninstallers as the installers' entries in Add/Remove Programs
name them."""

import os
import re
import shutil
import subprocess
import sys
import tempfile
import unittest

from libpath_driver import (REG_DWORD, REG_EXPAND_SZ, REG_SZ, TARGET_IS_32BIT, Steps, Wine,
                            check_error_report)

EXAMPLES = os.environ["EXAMPLES_DIR"]
# The installer scripts of the tests' own.
TESTS = os.path.dirname(os.path.abspath(__file__))
OTHER = b"D:\\Other\0"
DWORD_VALUE = (REG_DWORD, b"\x01\0\0\0")
INVALID_TYPE = b"Invalid data type for 'SearchPath'"
# The title of the example installer's windows and boxes, the buttons of its box that asks to close
# the IDE, and the exit code that its silent install ends with when it found the IDE running.
NSIS_TITLE = "Vendor Components Setup"
IDCANCEL = 2
IDRETRY = 4
PRESS_NONE = 0
RETRY_CANCEL = [b"&Retry", b"Cancel"]
IDE_WAS_RUNNING = 4
# What Wine's start.exe prints when it could not start a program.
START_FAILED = b"ShellExecuteEx failed"
START_ATTEMPTS = 3
# The user's own entry in Add/Remove Programs that both NSIS examples make, below
# HKEY_CURRENT_USER.
UNINSTALL_KEY = "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Vendor Components"
# What every-version.nsi makes: its entry, where libpath.nsh records each path that the install
# changed.
EVERY_VERSION_KEY = ("Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\"
                     "Vendor Components for Delphi")
EVERY_VERSION_TITLE = "Vendor Components for Delphi"
RECORD = "libpath "
# What libpath.nsh's box that asks to close the IDE says first.
IDE_IS_RUNNING = b"Delphi or C++Builder is running"
# Keys of IDE versions below HKEY_CURRENT_USER, as the tests state them apart from the table.
DELPHI_2_KEY = "Software\\Borland\\Delphi\\2.0\\Library"
DELPHI_7_KEY = "Software\\Borland\\Delphi\\7.0\\Library"
DELPHI_12_KEY = "Software\\Embarcadero\\BDS\\23.0\\Library\\"
CPP_BUILDER_12_KEY = "Software\\Embarcadero\\BDS\\23.0\\C++\\Paths\\Win32"
# Paths of versions that every-version.nsi must leave alone, their keys missing: (key, value name).
DELPHI_2007 = ("Software\\Borland\\BDS\\5.0\\Library", "Search Path")
DELPHI_2010 = ("Software\\CodeGear\\BDS\\7.0\\Library", "Search Path")
DELPHI_XE7_WIN32 = ("Software\\Embarcadero\\BDS\\15.0\\Library\\Win32", "Search Path")
DELPHI_XE7_WIN64 = ("Software\\Embarcadero\\BDS\\15.0\\Library\\Win64", "Search Path")
DELPHI_13_WIN64 = ("Software\\Embarcadero\\BDS\\37.0\\Library\\Win64", "Search Path")
CPP_BUILDER_11 = ("Software\\Embarcadero\\BDS\\22.0\\C++\\Paths\\Win32", "LibraryPath")
ABSENT = [DELPHI_2007, DELPHI_XE7_WIN32, DELPHI_XE7_WIN64, DELPHI_13_WIN64, CPP_BUILDER_11]


def delphi_12(platform):
    """Delphi 12's paths of one platform, as every-version.nsi fills them in."""
    return [((DELPHI_12_KEY + platform, "Search Path"), f"search path of Delphi 12 {platform}",
             f"Lib\\12\\{platform}"),
            ((DELPHI_12_KEY + platform, "Browsing Path"), f"browsing path of Delphi 12 {platform}",
             "Source"),
            ((DELPHI_12_KEY + platform, "Debug DCU Path"), f"debug path of Delphi 12 {platform}",
             f"Lib\\12\\{platform}\\Debug")]


# Each path that every-version.nsi edits in a version installed for the user: (key, value name),
# the name of the install's record of it, and its folder below the install folder. Delphi 2.0's
# key is there from the session on.
DELPHI_2_PATHS = [((DELPHI_2_KEY, "SearchPath"), "search path of Delphi 2.0 Win32",
                   "Lib\\2.0\\Win32")]
DELPHI_7_PATHS = [((DELPHI_7_KEY, "Search Path"), "search path of Delphi 7 Win32", "Lib\\7\\Win32")]
# Beside Delphi 2010's search path, which is not text.
DELPHI_2010_PATHS = [((DELPHI_2010[0], "Browsing Path"), "browsing path of Delphi 2010 Win32",
                      "Source"),
                     ((DELPHI_2010[0], "Debug DCU Path"), "debug path of Delphi 2010 Win32",
                      "Lib\\2010\\Win32\\Debug")]
CPP_BUILDER_12_PATHS = [
    ((CPP_BUILDER_12_KEY, "LibraryPath"), "library path of C++Builder 12 Win32", "Lib\\12\\Win32"),
    ((CPP_BUILDER_12_KEY, "IncludePath"), "include path of C++Builder 12 Win32", "Include")]
# Texts the paths hold before the install, one after the other; 0xE9 is a letter of code page
# 1252, and an empty entry stays where it was.
BEFORE = [b"D:\\Other", b"C:\\Delphi7\\Lib;;C:\\Caf\xe9\\Lib", b"$(BDS)\\lib;$(BDS)\\Imports",
          b"$(BDSLIB)\\$(Platform)\\release;$(BDSUSERDIR)\\Imports", b"$(BDS)\\source\\rtl"]
# The same as Unicode text, with entries that no ANSI code page holds (Devanagari, and a letter
# beyond the Basic Multilingual Plane, which UTF-16 writes as two units).
BEFORE_WIDE = ["C:\\\u0915\u093f\\Lib;E:\\\U00020000", "$(BDS)\\lib;C:\\Caf\xe9",
               "$(BDSLIB)\\$(Platform)\\release"]


def utf16(text):
    """Text as Windows NT keeps it in the registry, with its terminating NUL."""
    return (text + "\0").encode("utf-16-le")


def stored_as_ansi(text):
    """Text in the ANSI code page of the tests' Wine, 1252, with its terminating NUL."""
    return text.encode("cp1252") + b"\0"


class CallerTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.wine = Wine()
        # The example NSIS scripts laid out as the release has them, and the installers built
        # from them, each once: {(script, NSIS target, Unicode?): installer}.
        cls.release = tempfile.mkdtemp(prefix="vendor release ", dir=os.environ["E2E_SESSION_DIR"])
        cls.installers = {}

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.release)

    def setUp(self):
        # A folder with a blank in its name, as a vendor's setup folder may have.
        self.folder = tempfile.mkdtemp(prefix="vendor setup ", dir=os.environ["E2E_SESSION_DIR"])
        self.addCleanup(shutil.rmtree, self.folder)
        shutil.copy(os.environ["LIBPATH_EXE"], self.folder)
        shutil.copy(os.environ["LIBPATH_REMOVE_EXE"], self.folder)

    def run_steps(self, steps):
        """Runs registry steps in one process and asserts what they must give."""
        self.wine.run_steps(steps)
        steps.verify(self)

    @staticmethod
    def value_is(expected):
        """Steps that assert the IDE's value first; the steps added after it run in its process."""
        steps = Steps()
        steps.expect(steps.value(), expected)
        return steps

    def run_batch(self, name, *args):
        """Runs an example batch file in the folder of the programs, as a setup would."""
        shutil.copy(os.path.join(EXAMPLES, name), self.folder)
        return self.wine.run_program("cmd", "/c", name, *args, cwd=self.folder)

    def test_install_batch_file(self):
        # Where a 32-bit setup installs on 64-bit Windows, parentheses and all; not a folder that
        # %ProgramFiles% could make.
        lib = b"C:\\Program Files (x86)\\Vendor Components\\Lib"

        self.wine.set_value(REG_SZ, OTHER)
        exit_code, output, _ = self.run_batch("install.bat", lib.decode())
        steps = self.value_is((REG_SZ, lib + b";" + OTHER))
        steps.set_value(*DWORD_VALUE)
        self.run_steps(steps)
        self.assertEqual((exit_code, output.strip()),
                         (0, b"The library path of Delphi 2.0 now starts with " + lib + b"."))

        watcher = self.wine.watch_for_box()
        exit_code, output, _ = self.run_batch("install.bat", lib.decode())
        check_error_report(self, watcher.box(), INVALID_TYPE)
        self.assertEqual((exit_code, output.strip()),
                         (1, b"The library path of Delphi 2.0 could not be updated."))
        self.assertEqual(self.wine.value(), DWORD_VALUE)

    def test_batch_files_without_a_folder_say_how_to_call_them(self):
        self.wine.set_value(REG_SZ, OTHER)
        for name in ("install.bat", "uninstall.bat"):
            with self.subTest(batch=name):
                exit_code, output, _ = self.run_batch(name)
                self.assertEqual((exit_code, output.strip()),
                                 (2, b"usage: " + name.encode() + b" LIBRARY-FOLDER"))
                self.assertEqual(self.wine.value(), (REG_SZ, OTHER))

    def test_uninstall_batch_file_after_the_install_batch_file(self):
        lib = b"C:\\Program Files (x86)\\Vendor Components\\Lib"

        self.wine.set_value(REG_SZ, OTHER)
        self.assertEqual(self.run_batch("install.bat", lib.decode())[0], 0)
        self.assertEqual(self.wine.value(), (REG_SZ, lib + b";" + OTHER))
        exit_code, output, _ = self.run_batch("uninstall.bat", lib.decode())
        self.assertEqual((exit_code, output.strip()),
                         (0, lib + b" is no longer in the library path of Delphi 2.0."))
        # A second uninstall writes nothing: a write would turn the type into REG_SZ.
        steps = self.value_is((REG_SZ, OTHER))
        steps.set_value(REG_EXPAND_SZ, OTHER)
        self.run_steps(steps)
        self.assertEqual(self.run_batch("uninstall.bat", lib.decode())[0], 0)
        steps = self.value_is((REG_EXPAND_SZ, OTHER))
        steps.set_value(*DWORD_VALUE)
        self.run_steps(steps)

        watcher = self.wine.watch_for_box()
        exit_code, output, _ = self.run_batch("uninstall.bat", lib.decode())
        check_error_report(self, watcher.box(), INVALID_TYPE, os.environ["LIBPATH_REMOVE_EXE"])
        self.assertEqual((exit_code, output.strip()),
                         (1, b"The library path of Delphi 2.0 could not be updated."))
        self.assertEqual(self.wine.value(), DWORD_VALUE)

    def run_batch_through_start(self, name, watch=False):
        """Runs a batch file that starts its program with START /W: its exit code, output and,
        when watched, the box that the program showed. Wine's start.exe, like its CreateProcess,
        now and then fails to start a program under qemu's emulation; it then says so on its
        output and the batch goes on as after a failed run, with no box to see. Such a run is
        told and run again, so that a missing box always means one that the program did not
        show."""
        for attempt in range(1, START_ATTEMPTS + 1):
            watcher = self.wine.watch_for_box() if watch else None
            exit_code, output, errors = self.run_batch(name)
            if START_FAILED not in output + errors:
                return exit_code, output, watcher.box() if watcher else None
            if watcher:
                watcher.stop()
            print(f"{name}: start.exe did not start the program (attempt {attempt} of "
                  f"{START_ATTEMPTS}): {(output + errors).decode(errors='replace').strip()}",
                  file=sys.stderr, flush=True)
        self.fail(f"start.exe never started the program of {name}")

    def test_batch_files_for_every_windows_from_95_on(self):
        # In the subset that COMMAND.COM of Windows 95 to Me runs as well: no %~dp0, so they run
        # in the folder of the programs, and START /W to wait for them.
        lib = b"C:\\VENDOR\\LIB"

        self.wine.set_value(REG_SZ, OTHER)
        exit_code, output, _ = self.run_batch_through_start("install95.bat")
        self.assertEqual(self.wine.value(), (REG_SZ, lib + b";" + OTHER))
        self.assertEqual((exit_code, output.strip()),
                         (0, b"The library path of Delphi 2.0 now starts with " + lib + b"."))
        exit_code, output, _ = self.run_batch_through_start("uninstall95.bat")
        self.assertEqual((exit_code, output.strip()),
                         (0, lib + b" is no longer in the library path of Delphi 2.0."))

        # Each read of the value goes with the next setting, in one process.
        steps = self.value_is((REG_SZ, OTHER))
        for name, program in (("install95.bat", os.environ["LIBPATH_EXE"]),
                              ("uninstall95.bat", os.environ["LIBPATH_REMOVE_EXE"])):
            steps.set_value(*DWORD_VALUE)
            self.run_steps(steps)
            with self.subTest(batch=name):
                _, output, box = self.run_batch_through_start(name, watch=True)
                check_error_report(self, box, INVALID_TYPE, program)
                self.assertEqual(output.strip(),
                                 b"The library path of Delphi 2.0 could not be updated.")
            steps = Steps(batch=name)
            steps.expect(steps.value(), DWORD_VALUE)
        self.run_steps(steps)

    def installer_kinds(self):
        """(NSIS target, Unicode?, Windows versions it is told it runs on) of each example
        installer this build tests: for win32 the ANSI one, also as Windows 95, and the Unicode
        one; for win64 the 64-bit one, which NSIS builds as Unicode only."""
        if TARGET_IS_32BIT:
            return [(os.environ["NSIS_TARGET"], False, [None, "win95"]),
                    ("x86-unicode", True, [None])]
        return [(os.environ["NSIS_TARGET"], True, [None])]

    def nsis_script(self, name, source=EXAMPLES):
        """Lays `name`, from the folder `source`, out as the release does, in examples/ beside
        Plugins/ and libpath.nsh, for makensis."""
        if not os.path.isfile(os.environ["MAKENSIS"]):
            self.fail("makensis was not found when the build was configured; "
                      "run scripts/setup.sh test and configure again")
        examples = os.path.join(self.release, "examples")
        os.makedirs(examples, exist_ok=True)
        shutil.copy(os.path.join(source, name), examples)
        plugins = os.path.join(self.release, "Plugins")
        if not os.path.isdir(plugins):
            shutil.copytree(os.environ["NSIS_PLUGINS_DIR"], plugins)
            shutil.copy(os.environ["LIBPATH_NSH"], self.release)
        return examples

    def build_installer(self, target, unicode, script="vendor-setup"):
        """Builds an example installer, script.nsi, as a vendor does, where it stands in the
        release; once, the same script giving the same installer."""
        if (script, target, unicode) not in self.installers:
            self.installers[script, target, unicode] = self.make_installer(target, unicode,
                                                                           script)[0]
        return self.installers[script, target, unicode]

    def make_installer(self, target, unicode, script, source=EXAMPLES):
        """The installer built from script.nsi, and what makensis printed."""
        examples = self.nsis_script(script + ".nsi", source)
        command = [os.environ["MAKENSIS"], "-V2", "-XTarget " + target]
        if unicode:
            command.append("-DUNICODE_INSTALLER")
        made = subprocess.run([*command, script + ".nsi"], cwd=examples,
                              stdin=subprocess.DEVNULL, check=False, capture_output=True)
        if made.returncode != 0:
            self.fail(f"makensis could not build {script}.nsi: "
                      f"{(made.stdout + made.stderr).decode(errors='replace')}")
        installer = os.path.join(examples, script + ("-unicode.exe" if unicode else ".exe"))
        if not unicode:
            # Windows 95 to Me implement wide-character functions only as stubs that fail.
            with open(installer, "rb") as built:
                image = built.read()
            for wide in (b"RegOpenKeyExW\0", b"CreateFileW\0", b"MessageBoxW\0"):
                self.assertFalse(wide in image,
                                 f"the example installer imports {wide[:-1].decode()}")
        return installer, made.stdout + made.stderr

    def each_installer(self, check, script="vendor-setup"):
        for target, unicode, versions in self.installer_kinds():
            installer = self.build_installer(target, unicode, script)
            for version in versions:
                with self.subTest(target=target, windows=version or "default"), \
                        self.wine.windows_version_for(
                            [os.path.basename(installer), "uninstall.exe"], version):
                    check(installer, unicode)

    def run_silently(self, *args):
        """Runs an installer or uninstaller silently; its exit code. It must end by itself: a
        window waiting for someone would make it time out."""
        return self.wine.run_program(*args, timeout=120)[0]

    def test_nsis_installer(self):
        self.each_installer(self.check_nsis_installer)

    def check_nsis_installer(self, installer, unicode):
        install_dir = b"C:\\Vendor\\Components"
        run_silently = (installer, "/S", "/D=" + install_dir.decode())

        self.wine.set_value(REG_SZ, OTHER)
        self.assertEqual(self.run_silently(*run_silently), 0)
        first_install = (REG_SZ, install_dir + b"\\Lib;" + OTHER)
        self.assertEqual(self.wine.value(), first_install)
        self.assertEqual(self.run_silently(*run_silently), 0)

        # The installer's own message, skipped when silent, and its own exit code.
        steps = self.value_is(first_install)
        steps.set_value(*DWORD_VALUE)
        self.run_steps(steps)
        watcher = self.wine.watch_for_box(timeout_ms=5000)
        self.assertEqual(self.run_silently(*run_silently), 1)
        self.assertIsNone(watcher.box(), "libpath showed its error box inside the installer")

        # No IDE for this user: the install goes through, and creates no key.
        steps = self.value_is(DWORD_VALUE)
        steps.delete_key()
        self.run_steps(steps)
        self.assertEqual(self.run_silently(*run_silently), 0)
        steps = self.value_is("nokey")
        if unicode:
            # A folder that the ANSI code page cannot name is refused, never written with "?".
            steps.set_value(REG_SZ, OTHER)
        self.run_steps(steps)
        if unicode:
            self.assertEqual(self.run_silently(installer, "/S", "/D=C:\\Vendor\\\u8868"), 3)
            self.assertEqual(self.wine.value(), (REG_SZ, OTHER))

    def test_nsis_installer_goes_on_silently_while_the_ide_runs(self):
        self.each_installer(self.check_nsis_installer_while_the_ide_runs)

    def check_nsis_installer_while_the_ide_runs(self, installer, _unicode):
        install_dir = b"C:\\Vendor\\Running"
        self.wine.set_value(REG_SZ, OTHER)
        with self.wine.ide_window():
            self.assertEqual(self.run_silently(installer, "/S", "/D=" + install_dir.decode()),
                             IDE_WAS_RUNNING)
        self.assertEqual(self.wine.value(), (REG_SZ, install_dir + b"\\Lib;" + OTHER))
        # Without the window, the same install ends with 0.
        self.assertEqual(self.run_silently(installer, "/S", "/D=" + install_dir.decode()), 0)

    def test_nsis_installer_asks_to_close_the_ide(self):
        target, unicode, _ = self.installer_kinds()[0]
        installer = self.build_installer(target, unicode)
        install_dir = "C:\\Vendor\\Asked"
        self.wine.set_value(REG_SZ, OTHER)
        with self.wine.ide_window() as close_window:
            # Cancel: the installer ends before it has installed anything.
            watcher = self.wine.watch_for_box(title=NSIS_TITLE, button=IDCANCEL)
            exit_code = self.wine.run_program(installer, "/D=" + install_dir)[0]
            box = watcher.box()
            self.assertIsNotNone(box, "no box asked to close the IDE")
            self.assertEqual(box["buttons"], RETRY_CANCEL)
            self.assertIn(b"Delphi is running", box["text"])
            self.assertEqual(exit_code, 2)
            self.assertFalse(os.path.exists(self.wine.unix_path(install_dir)))

            # Retry while the IDE still runs asks again; once it is closed, the installer goes on
            # to its first page, whose Cancel ends it.
            watcher = self.wine.watch_for_box(title=NSIS_TITLE, button=IDRETRY)
            exit_code = self.wine.start_program(installer, "/D=" + install_dir)
            self.assertEqual(watcher.box()["buttons"], RETRY_CANCEL)
            self.assertEqual(self.wine.watch_for_box(title=NSIS_TITLE, button=PRESS_NONE)
                             .box()["buttons"], RETRY_CANCEL)
            close_window()
            self.assertEqual(self.wine.watch_for_box(title=NSIS_TITLE, button=IDRETRY)
                             .box()["buttons"], RETRY_CANCEL)
        page = self.wine.watch_for_box(title=NSIS_TITLE + ": Installation Folder",
                                       button=IDCANCEL).box()
        self.assertIsNotNone(page, "the installer did not go on after Retry")
        self.assertNotIn(RETRY_CANCEL[0], page["buttons"])
        self.assertIn(b"Cancel", page["buttons"])
        self.assertEqual(exit_code(), 1)
        self.assertEqual(self.wine.value(), (REG_SZ, OTHER))

    def test_nsis_uninstaller(self):
        self.each_installer(self.check_nsis_uninstaller)

    def check_nsis_uninstaller(self, installer, _unicode):
        self.check_uninstaller(installer, "C:\\Vendor\\Uninstalled")

    def expect_uninstall_entry(self, steps, install_dir):
        """Adds to `steps` the check of the user's Add/Remove Programs entry of an install to
        `install_dir`; the Answer that gives the entry."""
        uninstaller = f'"{install_dir}\\uninstall.exe"'
        entry = steps.key_values(UNINSTALL_KEY)
        steps.expect(entry, {
            "DisplayName": ("REG_SZ", "Vendor Components"),
            "DisplayVersion": ("REG_SZ", "1.0"),
            "Publisher": ("REG_SZ", "Vendor"),
            "InstallLocation": ("REG_SZ", install_dir),
            "UninstallString": ("REG_SZ", uninstaller),
            "QuietUninstallString": ("REG_SZ", uninstaller + " /S"),
            "NoModify": ("REG_DWORD", "0x1"),
            "NoRepair": ("REG_DWORD", "0x1")})
        return entry

    @staticmethod
    def quiet_uninstall(entry, install_dir):
        """The silent uninstall that the entry registers, run as Windows runs it, but in place:
        "_?=" runs the uninstaller where it stands and waits for it, rather than from a copy that
        it starts and leaves running."""
        program, arguments = re.fullmatch(r'"([^"]+)" (.*)',
                                          entry["QuietUninstallString"][1]).groups()
        return program, *arguments.split(), "_?=" + install_dir

    def check_uninstaller(self, installer, install_dir):
        """Installs, then uninstalls through the entry in Add/Remove Programs: the search path,
        the files and the entry go as they came, after an error too."""
        lib = self.wine.unix_path(install_dir + "\\Lib")

        self.wine.set_value(REG_SZ, OTHER)
        self.assertEqual(self.run_silently(installer, "/S", "/D=" + install_dir), 0)
        steps = self.value_is((REG_SZ, install_dir.encode() + b"\\Lib;" + OTHER))
        entry = self.expect_uninstall_entry(steps, install_dir)
        self.run_steps(steps)
        self.assertTrue(os.path.isdir(lib), lib)
        self.assertEqual(self.run_silently(*self.quiet_uninstall(entry.result, install_dir)), 0)
        steps = self.value_is((REG_SZ, OTHER))
        steps.expect(steps.key_values(UNINSTALL_KEY), None,
                     "the uninstaller left its entry in Add/Remove Programs")
        self.run_steps(steps)
        self.assertFalse(os.path.exists(lib), "the uninstaller left the Lib folder behind")
        # Run in place, it cannot delete itself, nor so its folder: the caller deletes them.
        self.assertTrue(os.path.isfile(os.path.join(os.path.dirname(lib), "uninstall.exe")))

        self.assertEqual(self.run_silently(installer, "/S", "/D=" + install_dir), 0)
        steps = Steps()
        entry = self.expect_uninstall_entry(steps, install_dir)
        steps.set_value(*DWORD_VALUE)
        self.run_steps(steps)
        self.assertEqual(self.run_silently(*self.quiet_uninstall(entry.result, install_dir)), 1)
        steps = self.value_is(DWORD_VALUE)
        steps.expect(steps.key_values(UNINSTALL_KEY), None,
                     "the uninstaller kept its entry in Add/Remove Programs after the error")
        self.run_steps(steps)
        self.assertFalse(os.path.exists(lib), "the uninstaller kept the files after the error")

    def test_nsis_installer_for_every_version(self):
        # Run as a person runs them too, the first installer alone.
        asked = []

        def check(installer, unicode):
            first = not asked
            asked.append(installer)
            self.check_nsis_installer_for_every_version(installer, unicode, first)

        self.each_installer(check, script="every-version")

    def check_nsis_installer_for_every_version(self, installer, unicode, asked):
        """With the IDE running throughout, the installer puts its folders first in each path of
        each version and platform that it finds, and of those alone, records them, and goes on past
        one it cannot update; installed again into another folder, it takes the first folder out
        of each path it had changed; its uninstaller gives those paths back byte for byte, and
        leaves every other as it is. A Unicode installer carries folders and entries that no ANSI
        code page holds exactly into the Unicode IDEs, and leaves the ANSI IDEs' paths as they
        are, with a message, until a folder that their code page holds. Both note the running IDE
        with exit code 4, and where `asked`, run as a person runs them, ask to close it first:
        Cancel ends them before they change anything."""
        # NSIS takes /D= unquoted, so without a blank. An ANSI installer's texts are ANSI.
        if unicode:
            first_dir, texts = "C:\\Vendor\\\u0915\u093f\U00020000", BEFORE_WIDE
            text, set_text, get_text = utf16, "set_wide_value", "wide_value"
        else:
            first_dir, texts = "C:\\Vendor\\Every", [ansi.decode("cp1252") for ansi in BEFORE]
            text, set_text, get_text = stored_as_ansi, "set_value", "value"
        # The folder of the second install: code page 1252 holds it.
        install_dir = "C:\\Vendor\\Caf\u00e9"
        ansi_ides = [at for at, _, _ in [*DELPHI_2_PATHS, *DELPHI_7_PATHS]]
        paths = [*DELPHI_2_PATHS, *DELPHI_7_PATHS, *DELPHI_2010_PATHS, *delphi_12("Win32"),
                 *delphi_12("Win64"), *CPP_BUILDER_12_PATHS]
        before = {at: text(texts[number % len(texts)]) for number, (at, _, _) in enumerate(paths)}
        setting, removal = Steps(), Steps()
        for at, data in before.items():
            getattr(setting, set_text)(REG_SZ, data, at=at)
            # Delphi 2.0's key stays, as the session made it.
            if at[0] != DELPHI_2_KEY:
                removal.delete_key(at=at)
        # The last kind's installer left its install and its records.
        for at in [*ABSENT, (EVERY_VERSION_KEY, "")]:
            setting.delete_key(at=at)
        # A version whose search path cannot be read as text: reported, the others done.
        setting.set_value(*DWORD_VALUE, at=DELPHI_2010)
        removal.delete_key(at=DELPHI_2010)
        # Installed once the installer has run, below.
        removal.delete_key(at=DELPHI_XE7_WIN32)
        removal.delete_key(at=(EVERY_VERSION_KEY, ""))
        self.run_steps(setting)
        self.addCleanup(self.wine.run_steps, removal)
        for folder in (first_dir, install_dir):
            self.addCleanup(shutil.rmtree, self.wine.unix_path(folder), ignore_errors=True)

        def changed(folder):
            """Each path that the install into `folder` changes, with its record's name and the
            folder it puts first: none of an ANSI IDE's where its code page lacks the folder."""
            ansi = all(ord(letter) < 256 for letter in folder)
            return [(at, name, f"{folder}\\{below}") for at, name, below in paths
                    if ansi or at not in ansi_ides]

        def expect_installed(steps, folder):
            for at, _, added in changed(folder):
                steps.expect(getattr(steps, get_text)(at=at),
                             (REG_SZ, text(added + ";")[:-len(text(""))] + before[at]), f"{at}")
            for at in ansi_ides:
                if at not in [at for at, _, _ in changed(folder)]:
                    steps.expect(getattr(steps, get_text)(at=at), (REG_SZ, before[at]),
                                 f"{at}, of an ANSI IDE")
            for at in ABSENT:
                if at != DELPHI_XE7_WIN32:
                    steps.expect(steps.value(at=at), "nokey", f"{at} was created")

        def records_each_path_changed(folder):
            return lambda entry: self.assertEqual(
                {name: data for name, data in entry.items() if name.startswith(RECORD)},
                {RECORD + name: ("REG_SZ", added) for _, name, added in changed(folder)})

        uninstaller = (install_dir + "\\uninstall.exe", "_?=" + install_dir)
        with self.wine.ide_window():
            if asked:
                watcher = self.wine.watch_for_box(title=EVERY_VERSION_TITLE + " Setup",
                                                  button=IDCANCEL)
                self.assertEqual(self.wine.run_program(installer, "/D=" + first_dir)[0], 2)
                self.check_asked(watcher.box())
                self.assertFalse(os.path.exists(self.wine.unix_path(first_dir)))
            # The path that cannot be updated sets the exit code, over the running IDE's 4.
            self.assertEqual(self.run_silently(installer, "/S", "/D=" + first_dir), 1)
            steps = Steps()
            expect_installed(steps, first_dir)
            steps.expect(steps.value(at=DELPHI_2010), DWORD_VALUE)
            steps.check(records_each_path_changed(first_dir),
                        steps.key_values(EVERY_VERSION_KEY))
            # Installed since: its path names the first folder, which is not the installer's to
            # take out, as no install recorded it there.
            installed_later = text(f"{first_dir}\\Lib\\XE7\\Win32;D:\\Other")
            getattr(steps, set_text)(REG_SZ, installed_later, at=DELPHI_XE7_WIN32)
            self.run_steps(steps)

            # Installed again, into another folder: the first is out of each path it changed.
            self.assertEqual(self.run_silently(installer, "/S", "/D=" + install_dir), 1)
            steps = Steps()
            expect_installed(steps, install_dir)
            xe7 = text(f"{install_dir}\\Lib\\XE7\\Win32;")[:-len(text(""))] + installed_later
            steps.expect(getattr(steps, get_text)(at=DELPHI_XE7_WIN32), (REG_SZ, xe7))
            self.run_steps(steps)

            if asked:
                # Retry while the IDE still runs asks again. Cancel ends the uninstaller before
                # its first page, so before its section has changed anything.
                retry = self.wine.watch_for_box(title=EVERY_VERSION_TITLE + " Uninstall",
                                                button=IDRETRY)
                exit_code = self.wine.start_program(*uninstaller)
                self.check_asked(retry.box())
                self.check_asked(self.wine.watch_for_box(
                    title=EVERY_VERSION_TITLE + " Uninstall", button=IDCANCEL).box())
                self.assertEqual(exit_code(), 2)
            self.assertEqual(self.run_silently(uninstaller[0], "/S", uninstaller[1]),
                             IDE_WAS_RUNNING)
            steps = Steps()
            for at, data in before.items():
                steps.expect(getattr(steps, get_text)(at=at), (REG_SZ, data), f"{at}")
            steps.expect(getattr(steps, get_text)(at=DELPHI_XE7_WIN32), (REG_SZ, installed_later))
            steps.expect(steps.value(at=DELPHI_2010), DWORD_VALUE)
            for at in ABSENT:
                if at != DELPHI_XE7_WIN32:
                    steps.expect(steps.value(at=at), "nokey", f"{at} was created")
            steps.expect(steps.key_values(EVERY_VERSION_KEY), None,
                         "the uninstaller left its entry in Add/Remove Programs")
            # Without the path that cannot be updated, the running IDE's 4.
            steps.set_value(REG_SZ, OTHER, at=DELPHI_2010)
            self.run_steps(steps)
            self.assertFalse(os.path.exists(self.wine.unix_path(install_dir + "\\Lib")))
            self.assertEqual(self.run_silently(installer, "/S", "/D=" + install_dir),
                             IDE_WAS_RUNNING)
        steps = Steps()
        expect_installed(steps, install_dir)
        self.run_steps(steps)

    def check_asked(self, box):
        self.assertIsNotNone(box, "no box asked to close the IDE")
        self.assertEqual(box["buttons"], RETRY_CANCEL)
        self.assertIn(IDE_IS_RUNNING, box["text"])

    def test_nsis_include_fills_each_field_of_a_folder(self):
        """libpath.nsh fills in every field that a folder's pattern names, leaves a kind of path
        without a folder as it is, and the versions and platforms not chosen, and fails a version
        that lacks a field where it is installed, with makensis's warning."""
        target, unicode, _ = self.installer_kinds()[0]
        installer, warnings = self.make_installer(target, unicode, "include_fields", TESTS)
        self.assertIn(b"Delphi 7 has no {bds}", warnings)
        install_dir = "C:\\Vendor\\Fields"
        delphi_7_search = DELPHI_7_PATHS[0][0]
        delphi_12_search = (DELPHI_12_KEY + "Win32", "Search Path")
        library, include = CPP_BUILDER_12_PATHS[0][0], CPP_BUILDER_12_PATHS[1][0]
        # Kinds of path without a folder, a platform and a release not chosen.
        left = [delphi_7_search, include, (DELPHI_12_KEY + "Win32", "Debug DCU Path"),
                (DELPHI_12_KEY + "Win64", "Search Path"), DELPHI_2_PATHS[0][0]]
        setting, removal = Steps(), Steps()
        for at in [*left, delphi_12_search, library]:
            setting.set_value(REG_SZ, OTHER, at=at)
            if at[0] != DELPHI_2_KEY:
                removal.delete_key(at=at)
        self.run_steps(setting)
        self.addCleanup(self.wine.run_steps, removal)
        self.assertEqual(self.run_silently(installer, "/S", "/D=" + install_dir), 1)
        steps = Steps()
        steps.expect(steps.value(at=library), (
            REG_SZ, install_dir.encode() + b"\\C++Builder\\12\\23.0\\36.0\\290\\Win32\\{app};"
            + OTHER))
        steps.expect(steps.value(at=delphi_12_search),
                     (REG_SZ, install_dir.encode() + b"\\23.0;" + OTHER))
        for at in left:
            steps.expect(steps.value(at=at), (REG_SZ, OTHER), f"{at}")
        # A version that lacks the field and is not installed is no failure, and stays so.
        steps.delete_key(at=delphi_7_search)
        self.run_steps(steps)
        self.assertEqual(self.run_silently(installer, "/S", "/D=" + install_dir), 0)
        self.assertEqual(self.wine.value(at=delphi_7_search), "nokey")

        # A name that the table lacks stops makensis, naming it; last, since a build that went
        # through would overwrite the installer.
        for define, known, name in (("LIBPATH_RELEASES", "7", "XE 7"),
                                    ("LIBPATH_PLATFORMS", "Win32", "win64"),
                                    ("LIBPATH_PRODUCTS", "Delphi", "Kylix")):
            with self.subTest(define=define):
                made = subprocess.run(
                    [os.environ["MAKENSIS"], "-V1", "-XTarget " + target,
                     *(["-DUNICODE_INSTALLER"] if unicode else []), f"-D{define}={known},{name}",
                     "include_fields.nsi"],
                    cwd=os.path.dirname(installer), stdin=subprocess.DEVNULL, check=False,
                    capture_output=True)
                self.assertNotEqual(made.returncode, 0)
                self.assertIn(f"{define} names what the table lacks: ,{name},".encode(),
                              made.stdout + made.stderr)

    def test_nsis_system_call(self):
        if not TARGET_IS_32BIT:
            self.skipTest("the example calls the 32-bit libpath.dll")
        examples = self.nsis_script("system-call.nsi")
        subprocess.run([os.environ["MAKENSIS"], "-V2", "system-call.nsi"], cwd=examples,
                       stdin=subprocess.DEVNULL, check=True, capture_output=True)
        installer = (os.path.join(examples, "system-call.exe"), "/S", "/D=C:\\Vendor\\System")
        self.wine.set_value(*DWORD_VALUE)
        self.assertEqual(self.run_silently(*installer), 1)
        self.assertEqual(self.wine.value(), DWORD_VALUE)
        self.check_uninstaller(installer[0], "C:\\Vendor\\System")

        # Without /D=, in the user's own folder, which needs no elevation.
        install_dir = self.wine.local_app_data() + "\\Vendor Components"
        self.wine.set_value(REG_SZ, OTHER)
        self.assertEqual(self.run_silently(installer[0], "/S"), 0)
        steps = self.value_is((REG_SZ, install_dir.encode() + b"\\Lib;" + OTHER))
        entry = self.expect_uninstall_entry(steps, install_dir)
        self.run_steps(steps)
        # Its folder and its entry go here, before another example's setup installs there.
        self.assertEqual(self.run_silently(*self.quiet_uninstall(entry.result, install_dir)), 0)
        shutil.rmtree(self.wine.unix_path(install_dir))


if __name__ == "__main__":
    unittest.main()
