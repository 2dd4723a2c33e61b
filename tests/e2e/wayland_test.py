#!/usr/bin/env python3
"""The real game under a real Wayland compositor (weston, headless).

usage: wayland_test.py <quillory executable> <test plugin folder> <case>
cases: options-saved, compositor-lost

Wayland tells a program neither where its window is nor lets it place it, so the position
entries of the settings file must come back out as they went in, whatever the game changed
meanwhile. The compositor has no input devices, so the options are changed in the game by the
tests' menu trigger plugin, loaded through Qt's plugin variables.
Exits 77 (skipped) only when weston is installed but cannot start here.
"""

import os
import shutil
import signal
import socket
import subprocess
import sys
import tempfile

from e2e_support import SETTINGS_HEAD, SKIPPED, Failure, LoggedProcess, check, wait_until

# Show Clouds and Play Sound are both switched, so that a save of what was read shows.
TOGGLED = ("ShowClouds_MenuItem", "PlaySound_MenuItem")
LOSS_WARNING = "The Wayland connection broke"


class Compositor:
    """A headless weston of the test's own, in a runtime folder of its own."""

    def __init__(self, work):
        self.runtime = tempfile.mkdtemp(prefix="runtime.", dir=work)
        os.chmod(self.runtime, 0o700)
        self.name = "quillory-test"
        self.log_path = os.path.join(work, "weston.log")
        self.log = open(self.log_path, "wb")
        env = dict(os.environ, XDG_RUNTIME_DIR=self.runtime)
        for name in ("DISPLAY", "WAYLAND_DISPLAY", "WAYLAND_SOCKET"):
            env.pop(name, None)
        # A session of its own: weston starts helper clients, which go with it at the end.
        self.process = subprocess.Popen(
            ["weston", "--backend=headless-backend.so", "--no-config", "--idle-time=0", "--socket=" + self.name],
            env=env, stdout=self.log, stderr=subprocess.STDOUT, start_new_session=True)
        self.ready = wait_until(self.accepts, 20)

    def accepts(self):
        if self.process.poll() is not None:
            return False
        with socket.socket(socket.AF_UNIX, socket.SOCK_STREAM) as probe:
            try:
                probe.connect(os.path.join(self.runtime, self.name))
                return True
            except OSError:
                return False

    def output(self):
        with open(self.log_path, encoding="utf-8", errors="replace") as log:
            return log.read()

    def end(self, number):
        if self.process.poll() is None:
            self.process.send_signal(number)
            self.process.wait()

    def stop(self):
        if self.process.poll() is None:
            self.process.kill()
            self.process.wait()
        try:
            os.killpg(self.process.pid, signal.SIGKILL)
        except ProcessLookupError:
            pass
        self.log.close()


class Game(LoggedProcess):
    """A copy of what ships, in a folder of its own, so the settings file is ours to read."""

    def __init__(self, exe, plugins, work):
        self.folder = os.path.join(work, "game dir")
        os.makedirs(self.folder)
        shutil.copy2(exe, os.path.join(self.folder, "quillory"))
        sounds = os.path.join(os.path.dirname(exe), "Sound")
        if os.path.isdir(sounds):
            shutil.copytree(sounds, os.path.join(self.folder, "Sound"))
        self.exe = os.path.join(self.folder, "quillory")
        self.plugins = plugins
        self.settings = os.path.join(self.folder, "Settings.ini")
        self.log_path = os.path.join(work, "game.log")
        self.process = None

    def start(self, compositor, **extra):
        env = dict(os.environ)
        for name in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "QT_LOGGING_RULES"):
            env.pop(name, None)
        env.update(WAYLAND_DISPLAY=compositor.name, XDG_RUNTIME_DIR=compositor.runtime, QT_QPA_PLATFORM="wayland",
                   QT_PLUGIN_PATH=self.plugins, QT_QPA_GENERIC_PLUGINS="quillorymenutrigger:" + "+".join(TOGGLED),
                   SDL_AUDIODRIVER="dummy", ASAN_OPTIONS="detect_leaks=0")
        env.update(extra)
        with open(self.log_path, "wb") as log:
            self.process = subprocess.Popen([self.exe], env=env, stdout=log, stderr=subprocess.STDOUT,
                                            preexec_fn=lambda: signal.signal(signal.SIGTERM, signal.SIG_DFL))
        check(wait_until(lambda: "triggered " + TOGGLED[-1] in self.output() or self.process.poll() is not None, 30),
              "the options were not changed: " + self.output())
        check(self.process.poll() is None, "the game ended by itself: " + self.output())

    def wait(self, seconds=30):
        try:
            return self.process.wait(timeout=seconds)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.wait()
            raise Failure("the game did not end: " + self.output())

    def write_settings(self, values):
        if values is None:
            if os.path.exists(self.settings):
                os.remove(self.settings)
            return
        with open(self.settings, "w", newline="") as out:
            out.write(SETTINGS_HEAD + "Values=" + values + "\r\n")

    def saved_values(self):
        check(os.path.exists(self.settings), "nothing was saved: " + self.output())
        with open(self.settings, newline="") as stored:
            text = stored.read()
        check(text.startswith(SETTINGS_HEAD + "Values=") and text.endswith("\r\n\r\n"), "settings file: " + repr(text))
        return text[len(SETTINGS_HEAD):].split("\r\n")[0].removeprefix("Values=")


