"""Runs one test module in its own copy of the session's Wine prefix, or ends as skipped (failed under CI) when the
session says why its tests cannot run on this machine.

    run_module.py MODULE [TEST...]       with E2E_SESSION_DIR set; TEST: a class or Class.method
"""

import os
import sys
import unittest

# The session's scripts, and bench/wine_loaders.py: how each build's programs start under Wine.
for folder in ("scripts", "bench"):
    sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", folder))
import wine_session  # noqa: E402  pylint: disable=wrong-import-position
from libpath_driver import wine_processes_started  # noqa: E402

class ToldAtOnce(unittest.TextTestResult):
    """Prints each failure as it happens, not only at the end: a module that CTest ends at its
    time limit still shows why its cases failed."""

    def addSubTest(self, test, subtest, err):
        super().addSubTest(test, subtest, err)
        if err is not None:
            self.tell(subtest, err)

    def addFailure(self, test, err):
        super().addFailure(test, err)
        self.tell(test, err)

    def addError(self, test, err):
        super().addError(test, err)
        self.tell(test, err)

    def tell(self, test, err):
        self.stream.writeln(f"\n{test}:\n{self._exc_info_to_string(err, test)}")
        self.stream.flush()


if __name__ == "__main__":
    session_dir = os.environ["E2E_SESSION_DIR"]
    reason = wine_session.skip_reason(session_dir)
    if reason:
        wine_session.skip_or_fail(reason)
    program = wine_session.run_in_module(
        session_dir, sys.argv[1],
        lambda: unittest.main(module=sys.argv[1], argv=[sys.argv[0], "-v", *sys.argv[2:]],
                              exit=False,
                              testRunner=unittest.TextTestRunner(resultclass=ToldAtOnce,
                                                                 verbosity=2)))
    print(f"{sys.argv[1]}: {wine_processes_started()} Wine processes started by the tests")
    sys.exit(0 if program.result.wasSuccessful() else 1)
