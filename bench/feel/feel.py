#!/usr/bin/env python3
"""What the player feels: the real game in a private Xvfb, played with xdotool, timed from
inside by a preloaded library that logs every busy stretch of its main thread.

usage: feel.py --build DIR [--starts N] [--tick-seconds S] [--audio DRIVER] [--json FILE]

DIR is a build folder holding quillory and feel/ (the preloaded library, the launcher and the
bare window). Each start of the game opens the Statistics and Pattern Code dialogs twice
each on the title screen, plays one try to its end, and moves the marker over the board at
every zoom from 1x to 4x; each start of the game is followed by one of a bare Qt window of the
same size. For every kind of event it prints how often it was seen, and the median and the
longest of its figure: the longest busy stretch of the main thread from the input up to its
frame on the screen (for a painting tick, the tick's own stretch), and the most processor
time such a stretch used; where the two differ, the main thread waited for a processor or
for the X server.

Exit status 0 with a report, 1 when the game did not do what was asked, 77 when no X server
or no xdotool can run here.
"""

import argparse
import json
import os
import random
import shutil
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "tests", "support"))
sys.path.insert(0, os.path.join(HERE, "..", "..", "tests", "soak"))
from xserver import XServer, XServerUnavailable  # noqa: E402
from framebuffer import Framebuffer  # noqa: E402
import board as B  # noqa: E402
from feel_report import Results, print_report  # noqa: E402
from feel_run import Fault, Run, sound_server_ticks, wait_for  # noqa: E402

SKIPPED = 77
# Room for the board at 4x under its menu bar.
SCREEN = (1920, 1600)
ZOOMS = (1, 2, 3, 4)
# Where the pointer waits, off the board at 1x.
PARKED = (SCREEN[0] - 1, SCREEN[1] - 1)
GAME_TITLE = "Quillory"
BARE_TITLE = "Bare window"
KEY_PRESS, BUTTON_PRESS = 2, 4
# A dialog is up and painted, or gone and the board painted again, well within this, in seconds;
# on the title screen nothing else paints meanwhile.
DIALOG_SETTLE = 0.3


class Desktop:
    """The X server's windows and input, through xdotool and xwininfo."""

    def __init__(self, display):
        self.env = dict(os.environ, DISPLAY=display)

    def xdotool(self, *args):
        result = subprocess.run(["xdotool", *[str(a) for a in args]], env=self.env, capture_output=True,
                                text=True, timeout=30)
        return result.stdout

    def windows(self, title=None):
        args = ["search", "--onlyvisible"] + (["--name", "^%s$" % title] if title else ["--class", "quillory"])
        return [int(w) for w in self.xdotool(*args).split() if w.isdigit()]

    def geometry(self, window):
        text = subprocess.run(["xwininfo", "-id", str(window)], env=self.env, capture_output=True, text=True,
                              timeout=30).stdout
        values = {}
        for line in text.splitlines():
            key, _, value = line.strip().partition(":")
            values[key] = value.strip()
        return (int(values["Absolute upper-left X"]), int(values["Absolute upper-left Y"]),
                int(values["Width"]), int(values["Height"]))


