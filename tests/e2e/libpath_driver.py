"""Runs libpath.exe and the registry helper under the test session's Wine."""

import json
import os
import subprocess
import tempfile

import wine_session

REG_SZ = 1
REG_EXPAND_SZ = 2
REG_BINARY = 3
REG_DWORD = 4


# Beyond this, bytes go to a helper through a file: a command line holds at most 32,767 characters.
_LONGEST_HEX_ARGUMENT = 16384


def _windows_path(unix_path):
    return "Z:" + os.path.abspath(unix_path).replace("/", "\\")


class Wine:
    def __init__(self):
        self.env = wine_session.load(os.environ["E2E_SESSION_DIR"])
        self.libpath = os.environ["LIBPATH_EXE"]
        self.launcher = os.environ["LAUNCH_EXE"]
        self.regdata = os.environ["REGDATA_EXE"]
        self._files = []

    def close(self):
        """Removes the files that carried long data to the helpers."""
        for name in self._files:
            os.remove(name)
        self._files.clear()

    def _wine(self, *args, timeout=120):
        # Standard handles go to temporary files: Wine's helpers would hold a pipe open.
        with tempfile.TemporaryFile() as out, tempfile.TemporaryFile() as err:
            completed = subprocess.run(["wine", *args], env=self.env, stdin=subprocess.DEVNULL,
                                       stdout=out, stderr=err, timeout=timeout, check=False)
            out.seek(0)
            err.seek(0)
            stdout, stderr = out.read(), err.read()
        if completed.returncode != 0:
            raise RuntimeError(f"wine {args} failed with {completed.returncode}: {stderr!r}")
        return stdout

    def _bytes_argument(self, data):
        """Hex for the helpers, or @FILE where the bytes are too many for a command line."""
        if len(data) * 2 <= _LONGEST_HEX_ARGUMENT:
            return data.hex()
        with tempfile.NamedTemporaryFile(dir=os.environ["E2E_SESSION_DIR"], delete=False) as f:
            f.write(data)
        self._files.append(f.name)
        return "@" + _windows_path(f.name)

    def run_libpath(self, command_line, answer_box=False):
        """Starts libpath.exe with this exact raw command line (bytes) and reports how it ended."""
        args = [self.launcher, _windows_path(self.libpath), self._bytes_argument(command_line)]
        if answer_box:
            args.append("answer-box")
        result = json.loads(self._wine(*args))
        if result.get("timed_out"):
            raise AssertionError(f"libpath.exe did not end: {result}")
        box = result["box"]
        if box is not None:
            box = {"title": bytes.fromhex(box["title"]), "text": bytes.fromhex(box["text"]),
                   "buttons": [bytes.fromhex(b) for b in box["buttons"]],
                   "process_running": box["process_running"]}
        return result["exit_code"], box

    def run_libpath_together(self, command_lines):
        """Starts one libpath.exe per command line, all at once; their exit codes in order."""
        result = json.loads(self._wine(self.launcher, _windows_path(self.libpath), "together",
                                       *(line.hex() for line in command_lines)))
        return result["exit_codes"]

    def set_value(self, value_type, data):
        self._wine(self.regdata, "set", str(value_type), self._bytes_argument(data))

    def value(self):
        """(type, bytes) of "SearchPath"; None when absent; "nokey" when the key is missing."""
        answer = self._wine(self.regdata, "get").decode().split()
        if answer[0] in ("absent", "nokey"):
            return None if answer[0] == "absent" else "nokey"
        return int(answer[0]), bytes.fromhex(answer[1]) if len(answer) > 1 else b""

    def delete_value(self):
        self._wine(self.regdata, "delete-value")

    def delete_key(self):
        self._wine(self.regdata, "delete-key")

