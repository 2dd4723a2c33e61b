#!/usr/bin/env python3
"""Soak test: plays the real game in a private X server with random player input.

usage: soak.py --game <quillory executable> [--events N] [--seed S]

The game is a scratch copy of the built folder (the executable, Sound/, Help/), so its
settings file never touches the developer's. A recording opener stands first on PATH in place
of the desktop's xdg-open. The soak checks after every event that the game is alive, answers
its boxes, counts the games it sees finished, and now and then starts a new game to see the
board answer. It also plays pattern codes typed and pasted (valid and damaged), looks at the
statistics and resets them or thinks better of it, and zooms the board to every level. At
the end it leaves through Game > Exit; the game must exit with status 0 and
without a sanitizer report.

A run is repeatable by its seed: the same seed makes the same choices of input. Choices that
depend on the screen (a spot inside a rectangle, the box that came up) follow the game, which
seeds its patterns from the clock, so a replay takes the same road only as far as the game
does. Exit status 0 when no fault was
found, 1 otherwise, 77 when no X server can run here.
"""

import argparse
import collections
import os
import random
import shutil
import subprocess
import sys
import time

import board as B
from answers import Answerer
from player import Player
from zoom import Zoomer, ZoomFault
from xsession import Desktop, scratch_folder, start_server, stop_server

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from xserver import XServerUnavailable  # noqa: E402

SKIPPED = 77
WINDOW_TIMEOUT = 60
EXIT_TIMEOUT = 120
GAME_TITLE = "Quillory"
SANITIZER_MARKS = ("ERROR: AddressSanitizer", "ERROR: LeakSanitizer", "runtime error:", "SUMMARY: ")


class Fault(Exception):
    """A fault after which the soak cannot go on."""


class Stats:
    def __init__(self):
        self.events = 0
        self.games_finished = 0
        self.clear_attempts = 0
        self.probes = 0
        self.context_menus = 0
        self.menu_paths = 0
        self.help_accepted = 0
        self.help_opened = 0
        self.zooms = collections.Counter()
        self.codes = collections.Counter()
        self.boxes = collections.Counter()


class GameCopy:
    """The built game copied into a scratch folder, with a recording opener beside it."""

    def __init__(self, executable, folder):
        self.folder = os.path.join(folder, "game dir")
        build = os.path.dirname(os.path.abspath(executable))
        os.makedirs(self.folder)
        self.executable = os.path.join(self.folder, "quillory")
        shutil.copy2(executable, self.executable)
        for name in ("Sound", "Help"):
            if os.path.isdir(os.path.join(build, name)):
                shutil.copytree(os.path.join(build, name), os.path.join(self.folder, name))
        self.bin = os.path.join(folder, "bin")
        self.opened = os.path.join(folder, "opened.txt")
        self._write_opener()
        self.home = os.path.join(folder, "home")
        self.runtime = os.path.join(folder, "runtime")
        os.makedirs(self.home)
        os.makedirs(self.runtime, mode=0o700)
        self.log = os.path.join(folder, "game.log")

    def _write_opener(self):
        os.makedirs(self.bin)
        opener = os.path.join(self.bin, "xdg-open")
        with open(opener, "w") as f:
            f.write("#!/bin/sh\n# Records what the game asked the desktop to open.\n")
            f.write("printf '%%s\\n' \"$*\" >> '%s'\nexit 0\n" % self.opened)
        os.chmod(opener, 0o755)

    def environment(self, display):
        env = dict(os.environ)
        # Keep the game off the developer's desktop session and home folder.
        env.pop("DBUS_SESSION_BUS_ADDRESS", None)
        env.update(
            DISPLAY=display,
            QT_QPA_PLATFORM="xcb",
            SDL_AUDIODRIVER="dummy",
            PATH=self.bin + os.pathsep + env.get("PATH", "/usr/bin:/bin"),
            HOME=self.home,
            XDG_RUNTIME_DIR=self.runtime,
            ASAN_OPTIONS=env.get("ASAN_OPTIONS", "") + ":detect_leaks=1",
            UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1",
        )
        return env

    def opened_paths(self):
        if not os.path.exists(self.opened):
            return []
        with open(self.opened) as f:
            return f.read().splitlines()

    def log_text(self):
        with open(self.log, errors="replace") as f:
            return f.read()


