"""Runs libpath.exe and the registry helper under the test session's Wine."""

import contextlib
import itertools
import json
import os
import re
import shutil
import struct
import subprocess
import sys
import tempfile
import threading
import time

import wine_session
from wine_loaders import loader_command

REG_SZ = 1
REG_EXPAND_SZ = 2
REG_BINARY = 3
REG_DWORD = 4

# Whether the programs and the library under test are the 32-bit build, as the build tells.
TARGET_IS_32BIT = os.environ["TARGET_BITS"] == "32"


# Where Wine keeps its settings for one program.
_APP_DEFAULTS = "Software\\Wine\\AppDefaults\\"

# How many Wine processes this module's tests started themselves: where 32-bit code runs emulated,
# each start costs seconds, so this count, not the local time, tells what a module costs there.
# The processes that these start in turn (a setup's libpath.exe, say) are not counted.
_started = {"wine": 0}


def wine_processes_started():
    return _started["wine"]


# The build's programs start through Wine's loader of their own word size, as the benchmarks start
# them: where 32-bit Wine is present, `wine` starts a 64-bit program through the 32-bit loader,
# two more starts of 32-bit code, which cost a second or more each where it runs emulated.
_LOADER = loader_command("win32" if TARGET_IS_32BIT else "win64")


def _start_wine(args, env, **options):
    """Starts a Windows program, with its arguments, under Wine, standard input empty; the
    subprocess.Popen."""
    _started["wine"] += 1
    return subprocess.Popen([*_LOADER, *args], env=env, stdin=subprocess.DEVNULL, **options)


def image_size(exe_path):
    """SizeOfImage from the optional header of a PE file: how far the loaded program reaches."""
    with open(exe_path, "rb") as exe:
        header = exe.read(4096)
    (pe_offset,) = struct.unpack_from("<I", header, 0x3C)
    # Signature (4 bytes) and file header (20 bytes), then SizeOfImage at 56 in PE32 and PE32+.
    (size,) = struct.unpack_from("<I", header, pe_offset + 24 + 56)
    return size


def check_error_report(test, box, message, program=None):
    """Asserts that `box` is the report of an error with this message (bytes) by `program`, the
    path of libpath.exe unless given: its title, its text, an offset that lies inside the program,
    one OK button, and the program still running while it was shown."""
    program = program or os.environ["LIBPATH_EXE"]
    test.assertIsNotNone(box, "no error box was shown")
    test.assertEqual(box["title"], b"Application Error")
    module = re.escape(os.path.basename(program).encode())
    report = re.fullmatch(rb"Exception ERegistryException in module " + module +
                          rb" at ([0-9A-F]{8})\.\n" + re.escape(message) + rb"\.", box["text"])
    test.assertIsNotNone(report, box["text"])
    test.assertLess(int(report.group(1), 16), image_size(program),
                    "the address shown lies outside the program")
    test.assertEqual(box["buttons"], [b"OK"])
    # The exit code comes only once the box has been answered.
    test.assertTrue(box["process_running"])


def windows_path(unix_path):
    """The path by which Wine programs see a file of this machine."""
    return "Z:" + os.path.abspath(unix_path).replace("/", "\\")


class BoxWatcher:
    """answer_box.exe running beside a test: it answers the first box of this title that any
    process shows, "Application Error" unless given ("" for any), with the button of this id, OK
    unless given (see answer_box.cpp)."""

    def __init__(self, wine, timeout_ms, title="Application Error", button=None):
        self._out = tempfile.TemporaryFile()
        button = [] if button is None else [str(button)]
        self._process = _start_wine([wine.answer_box, title, str(timeout_ms), *button], wine.env,
                                    stdout=self._out, stderr=subprocess.DEVNULL)

    def stop(self):
        """Ends the watcher without a box, when what would have shown one never started."""
        self._process.kill()
        self._process.wait(timeout=60)
        self._out.close()

    def box(self):
        """Waits for the watcher to end; the box it answered (as run_libpath gives it) or None."""
        self._process.wait(timeout=180)
        self._out.seek(0)
        output = self._out.read()
        self._out.close()
        return _box(json.loads(output)["box"])


