"""The example Inno Setup scripts as a vendor uses them: built where they stand in the unpacked
release zip, in a folder with blanks, by each Inno Setup compiler the project tests with, and their
setups and uninstallers run silently, as an unattended install runs them. Every run must end by
itself: a box that waited for a person would make it time out, unless the test answers it. And the
per-user setups run as a person runs them, with a stand-in window of the IDE open: their boxes that
ask to close the IDE.

Where 32-bit code runs emulated every Wine process costs seconds: a setup whose command line ANSI
can carry runs as a step of launch.exe, between the registry steps that set the value and read it
back, and the cases that can share a setup's run share it."""

import os
import shutil
import subprocess
import sys
import tempfile
import time
import unittest
import zipfile

from libpath_driver import (REG_DWORD, REG_SZ, ProgramSteps, Steps, Wine, check_error_report,
                            windows_path)

# Entries around the folder that every run must keep byte for byte: an empty one and a trailing
# backslash among them.
OTHER = b"D:\\Other;;E:\\Lib\\"
DWORD_VALUE = (REG_DWORD, b"\x01\0\0\0")
INVALID_TYPE = "libpath: Invalid data type for 'SearchPath'."
NO_IDE = "Delphi 2.0 is not installed for this user: "
IDE_WAS_RUNNING = "Delphi is running: it sees the new library path once it is started again."
IDYES = 6
IDCANCEL = 2
IDRETRY = 4
PRESS_NONE = 0
RETRY_CANCEL = [b"&Retry", b"Cancel"]
# The uninstaller's copy of itself goes on deleting files after the first one has ended.
UNINSTALL_END_SECONDS = 120

# What every-version.iss edits, as these tests state it apart from the table of versions: keys below
# HKEY_CURRENT_USER, their values, and the folder (below the install folder) that each gets.
SEARCH, BROWSING, DEBUG = "Search Path", "Browsing Path", "Debug DCU Path"
LIBRARY, INCLUDE = "LibraryPath", "IncludePath"
# The session makes Delphi 2.0's key, and the other cases need it: its value is set, the key kept.
DELPHI_2 = ("Software\\Borland\\Delphi\\2.0\\Library", "SearchPath")
DELPHI_7 = "Software\\Borland\\Delphi\\7.0\\Library"
DELPHI_2007 = "Software\\Borland\\BDS\\5.0\\Library"
DELPHI_XE7_WIN32 = "Software\\Embarcadero\\BDS\\15.0\\Library\\Win32"
DELPHI_XE7_WIN64 = "Software\\Embarcadero\\BDS\\15.0\\Library\\Win64"
DELPHI_12_WIN32 = "Software\\Embarcadero\\BDS\\23.0\\Library\\Win32"
DELPHI_12_ANDROID64 = "Software\\Embarcadero\\BDS\\23.0\\Library\\Android64"
DELPHI_13_WIN64 = "Software\\Embarcadero\\BDS\\37.0\\Library\\Win64"
CPP_BUILDER_12_WIN32 = "Software\\Embarcadero\\BDS\\23.0\\C++\\Paths\\Win32"
CPP_BUILDER_XE7_WIN32 = "Software\\Embarcadero\\BDS\\15.0\\C++\\Paths\\Win32"
CPP_BUILDER_XE7_WIN64 = "Software\\Embarcadero\\BDS\\15.0\\C++\\Paths\\Win64"
# Its setup's entry in Add/Remove Programs, and there its record of the paths it changed.
EVERY_VERSION_ENTRY = ("Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\"
                       "Vendor Components for every IDE_is1")
RECORD = "Inno Setup CodeFile: libpath"
# A folder with a blank, and letters that no ANSI code page has (Malayalam).
EVERY_VERSION_DIR = "C:\\Vendor \u0d05\u0d06"
EVERY_IDE_WAS_RUNNING = ("Delphi or C++Builder is running: it sees the changed library paths once "
                         "it is started again.")


def wide(text):
    """A REG_SZ value of this text as Windows NT keeps it, with its NUL."""
    return REG_SZ, (text + "\0").encode("utf-16-le")