class Soak:
    def __init__(self, args, folder, server):
        self.args = args
        self.folder = folder
        self.rng = random.Random(args.seed)
        self.stats = Stats()
        self.faults = []
        self.copy = GameCopy(args.game, folder)
        self.desktop = Desktop(server.display)
        self.framebuffer = server.framebuffer
        self.game = None
        self.main_window = None
        self.board = None
        self.player = None
        self.answerer = Answerer(self.rng, self.desktop, self.stats, os.path.join(self.copy.folder, "Statistics.ini"))
        self.showed_result = False
        self.started = None
        self.finished = None

    @property
    def elapsed(self):
        """Seconds of play: up to the end of the random input, or up to now."""
        if self.finished is not None:
            return self.finished
        return time.monotonic() - self.started if self.started is not None else 0.0

    # Start and end ------------------------------------------------------------------

    def start_game(self):
        log = open(self.copy.log, "wb")
        self.game = subprocess.Popen(
            [self.copy.executable], cwd=self.folder, env=self.copy.environment(self.desktop.env["DISPLAY"]),
            stdout=log, stderr=subprocess.STDOUT,
        )
        log.close()
        deadline = time.monotonic() + WINDOW_TIMEOUT
        while time.monotonic() < deadline:
            self.check_alive()
            for window in self.desktop.visible_windows():
                info = self.desktop.info(window)
                if info.name == GAME_TITLE and info.width == B.WIDTH and not info.is_menu:
                    self.main_window = window
                    self.board = B.Board(self.framebuffer, (info.x, info.y + info.height - B.HEIGHT))
                    zoomer = Zoomer(self.rng, self.desktop, self.board, self.stats, window, self.wait_for)
                    self.player = Player(self.rng, self.desktop, self.board, self.stats, zoomer)
                    return
            time.sleep(0.2)
        raise Fault("the game window did not appear")

    def exit_game(self):
        """Game > Exit through the menu's access keys; the game must end cleanly."""
        self.settle(self.desktop.visible_windows())
        self.desktop.run("windowfocus", self.main_window, "key", "--delay", 150, "Escape", "alt+g", "x")
        try:
            status = self.game.wait(timeout=EXIT_TIMEOUT)
        except subprocess.TimeoutExpired:
            raise Fault("Game > Exit did not end the game")
        if status != 0:
            self.fault("the game exited with status %d" % status)
        log = self.copy.log_text()
        if any(mark in log for mark in SANITIZER_MARKS):
            self.fault("the game's output holds a sanitizer report")
        self.check_settings()

    def check_settings(self):
        path = os.path.join(self.copy.folder, "Settings.ini")
        if not os.path.exists(path):
            self.fault("Settings.ini was not written")
            return
        with open(path, "rb") as f:
            lines = f.read().split(b"\r\n")
        if lines[0] != b"[Settings]" or not lines[1].startswith(b"Values="):
            self.fault("Settings.ini does not read as settings: %r" % lines[:3])

    # Checks ---------------------------------------------------------------------------

    def fault(self, text):
        self.faults.append((self.stats.events, text))
        print("FAULT after %d events: %s" % (self.stats.events, text), flush=True)
        if len(self.faults) == 1:
            self.desktop.screenshot(os.path.join(self.folder, "first-fault.png"))

    def check_alive(self):
        status = self.game.poll()
        if status is not None:
            raise Fault("the game ended by itself with status %d" % status)

    def wait_for(self, condition, timeout=10.0):
        # Generous, since a sanitizer build on a busy machine can be slow; it costs nothing
        # when the game answers at once.
        deadline = time.monotonic() + timeout
        while True:
            if condition():
                return True
            if time.monotonic() > deadline:
                return False
            time.sleep(0.05)

    def settle(self, windows):
        """Closes menus and answers boxes until only the main window is left."""
        answered = False
        for _ in range(25):
            self.check_alive()
            others = [w for w in windows if w != self.main_window]
            if not others:
                if answered:
                    # A window manager would hand the keyboard back to the main window.
                    self.desktop.send("windowfocus", self.main_window)
                return
            boxes = [w for w in others if not self.desktop.is_menu(w)]
            if boxes:
                self.answer(self.desktop.info(boxes[-1]))
                answered = True
                windows = self.desktop.run(settle=0.05)
            else:
                self.stats.events += 1
                windows = self.desktop.run("key", "Escape", settle=0.05)
        raise Fault("a window does not close: %r" % windows)

    def answer(self, info):
        before = len(self.copy.opened_paths())
        answer = self.answerer.answer(info)
        self.stats.events += answer.events
        if answer.fault:
            self.fault(answer.fault)
        if answer.expect_title and not self.wait_for(self.board_at_title):
            self.fault('"%s" was accepted but the title did not come' % info.name)
        if answer.expect_fresh:
            if not self.wait_for(self.board_at_fresh_game):
                self.answerer.forget_taken_code()
                self.fault('"%s" took a valid code but no new game came' % info.name)
            else:
                self.reopen_pattern_code()
        if answer.opens_help:
            self.stats.help_accepted += 1
            if not self.wait_for(lambda: len(self.copy.opened_paths()) > before):
                self.fault("Help was accepted but nothing was opened")

    def reopen_pattern_code(self):
        """The dialog opened again must show the code just taken; settle answers it."""
        self.stats.events += 1
        self.desktop.send("windowfocus", self.main_window, "key", "F6")
        if self.wait_for(lambda: len(self.desktop.visible_windows()) > 1):
            self.settle(self.desktop.visible_windows())
        else:
            self.answerer.forget_taken_code()
            self.fault("F6 did not open the Pattern Code dialog again")

    def board_at_title(self):
        return self.board.shows_title() and len(self.desktop.visible_windows()) == 1

    def board_at_fresh_game(self):
        return self.board.shows_fresh_game() and len(self.desktop.visible_windows()) == 1

    def probe(self):
        """F2 must bring a fresh game onto the board, and the board must change."""
        self.stats.probes += 1
        # A slow game may open a box from earlier input only now, and hold F2 back behind it;
        # so a second try follows once that box is answered.
        for _ in range(2):
            self.settle(self.desktop.visible_windows())
            before = self.board.snapshot()
            # One Escape closes one level of an open menu, and the deepest path (Game > Options
            # > Zoom) has three; a menu still open would take F2 for itself.
            windows = self.desktop.run("windowfocus", self.main_window, "key", "--delay", 50,
                                       "Escape", "Escape", "Escape", "F2", settle=0.05)
            self.stats.events += 4
            self.settle(windows)
            if self.wait_for(lambda: self.board.shows_fresh_game() and self.board.snapshot() != before):
                self.showed_result = False
                return
        raise Fault("the board did not answer F2 with a new game; " + self.diagnose_new_game())

    def diagnose_new_game(self):
        """Tells a lost key from a game that no longer answers: New from the context menu."""
        focus = subprocess.run(["xdotool", "getwindowfocus"], env=self.desktop.env, capture_output=True, text=True)
        before = self.board.snapshot()
        x, y = self.board.screen_point(40, 40)
        self.desktop.send("mousemove", x, y, "mousedown", 3, "mouseup", 3, "sleep", 0.5, "key", "Down", "Return")
        answered = self.wait_for(lambda: self.board.shows_fresh_game() and self.board.snapshot() != before)
        return "keyboard focus on window %s (main window %d); New from the context menu %s" % (
            focus.stdout.strip() or "none", self.main_window, "worked" if answered else "did not work either")

    def note_result(self):
        showing = self.board.shows_result()
        if showing and not self.showed_result:
            self.stats.games_finished += 1
        self.showed_result = showing

    # The run ----------------------------------------------------------------------------

    def play(self):
        self.started = time.monotonic()
        next_probe = self.args.probe_every
        next_report = 1000
        while self.stats.events < self.args.events:
            events, windows = self.player.act()
            self.stats.events += events
            self.check_alive()
            self.settle(windows)
            self.note_result()
            if self.stats.events >= next_probe:
                self.probe()
                next_probe += self.args.probe_every
            if self.stats.events >= next_report:
                self.progress()
                next_report += 1000
        self.check_help_records()
        self.finished = self.elapsed

    def progress(self):
        s = self.stats
        print("  %6d events  %5.1f/s  %d games finished" % (s.events, s.events / self.elapsed, s.games_finished), flush=True)

    def check_help_records(self):
        # A key of a burst may answer a Help question too, so more pages than the answers
        # here accepted may have opened, never fewer.
        paths = self.copy.opened_paths()
        if len(paths) < self.stats.help_accepted:
            self.fault("Help was accepted %d times but %d pages were opened" % (self.stats.help_accepted, len(paths)))
        wrong = [p for p in paths if not p.endswith("Help/index.html")]
        if wrong:
            self.fault("the opener was asked for something other than the help page: %r" % wrong[0])


