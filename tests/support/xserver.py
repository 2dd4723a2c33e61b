#!/usr/bin/env python3
"""A private Xvfb for the tests that show the real game's window, on a display it picks itself.

As a module: XServer(...).start() ... stop(), or `with XServer(...) as server:`.
As a command, for shell scripts:

    xserver.py [--screen WxH] [--fbdir DIR] [--resets] [--slow] [--log FILE] -- command args...

starts a server, runs the command with DISPLAY (and QUILLORY_TEST_XSERVER, the same value,
which tells a script it already runs inside one) set, stops the server and exits with the
command's status; 77 (skipped) when Xvfb is missing or cannot start.

The server never takes a desktop's display: the helper offers it the first free number from
:10 up, and Xvfb, started with -displayfd, says on that pipe when it listens there. A number
taken between the look and the start makes Xvfb fail, and the next free one is tried, so
tests run side by side.
"""

import argparse
import os
import select
import signal
import socket
import subprocess
import sys
import tempfile
import time

SKIPPED = 77
# Set in the environment of a command run inside a server, to that server's display.
MARK = "QUILLORY_TEST_XSERVER"
# :0 and the numbers just above it are where desktops and hand-started servers live.
FIRST_DISPLAY = 10
ATTEMPTS = 8


class XServerUnavailable(Exception):
    """Xvfb is missing, or did not start and answer in time."""


class XServer:
    """One Xvfb process.

    screen: its size in pixels. fbdir: a folder where the server keeps its screen as a file
    (Xvfb_screen0), for a test that reads pixels without asking the server. resets: the server
    starts afresh whenever its last client leaves, as Xvfb does by default, and logs every
    client's connection with the client's process id; otherwise it never resets, since an
    xdotool call that ends before the game connects would reset it. slow: the server runs at
    the lowest priority, as one does on a machine whose other work outruns it. log_path: where
    the server's output goes; by default a file of its own that goes when the server stops.
    """

    def __init__(self, screen=(1024, 768), fbdir=None, resets=False, slow=False, log_path=None):
        self.screen = screen
        self.fbdir = fbdir
        self.resets = resets
        self.slow = slow
        self.log_path = log_path
        self.display = None
        self.process = None
        self._own_log = None

    def command(self, fd, number):
        options = ["-audit", "4"] if self.resets else ["-noreset"]
        if self.fbdir is not None:
            options += ["-fbdir", self.fbdir]
        priority = ["nice", "-n", "19"] if self.slow else []
        return [*priority, "Xvfb", ":%d" % number, "-displayfd", str(fd), *options, "-nolisten", "tcp",
                "-screen", "0", "%dx%dx24" % tuple(self.screen)]

    def start(self, timeout=30):
        """Starts the server and returns once it accepts clients; raises XServerUnavailable."""
        if self.log_path is None:
            self._own_log = tempfile.NamedTemporaryFile(prefix="xvfb.", suffix=".log", delete=False)
            self._own_log.close()
            self.log_path = self._own_log.name
        for number in _free_displays(ATTEMPTS):
            if self._start_on(number, timeout):
                self.display = ":%d" % number
                return self
        problem = self._log_tail()
        self.stop()
        raise XServerUnavailable("Xvfb did not start: " + problem)

    def _start_on(self, number, timeout):
        read_end, write_end = os.pipe()
        try:
            with open(self.log_path, "wb") as log:
                self.process = subprocess.Popen(self.command(write_end, number), pass_fds=(write_end,),
                                                stdin=subprocess.DEVNULL, stdout=log, stderr=log)
        except FileNotFoundError as error:
            os.close(read_end)
            raise XServerUnavailable("Xvfb is not installed (make deps installs it)") from error
        finally:
            os.close(write_end)
        told = _read_line(read_end, timeout)
        if told == str(number) and self._answers(":" + told, timeout):
            return True
        self._end_process()
        return False

    def _answers(self, display, timeout):
        """Xvfb names its display once it listens; a connection to its socket confirms it."""
        path = "/tmp/.X11-unix/X" + display[1:]
        deadline = time.monotonic() + timeout
        while self.process.poll() is None:
            # The abstract name too: where /tmp/.X11-unix cannot be made, Xvfb listens only there.
            if any(_accepts(address) for address in (path, "\0" + path)):
                return True
            if time.monotonic() > deadline:
                return False
            time.sleep(0.05)
        return False

    @property
    def framebuffer_path(self):
        return None if self.fbdir is None else os.path.join(self.fbdir, "Xvfb_screen0")

    def running(self):
        return self.process is not None and self.process.poll() is None

    def stop(self, timeout=10):
        """Ends the server: asks it to, and kills it when it has not gone after `timeout` s."""
        self._end_process(timeout)
        if self._own_log is not None:
            os.unlink(self._own_log.name)
            self._own_log = None
            self.log_path = None

    def _end_process(self, timeout=10):
        if self.process is not None and self.process.poll() is None:
            self.process.terminate()
            try:
                self.process.wait(timeout=timeout)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()

    def connections_made_by(self, pid):
        """How many connections the client `pid` opened; only a server that resets logs them."""
        with open(self.log_path, encoding="utf-8", errors="replace") as log:
            return sum(1 for line in log if " connected from " in line and f" pid={pid} " in line)

    def _log_tail(self):
        try:
            with open(self.log_path, encoding="utf-8", errors="replace") as log:
                text = log.read()[-2000:].strip()
        except OSError:
            text = ""
        return text or "no output"

    def __enter__(self):
        return self.start()

    def __exit__(self, *exception):
        self.stop()