def compiler():
    """(name, ISCC.exe) of the Inno Setup compiler that this run tests with, one of those that
    scripts/setup.sh fetched: CTest runs the module once per compiler, the two side by side."""
    name = os.environ["INNO_SETUP_COMPILER"]
    return name, os.path.join(os.environ["INNO_SETUP_DIR"], "node_modules", name, "bin",
                              "ISCC.exe")


class InnoSetupTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.wine = Wine()
        cls.compiler = compiler()
        cls.release = tempfile.TemporaryDirectory(prefix="vendor release ",
                                                  dir=os.environ["E2E_SESSION_DIR"])
        subprocess.run([sys.executable, os.path.join(os.environ["SOURCE_DIR"], "scripts",
                                                     "pack_release.py"), "pack",
                        os.environ["BUILD_DIR"], os.path.join(cls.release.name, "zip")],
                       check=True, stdout=subprocess.DEVNULL)
        [archive] = [name for name in os.listdir(os.path.join(cls.release.name, "zip"))
                     if name.endswith(".zip")]
        with zipfile.ZipFile(os.path.join(cls.release.name, "zip", archive)) as release:
            release.extractall(os.path.join(cls.release.name, "unpacked"))
        # Where vendor-setup.iss installs, {localappdata}, and admin-setup.iss, {pf}: a 32-bit
        # setup's Program Files; both told by one cmd.
        local_app_data, program_files = (line.strip() for line in cls.wine.run_program(
            "cmd", "/c", "echo %LOCALAPPDATA%&echo %ProgramFiles(x86)%")[1].decode().splitlines())
        cls.install_dir = local_app_data + "\\Vendor Components"
        cls.admin_install_dir = program_files + "\\Vendor Components"
        # Each script is compiled once, by its first case: the same script gives the same setup.
        cls.setups = {}

    @classmethod
    def tearDownClass(cls):
        cls.release.cleanup()

    def setUp(self):
        self.logs = tempfile.TemporaryDirectory(dir=os.environ["E2E_SESSION_DIR"])
        self.addCleanup(self.logs.cleanup)
        # Each case starts where no setup has installed yet: an uninstaller takes out only
        # folders that its setup made.
        for install_dir in (self.install_dir, self.admin_install_dir):
            shutil.rmtree(self.wine.unix_path(install_dir), ignore_errors=True)

    def build_setup(self, script):
        """Compiles the example `script` where it stands in the unpacked release, once."""
        if script not in self.setups:
            self.setups[script] = self.compile(script)
        return self.setups[script]

    def compile(self, script):
        compiler = self.compiler[1]
        if not os.path.isfile(compiler):
            self.fail(f"Inno Setup's compiler {compiler} is missing; scripts/setup.sh test "
                      "fetches it")
        examples = os.path.join(self.release.name, "unpacked", "examples")
        exit_code, out, err = self.wine.run_program(compiler, "/Q", script, cwd=examples,
                                                    timeout=300)
        self.assertEqual(exit_code, 0, f"{compiler} did not compile {script}: "
                         f"{out.decode(errors='replace')}{err.decode(errors='replace')}")
        return os.path.join(examples, script.replace(".iss", ".exe"))

    def run_silently(self, program, log_name, *options):
        """Runs a setup or uninstaller silently; its exit code and its log."""
        log = os.path.join(self.logs.name, log_name)
        exit_code = self.wine.run_program(program, *self.silent(log), *options, timeout=180)[0]
        return exit_code, log

    @staticmethod
    def silent(log):
        """The options of a silent run that logs to `log`."""
        return "/VERYSILENT", "/SUPPRESSMSGBOXES", "/LOG=" + windows_path(log)

    def install_step(self, steps, setup, log_name="setup.log", silent=True):
        """Adds to the ProgramSteps a run of `setup`, silent unless told: the function that, once
        they have run, asserts its exit code (0 unless given) and gives its log."""
        log = os.path.join(self.logs.name, log_name)
        arguments = (windows_path(setup), *(self.silent(log) if silent else ()))
        ended = steps.run(setup, " ".join(f'"{word}"' for word in arguments).encode())

        def result(exit_code=0):
            self.assertEqual(ended.result[0], exit_code, self.read_log(log))
            return self.read_log(log)

        return result

    def install(self, setup, *options, exit_code=0):
        ended, log = self.run_silently(setup, "setup.log", *options)
        self.assertEqual(ended, exit_code, self.read_log(log))
        return self.read_log(log)

    def uninstall(self, install_dir=None):
        """Runs the uninstaller and waits for its copy to finish: its log."""
        install_dir = install_dir or self.install_dir
        exit_code, log = self.run_silently(install_dir + "\\unins000.exe", "uninstall.log")
        self.assertEqual(exit_code, 0, self.read_log(log))
        # Its copy deletes the uninstaller last, once it has closed its log.
        uninstaller = self.wine.unix_path(install_dir + "\\unins000.exe")
        self.wait_for_log_closed(log, lambda: not os.path.exists(uninstaller))
        self.assertFalse(os.path.exists(self.wine.unix_path(install_dir + "\\libpath.dll")),
                         "the uninstaller left libpath.dll in the install folder")
        return self.read_log(log)

    def wait_for_log_closed(self, log, ended=lambda: True):
        """Waits until the uninstaller's copy has closed its log, and `ended` holds."""
        deadline = time.monotonic() + UNINSTALL_END_SECONDS
        while "Log closed." not in self.read_log(log) or not ended():
            if time.monotonic() > deadline:
                self.fail(f"the uninstaller did not end; its log: {self.read_log(log)}")
            time.sleep(0.5)

    @staticmethod
    def read_log(log):
        if not os.path.exists(log):
            return ""
        with open(log, encoding="utf-8-sig", errors="replace") as text:
            return text.read()

    def with_setup(self, check, script="vendor-setup.iss"):
        with self.subTest(compiler=self.compiler[0]):
            check(self.build_setup(script))

    def test_install_while_the_ide_runs_then_uninstall_gives_the_search_path_back(self):
        self.with_setup(self.check_install_then_uninstall)

    def check_install_then_uninstall(self, setup):
        """Installed silently while the IDE runs: the setup goes on, and notes it in its log."""
        lib = (self.install_dir + "\\Lib").encode()
        steps = ProgramSteps()
        steps.set_value(REG_SZ, OTHER + b"\0")
        installed = self.install_step(steps, setup)
        value = steps.value()
        with self.wine.ide_window():
            self.wine.run_steps(steps)
        self.assertIn(IDE_WAS_RUNNING, installed())
        self.assertEqual(value.result, (REG_SZ, lib + b";" + OTHER + b"\0"))
        self.assertTrue(os.path.isdir(self.wine.unix_path(self.install_dir + "\\Lib")))
        self.uninstall()
        self.assertEqual(self.wine.value(), (REG_SZ, OTHER + b"\0"))
        self.assertFalse(os.path.exists(self.wine.unix_path(self.install_dir)),
                         "the uninstaller left the install folder")

    def test_a_value_that_is_not_text_is_left_and_logged(self):
        self.with_setup(self.check_value_that_is_not_text)

    def check_value_that_is_not_text(self, setup):
        """Not text at the install, nor at the uninstall: both go through, with the message in
        their logs. With no IDE running, the setup notes none."""
        steps = ProgramSteps()
        steps.set_value(*DWORD_VALUE)
        installed = self.install_step(steps, setup)
        value = steps.value()
        self.wine.run_steps(steps)
        log = installed()
        self.assertIn(INVALID_TYPE, log)
        self.assertNotIn(IDE_WAS_RUNNING, log)
        self.assertEqual(value.result, DWORD_VALUE)
        self.assertIn(INVALID_TYPE, self.uninstall())
        self.assertEqual(self.wine.value(), DWORD_VALUE)

    def test_a_folder_the_ansi_code_page_cannot_name_is_not_added(self):
        self.with_setup(self.check_folder_outside_the_code_page)

    def check_folder_outside_the_code_page(self, setup):
        # Passed on as ANSI text, it would be written with a question mark for the character.
        install_dir = "C:\\Vendor\\\u8868"
        self.wine.set_value(REG_SZ, OTHER + b"\0")
        log = self.install(setup, "/DIR=" + install_dir)
        self.assertIn("has characters outside the ANSI code page; not added", log)
        self.assertEqual(self.wine.value(), (REG_SZ, OTHER + b"\0"))
        self.uninstall(install_dir)
        self.assertEqual(self.wine.value(), (REG_SZ, OTHER + b"\0"))

    def test_the_setup_asks_to_close_the_ide(self):
        self.with_setup(self.check_setup_asks_to_close_the_ide)

    def check_setup_asks_to_close_the_ide(self, setup):
        with self.wine.ide_window() as close_window:
            # Cancel: the setup ends before it has installed anything.
            watcher = self.wine.watch_for_box(title="", button=IDCANCEL)
            steps = ProgramSteps()
            steps.set_value(REG_SZ, OTHER + b"\0")
            cancelled = self.install_step(steps, setup, silent=False)
            self.wine.run_steps(steps)
            box = watcher.box()
            self.assertIsNotNone(box, "no box asked to close the IDE")
            self.assertEqual(box["buttons"], RETRY_CANCEL)
            self.assertIn(b"Delphi is running", box["text"])
            cancelled(exit_code=1)
            self.assertFalse(os.path.exists(self.wine.unix_path(self.install_dir)))

            # Retry while the IDE still runs asks again; once it is closed, the setup goes on to
            # its wizard, which then is closed.
            watcher = self.wine.watch_for_box(title="", button=IDRETRY)
            exit_code = self.wine.start_program(setup, timeout=180)
            self.assertEqual(watcher.box()["buttons"], RETRY_CANCEL)
            self.assertEqual(self.wine.watch_for_box(title="", button=PRESS_NONE)
                             .box()["buttons"], RETRY_CANCEL)
            close_window()
            self.assertEqual(self.wine.watch_for_box(title="", button=IDRETRY).box()["buttons"],
                             RETRY_CANCEL)
        # Closing the wizard asks whether to exit, and the wizard stays until that box is
        # answered: its watcher waits for it to go while the other answers the box. Inno Setup 6
        # names the version after the name.
        exit_box = self.wine.watch_for_box(title="Exit Setup", button=IDYES)
        self.assertIsNotNone(
            self.wine.watch_for_box(title="Setup - Vendor Components*", button="close").box(),
            "the setup did not go on to its wizard after Retry")
        self.assertIsNotNone(exit_box.box())
        self.assertEqual(exit_code(), 2)
        self.assertEqual(self.wine.value(), (REG_SZ, OTHER + b"\0"))

    def test_without_the_ide_nothing_is_created(self):
        self.with_setup(self.check_without_the_ide)

    def check_without_the_ide(self, setup):
        steps = ProgramSteps()
        steps.delete_key()
        installed = self.install_step(steps, setup)
        value = steps.value()
        self.wine.run_steps(steps)
        self.assertIn(NO_IDE, installed())
        self.assertEqual(value.result, "nokey")
        self.assertNotIn("libpath:", self.uninstall())
        self.assertEqual(self.wine.value(), "nokey")

    def test_an_administrators_install_edits_the_search_path_of_the_user_who_started_it(self):
        self.with_setup(self.check_administrators_install, "admin-setup.iss")

    def check_administrators_install(self, setup):
        """libpath.exe's error box shows in a silent setup too, which waits for libpath.exe to
        end, once the box is answered, and logs its exit code. Installed again over it on a value
        that is text, the folder goes first, and its uninstaller takes it out."""
        lib = (self.admin_install_dir + "\\Lib").encode()
        steps = ProgramSteps()
        steps.set_value(*DWORD_VALUE)
        failed = self.install_step(steps, setup, "failed.log")
        left = steps.value()
        steps.set_value(REG_SZ, OTHER + b"\0")
        installed = self.install_step(steps, setup)
        value = steps.value()
        watcher = self.wine.watch_for_box()
        self.wine.run_steps(steps)
        check_error_report(self, watcher.box(), b"Invalid data type for 'SearchPath'")
        self.assertIn("Process exit code: 1", failed())
        self.assertEqual(left.result, DWORD_VALUE)
        # Wine has no elevation prompt: the setup's log tells as whom it ran libpath.exe.
        self.assertRegex(installed(),
                         r"Run as: Original user(\r?\n.*){1,3}Filename: .*\\libpath\.exe")
        self.assertEqual(value.result, (REG_SZ, lib + b";" + OTHER + b"\0"))
        self.uninstall(self.admin_install_dir)
        self.assertEqual(self.wine.value(), (REG_SZ, OTHER + b"\0"))
        self.assertFalse(os.path.exists(self.wine.unix_path(self.admin_install_dir)),
                         "the uninstaller left the install folder")

    def test_every_version(self):
        self.with_setup(self.check_every_version, "every-version.iss")

    def check_every_version(self, setup):
        """every-version.iss on libpath.iss: its setup puts each folder first in the paths of its
        kind, in each version and platform found (Win32 and Win64), goes on past a value that is
        not text, and records what it changed; its uninstaller takes out exactly that. Both ask to
        close a running IDE, or note it when silent. Every value stays byte for byte as it was,
        and no key is made. The first folder holds letters that no ANSI code page has: they
        arrive exactly in the Unicode IDEs, and the ANSI ones are left as they are, each with a
        message. Installed again into another folder, which the ANSI code page holds, the setup
        takes the first folder out of each path it had changed, and puts the new one first."""
        first_dir, second_dir = EVERY_VERSION_DIR, "C:\\Vendor Caf\u00e9"
        self.addCleanup(shutil.rmtree, self.wine.unix_path(first_dir), ignore_errors=True)
        self.addCleanup(shutil.rmtree, self.wine.unix_path(second_dir), ignore_errors=True)

        def folder(install_dir, *parts):
            return "\\".join((install_dir, *parts))

        other = "$(BDSLIB)\\$(Platform)\\release;;E:\\Caf\u00e9\\Lib\\"
        # The versions present: each value as it was, the folder it gets below the install folder
        # (None: none), and whether the IDE is a Unicode program (else it is an ANSI one).
        present = {
            DELPHI_2: (wide(other), ("Lib", "2.0", "Win32"), False),
            (DELPHI_7, SEARCH): (wide("$(DELPHI)\\Lib;" + other), ("Lib", "7", "Win32"), False),
            # No browsing path of Delphi 7 in the table: left as it is.
            (DELPHI_7, BROWSING): (wide(other), None, False),
            (DELPHI_XE7_WIN32, SEARCH): (wide(other), ("Lib", "XE7", "Win32"), True),
            (DELPHI_XE7_WIN32, BROWSING): (wide("$(BDS)\\source\\rtl"), ("Source",), True),
            (DELPHI_XE7_WIN32, DEBUG): (wide("$(BDSLIB)\\$(Platform)\\debug"), None, True),
            (DELPHI_XE7_WIN64, SEARCH): (wide("D:\\Win64"), ("Lib", "XE7", "Win64"), True),
            (DELPHI_XE7_WIN64, BROWSING): (wide(""), ("Source",), True),
            (DELPHI_XE7_WIN64, DEBUG): (wide(other), None, True),
            # Not text: reported, the other paths done.
            (DELPHI_12_WIN32, SEARCH): ((REG_DWORD, b"\x01\0\0\0"), None, True),
            (DELPHI_12_WIN32, BROWSING): (wide(other), ("Source",), True),
            # A platform that the example leaves out.
            (DELPHI_12_ANDROID64, SEARCH): (wide(other), None, True),
            (CPP_BUILDER_12_WIN32, LIBRARY): (wide(other), ("Lib", "12", "Win32"), True),
            (CPP_BUILDER_12_WIN32, INCLUDE): (wide(other), ("Include", "12", "Win32"), True),
        }
        absent = (DELPHI_2007, DELPHI_13_WIN64, CPP_BUILDER_XE7_WIN64)
        keys = {key for key, _ in present}

        def added(at, install_dir):
            """The folder that the install into install_dir puts first in the path at `at`, or
            None."""
            _, parts, unicode = present[at]
            if not parts or install_dir is None:
                return None
            if not unicode and install_dir.encode("cp1252", "replace").decode("cp1252") \
                    != install_dir:
                return None
            return folder(install_dir, *parts)

        def remove(steps):
            for key in (*keys - {DELPHI_2[0]}, *absent):
                steps.delete_key(at=(key, SEARCH))

        setting, removal = Steps(), Steps()
        remove(setting)
        remove(removal)
        for at, (value, _, _) in present.items():
            setting.set_wide_value(*value, at=at)
        self.wine.run_steps(setting)
        # The last reads take the keys out in their own process; this, where they were not run.
        removed = []
        self.addCleanup(lambda: removed or self.wine.run_steps(removal))

        def expect_values(steps, install_dir, absent):
            """Each present value as the install into install_dir (None: none) leaves it, and no
            value or key more."""
            for key in {key for key, _ in present}:
                names = {name for at_key, name in present if at_key == key}
                steps.check(lambda values, key=key, names=names: self.assertEqual(
                    set(values or ()), names, f"the values of {key}"), steps.key_values(key))
            for at, (value, _, _) in present.items():
                if added(at, install_dir):
                    value = wide(added(at, install_dir) + ";" + value[1].decode("utf-16-le")[:-1])
                steps.expect(steps.wide_value(at=at), value, f"{at}")
            for key in absent:
                steps.expect(steps.key_values(key), None, f"{key} was made")

        def expect_record(steps, install_dir):
            changed = {f"{key}|{name}|{added((key, name), install_dir)}"
                       for (key, name), (value, _, _) in present.items()
                       if added((key, name), install_dir) and value[0] == REG_SZ}
            steps.check(lambda entry: self.assertEqual(
                set(entry[RECORD][1].split("\r\n")) - {""}, changed, "the record"),
                steps.key_values(EVERY_VERSION_ENTRY))

        with self.wine.ide_window():
            # Interactive: Cancel ends the setup before it installs anything.
            watcher = self.wine.watch_for_box(title="", button=IDCANCEL)
            exit_code = self.wine.run_program(setup, "/DIR=" + first_dir, timeout=180)[0]
            self.check_ide_box(watcher.box())
            self.assertEqual(exit_code, 1)
            self.assertFalse(os.path.exists(self.wine.unix_path(first_dir)))

            # Silent: it goes on, and notes it. A path not updated makes its exit code 1.
            log = self.install(setup, "/DIR=" + first_dir, exit_code=1)
            self.assertIn(EVERY_IDE_WAS_RUNNING, log)
            self.assertIn("libpath: Delphi 12 Win32 search path: Invalid data type for "
                          "'Search Path'.", log)
            for release in ("2.0", "7"):
                self.assertIn(f"libpath: Delphi {release} Win32 search path: Delphi {release} "
                              "reads its paths in the ANSI code page, which cannot hold ", log)
            steps = Steps()
            expect_values(steps, first_dir, absent)
            expect_record(steps, first_dir)
            # Installed since: its path names the first folder, which is not the setup's to take
            # out, as no install recorded it there.
            installed_later = {
                (DELPHI_2007, SEARCH): (wide(folder(first_dir, "Lib", "2007", "Win32") + ";"
                                             + other), ("Lib", "2007", "Win32"), False),
                (DELPHI_2007, BROWSING): (wide(other), ("Source",), False)}
            for at, (value, _, _) in installed_later.items():
                steps.set_wide_value(*value, at=at)
            self.wine.run_steps(steps)
            steps.verify(self)
            present.update(installed_later)

            # Installed again, into another folder: the first is out of each path it had changed.
            self.install(setup, "/DIR=" + second_dir, exit_code=1)
            steps = Steps()
            expect_values(steps, second_dir, absent[1:])
            expect_record(steps, second_dir)
            self.wine.run_steps(steps)
            steps.verify(self)

            # Interactive: Retry while the IDE runs asks again; Cancel ends the uninstall.
            log = os.path.join(self.logs.name, "cancelled.log")
            watcher = self.wine.watch_for_box(title="", button=IDRETRY)
            ended = self.wine.start_program(second_dir + "\\unins000.exe",
                                            "/LOG=" + windows_path(log), timeout=180)
            self.check_ide_box(watcher.box())
            self.check_ide_box(self.wine.watch_for_box(title="", button=IDCANCEL).box())
            ended()
            self.wait_for_log_closed(log)
            self.assertNotIn("taken out", self.read_log(log))

            log = self.uninstall(second_dir)
            self.assertIn(EVERY_IDE_WAS_RUNNING, log)
        steps = Steps()
        expect_values(steps, None, absent[1:])
        steps.expect(steps.key_values(EVERY_VERSION_ENTRY), None,
                     "the uninstaller left its entry in Add/Remove Programs")
        remove(steps)
        self.wine.run_steps(steps)
        removed.append(True)
        steps.verify(self)

    def test_a_field_a_version_lacks_fails_it_only_where_it_is_installed(self):
        examples = os.path.join(self.release.name, "unpacked", "examples")
        shutil.copy(os.path.join(os.path.dirname(os.path.abspath(__file__)), "inno_fields.iss"),
                    examples)
        self.with_setup(self.check_a_field_a_version_lacks, "inno_fields.iss")

    def check_a_field_a_version_lacks(self, setup):
        """A folder that names {bds}, which Delphi 7 lacks: while Delphi 7 is not installed, the
        setup reports nothing, XE7 gets its folder and the exit code is 0; once it is, that
        version fails, with a message and exit code 1, and its value stays as it was.
        C++Builder, which the setup leaves out, is left as it is. A list that names what the
        table lacks stops the compiler."""
        install_dir = self.install_dir + " fields"
        entry = ("Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\"
                 "libpath tests fields_is1")
        lacks = ("libpath: Delphi 7 Win32 search path: the folder {app}\\{bds} names {bds}, "
                 "which Delphi 7 has not")
        other = "D:\\Other;;E:\\Lib\\"
        steps = Steps()
        steps.delete_key(at=(DELPHI_7, SEARCH))
        steps.set_wide_value(*wide(other), at=(DELPHI_XE7_WIN32, SEARCH))
        steps.set_wide_value(*wide(other), at=(CPP_BUILDER_XE7_WIN32, LIBRARY))
        self.wine.run_steps(steps)

        def clean_up():
            steps = Steps()
            for key in (DELPHI_7, DELPHI_XE7_WIN32, CPP_BUILDER_XE7_WIN32, entry):
                steps.delete_key(at=(key, SEARCH))
            self.wine.run_steps(steps)
            shutil.rmtree(self.wine.unix_path(install_dir), ignore_errors=True)
        self.addCleanup(clean_up)

        log = self.install(setup, "/DIR=" + install_dir)
        self.assertNotIn("{bds}", log)
        steps = Steps()
        steps.expect(steps.wide_value(at=(DELPHI_XE7_WIN32, SEARCH)),
                     wide(install_dir + "\\15.0;" + other), "XE7's search path")
        steps.expect(steps.key_values(DELPHI_7), None, "Delphi 7's key was made")
        steps.set_wide_value(*wide(other), at=(DELPHI_7, SEARCH))
        self.wine.run_steps(steps)
        steps.verify(self)

        log = self.install(setup, "/DIR=" + install_dir, exit_code=1)
        self.assertIn(lacks, log)
        steps = Steps()
        steps.expect(steps.wide_value(at=(DELPHI_7, SEARCH)), wide(other), "Delphi 7's path")
        steps.expect(steps.wide_value(at=(DELPHI_XE7_WIN32, SEARCH)),
                     wide(install_dir + "\\15.0;" + other), "XE7's search path")
        steps.expect(steps.wide_value(at=(CPP_BUILDER_XE7_WIN32, LIBRARY)), wide(other),
                     "C++Builder XE7's library path")
        self.wine.run_steps(steps)
        steps.verify(self)

        # Last, since a compile that went through would overwrite the setup.
        for define, known, name in (("LibpathReleases", "7", "XE 7"),
                                    ("LibpathPlatforms", "Win32", "win64"),
                                    ("LibpathProducts", "Delphi", "Kylix")):
            with self.subTest(define=define):
                exit_code, out, err = self.wine.run_program(
                    self.compiler[1], "/Q", f"/D{define}={known},{name}", "inno_fields.iss",
                    cwd=os.path.dirname(setup), timeout=300)
                self.assertNotEqual(exit_code, 0)
                self.assertIn(f"libpath.iss: {define} names {name}, which the table lacks"
                              .encode(), out + err)

    def check_ide_box(self, box):
        self.assertIsNotNone(box, "no box asked to close the IDE")
        self.assertEqual(box["buttons"], RETRY_CANCEL)
        self.assertIn(b"Delphi or C++Builder is running", box["text"])


if __name__ == "__main__":
    unittest.main()
