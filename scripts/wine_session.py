"""One throwaway Wine prefix, booted once, and one Xvfb display for a test run or a script; each
test module runs in a copy of the prefix served by a persistent wineserver of its own, so that
modules run side by side without seeing each other's registry, lock or windows.

    wine_session.py start DIR ARCH HELPER    create the prefix in DIR, start Xvfb, and check
                                             that HELPER, a program of ARCH (i686 or x86_64),
                                             runs there
    wine_session.py stop DIR                 stop them and every module's wineserver, and
                                             remove DIR
    wine_session.py environment [DIR]        print, for a shell to eval, the settings of every
                                             Wine run here, and the prefix and display of the
                                             session in DIR where given

The settings the tests need are written to DIR/session.json. Where ARCH is i686 and the machine
cannot execute 32-bit code at all, the session records why instead, and `start` ends with
SKIP_RETURN_CODE, as does every test of the session (see run_module.py); under CI=true they fail
instead, since CI must never leave the program that ships untested. Every process started
here gets files, never pipes, as its standard handles: Wine's helpers inherit them and would keep
a pipe open long after the test run has ended.
"""

import json
import os
import shlex
import shutil
import signal
import subprocess
import sys
import tempfile

# What CTest counts as a skipped test.
SKIP_RETURN_CODE = 77
SCRIPTS_DIR = os.path.dirname(os.path.abspath(__file__))
# Every Wine run here: no Mono or Gecko installers on a new prefix, no debug chatter, and a prefix
# for 64-bit and 32-bit programs alike.
WINE_SETTINGS = {"WINEDLLOVERRIDES": "mscoree,mshtml=", "WINEDEBUG": "-all", "WINEARCH": "win64"}


def wine_environment(prefix, display):
    return dict(os.environ, **WINE_SETTINGS, WINEPREFIX=prefix, DISPLAY=display)


def print_shell_environment(session_dir=None):
    settings = dict(WINE_SETTINGS)
    if session_dir:
        session = _settings(session_dir)
        settings.update(WINEPREFIX=session["prefix"], DISPLAY=session["display"])
    for name, value in settings.items():
        print(f"export {name}={shlex.quote(value)}")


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
    probe = subprocess.run([os.path.join(SCRIPTS_DIR, "can_run_32bit.sh")],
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
            subprocess.run(["wine", "wineboot", "-i"], env=env, stdin=subprocess.DEVNULL,
                           stdout=log, stderr=log, check=True, timeout=300)
            # A machine that can execute 32-bit code but lacks 32-bit Wine fails here, not later.
            if subprocess.run(["wine", helper, "get"], env=env, stdin=subprocess.DEVNULL,
                              stdout=log, stderr=log, check=False, timeout=120).returncode != 0:
                raise RuntimeError(f"the {arch} helper {helper} does not run under this Wine; "
                                   "for 32-bit programs run scripts/setup.sh test, which installs "
                                   "32-bit Wine")
            # The prefix is copied only once its wineserver has saved the registry and ended.
            subprocess.run(["wineserver", "-w"], env=env, stdin=subprocess.DEVNULL, stdout=log,
                           stderr=log, check=True, timeout=120)
        except (subprocess.SubprocessError, OSError, RuntimeError):
            end_processes(session_dir)  # the log stays for a look at what failed
            raise


# What a booted prefix holds of Wine's own programs and libraries, nine tenths of its 1.3 GB,
# which nothing writes once it is booted: a module's copy links them instead of copying them.
_WINE_IMAGE_FOLDERS = ("system32", "syswow64")
_WINE_IMAGE_SUFFIXES = (".dll", ".drv", ".exe", ".sys", ".acm", ".ocx", ".cpl", ".tlb")


def _copy_prefix(source, target):
    def link_or_copy(source_file, target_file):
        folder = os.path.basename(os.path.dirname(source_file))
        if folder in _WINE_IMAGE_FOLDERS and source_file.lower().endswith(_WINE_IMAGE_SUFFIXES):
            os.link(source_file, target_file)
        else:
            shutil.copy2(source_file, target_file)

    shutil.copytree(source, target, symlinks=True, copy_function=link_or_copy)


def start_module(session_dir, name):
    """Copies the session's prefix for one test module and starts its wineserver; the environment
    under which the module's Wine programs run."""
    settings = _settings(session_dir)
    modules = os.path.join(session_dir, "modules")
    os.makedirs(modules, exist_ok=True)
    prefix = os.path.join(tempfile.mkdtemp(prefix=name + ".", dir=modules), "prefix")
    _copy_prefix(settings["prefix"], prefix)
    env = wine_environment(prefix, settings["display"])
    subprocess.run(["wineserver", "-p"], env=env, stdin=subprocess.DEVNULL,
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=True)
    return env


def stop_module(env):
    _end_wineserver(env)
    shutil.rmtree(os.path.dirname(env["WINEPREFIX"]), ignore_errors=True)


def _end_wineserver(env):
    subprocess.run(["wineserver", "-k"], env=env, stdin=subprocess.DEVNULL,
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=False)


def end_processes(session_dir):
    if not os.path.exists(_settings_path(session_dir)):
        return
    settings = _settings(session_dir)
    if "skip" in settings:
        return
    env = wine_environment(settings["prefix"], settings["display"])
    _end_wineserver(env)
    # A module that CTest ended at its time limit left its wineserver running.
    modules = os.path.join(session_dir, "modules")
    for module in os.listdir(modules) if os.path.isdir(modules) else ():
        _end_wineserver(wine_environment(os.path.join(modules, module, "prefix"),
                                         settings["display"]))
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


# The running test module's Wine environment, set by run_in_module.
_module = {}


def load():
    """The environment under which the running test module's Wine programs run."""
    return dict(_module["environment"])


def run_in_module(session_dir, name, run):
    """Calls `run` with the module's own copy of the prefix started, and ends it after."""
    _module["environment"] = start_module(session_dir, name)
    try:
        return run()
    finally:
        stop_module(_module.pop("environment"))


if __name__ == "__main__":
    if len(sys.argv) == 5 and sys.argv[1] == "start" and sys.argv[3] in ("i686", "x86_64"):
        start(*sys.argv[2:])
    elif len(sys.argv) == 3 and sys.argv[1] == "stop":
        stop(sys.argv[2])
    elif len(sys.argv) in (2, 3) and sys.argv[1] == "environment":
        print_shell_environment(*sys.argv[2:])
    else:
        sys.exit("usage: wine_session.py start DIR i686|x86_64 HELPER | stop DIR | "
                 "environment [DIR]")