# What the file held, and what it must hold after a run that switched Show Clouds and Play
# Sound: the options as changed, the position entries as they were, read or not.
FILES = [
    ("a position saved elsewhere", "6,-1,-1,-1,120,80,", "6,0,0,-1,120,80,"),
    ("Restore Position off", "3,0,0,0,-400,2000,", "3,-1,-1,0,-400,2000,"),
    ("entries in other forms", "3,-1,-1,-1,$78, -0x10", "3,0,0,-1,$78,-0x10,"),
    ("the ends of the 32-bit range", "6,-1,-1,-1,2147483647,-2147483648,", "6,0,0,-1,2147483647,-2147483648,"),
    ("no position yet", "2,-1,-1,-1", "2,0,0,-1,,,"),
    ("no file", None, "6,0,0,-1,,,"),
]


def check_clean(game, what):
    output = game.output()
    check("runtime error:" not in output and "ERROR: AddressSanitizer" not in output,
          f"{what}: the output holds a sanitizer report: {output}")


def case_options_saved(game, work):
    compositor = start_compositor(work)
    if compositor is None:
        return SKIPPED
    try:
        for what, before, after in FILES:
            game.write_settings(before)
            game.start(compositor)
            game.process.send_signal(signal.SIGTERM)
            status = game.wait()
            check(status == 0, f"{what}: exit status {status}: {game.output()}")
            check(game.saved_values() == after, f"{what}: saved {game.saved_values()!r}, not {after!r}")
            check_clean(game, what)
    finally:
        game.stop()
        compositor.stop()
    return 0


def case_compositor_lost(game, work):
    endings = [
        ("the compositor is killed", signal.SIGKILL, {}),
        ("the compositor ends", signal.SIGTERM, {}),
        # Qt's warning is how the game learns of the end; rules that hide it must not stop it.
        ("the compositor is killed, warnings switched off", signal.SIGKILL, {"QT_LOGGING_RULES": "*=false"}),
    ]
    for what, number, extra in endings:
        compositor = start_compositor(work)
        if compositor is None:
            return SKIPPED
        try:
            game.write_settings("4,-1,-1,-1,-3000,50,")
            game.start(compositor, **extra)
            compositor.end(number)
            status = game.wait()
            check(status in (0, 1), f"{what}: exit status {status}: {game.output()}")
            check(game.saved_values() == "4,0,0,-1,-3000,50,", f"{what}: saved {game.saved_values()!r}")
            shown = LOSS_WARNING in game.output()
            check(shown != ("QT_LOGGING_RULES" in extra), f"{what}: the warning is {'' if shown else 'not '}shown")
            check_clean(game, what)
        finally:
            game.stop()
            compositor.stop()
    return 0


def start_compositor(work):
    compositor = Compositor(work)
    if not compositor.ready:
        print("SKIPPED: weston could not start here:\n" + compositor.output(), file=sys.stderr)
        compositor.stop()
        return None
    return compositor


CASES = {
    "options-saved": case_options_saved,
    "compositor-lost": case_compositor_lost,
}


def main():
    exe, plugins, case = os.path.realpath(sys.argv[1]), os.path.realpath(sys.argv[2]), sys.argv[3]
    if shutil.which("weston") is None:
        print("FAIL: weston is missing (make deps installs it)", file=sys.stderr)
        return 1
    with tempfile.TemporaryDirectory(prefix="quillory wayland.") as work:
        game = Game(exe, plugins, work)
        try:
            status = CASES[case](game, work)
        except Failure as failure:
            print("FAIL:", failure, file=sys.stderr)
            return 1
        finally:
            game.stop()
    if status == 0:
        print("PASS:", case)
    return status


if __name__ == "__main__":
    sys.exit(main())
