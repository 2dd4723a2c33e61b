#!/usr/bin/env python3
"""The private X server the window tests share: servers side by side, stopping, and the
command-line runner's environment and exit status. Exits 77 where Xvfb is missing."""

import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import socket  # noqa: E402

from xserver import FIRST_DISPLAY, SKIPPED, XServer, XServerUnavailable, _accepts, _free_displays  # noqa: E402

RUNNER = os.path.join(os.path.dirname(os.path.abspath(__file__)), "xserver.py")


def socket_path(display):
    return "/tmp/.X11-unix/X" + display[1:]


def serves(display):
    return _accepts(socket_path(display)) or _accepts("\0" + socket_path(display))


def gone(pid):
    try:
        os.kill(pid, 0)
    except ProcessLookupError:
        return True
    # A child not yet reaped is a zombie: it serves nothing.
    with open(f"/proc/{pid}/stat") as stat:
        return stat.read().split(")")[-1].split()[0] == "Z"


# Prints the shell's process id, the display and the runner's other child: the server.
WHO = 'echo $$ "$DISPLAY" $(tr " " "\\n" < /proc/$PPID/task/$PPID/children | grep -vx $$)'


def wait_gone(pid, seconds=30):
    deadline = time.monotonic() + seconds
    while not gone(pid) and time.monotonic() < deadline:
        time.sleep(0.05)
    return gone(pid)


class ServerTest(unittest.TestCase):
    def test_servers_started_together_get_displays_of_their_own(self):
        with XServer() as first, XServer(resets=True, slow=True) as second:
            self.assertNotEqual(first.display, second.display)
            self.assertTrue(serves(first.display) and serves(second.display))

    def test_no_display_below_the_first_free_one_from_ten(self):
        with XServer() as server:
            self.assertGreaterEqual(int(server.display[1:]), FIRST_DISPLAY)

    def test_a_number_taken_under_its_feet_moves_to_the_next(self):
        # Another program listens on the next free number without a lock file, as a server
        # started between the helper's look and Xvfb's start would: Xvfb fails there.
        taken = next(_free_displays(1))
        with socket.socket(socket.AF_UNIX, socket.SOCK_STREAM) as squatter:
            squatter.bind("\0/tmp/.X11-unix/X%d" % taken)
            squatter.listen(1)
            with XServer() as server:
                self.assertNotEqual(server.display, ":%d" % taken)
                self.assertTrue(serves(server.display))

    def test_stop_ends_the_server_and_frees_its_display(self):
        server = XServer().start()
        pid = server.process.pid
        server.stop()
        self.assertTrue(gone(pid))

    def test_stop_kills_a_server_that_does_not_end_when_asked(self):
        server = XServer().start()
        # A stopped process leaves SIGTERM pending; only the kill that follows ends it.
        os.kill(server.process.pid, signal.SIGSTOP)
        server.stop(timeout=1)
        self.assertIsNotNone(server.process.poll())

    def test_screen_size_and_framebuffer_file(self):
        with tempfile.TemporaryDirectory() as folder, XServer(screen=(320, 200), fbdir=folder) as server:
            size = os.path.getsize(server.framebuffer_path)
            # An XWD file: a header, then 32 bits a pixel.
            self.assertGreaterEqual(size, 320 * 200 * 4)
            self.assertLess(size, 320 * 200 * 4 + 4096)

    def test_a_server_that_resets_logs_its_clients(self):
        with tempfile.TemporaryDirectory() as folder:
            server = XServer(resets=True, log_path=os.path.join(folder, "xvfb.log")).start()
            try:
                client = subprocess.Popen(["xdpyinfo"], env=dict(os.environ, DISPLAY=server.display),
                                          stdout=subprocess.DEVNULL)
                client.wait(timeout=30)
                self.assertEqual(server.connections_made_by(client.pid), 1)
            finally:
                server.stop()

    def test_missing_xvfb_is_told_apart(self):
        path = os.environ["PATH"]
        os.environ["PATH"] = "/nonexistent"
        try:
            with self.assertRaises(XServerUnavailable):
                XServer().start()
        finally:
            os.environ["PATH"] = path


class RunnerTest(unittest.TestCase):
    def run_inside(self, script, *options, env=None):
        return subprocess.run([sys.executable, RUNNER, *options, "--", "sh", "-c", script],
                              capture_output=True, text=True, timeout=60, env=env)

    def test_the_command_runs_on_the_server_and_its_status_comes_back(self):
        result = self.run_inside(WHO + '; echo "$QUILLORY_TEST_XSERVER"; xdpyinfo | grep dimensions; exit 3',
                                 "--screen", "640x480")
        self.assertEqual(result.returncode, 3, result.stderr)
        _, display, server, mark = result.stdout.split()[:4]
        self.assertEqual(display, mark)
        self.assertIn("640x480 pixels", result.stdout)
        self.assertTrue(gone(int(server)), "the server outlived its command")

    def test_a_command_killed_by_a_signal_reads_as_the_shell_tells_it(self):
        result = self.run_inside("kill -9 $$")
        self.assertEqual(result.returncode, 128 + signal.SIGKILL)

    def test_no_xvfb_means_skipped(self):
        result = self.run_inside("exit 0", env=dict(os.environ, PATH="/nonexistent"))
        self.assertEqual(result.returncode, SKIPPED)

    def test_ending_the_runner_ends_command_and_server(self):
        runner = subprocess.Popen([sys.executable, RUNNER, "--", "sh", "-c", WHO + "; exec sleep 600"],
                                  stdout=subprocess.PIPE, text=True)
        with runner.stdout:
            shell, _, server = runner.stdout.readline().split()
        runner.send_signal(signal.SIGTERM)
        self.assertEqual(runner.wait(timeout=30), 128 + signal.SIGTERM)
        self.assertTrue(wait_gone(int(shell)))
        self.assertTrue(gone(int(server)))


if __name__ == "__main__":
    if shutil.which("Xvfb") is None or shutil.which("xdpyinfo") is None:
        print("SKIPPED: Xvfb or xdpyinfo is missing (make deps installs them)")
        sys.exit(SKIPPED)
    sys.exit(0 if unittest.main(exit=False, verbosity=2).result.wasSuccessful() else 1)
