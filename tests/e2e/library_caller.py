"""libpath.dll called in-process, as installers call it, by call_library.exe: through one of the
library's ways to a value (Way), alone, timed, from many threads or many processes, and as steps
(CallSteps) among the registry's, many in one process."""

import dataclasses
import os
import shutil
import tempfile
import unittest

from libpath_driver import TARGET_IS_32BIT, Steps, Wine, windows_path

DELPHI_2 = ("Software\\Borland\\Delphi\\2.0\\Library", "SearchPath")
DELPHI_3 = ("Software\\Borland\\Delphi\\3.0\\Library", "Search Path")

# The ANSI code page that the tests' ANSI texts are written in.
ANSI = "cp1252"


@dataclasses.dataclass(frozen=True)
class Way:
    """The functions a call takes: "plain" for InstallSearchPath and RemoveFromSearchPath, which
    edit the Delphi 2.0 value; "in" for InstallSearchPathIn and RemoveFromSearchPathIn, "in-w" for
    their wide forms, which edit the value `value` of the key `key` (None: a null pointer)."""
    form: str
    key: str | None = None
    value: str | None = None

    @property
    def wide(self):
        return self.form == "in-w"

    @property
    def at(self):
        """The value the way edits, as the registry helper names it; None for the 2.0 value."""
        return None if self.form == "plain" else (self.key, self.value)

    def encode(self, text):
        """A text (str, or None for a null pointer) as the way's functions take it."""
        return None if text is None else text.encode("utf-16-le" if self.wide else ANSI)

    def decode(self, data):
        # A surrogate left alone decodes too, so that an assertion shows it.
        return data.decode("utf-16-le", "surrogatepass") if self.wide else data.decode(ANSI)

    def arguments(self):
        """The way on call_library's command line."""
        if self.form == "plain":
            return []
        return [self.form, argument(self.encode(self.key)), argument(self.encode(self.value))]


PLAIN = Way("plain")


def argument(data):
    """Bytes as call_library takes them: hex, "empty", or "null" for None."""
    return "null" if data is None else data.hex() or "empty"


def outcome(way, lines):
    """(code, message) from call_library's first line of output for a call through `way`."""
    code, _, message = lines[0].partition(" ")
    if message in ("overrun", "unterminated"):
        raise AssertionError(f"the message left its buffer: {message}")
    return int(code), way.decode(bytes.fromhex(message))


class CallSteps(Steps):
    """The library's calls as steps of call_library.exe, among the registry's."""

    def call(self, way, function, directory, size=256):
        """(code, message) of one call of "install" or "remove" through `way`; `directory` is a
        text, or None for a null pointer."""
        return self.add(["call", *way.arguments(), function, argument(way.encode(directory)),
                         str(size)],
                        f"{function} {directory!r} through {way}, room for {size}",
                        lambda lines: outcome(way, lines), exit_codes=range(6))

    def threads(self, count, prefix, way):
        """The codes of `count` installs at once from as many threads, thread i's of prefix + i."""
        return self.add(["threads", str(count), argument(way.encode(prefix)), *way.arguments()],
                        f"{count} threads through {way}")

    def processes(self, count, prefix, way):
        """The codes of `count` installs at once from as many processes, process i's of
        prefix + i."""
        return self.add(["processes", str(count), argument(way.encode(prefix)), *way.arguments()],
                        f"{count} processes through {way}",
                        lambda lines: [line.split()[1] for line in lines
                                       if line.startswith("exit ")])

    def repeat(self, count, directory):
        """call_library's figures of `count` rounds of calls on the 2.0 value, by name:
        {"handles": [before, after], ...}."""
        return self.add(["repeat", str(count), directory.hex()], f"{count} rounds",
                        lambda lines: {line.split()[0]: line.split()[1:] for line in lines})


# The systems that Wine tells a copy of call_library each that it runs on: Windows 95, 98 and NT 4.0
# were 32-bit systems only.
OLD_SYSTEMS = ["win95", "win98", "nt40"] if TARGET_IS_32BIT else []


class LibraryCallerTest(unittest.TestCase):
    """What the library's tests share: call_library run under the module's Wine."""

    locale = None

    @classmethod
    def setUpClass(cls):
        cls.wine = Wine(locale=cls.locale)
        cls.caller = os.environ["CALL_LIBRARY_EXE"]
        cls.dll = windows_path(os.environ["LIBPATH_DLL"])
        cls.copies = tempfile.mkdtemp(dir=os.environ["E2E_SESSION_DIR"])
        cls.callers = cls.wine.copies_told(cls.caller, OLD_SYSTEMS, cls.copies)

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.copies)

    def each_system(self, systems):
        """Each of these systems (None for Wine's default) with its CallSteps, which run in one
        process once the loop's body has stated them."""
        for system in systems:
            steps = CallSteps(system=system or "default")
            yield system, steps
            self.run_steps(steps, system)

    def check_code(self, code, outcome):
        """A call's (code, message) has this code."""
        self.assertEqual(outcome[0], code, outcome)

    def check_refused(self, code, outcome):
        """A call's (code, message) has this code and a message of one line, as every message but
        that of success has."""
        self.check_code(code, outcome)
        self.assertRegex(outcome[1], r"^[^\n]+$")

    def run_steps(self, steps, system=None):
        """Runs call_library's steps in one process that Wine tells it runs on `system` (None for
        Wine's default), and asserts what they must give."""
        self.wine.run_steps(steps, self.callers.get(system, self.caller), self.dll)
        steps.verify(self)

    def run_caller(self, *args, system=None):
        """call_library's lines for one command, in a process of its own that Wine tells it runs
        on `system` (None for Wine's default)."""
        exit_code, out, err = self.wine.run_program(self.callers.get(system, self.caller), self.dll,
                                                    *args, timeout=600)
        # A helper that fails says why and prints nothing; a call's code is its exit code.
        self.assertTrue(out, err)
        self.assertIn(exit_code, range(6), err)
        return out.decode().splitlines()
