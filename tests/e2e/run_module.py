"""Runs one test module in the session's Wine, or ends as skipped (failed under CI) when the
session says why its tests cannot run on this machine.

    run_module.py MODULE       with E2E_SESSION_DIR set
"""

import os
import sys
import unittest

import wine_session

if __name__ == "__main__":
    reason = wine_session.skip_reason(os.environ["E2E_SESSION_DIR"])
    if reason:
        wine_session.skip_or_fail(reason)
    program = unittest.main(module=sys.argv[1], argv=[sys.argv[0], "-v"], exit=False)
    sys.exit(0 if program.result.wasSuccessful() else 1)
