"""What the end-to-end tests of the real game share: failures, waiting, an X server of their
own, and a game process whose output is kept in a log."""

import os
import subprocess
import time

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


class XServer:
    """An Xvfb of the test's own, on a display it picks itself; `display` is None when none
    could start.

    One that resets, as a server does by default when its last client leaves, also logs
    every client's connection with the client's process id. A slow one runs at the lowest
    priority, as a server does on a machine whose other work outruns it.
    """

    def __init__(self, work, resets=False, slow=False, screen=(1024, 768)):
        read_end, write_end = os.pipe()
        self.log_path = os.path.join(work, "xvfb.log")
        self.log = open(self.log_path, "wb")
        options = ["-audit", "4"] if resets else ["-noreset"]
        priority = ["nice", "-n", "19"] if slow else []
        try:
            self.process = subprocess.Popen(
                [*priority, "Xvfb", "-displayfd", str(write_end), *options, "-nolisten", "tcp",
                 "-screen", "0", f"{screen[0]}x{screen[1]}x24"],
                pass_fds=(write_end,), stdout=self.log, stderr=self.log)
        except FileNotFoundError:
            self.process = None
        os.close(write_end)
        number = b""
        if self.process is not None:
            with os.fdopen(read_end, "rb") as pipe:
                number = pipe.readline().strip()
        else:
            os.close(read_end)
        self.display = ":" + number.decode() if number else None

    def connections_made_by(self, pid):
        with open(self.log_path, encoding="utf-8", errors="replace") as log:
            return sum(1 for line in log if " connected from " in line and f" pid={pid} " in line)

    def stop(self):
        if self.process is not None and self.process.poll() is None:
            self.process.terminate()
            self.process.wait()
        self.log.close()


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