def _free_displays(count):
    """Display numbers from FIRST_DISPLAY up that no server holds a lock or socket for."""
    number = FIRST_DISPLAY
    while count > 0:
        if not any(os.path.exists(path) for path in ("/tmp/.X%d-lock" % number, "/tmp/.X11-unix/X%d" % number)):
            yield number
            count -= 1
        number += 1


def _accepts(address):
    with socket.socket(socket.AF_UNIX, socket.SOCK_STREAM) as client:
        try:
            client.connect(address)
            return True
        except OSError:
            return False


def _read_line(fd, timeout):
    """What Xvfb writes to -displayfd: its display number and a newline, once it is ready."""
    text = b""
    deadline = time.monotonic() + timeout
    try:
        while not text.endswith(b"\n"):
            ready, _, _ = select.select([fd], [], [], max(0.0, deadline - time.monotonic()))
            chunk = os.read(fd, 16) if ready else b""
            if not chunk:
                break
            text += chunk
    finally:
        os.close(fd)
    return text.strip().decode(errors="replace")


def parse_arguments(argv):
    parser = argparse.ArgumentParser(
        usage="%(prog)s [options] -- command [args...]",
        description="Runs a command inside a private Xvfb and exits with its status (77: no X server here).")
    parser.add_argument("--screen", default="1024x768", help="screen size, WIDTHxHEIGHT")
    parser.add_argument("--fbdir", help="keep the screen as a file in this folder")
    parser.add_argument("--resets", action="store_true", help="reset when the last client leaves, and log clients")
    parser.add_argument("--slow", action="store_true", help="run the server at the lowest priority")
    parser.add_argument("--log", help="the server's output goes here")
    parser.add_argument("command", nargs=argparse.REMAINDER)
    args = parser.parse_args(argv)
    if args.command[:1] == ["--"]:
        args.command = args.command[1:]
    if not args.command:
        parser.error("no command to run")
    try:
        width, height = (int(part) for part in args.screen.lower().split("x"))
    except ValueError:
        parser.error("--screen takes WIDTHxHEIGHT, not " + args.screen)
    args.screen = (width, height)
    return args


class _Stopped(Exception):
    """A signal asked the runner to stop."""


def _stop_on_signal(number, _frame):
    raise _Stopped(number)


def run(argv):
    args = parse_arguments(argv)
    server = XServer(screen=args.screen, fbdir=args.fbdir, resets=args.resets, slow=args.slow, log_path=args.log)
    try:
        server.start()
    except XServerUnavailable as error:
        print("SKIPPED:", error, file=sys.stderr)
        return SKIPPED
    child = None
    # A test runner that gives up on the command ends this process: the server goes too.
    for number in (signal.SIGTERM, signal.SIGINT, signal.SIGHUP):
        signal.signal(number, _stop_on_signal)
    try:
        child = subprocess.Popen(args.command, env=dict(os.environ, DISPLAY=server.display, **{MARK: server.display}))
        status = child.wait()
    except FileNotFoundError:
        print("cannot run " + args.command[0], file=sys.stderr)
        status = 127
    except _Stopped as stopped:
        for number in (signal.SIGTERM, signal.SIGINT, signal.SIGHUP):
            signal.signal(number, signal.SIG_IGN)
        if child is not None and child.poll() is None:
            child.send_signal(stopped.args[0])
            child.wait()
        status = 128 + stopped.args[0]
    finally:
        server.stop()
    # A command ended by a signal shows as the shell shows it.
    return 128 - status if status < 0 else status


if __name__ == "__main__":
    sys.exit(run(sys.argv[1:]))