class Session:
    """The game played and the bare window started in one X server, the figures gathered."""

    def __init__(self, args, folder, server):
        self.args = args
        self.folder = folder
        self.desktop = Desktop(server.display)
        self.framebuffer = Framebuffer(server.framebuffer_path)
        self.display = server.display
        self.results = Results()
        self.game_folder = self._copy_game(os.path.join(folder, "game"))
        self.window_size = None
        self.rng = random.Random(1)

    def _copy_game(self, folder):
        """The game in a folder of its own, where it keeps its settings and statistics."""
        os.makedirs(folder)
        build = os.path.dirname(self.args.game)
        shutil.copy2(self.args.game, os.path.join(folder, "quillory"))
        for name in ("Sound", "Help"):
            if os.path.isdir(os.path.join(build, name)):
                shutil.copytree(os.path.join(build, name), os.path.join(folder, name))
        return folder

    def run_game(self):
        # Every start begins as a first start: the default options, no statistics, 1x.
        for name in ("Settings.ini", "Statistics.ini"):
            if os.path.exists(os.path.join(self.game_folder, name)):
                os.unlink(os.path.join(self.game_folder, name))
        run = Run(self.args.build, os.path.join(self.game_folder, "quillory"), [], self.game_folder, self.display,
                  self.args.audio)
        try:
            *figures, window = run.window_shown(self.desktop, GAME_TITLE)
            self.results.start("game", *figures)
            self.window = window
            self.window_size = self.desktop.geometry(window)[2:]
            time.sleep(0.3)
            self.dialogs(run)
            self.play_try(run)
            self.zooms(run)
        finally:
            run.stop()

    def run_bare(self):
        folder = os.path.join(self.folder, "bare")
        os.makedirs(folder, exist_ok=True)
        width, height = self.window_size
        run = Run(self.args.build, os.path.join(self.args.build, "feel", "quillory_bare_window"),
                  [str(width), str(height)], folder, self.display, self.args.audio)
        try:
            *figures, _ = run.window_shown(self.desktop, BARE_TITLE)
            self.results.start("bare window", *figures)
        finally:
            run.stop()

    def key(self, window, *keys):
        mark = time.monotonic_ns()
        self.desktop.xdotool("windowfocus", window, "key", "--delay", 30, *keys)
        return mark

    def record(self, kind, stretches):
        self.results.event(kind, max(s.ms for s in stretches), sum(s.pixels for s in stretches),
                           max(s.cpu_ms for s in stretches),
                           sum(s.syncs for s in stretches))

    # Dialogs on the title screen, where the board does not paint by itself.
    def dialogs(self, run):
        for name, key in (("Statistics", "F5"), ("Pattern Code", "F6")):
            for when in ("first", "again"):
                mark = self.key(self.window, key)
                self.record("%s dialog, %s" % (name, when), run.span(mark, KEY_PRESS, DIALOG_SETTLE))
                dialog = wait_for(lambda: [w for w in self.desktop.windows() if w != self.window], 10,
                                  "%s did not open the %s dialog" % (key, name))[0]
                time.sleep(0.2)
                mark = self.key(dialog, "Escape")
                self.record("%s dialog, close" % name, run.span(mark, KEY_PRESS, DIALOG_SETTLE))
                wait_for(lambda: self.desktop.windows() == [self.window], 10, "the %s dialog did not close" % name)
                time.sleep(0.2)

    def board(self):
        x, y, width, height = self.desktop.geometry(self.window)
        return B.Board(self.framebuffer, (x, y + height - B.HEIGHT))

    def play_try(self, run):
        board = self.board()
        self.key(self.window, "space")
        wait_for(board.shows_fresh_game, 10, "space on the title screen did not start a game")
        time.sleep(0.3)
        server_before = sound_server_ticks()
        self.results.wakeup("before first sound", run.wakeups(1.0), self._server_cpu(server_before, 1.0))
        presses = []
        self.desktop.xdotool("mousemove", *PARKED)
        time.sleep(0.1)
        inside = board.lime_points()
        marker = None
        for _ in range(200):
            if not inside:
                break
            spot = self.rng.choice(inside)
            x, y = board.screen_point(*spot)
            mark = time.monotonic_ns()
            # The pointer leaves the board again, since Xvfb draws it into the screen read here.
            self.desktop.xdotool("mousemove", x, y, "mousedown", 1, "mouseup", 1, "mousemove", *PARKED)
            span = run.span(mark, BUTTON_PRESS)
            # The next tick shows what the press changed; a lime spot is read after it. A spot
            # that two rectangles cover takes no press and plays nothing: such a press is not
            # counted. Where the marker was and is hides lime spots of its own.
            time.sleep(0.12)
            left = board.lime_points()
            hidden = [spot] + ([marker] if marker else [])
            if not left or len(_clear_of(left, hidden)) < len(_clear_of(inside, hidden)):
                presses.append(span)
                marker = spot
            inside = left
        if not board.shows_result():
            raise Fault("the try did not end after %d presses" % len(presses))
        if len(presses) < 2:
            raise Fault("a try took one press")
        self.record("first press (sound on)", presses[0])
        for press in presses[1:-1]:
            self.record("press", press)
        self.record("try end (finishing press)", presses[-1])
        time.sleep(1.0)
        server_before = sound_server_ticks()
        self.results.wakeup("1 s after last sound", run.wakeups(1.0), self._server_cpu(server_before, 1.0))

    @staticmethod
    def _server_cpu(before, seconds):
        after = sound_server_ticks()
        if before is None or after is None:
            return None
        return 100.0 * (after - before) / os.sysconf("SC_CLK_TCK") / seconds

    # A tick paints when the marker blinks (now and then) or has moved: a press where no
    # rectangle lies moves it and changes nothing else. Such presses come every fifth of a second.
    def zooms(self, run):
        board = self.board()
        self.key(self.window, "F2")
        wait_for(board.shows_fresh_game, 10, "F2 did not start a new game")
        time.sleep(0.2)
        spots = self.empty_spots(board)
        menu_bar = self.window_size[1] - B.HEIGHT
        for zoom in ZOOMS:
            self.key(self.window, "alt+g", "o", "z", str(zoom), "Escape", "Escape", "Escape")
            size = (B.WIDTH * zoom, B.HEIGHT * zoom + menu_bar)
            wait_for(lambda: self.desktop.geometry(self.window)[2:] == size, 10,
                     "the window did not take the size of zoom %d" % zoom)
            time.sleep(0.4)
            x, y, _, height = self.desktop.geometry(self.window)
            top = y + height - B.HEIGHT * zoom
            begin = time.monotonic_ns()
            for step in range(max(1, round(self.args.tick_seconds / 0.2))):
                spot_x, spot_y = spots[step % 2]
                self.desktop.xdotool("mousemove", x + spot_x * zoom, top + spot_y * zoom, "mousedown", 1,
                                     "mouseup", 1, "sleep", 0.2)
            ticks = [s for s in run.stretches_between(begin, time.monotonic_ns()) if s.images > 0]
            if not ticks:
                raise Fault("no tick painted at zoom %d" % zoom)
            for tick in ticks:
                self.results.event("painting tick %dx" % zoom, tick.ms, tick.pixels, tick.cpu_ms, tick.syncs)

    @staticmethod
    def empty_spots(board):
        """Two board points far apart that no rectangle covers, where the field shows."""
        spots = [(x, y) for y in range(12, B.HEIGHT - 12, 8) for x in range(12, B.WIDTH - 12, 8)
                 if board.pixel(x, y) == B.FIELD_GREEN]
        if len(spots) < 2:
            raise Fault("the board shows no empty field")
        return spots[0], spots[-1]

    def close(self):
        self.framebuffer.close()