def _tell_retries(errors):
    """launch.exe's retried starts, told where they happened, whether the call failed or not."""
    for line in errors.splitlines():
        if line.startswith(b"launch: "):
            print(line.decode(errors="replace"), file=sys.stderr, flush=True)


def _ended(program, result):
    """(exit code, box) of a run of `program` from launch.exe's JSON result."""
    result = json.loads(result)
    if result.get("timed_out"):
        raise AssertionError(f"{os.path.basename(program)} did not end: {result}")
    return result["exit_code"], _box(result["box"])


def _box(box):
    if box is None:
        return None
    return {"title": bytes.fromhex(box["title"]), "text": bytes.fromhex(box["text"]),
            "buttons": [bytes.fromhex(b) for b in box["buttons"]],
            "process_running": box["process_running"]}


class Wine:
    def __init__(self, locale=None):
        """`locale`, such as ja_JP.UTF-8, sets the ANSI code page of every program started."""
        self.env = wine_session.load()
        if locale:
            self.env.update(LANG=locale, LC_ALL=locale)
        self.libpath = os.environ["LIBPATH_EXE"]
        self.remover = os.environ["LIBPATH_REMOVE_EXE"]
        self.launcher = os.environ["LAUNCH_EXE"]
        self.answer_box = os.environ["ANSWER_BOX_EXE"]
        self.regdata = os.environ["REGDATA_EXE"]

    def run_program(self, *args, timeout=120, cwd=None):
        """Runs a Windows program with these arguments, in the folder `cwd` where given; its exit
        code, output and error output."""
        # Standard handles go to temporary files: Wine's helpers would hold a pipe open.
        with tempfile.TemporaryFile() as out, tempfile.TemporaryFile() as err:
            with _start_wine(args, self.env, stdout=out, stderr=err, cwd=cwd) as program:
                try:
                    exit_code = program.wait(timeout=timeout)
                except subprocess.TimeoutExpired:
                    program.kill()
                    raise
            out.seek(0)
            err.seek(0)
            return exit_code, out.read(), err.read()

    def start_program(self, *args, timeout=300):
        """Starts a Windows program that waits for answers, as run_program runs it; the function
        that waits for its end and gives its exit code (None when it did not end in time)."""
        ended = {}
        thread = threading.Thread(
            target=lambda: ended.update(exit_code=self.run_program(*args, timeout=timeout)[0]))
        thread.start()

        def exit_code():
            thread.join(timeout=timeout + 60)
            return ended.get("exit_code")

        return exit_code

    @contextlib.contextmanager
    def program_settings(self, programs, name, data, subkey=""):
        """Sets one of Wine's settings (AppDefaults) for the programs of these file names alone,
        e.g. "libpath.exe", while entered. Not through WINEDLLOVERRIDES or the prefix's own
        setting, which the programs that start them (launch.exe, say) would take too."""
        setting, removal = Steps(), Steps()
        for program in programs:
            at = (_APP_DEFAULTS + program + subkey, name)
            setting.set_value(REG_SZ, data.encode() + b"\0", at=at)
            removal.delete_value(at=at)
        self.run_steps(setting)
        try:
            yield
        finally:
            self.run_steps(removal)

    def dll_disabled_for(self, program, dll):
        """Makes `dll` missing for the program of this file name alone."""
        return self.program_settings([program], dll, "", subkey="\\DllOverrides")

    def windows_version_for(self, programs, version):
        """Makes Wine tell the programs of these file names that they run on `version`, one of
        Wine's names such as win95, win98 or nt40; None leaves Wine's default."""
        if version is None:
            return contextlib.nullcontext()
        return self.program_settings(programs, "Version", version)

    def copies_told(self, program, versions, folder):
        """Copies of `program` in `folder`, one for each of these Windows versions (as in
        windows_version_for), that Wine tells that they run on it for as long as the module
        runs: {version: path}. Set up in one process, where windows_version_for takes two each
        time."""
        copies = {}
        settings = Steps()
        name, extension = os.path.splitext(os.path.basename(program))
        for version in versions:
            copies[version] = os.path.join(folder, f"{name}-{version}{extension}")
            shutil.copy(program, copies[version])
            settings.set_value(REG_SZ, version.encode() + b"\0",
                               at=(_APP_DEFAULTS + os.path.basename(copies[version]), "Version"))
        self.run_steps(settings)
        return copies

    def _wine(self, *args):
        exit_code, stdout, stderr = self.run_program(*args)
        _tell_retries(stderr)
        if exit_code != 0:
            raise RuntimeError(f"wine {args} failed with {exit_code}; its output: {stdout!r}; "
                               f"its error output: {stderr!r}")
        return stdout

    def watch_for_box(self, timeout_ms=60000, title="Application Error", button=None):
        """Starts answering the next error box of any process, or the next box of this title;
        see BoxWatcher."""
        return BoxWatcher(self, timeout_ms, title, button)

    @contextlib.contextmanager
    def beside(self, *args, ready, timeout=300):
        """Runs a Windows program beside the test, entered once the program has printed `ready`
        (bytes); yields the function that waits for its end and gives its output. Leaving waits
        for that end too."""
        with tempfile.TemporaryFile() as out:
            program = _start_wine(args, self.env, stdout=out, stderr=subprocess.DEVNULL)

            def output():
                program.wait(timeout=timeout)
                out.seek(0)
                return out.read()

            try:
                deadline = time.monotonic() + 60
                while True:
                    out.seek(0)
                    if ready in out.read():
                        break
                    if program.poll() is not None or time.monotonic() > deadline:
                        raise RuntimeError(f"{os.path.basename(args[0])} did not print {ready!r} "
                                           f"(exit code {program.poll()})")
                    time.sleep(0.1)
                yield output
            finally:
                try:
                    program.wait(timeout=timeout)
                finally:
                    if program.poll() is None:
                        program.kill()
                        program.wait(timeout=60)

    @contextlib.contextmanager
    def ide_window(self):
        """Stands in for the running IDE: ide_window.exe's window of the IDE's main window class
        is open from when this is entered until it is left (or the yielded function, called to
        close it earlier, returns)."""
        with tempfile.TemporaryDirectory(dir=os.environ["E2E_SESSION_DIR"]) as folder:
            stop = os.path.join(folder, "stop")
            with self.beside(os.environ["IDE_WINDOW_EXE"], windows_path(stop), ready=b"open",
                             timeout=60) as ended:

                def close():
                    if not os.path.exists(stop):
                        with open(stop, "w", encoding="ascii"):
                            pass
                    ended()

                try:
                    yield close
                finally:
                    close()

    def run_libpath(self, command_line, answer_box=False, program=None):
        """Starts `program`, libpath.exe unless given, with this exact raw command line (bytes) and
        reports how it ended."""
        steps = ProgramSteps()
        return self._alone(steps, steps.run(program or self.libpath, command_line, answer_box))

    def run_steps(self, steps, *helper):
        """Runs the Steps in one process of `helper`, a program with its first arguments that
        takes "steps FILE" (the Steps' own helper unless given); their answers are then known. No
        steps, no process."""
        if not steps.text():
            return
        with tempfile.NamedTemporaryFile("w", encoding="ascii", suffix=".steps", delete=False,
                                         dir=os.environ["E2E_SESSION_DIR"]) as listed:
            listed.write(steps.text())
        try:
            exit_code, out, err = self.run_program(*(helper or steps.helper(self)), "steps",
                                                   windows_path(listed.name), timeout=600)
        finally:
            os.remove(listed.name)
        _tell_retries(err)
        if exit_code != 0:
            raise RuntimeError(f"the steps ended with {exit_code}: {out!r} {err!r}")
        steps.take(out.decode().splitlines(), err)

    def _alone(self, steps, answer):
        """The answer of the one step of `steps`, run alone."""
        self.run_steps(steps)
        return answer.result

    def set_value(self, value_type, data, at=None):
        steps = Steps()
        self._alone(steps, steps.set_value(value_type, data, at))

    def set_wide_value(self, value_type, data, at=None):
        steps = Steps()
        self._alone(steps, steps.set_wide_value(value_type, data, at))

    def value(self, at=None):
        steps = Steps()
        return self._alone(steps, steps.value(at))

    def wide_value(self, at=None):
        steps = Steps()
        return self._alone(steps, steps.wide_value(at))

    def delete_value(self, at=None):
        steps = Steps()
        self._alone(steps, steps.delete_value(at))

    def delete_key(self, at=None):
        steps = Steps()
        self._alone(steps, steps.delete_key(at))

    def local_app_data(self):
        """The user's own application folder, %LOCALAPPDATA%, where the example setups install."""
        return self._wine("cmd", "/c", "echo %LOCALAPPDATA%").decode().strip()

    def unix_path(self, path):
        """Where a file of the prefix's drive C: ("C:\\Vendor\\Lib") lies on this machine."""
        drive, _, rest = path.partition(":\\")
        if drive.upper() != "C":
            raise ValueError(f"{path} is not on drive C:")
        return os.path.join(self.env["WINEPREFIX"], "drive_c", *rest.split("\\"))


