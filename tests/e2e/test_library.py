"""libpath.dll called in-process, as installers call it: a small caller (call_library.exe) loads
it and calls InstallSearchPath and RemoveFromSearchPath on the Delphi 2.0 value, and their In
forms, ANSI and wide, on the Delphi 3.0 one, alone, from 16 threads and from 16 processes; the
2.0 value's own functions also thousands of times over, and IsIdeRunning with a stand-in window
of the IDE open and closed; for win32 also with Wine telling the caller that it runs on Windows
95, 98 and NT 4.0, and every function of libpath.h from a C program linked through libpath.def.
A held lock on the 2.0 value delays the calls on that value alone."""

import contextlib
import dataclasses
import os
import shutil
import tempfile
import threading
import unittest

from libpath_driver import REG_DWORD, REG_EXPAND_SZ, REG_SZ, TARGET_IS_32BIT
from library_caller import DELPHI_2, DELPHI_3, PLAIN, LibraryCallerTest, Way, argument

OTHER = b"D:\\Other;;\0"
# What a value that a call must leave alone holds.
UNTOUCHED = b"E:\\Untouched\0"
NO_DIRECTORY = "No directory was given: nothing was done."
# The ways to a value that the tables run through: the 2.0 value's own functions, and the In
# forms on the 3.0 value, whose name has a blank. The In forms are the shipped x86-ansi library's:
# the 64-bit build's own libpath.dll has the 2.0 value's functions alone.
IN_WAYS = [Way("in", *DELPHI_3), Way("in-w", *DELPHI_3)]
WAYS = [PLAIN] + (IN_WAYS if TARGET_IS_32BIT else [])
# What each function of libpath.h gives call_every_function's calls, in their order: for a null
# directory 3 (LIBPATH_NO_DIRECTORY), for the In forms first for a null key 4
# (LIBPATH_NO_VALUE_NAME), and 0 while no window of the IDE is open.
EVERY_FUNCTION_CODES = {
    "InstallSearchPath": [3],
    "RemoveFromSearchPath": [3],
    **{function: [4, 3]
       for function in ("InstallSearchPathIn", "RemoveFromSearchPathIn", "InstallSearchPathInW",
                        "RemoveFromSearchPathInW")},
    "IsIdeRunning": [0],
}
# Windows 95, 98 and Me have no wide functions.
WITHOUT_NT = ("win95", "win98")


def no_key(way):
    """The message of a missing key."""
    if way.form == "plain":
        return ("The key HKEY_CURRENT_USER\\Software\\Borland\\Delphi\\2.0\\Library of the "
                "Delphi 2.0 IDE is missing or may not be written: nothing was done.")
    return (f"The key HKEY_CURRENT_USER\\{way.key} is missing or may not be written: nothing "
            f"was done.")


def value_name(way):
    return DELPHI_2[1] if way.form == "plain" else way.value


def elsewhere(way):
    """A value that a call through `way` must leave alone: the other IDE's."""
    return DELPHI_3 if way.form == "plain" else None


