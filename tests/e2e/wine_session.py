"""One throwaway Wine prefix, one persistent wineserver and one Xvfb display for a test run.

    wine_session.py start DIR ARCH HELPER    create the prefix in DIR, start Xvfb and the
                                             wineserver, and check that HELPER, a program of
                                             ARCH (i686 or x86_64), runs there
    wine_session.py stop DIR                 stop them and remove DIR

The settings the tests need are written to DIR/session.json. Where ARCH is i686 and the machine
cannot execute 32-bit code at all, the session records why instead, and `start` ends with
SKIP_RETURN_CODE, as does every test of the session (see run_module.py); under CI=true they fail
instead, since CI must never leave the program that ships untested. Every process started
here gets files, never pipes, as its standard handles: Wine's helpers inherit them and would keep
a pipe open long after the test run has ended.
"""

import json
import os
import shutil
import signal
import subprocess
import sys

# What CTest counts as a skipped test.
SKIP_RETURN_CODE = 77
SOURCE_DIR = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")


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


def cannot_run_32bit_reason():
    """Why this machine cannot execute 32-bit code, or None when it can."""
    probe = subprocess.run([os.path.join(SOURCE_DIR, "scripts", "can_run_32bit.sh")],
                           stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                           stderr=subprocess.PIPE, check=False)
    return probe.stderr.decode().strip() if probe.returncode != 0 else None


def start(session_dir, arch, helper):
    stop(session_dir)
    prefix = os.path.join(session_dir, "prefix")
    os.makedirs(prefix)
    if arch == "i686":
        reason = cannot_run_32bit_reason()
        if reason:
            _write_settings(session_dir, {"skip": reason})
            skip_or_fail(reason)
    with open(os.path.join(session_dir, "session.log"), "ab") as log:
        xvfb_pid, display = start_xvfb(log)
        # Written first, so that stop() ends what was started even when the rest fails.
        _write_settings(session_dir, {"prefix": prefix, "display": display, "xvfb_pid": xvfb_pid})
        env = wine_environment(prefix, display)
        try:
            subprocess.run(["wineserver", "-p"], env=env, stdin=subprocess.DEVNULL, stdout=log,
                           stderr=log, check=True)
            subprocess.run(["wine", "wineboot", "-i"], env=env, stdin=subprocess.DEVNULL,
                           stdout=log, stderr=log, check=True, timeout=300)
            # A machine that can execute 32-bit code but lacks 32-bit Wine fails here, not later.
            if subprocess.run(["wine", helper, "get"], env=env, stdin=subprocess.DEVNULL,
                              stdout=log, stderr=log, check=False, timeout=120).returncode != 0:
                raise RuntimeError(f"the {arch} helper {helper} does not run under this Wine; "
                                   "for 32-bit programs run scripts/setup.sh test, which installs "
                                   "32-bit Wine")
        except (subprocess.SubprocessError, OSError, RuntimeError):
            end_processes(session_dir)  # the log stays for a look at what failed
            raise


def end_processes(session_dir):
    if not os.path.exists(_settings_path(session_dir)):
        return
    settings = _settings(session_dir)
    if "skip" in settings:
        return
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


def _settings_path(session_dir):
    return os.path.join(session_dir, "session.json")


def _write_settings(session_dir, settings):
    with open(_settings_path(session_dir), "w", encoding="utf-8") as settings_file:
        json.dump(settings, settings_file)


def _settings(session_dir):
    with open(_settings_path(session_dir), encoding="utf-8") as settings_file:
        return json.load(settings_file)


def skip_or_fail(reason):
    """Ends a test that cannot run here: skipped, or failed under CI."""
    if os.environ.get("CI") == "true":
        print("failed: CI runs every test of the program that ships, but", reason)
        sys.exit(1)
    print("skipped:", reason)
    sys.exit(SKIP_RETURN_CODE)


def skip_reason(session_dir):
    """Why the session's tests cannot run on this machine, or None when they can."""
    return _settings(session_dir).get("skip")


def load(session_dir):
    """The environment under which Wine programs run in this session."""
    settings = _settings(session_dir)
    return wine_environment(settings["prefix"], settings["display"])


if __name__ == "__main__":
    if len(sys.argv) == 5 and sys.argv[1] == "start" and sys.argv[3] in ("i686", "x86_64"):
        start(*sys.argv[2:])
    elif len(sys.argv) == 3 and sys.argv[1] == "stop":
        stop(sys.argv[2])
    else:
        sys.exit("usage: wine_session.py start DIR i686|x86_64 HELPER | stop DIR")
