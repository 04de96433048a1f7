"""Runs libpath.exe and the registry helper under the test session's Wine."""

import contextlib
import json
import os
import re
import struct
import subprocess
import sys
import tempfile
import threading
import time

import wine_session

REG_SZ = 1
REG_EXPAND_SZ = 2
REG_BINARY = 3
REG_DWORD = 4

# Whether the programs and the library under test are the 32-bit build, as the build tells.
TARGET_IS_32BIT = os.environ["TARGET_BITS"] == "32"


# Beyond this, bytes go to a helper through a file: a command line holds at most 32,767 characters.
_LONGEST_HEX_ARGUMENT = 16384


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
        self._process = subprocess.Popen(
            ["wine", wine.answer_box, title, str(timeout_ms),
             *([str(button)] if button is not None else [])], env=wine.env,
            stdin=subprocess.DEVNULL, stdout=self._out, stderr=subprocess.DEVNULL)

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
        self._files = []

    def close(self):
        """Removes the files that carried long data to the helpers."""
        for name in self._files:
            os.remove(name)
        self._files.clear()

    def run_program(self, *args, timeout=120, cwd=None):
        """Runs a Windows program with these arguments, in the folder `cwd` where given; its exit
        code, output and error output."""
        # Standard handles go to temporary files: Wine's helpers would hold a pipe open.
        with tempfile.TemporaryFile() as out, tempfile.TemporaryFile() as err:
            completed = subprocess.run(["wine", *args], env=self.env, stdin=subprocess.DEVNULL,
                                       stdout=out, stderr=err, timeout=timeout, check=False,
                                       cwd=cwd)
            out.seek(0)
            err.seek(0)
            return completed.returncode, out.read(), err.read()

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
    def program_setting(self, program, name, data, subkey=""):
        """Sets one of Wine's settings (AppDefaults) for the program of this file name alone, e.g.
        "libpath.exe". Not through WINEDLLOVERRIDES or the prefix's own setting: where 32-bit Wine
        is present, `wine` starts a 64-bit program through a 32-bit launcher, which would take it
        too."""
        key = "HKCU\\Software\\Wine\\AppDefaults\\" + program
        self._wine("reg", "add", key + subkey, "/v", name, "/d", data, "/f")
        try:
            yield
        finally:
            self._wine("reg", "delete", key, "/f")

    def dll_disabled_for(self, program, dll):
        """Makes `dll` missing for the program of this file name alone."""
        return self.program_setting(program, dll, "", subkey="\\DllOverrides")

    @contextlib.contextmanager
    def windows_version_for(self, programs, version):
        """Makes Wine tell the programs of these file names that they run on `version`, one of
        Wine's names such as win95, win98 or nt40; None leaves Wine's default."""
        with contextlib.ExitStack() as settings:
            for program in programs if version else ():
                settings.enter_context(self.program_setting(program, "Version", version))
            yield

    def _wine(self, *args):
        exit_code, stdout, stderr = self.run_program(*args)
        # A helper's retried starts are told where they happened, whether the call failed or not.
        for line in stderr.splitlines():
            if line.startswith(b"launch: "):
                print(line.decode(errors="replace"), file=sys.stderr, flush=True)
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
            program = subprocess.Popen(["wine", *args], env=self.env, stdin=subprocess.DEVNULL,
                                       stdout=out, stderr=subprocess.DEVNULL)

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

    def _bytes_argument(self, data):
        """Hex for the helpers, or @FILE where the bytes are too many for a command line."""
        if len(data) * 2 <= _LONGEST_HEX_ARGUMENT:
            return data.hex()
        with tempfile.NamedTemporaryFile(dir=os.environ["E2E_SESSION_DIR"], delete=False) as f:
            f.write(data)
        self._files.append(f.name)
        return "@" + windows_path(f.name)

    def run_libpath(self, command_line, answer_box=False, program=None):
        """Starts `program`, libpath.exe unless given, with this exact raw command line (bytes) and
        reports how it ended."""
        program = program or self.libpath
        args = [self.launcher, windows_path(program), self._bytes_argument(command_line)]
        if answer_box:
            args.append("answer-box")
        result = json.loads(self._wine(*args))
        if result.get("timed_out"):
            raise AssertionError(f"{os.path.basename(program)} did not end: {result}")
        return result["exit_code"], _box(result["box"])

    def run_libpath_together(self, command_lines):
        """Starts one libpath.exe per command line, all at once; their exit codes in order."""
        result = json.loads(self._wine(self.launcher, windows_path(self.libpath), "together",
                                       *(line.hex() for line in command_lines)))
        return result["exit_codes"]

    def _regdata(self, at, *args):
        """regdata.exe on the value `at`, (key below HKEY_CURRENT_USER, value name), or on the
        IDE's "SearchPath" where None."""
        location = () if at is None else ("in", *(name.encode("utf-16-le").hex() for name in at))
        return self._wine(self.regdata, *location, *args)

    def set_value(self, value_type, data, at=None):
        """Stores the bytes, text in the ANSI code page; the key is made where missing."""
        self._regdata(at, "set", str(value_type), self._bytes_argument(data))

    def set_wide_value(self, value_type, data, at=None):
        """Stores the bytes, text as UTF-16LE, as Windows NT keeps it whatever the code page."""
        self._regdata(at, "set-wide", str(value_type), self._bytes_argument(data))

    def value(self, at=None):
        """(type, bytes) of the value, "SearchPath" unless given, text in the ANSI code page; None
        when absent; "nokey" when the key is missing."""
        return self._read_value(at, "get")

    def wide_value(self, at=None):
        """As value(), text as UTF-16LE."""
        return self._read_value(at, "get-wide")

    def _read_value(self, at, command):
        answer = self._regdata(at, command).decode().split()
        if answer[0] in ("absent", "nokey"):
            return None if answer[0] == "absent" else "nokey"
        return int(answer[0]), bytes.fromhex(answer[1]) if len(answer) > 1 else b""

    def key_values(self, key):
        """The values of any registry key as reg.exe shows them, {name: (type, data)}, such as
        {"NoModify": ("REG_DWORD", "0x1")}; None when the key is missing."""
        exit_code, stdout, stderr = self.run_program("reg", "query", key)
        if exit_code != 0:
            if b"Unable to find" in stdout + stderr:
                return None
            raise RuntimeError(f"reg query {key} failed with {exit_code}: {stdout!r} {stderr!r}")
        values = {}
        for line in stdout.decode(errors="replace").splitlines():
            value = re.fullmatch(r" {4}(.+?) {4}(REG_\w+) {4}(.*)", line)
            if value:
                values[value.group(1)] = (value.group(2), value.group(3))
        return values

    def local_app_data(self):
        """The user's own application folder, %LOCALAPPDATA%, where the example setups install."""
        return self._wine("cmd", "/c", "echo %LOCALAPPDATA%").decode().strip()

    def unix_path(self, path):
        """Where a file of the prefix's drive C: ("C:\\Vendor\\Lib") lies on this machine."""
        drive, _, rest = path.partition(":\\")
        if drive.upper() != "C":
            raise ValueError(f"{path} is not on drive C:")
        return os.path.join(self.env["WINEPREFIX"], "drive_c", *rest.split("\\"))

    def delete_value(self, at=None):
        self._regdata(at, "delete-value")

    def delete_key(self, at=None):
        self._regdata(at, "delete-key")