class Answer:
    """What one step answered: `result`, once its Steps have run."""

    def __init__(self, description, parse):
        self.description = description
        self._parse = parse
        self._lines = None

    def take(self, lines):
        self._lines = lines

    @property
    def result(self):
        if self._lines is None:
            raise RuntimeError(f"{self.description}: its steps have not run")
        return self._parse(self._lines)


def _location(at):
    """The words of regdata's "in KEY VALUE" for the value `at`, (key below HKEY_CURRENT_USER,
    value name), or none for the IDE's "SearchPath" where None."""
    return [] if at is None else ["in", *(name.encode("utf-16-le").hex() for name in at)]


# reg.exe's names of the types that key_values() shows.
_TYPE_NAMES = {REG_SZ: "REG_SZ", REG_EXPAND_SZ: "REG_EXPAND_SZ", REG_BINARY: "REG_BINARY",
               REG_DWORD: "REG_DWORD"}


def _key_values(lines):
    if lines == ["nokey"]:
        return None
    values = {}
    for line in lines:
        name, value_type, data = line.split(" ")
        value_type, data = int(value_type), bytes.fromhex(data)
        if value_type in (REG_SZ, REG_EXPAND_SZ):
            shown = data.decode("utf-16-le").split("\0")[0]
        elif value_type == REG_DWORD:
            shown = hex(int.from_bytes(data, "little"))
        else:
            shown = data.hex().upper()
        values[bytes.fromhex(name).decode("utf-16-le")] = (
            _TYPE_NAMES.get(value_type, str(value_type)), shown)
    return values


