"""What the end-to-end tests of the real game share: failures, waiting, an X server of their
own, and a game process whose output is kept in a log."""

import os
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from xserver import XServer, XServerUnavailable  # noqa: E402

SKIPPED = 77
SETTINGS_HEAD = "[Settings]\r\n"


class Failure(Exception):
    pass


def check(condition, message):
    if not condition:
        raise Failure(message)


def wait_until(condition, seconds=15.0):
    """True as soon as `condition` holds; a last look when the time is up."""
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        if condition():
            return True
        time.sleep(0.05)
    return bool(condition())


def x_server(work, **options):
    """A started X server of the test's own (see tests/support/xserver.py for `options`), its
    output in work/xvfb.log; None, with the reason told, when none can start here."""
    server = XServer(log_path=os.path.join(work, "xvfb.log"), **options)
    try:
        return server.start()
    except XServerUnavailable as error:
        print(error, file=sys.stderr)
        return None


class LoggedProcess:
    """A started game (`process`) whose output goes to `log_path`."""

    process = None
    log_path = None

    def stop(self):
        if self.process is not None and self.process.poll() is None:
            self.process.kill()
            self.process.wait()

    def output(self):
        with open(self.log_path, encoding="utf-8", errors="replace") as log:
            return log.read()