class LibraryTest(LibraryCallerTest):
    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        # Windows 95, 98 and NT 4.0 were 32-bit systems only.
        cls.systems = [None]
        if TARGET_IS_32BIT:
            cls.systems += ["win95", "win98", "nt40"]

    def cases(self):
        """Each system with each way that it has."""
        return [(system, way) for system in self.systems for way in WAYS
                if not (way.wide and system in WITHOUT_NT)]

    @contextlib.contextmanager
    def case(self, system, way):
        with self.subTest(system=system or "default", way=way), self.told(system):
            yield

    def test_install_then_remove_gives_the_value_back_byte_for_byte(self):
        for system, way in self.cases():
            with self.case(system, way):
                self.wine.set_value(REG_SZ, UNTOUCHED, at=elsewhere(way))
                self.wine.set_value(REG_SZ, OTHER, at=way.at)
                self.assertEqual(self.call(way, "install", "C:\\My Lib\\"), (0, ""))
                self.assertEqual(self.wine.value(at=way.at), (REG_SZ, b"C:\\My Lib;" + OTHER))
                self.assertEqual(self.wine.value(at=elsewhere(way)), (REG_SZ, UNTOUCHED))
                self.assertEqual(self.call(way, "install", "c:\\my lib"), (0, ""))
                self.assertEqual(self.call(way, "remove", "C:\\My Lib"), (0, ""))
                self.assertEqual(self.wine.value(at=way.at), (REG_SZ, OTHER))
                # Nothing to remove: nothing written, so the type stays.
                self.wine.set_value(REG_EXPAND_SZ, OTHER, at=way.at)
                self.assertEqual(self.call(way, "remove", "C:\\My Lib"), (0, ""))
                self.assertEqual(self.wine.value(at=way.at), (REG_EXPAND_SZ, OTHER))

    def test_each_code_and_its_message(self):
        for system, way in self.cases():
            with self.case(system, way):
                self.wine.set_value(REG_DWORD, b"\x01\0\0\0", at=way.at)
                for function in ("install", "remove"):
                    self.assertEqual(self.call(way, function, "C:\\Lib"),
                                     (1, f"Invalid data type for '{value_name(way)}'."))
                # Cut to fit (in characters for the wide forms), and nothing at all for no buffer.
                self.assertEqual(self.call(way, "install", "C:\\Lib", size=8), (1, "Invalid"))
                self.assertEqual(self.call(way, "install", "C:\\Lib", size=1), (1, ""))
                self.assertEqual(self.call(way, "install", "C:\\Lib", size=0), (1, ""))
                self.assertEqual(self.wine.value(at=way.at), (REG_DWORD, b"\x01\0\0\0"))

                self.wine.delete_key(at=way.at)
                for function in ("install", "remove"):
                    self.assertEqual(self.call(way, function, "C:\\Lib"), (2, no_key(way)))
                self.assertEqual(self.wine.value(at=way.at), "nokey")

                for directory in (None, ""):
                    self.assertEqual(self.call(way, "install", directory), (3, NO_DIRECTORY))
                    self.assertEqual(self.call(way, "remove", directory), (3, NO_DIRECTORY))

    def test_no_key_or_no_value_name_touches_nothing(self):
        key, name = DELPHI_3
        # Where a call that took an empty or null name for none would write: the user's root key
        # and the default value of the 3.0 key.
        root = ("", name)
        default = (key, "")
        for system, way in self.cases():
            if way.form == "plain":
                continue
            with self.case(system, way):
                self.wine.set_value(REG_SZ, OTHER, at=way.at)
                self.wine.delete_value(at=default)
                for missing in (None, ""):
                    for nameless in (dataclasses.replace(way, key=missing),
                                     dataclasses.replace(way, value=missing)):
                        for function in ("install", "remove"):
                            with self.subTest(key=nameless.key, value=nameless.value,
                                              function=function):
                                code, message = self.call(nameless, function, "C:\\Lib")
                                self.assertEqual(code, 4)
                                # One line, as every message but that of success.
                                self.assertRegex(message, r"^[^\n]+$")
                self.assertEqual(self.wine.value(at=way.at), (REG_SZ, OTHER))
                self.assertIsNone(self.wine.value(at=root))
                self.assertIsNone(self.wine.value(at=default))

    def check_all_installed(self, codes, prefix, at):
        self.assertEqual(codes, ["0"] * 16)
        value_type, data = self.wine.value(at=at)
        entries = data.rstrip(b"\0").split(b";")
        self.assertEqual(sorted(entries[:16]), sorted(prefix + str(i).encode() for i in range(16)))
        self.assertEqual(b";".join(entries[16:]) + b"\0", OTHER)
        self.assertEqual(value_type, REG_SZ)

    def test_sixteen_threads_and_sixteen_processes_lose_no_directory(self):
        for system, way in self.cases():
            with self.case(system, way):
                self.wine.set_value(REG_SZ, OTHER, at=way.at)
                self.check_all_installed(
                    self.run_caller("threads", "16", argument(way.encode("C:\\Thread")),
                                    *way.arguments()),
                    b"C:\\Thread", way.at)
                self.wine.set_value(REG_SZ, OTHER, at=way.at)
                codes = [line.split()[1]
                         for line in self.run_caller("processes", "16",
                                                     argument(way.encode("C:\\Process")),
                                                     *way.arguments())
                         if line.startswith("exit ")]
                self.check_all_installed(codes, b"C:\\Process", way.at)

    @unittest.skipUnless(TARGET_IS_32BIT, "the In forms are the x86-ansi library's")
    def test_a_held_lock_on_the_2_0_value_delays_the_calls_on_it_alone(self):
        key, name = DELPHI_2
        # (way, whether the held lock delays it): the 2.0 value in any letter case waits; the
        # 3.0 value and another value of the 2.0 key do not.
        cases = [(PLAIN, True), (Way("in", key.upper(), name.lower()), True),
                 (Way("in-w", key.lower(), name.upper()), True), (Way("in", *DELPHI_3), False),
                 (Way("in-w", *DELPHI_3), False), (Way("in", key, DELPHI_3[1]), False)]
        for way, _ in cases:
            self.wine.set_value(REG_SZ, OTHER, at=way.at)
        outcomes = {}

        def run(way):
            outcomes[way] = self.run_caller("timed", "call", *way.arguments(), "install",
                                            argument(way.encode("C:\\Waited")), "256")

        # Held for 25 s, well inside the 30 s a call waits for the lock, so that every call
        # surely starts while it is held, however slowly Wine starts them.
        with self.wine.beside(self.caller, self.dll, "hold-lock", "25000", ready=b"held") as held:
            callers = [threading.Thread(target=run, args=(way,)) for way, _ in cases]
            for caller in callers:
                caller.start()
            for caller in callers:
                caller.join()
            lock = dict(line.split() for line in held().decode().splitlines())
        for way, delayed in cases:
            with self.subTest(way=way, delayed=delayed):
                self.assertEqual(self.outcome(way, outcomes[way]), (0, ""))
                _, start, end = outcomes[way][1].split()
                self.assertLess(int(lock["held"]), int(start))
                self.assertLess(int(start), int(lock["released"]), "started after the release")
                if delayed:
                    self.assertGreaterEqual(int(end), int(lock["released"]), "did not wait")
                else:
                    self.assertLess(int(end), int(lock["released"]), "waited for the lock")
                self.assertEqual(self.wine.value(at=way.at), (REG_SZ, b"C:\\Waited;" + OTHER))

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
        # "CODE CODE": IsIdeRunning from a console caller that has not loaded user32.dll, and
        # once the caller has loaded it, as every setup has.
        for system in self.systems:
            with self.subTest(system=system or "default"), self.told(system):
                self.assertEqual(self.run_caller("ide"), ["0 0"])
                with self.wine.ide_window():
                    self.assertEqual(self.run_caller("ide"), ["1 1"])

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

    @unittest.skipUnless(TARGET_IS_32BIT, "libpath.def is the shipped 32-bit library's")
    def test_a_c_caller_reaches_every_function_through_libpath_def(self):
        with tempfile.TemporaryDirectory(dir=os.environ["E2E_SESSION_DIR"]) as folder:
            caller = shutil.copy(os.environ["CALL_EVERY_FUNCTION_EXE"], folder)
            shutil.copy(os.environ["LIBPATH_DLL"], folder)
            exit_code, out, err = self.wine.run_program(caller)
        self.assertEqual(exit_code, 0, err)
        codes = {}
        for line in out.decode().splitlines():
            function, code = line.split()
            codes.setdefault(function, []).append(int(code))
        self.assertEqual(sorted(codes), sorted(os.environ["LIBPATH_FUNCTIONS"].split(",")))
        self.assertEqual(codes, EVERY_FUNCTION_CODES)


if __name__ == "__main__":
    unittest.main()