def _value(lines):
    answer = lines[0].split()
    if answer[0] in ("absent", "nokey"):
        return None if answer[0] == "absent" else "nokey"
    return int(answer[0]), bytes.fromhex(answer[1]) if len(answer) > 1 else b""


class Steps:
    """Registry edits and reads, and the other commands of a helper that takes steps, run in
    order in one Windows process by Wine.run_steps: where each process start costs seconds, a
    value set, used and read back costs one. Each step gives an Answer, known once the steps have
    run; expect() and check() state what it must be, and verify() asserts it afterwards, in a
    subtest for each case() that names the expectations."""

    def __init__(self, **labels):
        self._steps = []
        self._checks = []
        self._labels = labels

    @staticmethod
    def helper(wine):
        """The program, with its first arguments, that runs these steps."""
        return (wine.regdata,)

    def add(self, words, description, parse=None, exit_codes=(0,)):
        """A step: the helper's command as words (an empty word stays one); its Answer is
        parse(lines of its output), the lines themselves unless given. It must end with one of
        these exit codes."""
        answer = Answer(description, parse or (lambda lines: lines))
        self._steps.append((words, answer, exit_codes))
        return answer

    def text(self):
        return "".join(" ".join(words) + "\n" for words, _, _ in self._steps)

    def take(self, lines, errors):
        """Hands each step its lines of the helper's output, each step's ending with "end CODE"."""
        lines = iter(lines)
        for _, answer, exit_codes in self._steps:
            own = []
            for line in lines:
                if line.startswith("end "):
                    break
                own.append(line)
            else:
                raise RuntimeError(f"{answer.description}: the helper ended before it; its "
                                   f"error output: {errors!r}")
            if int(line.split()[1]) not in exit_codes:
                raise RuntimeError(f"{answer.description} ended with {line}: {own} {errors!r}")
            answer.take(own)

    def set_value(self, value_type, data, at=None):
        """Stores the bytes, text in the ANSI code page; the key is made where missing."""
        return self.add([*_location(at), "set", str(value_type), data.hex()],
                        f"set {value_type} {data!r} at {at}")

    def set_wide_value(self, value_type, data, at=None):
        """Stores the bytes, text as UTF-16LE, as Windows NT keeps it whatever the code page."""
        return self.add([*_location(at), "set-wide", str(value_type), data.hex()],
                        f"set wide {value_type} {data!r} at {at}")

    def value(self, at=None):
        """(type, bytes) of the value, "SearchPath" unless given, text in the ANSI code page; None
        when absent; "nokey" when the key is missing."""
        return self.add([*_location(at), "get"], f"the value at {at}", _value)

    def wide_value(self, at=None):
        """As value(), text as UTF-16LE."""
        return self.add([*_location(at), "get-wide"], f"the wide value at {at}", _value)

    def key_values(self, key):
        """The values of the key below HKEY_CURRENT_USER as reg.exe shows them, {name: (type,
        data)}, such as {"NoModify": ("REG_DWORD", "0x1")}; None when the key is missing."""
        return self.add([*_location((key, "")), "values"], f"the values of {key}", _key_values)

    def delete_value(self, at=None):
        return self.add([*_location(at), "delete-value"], f"delete the value at {at}")

    def delete_key(self, at=None):
        return self.add([*_location(at), "delete-key"], f"delete the key of {at}")

    @contextlib.contextmanager
    def case(self, **labels):
        """Names the expectations stated inside: verify() asserts them in a subtest so named."""
        outer = self._labels
        self._labels = {**outer, **labels}
        try:
            yield
        finally:
            self._labels = outer

    def expect(self, answer, expected, message=None):
        """The answer's result must equal `expected`; `message` says what it is otherwise."""
        self._checks.append((self._labels, lambda test: test.assertEqual(
            answer.result, expected, message or answer.description)))

    def check(self, function, *answers):
        """function(*results of the answers) asserts what they must be."""
        self._checks.append((self._labels,
                             lambda test: function(*(answer.result for answer in answers))))

    def verify(self, test):
        """Asserts the expectations in order, each named case's in a subtest of `test`: a case
        ends at its first failure, and the next goes on. A failure outside the cases ends the
        test."""
        for labels, checks in itertools.groupby(self._checks, key=lambda check: check[0]):
            with test.subTest(**labels) if labels else contextlib.nullcontext():
                for _, check in checks:
                    check(test)


class ProgramSteps(Steps):
    """Runs of programs with exact raw command lines as steps of launch.exe, among the
    registry's: a program's process of its own, but none to set or read the value around it."""

    @staticmethod
    def helper(wine):
        return (wine.launcher,)

    def run(self, program, command_line, answer_box=False):
        """(exit code, box) of `program` started with this raw command line (bytes), as
        Wine.run_libpath gives them."""
        return self.add(["run", windows_path(program).encode().hex(), command_line.hex(),
                         *(["answer-box"] if answer_box else [])],
                        f"{os.path.basename(program)} run as {command_line!r}",
                        lambda lines: _ended(program, lines[0]))

    def together(self, program, command_lines):
        """The exit codes, in order, of one `program` per command line, all started at once."""
        return self.add(["together", windows_path(program).encode().hex(),
                         *(line.hex() for line in command_lines)],
                        f"{len(command_lines)} runs of {os.path.basename(program)} at once",
                        lambda lines: json.loads(lines[0])["exit_codes"])
