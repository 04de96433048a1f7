"""One throwaway Wine prefix, one persistent wineserver and one Xvfb display for a test run.

    wine_session.py start DIR    create the prefix in DIR, start Xvfb and the wineserver
    wine_session.py stop DIR     stop them and remove DIR

The settings the tests need are written to DIR/session.json. Every process started here gets
files, never pipes, as its standard handles: Wine's helpers inherit them and would keep a pipe
open long after the test run has ended.
"""

import json
import os
import shutil
import signal
import subprocess
import sys


def wine_environment(prefix, display):
    env = dict(os.environ)
    env.update(
        WINEPREFIX=prefix,
        WINEDLLOVERRIDES="mscoree,mshtml=",
        WINEDEBUG="-all",
        WINEARCH="win64",
        DISPLAY=display,
    )
    return env


def start_xvfb(log):
    read_end, write_end = os.pipe()
    xvfb = subprocess.Popen(
        ["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1024x768x24", "-nolisten", "tcp"],
        pass_fds=(write_end,), stdin=subprocess.DEVNULL, stdout=log, stderr=log,
        start_new_session=True)
    os.close(write_end)
    with os.fdopen(read_end) as display_number:
        number = display_number.readline().strip()
    if not number:
        raise RuntimeError("Xvfb did not start; see its log")
    return xvfb.pid, ":" + number


def start(session_dir):
    stop(session_dir)
    prefix = os.path.join(session_dir, "prefix")
    os.makedirs(prefix)
    with open(os.path.join(session_dir, "session.log"), "ab") as log:
        xvfb_pid, display = start_xvfb(log)
        # Written first, so that stop() ends what was started even when the rest fails.
        with open(os.path.join(session_dir, "session.json"), "w", encoding="utf-8") as out:
            json.dump({"prefix": prefix, "display": display, "xvfb_pid": xvfb_pid}, out)
        env = wine_environment(prefix, display)
        try:
            subprocess.run(["wineserver", "-p"], env=env, stdin=subprocess.DEVNULL, stdout=log,
                           stderr=log, check=True)
            subprocess.run(["wine", "wineboot", "-i"], env=env, stdin=subprocess.DEVNULL,
                           stdout=log, stderr=log, check=True, timeout=300)
        except (subprocess.SubprocessError, OSError):
            end_processes(session_dir)  # the log stays for a look at what failed
            raise


def end_processes(session_dir):
    settings_path = os.path.join(session_dir, "session.json")
    if not os.path.exists(settings_path):
        return
    with open(settings_path, encoding="utf-8") as settings_file:
        settings = json.load(settings_file)
    env = wine_environment(settings["prefix"], settings["display"])
    subprocess.run(["wineserver", "-k"], env=env, stdin=subprocess.DEVNULL,
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=False)
    try:
        os.kill(settings["xvfb_pid"], signal.SIGTERM)
    except ProcessLookupError:
        pass


def stop(session_dir):
    end_processes(session_dir)
    shutil.rmtree(session_dir, ignore_errors=True)


def load(session_dir):
    """The environment under which Wine programs run in this session."""
    with open(os.path.join(session_dir, "session.json"), encoding="utf-8") as settings_file:
        settings = json.load(settings_file)
    return wine_environment(settings["prefix"], settings["display"])


if __name__ == "__main__":
    if len(sys.argv) != 3 or sys.argv[1] not in ("start", "stop"):
        sys.exit("usage: wine_session.py start|stop DIR")
    {"start": start, "stop": stop}[sys.argv[1]](sys.argv[2])