def report(soak, seed):
    s = soak.stats
    s.help_opened = len(soak.copy.opened_paths())
    elapsed = soak.elapsed
    rate = s.events / elapsed if elapsed > 0 else 0.0
    print("soak: %d events in %.0f s (%.1f events/s)" % (s.events, elapsed, rate))
    print("soak: %d games finished, %d full-clear attempts, %d new-game probes" % (s.games_finished, s.clear_attempts, s.probes))
    boxes = ", ".join("%s %d" % item for item in sorted(s.boxes.items())) or "none"
    print("soak: boxes and dialogs answered: %s; help page opened %d times" % (boxes, s.help_opened))
    print("soak: context menus %d, menu paths %d" % (s.context_menus, s.menu_paths))
    print("soak: pattern codes: %s" % (", ".join("%s %d" % item for item in sorted(s.codes.items())) or "none"))
    print("soak: zoom: %s" % (", ".join("%s %d" % item for item in sorted(s.zooms.items())) or "none"))
    print("soak: faults: %d" % len(soak.faults))
    for events, text in soak.faults:
        print("  after %d events: %s" % (events, text))
    print("replay: make soak SEED=%d EVENTS=%d" % (seed, soak.args.events))


def parse_arguments():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[1])
    parser.add_argument("--game", required=True, help="the quillory executable of a sanitizer build")
    parser.add_argument("--events", type=int, default=20000)
    parser.add_argument("--seed", type=int, default=None, help="a run's seed, to replay it")
    parser.add_argument("--probe-every", type=int, default=250, help="events between two new-game probes")
    parser.add_argument("--keep", action="store_true", help="keep the scratch folder")
    args = parser.parse_args()
    if args.seed is None:
        args.seed = random.SystemRandom().randrange(1, 1 << 31)
    return args


