"""libpath.dll called in-process, as installers call it: a small caller (call_library.exe) loads
it and calls InstallSearchPath and RemoveFromSearchPath on the Delphi 2.0 value, and their In
forms, ANSI and wide, on the Delphi 3.0 one, alone, from 16 threads and from 16 processes; the
2.0 value's own functions also thousands of times over, and IsIdeRunning with a stand-in window
of the IDE open and closed; for win32 also with Wine telling the caller that it runs on Windows
95, 98 and NT 4.0, and every function of libpath.h from a C program linked through libpath.def.
A held lock on the 2.0 value delays the calls on that value alone, and one on a value with a
non-ASCII name the ANSI and wide calls on it alike."""

import contextlib
import dataclasses
import functools
import os
import shutil
import tempfile
import threading
import unittest

from libpath_driver import REG_DWORD, REG_EXPAND_SZ, REG_SZ, TARGET_IS_32BIT, Steps
from library_caller import (DELPHI_2, DELPHI_3, OLD_SYSTEMS, PLAIN, LibraryCallerTest, Way,
                            argument, outcome)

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


def ways(system):
    """Each way that the system has."""
    return [way for way in WAYS if not (way.wide and system in WITHOUT_NT)]


class LibraryTest(LibraryCallerTest):
    # Wine's default, and the systems that Wine tells a copy of the caller that it runs on.
    systems = [None] + OLD_SYSTEMS

    def test_install_then_remove_gives_the_value_back_byte_for_byte(self):
        for system, steps in self.each_system(self.systems):
            for way in ways(system):
                with steps.case(way=way):
                    steps.set_value(REG_SZ, UNTOUCHED, at=elsewhere(way))
                    steps.set_value(REG_SZ, OTHER, at=way.at)
                    steps.expect(steps.call(way, "install", "C:\\My Lib\\"), (0, ""))
                    steps.expect(steps.value(at=way.at), (REG_SZ, b"C:\\My Lib;" + OTHER))
                    steps.expect(steps.value(at=elsewhere(way)), (REG_SZ, UNTOUCHED))
                    steps.expect(steps.call(way, "install", "c:\\my lib"), (0, ""))
                    steps.expect(steps.call(way, "remove", "C:\\My Lib"), (0, ""))
                    steps.expect(steps.value(at=way.at), (REG_SZ, OTHER))
                    # Nothing to remove: nothing written, so the type stays.
                    steps.set_value(REG_EXPAND_SZ, OTHER, at=way.at)
                    steps.expect(steps.call(way, "remove", "C:\\My Lib"), (0, ""))
                    steps.expect(steps.value(at=way.at), (REG_EXPAND_SZ, OTHER))

    def test_each_code_and_its_message(self):
        for system, steps in self.each_system(self.systems):
            for way in ways(system):
                with steps.case(way=way):
                    steps.set_value(REG_DWORD, b"\x01\0\0\0", at=way.at)
                    for function in ("install", "remove"):
                        steps.expect(steps.call(way, function, "C:\\Lib"),
                                     (1, f"Invalid data type for '{value_name(way)}'."))
                    # Cut to fit (in characters for the wide forms), and nothing at all for no
                    # buffer.
                    steps.expect(steps.call(way, "install", "C:\\Lib", size=8), (1, "Invalid"))
                    steps.expect(steps.call(way, "install", "C:\\Lib", size=1), (1, ""))
                    steps.expect(steps.call(way, "install", "C:\\Lib", size=0), (1, ""))
                    steps.expect(steps.value(at=way.at), (REG_DWORD, b"\x01\0\0\0"))

                    steps.delete_key(at=way.at)
                    for function in ("install", "remove"):
                        steps.expect(steps.call(way, function, "C:\\Lib"), (2, no_key(way)))
                    steps.expect(steps.value(at=way.at), "nokey")

                    for directory in (None, ""):
                        steps.expect(steps.call(way, "install", directory), (3, NO_DIRECTORY))
                        steps.expect(steps.call(way, "remove", directory), (3, NO_DIRECTORY))

    def test_no_key_or_no_value_name_touches_nothing(self):
        key, name = DELPHI_3
        # Where a call that took an empty or null name for none would write: the user's root key
        # and the default value of the 3.0 key.
        root = ("", name)
        default = (key, "")
        for system, steps in self.each_system(self.systems):
            for way in ways(system):
                if way.form == "plain":
                    continue
                with steps.case(way=way):
                    steps.set_value(REG_SZ, OTHER, at=way.at)
                    steps.delete_value(at=default)
                    for missing in (None, ""):
                        for nameless in (dataclasses.replace(way, key=missing),
                                         dataclasses.replace(way, value=missing)):
                            for function in ("install", "remove"):
                                with steps.case(key=nameless.key, value=nameless.value,
                                                function=function):
                                    steps.check(functools.partial(self.check_refused, 4),
                                                steps.call(nameless, function, "C:\\Lib"))
                    steps.expect(steps.value(at=way.at), (REG_SZ, OTHER))
                    steps.expect(steps.value(at=root), None)
                    steps.expect(steps.value(at=default), None)

    def check_all_installed(self, prefix, codes, value):
        self.assertEqual(codes, ["0"] * 16)
        value_type, data = value
        entries = data.rstrip(b"\0").split(b";")
        self.assertEqual(sorted(entries[:16]), sorted(prefix + str(i).encode() for i in range(16)))
        self.assertEqual(b";".join(entries[16:]) + b"\0", OTHER)
        self.assertEqual(value_type, REG_SZ)

    def test_sixteen_threads_and_sixteen_processes_lose_no_directory(self):
        for system, steps in self.each_system(self.systems):
            for way in ways(system):
                with steps.case(way=way):
                    for run, prefix in ((steps.threads, "C:\\Thread"),
                                        (steps.processes, "C:\\Process")):
                        steps.set_value(REG_SZ, OTHER, at=way.at)
                        steps.check(functools.partial(self.check_all_installed, prefix.encode()),
                                    run(16, prefix, way), steps.value(at=way.at))

    @unittest.skipUnless(TARGET_IS_32BIT, "the In forms are the x86-ansi library's")
    def test_a_held_lock_on_the_2_0_value_delays_the_calls_on_it_alone(self):
        key, name = DELPHI_2
        # (way, whether the held lock delays it): the 2.0 value in any letter case waits; the
        # 3.0 value and another value of the 2.0 key do not.
        self.check_held_lock([], [(PLAIN, True), (Way("in", key.upper(), name.lower()), True),
                                  (Way("in-w", key.lower(), name.upper()), True),
                                  (Way("in", *DELPHI_3), False), (Way("in-w", *DELPHI_3), False),
                                  (Way("in", key, DELPHI_3[1]), False)])

    @unittest.skipUnless(TARGET_IS_32BIT, "the In forms are the x86-ansi library's")
    def test_ansi_and_wide_calls_on_a_value_with_a_non_ascii_name_take_turns(self):
        # Held as a wide call on the value holds it; the ANSI forms take the same lock from
        # their code page's bytes. Only a to z fold, as in the entries: É is not é.
        key, name = "Software\\Café\\Library", "Search Path é"
        self.check_held_lock(
            [argument(key.encode("utf-16-le")), argument(name.encode("utf-16-le"))],
            [(Way("in", key, name), True), (Way("in-w", key, name), True),
             (Way("in", key.upper().replace("É", "é"), name.upper().replace("É", "é")), True),
             (Way("in", key.replace("é", "e"), name), False),
             (Way("in-w", key.replace("é", "É"), name), False)])

    def check_held_lock(self, held_at, cases):
        """While call_library holds the lock of the 2.0 value, or of the value that `held_at`
        names (its hex arguments), a call through each way of `cases` (way, whether the lock
        delays it) starts, and ends after the release exactly where it waits."""
        setting = Steps()
        for way, _ in cases:
            setting.set_value(REG_SZ, OTHER, at=way.at)
        self.wine.run_steps(setting)
        outcomes = {}

        def run(way):
            outcomes[way] = self.run_caller("timed", "call", *way.arguments(), "install",
                                            argument(way.encode("C:\\Waited")), "256")

        # Held for 25 s, well inside the 30 s a call waits for the lock, so that every call
        # surely starts while it is held, however slowly Wine starts them.
        with self.wine.beside(self.caller, self.dll, "hold-lock", "25000", *held_at,
                              ready=b"held") as held:
            callers = [threading.Thread(target=run, args=(way,)) for way, _ in cases]
            for caller in callers:
                caller.start()
            for caller in callers:
                caller.join()
            lock = dict(line.split() for line in held().decode().splitlines())
        reading = Steps()
        for way, delayed in cases:
            with self.subTest(way=way, delayed=delayed):
                self.assertEqual(outcome(way, outcomes[way]), (0, ""))
                _, start, end = outcomes[way][1].split()
                self.assertLess(int(lock["held"]), int(start))
                self.assertLess(int(start), int(lock["released"]), "started after the release")
                if delayed:
                    self.assertGreaterEqual(int(end), int(lock["released"]), "did not wait")
                else:
                    self.assertLess(int(end), int(lock["released"]), "waited for the lock")
            with reading.case(way=way, delayed=delayed):
                reading.expect(reading.value(at=way.at), (REG_SZ, b"C:\\Waited;" + OTHER))
        self.wine.run_steps(reading)
        reading.verify(self)

    def check_figures(self, figures):
        """call_library's figures of many rounds of calls."""
        handles_before, handles_after = figures["handles"]
        heap_before, heap_after = figures["heap"]
        self.assertEqual(handles_after, handles_before, "handles")
        self.assertEqual(heap_after, heap_before, "bytes in use on the process heap")
        self.assertEqual(figures["user32"], ["0", "0"], "user32.dll before, after")

    def test_thousands_of_calls_keep_no_handle_nor_memory_and_never_load_user32(self):
        for _, steps in self.each_system(self.systems):
            for value in ((REG_SZ, OTHER), (REG_DWORD, b"\x01\0\0\0")):
                with steps.case(value=value):
                    steps.set_value(*value)
                    steps.check(self.check_figures, steps.repeat(1000, b"C:\\Lib"))

    def test_is_ide_running_while_a_window_of_the_ide_main_window_class_is_open(self):
        # "CODE CODE": IsIdeRunning from a console caller that has not loaded user32.dll, and
        # once the caller has loaded it, as every setup has; a process a run, since it loads it.
        for window, codes in ((contextlib.nullcontext, ["0 0"]), (self.wine.ide_window, ["1 1"])):
            with window():
                for system in self.systems:
                    with self.subTest(system=system or "default", window=codes):
                        self.assertEqual(self.run_caller("ide", system=system), codes)

    def test_the_c_example(self):
        with tempfile.TemporaryDirectory(prefix="vendor setup ",
                                         dir=os.environ["E2E_SESSION_DIR"]) as folder:
            shutil.copy(os.environ["INSTALL_LIBRARY_EXE"], folder)
            shutil.copy(os.environ["LIBPATH_DLL"], folder)
            example = os.path.join(folder, os.path.basename(os.environ["INSTALL_LIBRARY_EXE"]))
            examples = {None: example, **self.wine.copies_told(example, OLD_SYSTEMS, folder)}
            for system in self.systems:
                with self.subTest(system=system or "default"):
                    self.wine.set_value(REG_SZ, OTHER)
                    exit_code, out, _ = self.wine.run_program(examples[system], "C:\\Vendor\\Lib")
                    self.assertEqual((exit_code, out.strip()),
                                     (0, b"C:\\Vendor\\Lib now stands first in the library path "
                                         b"of Delphi 2.0."))
                    steps = Steps()
                    steps.expect(steps.value(), (REG_SZ, b"C:\\Vendor\\Lib;" + OTHER))
                    steps.set_value(REG_DWORD, b"\x01\0\0\0")
                    self.wine.run_steps(steps)
                    steps.verify(self)
                    exit_code, out, _ = self.wine.run_program(examples[system], "C:\\Vendor\\Lib")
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