def _clear_of(points, markers):
    """The points outside the marker's square at each of `markers`, with a margin."""
    reach = 16
    return [(x, y) for x, y in points
            if all(abs(x - mx) > reach or abs(y - my) > reach for mx, my in markers)]


def parse_arguments(argv):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--build", required=True, help="a build folder with quillory and feel/")
    parser.add_argument("--starts", type=int, default=8, help="starts of the game, and as many of the bare window")
    parser.add_argument("--tick-seconds", type=float, default=1.5, help="seconds of blinking watched at each zoom")
    parser.add_argument("--audio", default=None, help="SDL_AUDIODRIVER for the game; by default the environment's")
    parser.add_argument("--json", help="also write the figures to this file")
    parser.add_argument("--keep", action="store_true", help="keep the scratch folder with the logs")
    args = parser.parse_args(argv)
    args.build = os.path.abspath(args.build)
    args.game = os.path.join(args.build, "quillory")
    return args


def main(argv):
    args = parse_arguments(argv)
    for tool in ("Xvfb", "xdotool", "xwininfo"):
        if shutil.which(tool) is None:
            print("SKIPPED: %s is missing (make deps installs it)" % tool)
            return SKIPPED
    folder = tempfile.mkdtemp(prefix="quillory-feel.")
    server = XServer(screen=SCREEN, fbdir=folder, log_path=os.path.join(folder, "xvfb.log"))
    try:
        server.start()
    except XServerUnavailable as error:
        print("SKIPPED: %s" % error)
        shutil.rmtree(folder, ignore_errors=True)
        return SKIPPED
    session = Session(args, folder, server)
    status = 0
    try:
        for _ in range(args.starts):
            session.run_game()
            session.run_bare()
    except Fault as fault:
        print("FAULT: %s (logs in %s)" % (fault, folder), file=sys.stderr)
        args.keep = True
        status = 1
    finally:
        session.close()
        server.stop()
        if not args.keep:
            shutil.rmtree(folder, ignore_errors=True)
    if status == 0:
        audio = args.audio or os.environ.get("SDL_AUDIODRIVER") or "SDL's choice"
        report = session.results.as_json({"game": args.game, "audio": audio, "starts": args.starts,
                                          "load": list(os.getloadavg())})
        print_report(report)
        if args.json:
            with open(args.json, "w") as f:
                json.dump(report, f, indent=1)
    return status


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