def main():
    args = parse_arguments()
    for tool in ("Xvfb", "xdotool", "xwininfo", "import", "xclip"):
        if shutil.which(tool) is None:
            print("SKIPPED: %s is missing (make deps installs it)" % tool)
            return SKIPPED
    folder = scratch_folder()
    try:
        server = start_server(folder)
    except XServerUnavailable as error:
        print("SKIPPED: %s" % error)
        shutil.rmtree(folder, ignore_errors=True)
        return SKIPPED
    print("soak: seed %d, %d events, display %s, folder %s" % (args.seed, args.events, server.display, folder), flush=True)
    soak = Soak(args, folder, server)
    try:
        soak.start_game()
        soak.play()
        soak.exit_game()
    except (Fault, ZoomFault) as fault:
        soak.fault(str(fault))
    except subprocess.TimeoutExpired as error:
        soak.fault("the X server stopped answering: %s" % " ".join(error.cmd))
    finally:
        if soak.game is not None and soak.game.poll() is None:
            soak.game.kill()
            soak.game.wait()
        stop_server(server)
    report(soak, args.seed)
    if soak.faults:
        print("soak: the game's output and the first fault's screenshot are in %s" % folder)
        tail = soak.copy.log_text()[-6000:]
        if tail:
            print("---- game output (end) ----\n" + tail)
        return 1
    print("soak: the game exited through Game > Exit with status 0 and no sanitizer report")
    if not args.keep:
        shutil.rmtree(folder, ignore_errors=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
