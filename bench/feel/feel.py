#!/usr/bin/env python3
"""What the player feels: the real game in a private Xvfb, played with xdotool, timed from
inside by a preloaded library that logs every busy stretch of its main thread.

usage: feel.py --build DIR [--starts N] [--tick-seconds S] [--audio DRIVER] [--json FILE]

DIR is a build folder holding quillory and feel/ (the preloaded library, the launcher and the
bare window). Each start of the game opens the Statistics and Pattern Code dialogs twice
each on the title screen, plays one try to its end, and watches the marker blink at every zoom
from 1x to 4x; each start of the game is followed by one of a bare Qt window of the same size.
For every kind of event it prints how often it was seen, the median and the longest busy
stretch of the main thread that followed the input up to the next frame on the screen.

Exit status 0 with a report, 1 when the game did not do what was asked, 77 when no X server
or no xdotool can run here.
"""

import argparse
import collections
import json
import os
import random
import shutil
import signal
import statistics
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

SKIPPED = 77
# Room for the board at 4x under its menu bar.
SCREEN = (1920, 1600)
ZOOMS = (1, 2, 3, 4)
# Where the pointer waits, off the board at 1x.
PARKED = (SCREEN[0] - 1, SCREEN[1] - 1)
GAME_TITLE = "Quillory"
BARE_TITLE = "Bare window"
KEY_PRESS, BUTTON_PRESS = 2, 4
# How long an input may take to show on the screen before it counts as showing nothing.
SPAN_LIMIT = 1.0
# A dialog is up and painted, or gone and the board painted again, well within this, in seconds;
# on the title screen nothing else paints meanwhile.
DIALOG_SETTLE = 0.3
WINDOW_TIMEOUT = 60


class Fault(Exception):
    """The game did not do what the run asked of it."""


class Stretch:
    def __init__(self, start, end, images, pixels, syncs):
        self.start, self.end = start, end
        self.images, self.pixels, self.syncs = images, pixels, syncs

    @property
    def ms(self):
        return (self.end - self.start) / 1e6


class Log:
    """The lines the preloaded library and the launcher write, read as they come."""

    def __init__(self, path):
        self.path = path
        self._offset = 0
        self._rest = b""
        self.exec_time = None
        self.maps = []
        self.inputs = []
        self.stretches = []

    def read(self):
        try:
            with open(self.path, "rb") as f:
                f.seek(self._offset)
                data = f.read()
        except FileNotFoundError:
            return self
        self._offset += len(data)
        data = self._rest + data
        lines = data.split(b"\n")
        self._rest = lines.pop()
        for line in lines:
            fields = line.split()
            kind, values = fields[0], [int(v) for v in fields[1:]]
            if kind == b"E":
                self.exec_time = values[0]
            elif kind == b"M":
                self.maps.append(tuple(values))
            elif kind == b"I":
                self.inputs.append(tuple(values))
            elif kind == b"S":
                self.stretches.append(Stretch(*values))
        return self

    def first_input(self, kind, after):
        return next((t for t, k in self.inputs if k == kind and t >= after), None)

    def first_paint(self, after):
        return next((s for s in self.stretches if s.images > 0 and s.start >= after), None)


class Results:
    """Figures per kind of event, in the order the kinds were first seen."""

    def __init__(self):
        self.events = collections.OrderedDict()
        self.starts = collections.OrderedDict()
        self.wakeups = collections.OrderedDict()

    def event(self, kind, ms, pixels=0, syncs=0):
        self.events.setdefault(kind, []).append((ms, pixels, syncs))

    def start(self, program, mapped_ms, frame_ms, objects):
        self.starts.setdefault(program, []).append((mapped_ms, frame_ms, objects))

    def wakeup(self, moment, per_second, server_cpu):
        self.wakeups.setdefault(moment, []).append((per_second, server_cpu))

    def as_json(self, context):
        def summary(values):
            return {"count": len(values), "median": statistics.median(values), "max": max(values)}

        return {
            "context": context,
            "events": {kind: dict(summary([v[0] for v in values]),
                                  pixels=statistics.median([v[1] for v in values]),
                                  syncs=sum(v[2] for v in values))
                       for kind, values in self.events.items()},
            "starts": {program: {"mapped": summary([v[0] for v in values]),
                                 "first_frame": summary([v[1] for v in values]),
                                 "objects": summary([v[2] for v in values])}
                       for program, values in self.starts.items()},
            "wakeups": {moment: {"per_second": summary([v[0] for v in values]),
                                 "server_cpu": None if values[0][1] is None else summary([v[1] for v in values])}
                        for moment, values in self.wakeups.items()},
        }


def print_report(report, out=sys.stdout):
    c = report["context"]
    print("feel: %s, audio driver %s, %d starts, load average %s" % (
        c["game"], c["audio"], c["starts"], " ".join("%.2f" % v for v in c["load"])), file=out)
    print("%-30s %5s %9s %9s %9s %6s" % ("event", "count", "median ms", "max ms", "Mpx put", "syncs"), file=out)
    for kind, e in report["events"].items():
        print("%-30s %5d %9.2f %9.2f %9.3f %6d" % (kind, e["count"], e["median"], e["max"], e["pixels"] / 1e6,
                                                   e["syncs"]), file=out)
    print("%-30s %5s %9s %9s %9s %6s" % ("start to window", "count", "median ms", "max ms", "frame ms", "objects"),
          file=out)
    for program, s in report["starts"].items():
        print("%-30s %5d %9.2f %9.2f %9.2f %6d" % (program, s["mapped"]["count"], s["mapped"]["median"],
                                                   s["mapped"]["max"], s["first_frame"]["median"],
                                                   s["objects"]["median"]), file=out)
    starts = report["starts"]
    if "game" in starts and "bare window" in starts:
        ratio = starts["game"]["mapped"]["median"] / starts["bare window"]["mapped"]["median"]
        frames = starts["game"]["first_frame"]["median"] / starts["bare window"]["first_frame"]["median"]
        print("%-30s %5s %9.3f %9s %9.3f" % ("game / bare window", "", ratio, "", frames), file=out)
    for moment, w in report["wakeups"].items():
        cpu = w["server_cpu"]
        print("wake-ups/s %-19s %5d %9.0f %9.0f   sound server CPU %s" % (
            moment, w["per_second"]["count"], w["per_second"]["median"], w["per_second"]["max"],
            "none running" if cpu is None else "%.1f %%" % cpu["median"]), file=out)


# The X session -----------------------------------------------------------------------------

class Desktop:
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


def wait_for(condition, timeout, what):
    deadline = time.monotonic() + timeout
    while True:
        value = condition()
        if value:
            return value
        if time.monotonic() > deadline:
            raise Fault(what)
        time.sleep(0.02)


def sanitizer_runtime(program):
    """The AddressSanitizer runtime a sanitizer build links, or None."""
    result = subprocess.run(["ldd", program], capture_output=True, text=True)
    for line in result.stdout.splitlines():
        if "libasan" in line and "=>" in line:
            return line.split("=>")[1].split()[0]
    return None


# One program under the preloaded library ---------------------------------------------------

class Run:
    """One start of a program with the library preloaded, its log in `folder`."""

    def __init__(self, build, program, args, folder, display, audio):
        self.log = Log(os.path.join(folder, "feel.log"))
        if os.path.exists(self.log.path):
            os.unlink(self.log.path)
        env = dict(os.environ)
        env.pop("DBUS_SESSION_BUS_ADDRESS", None)
        home = os.path.join(folder, "home")
        runtime = os.path.join(folder, "runtime")
        os.makedirs(home, exist_ok=True)
        os.makedirs(runtime, mode=0o700, exist_ok=True)
        env.update(DISPLAY=display, QT_QPA_PLATFORM="xcb", HOME=home, XDG_CONFIG_HOME=os.path.join(home, ".config"),
                   XDG_RUNTIME_DIR=runtime, QUILLORY_FEEL_LOG=self.log.path,
                   # The menus are reached by their English access keys.
                   LANGUAGE="", LC_ALL="C.UTF-8",
                   LD_PRELOAD=os.path.join(build, "feel", "libbusy_shim.so"))
        if audio:
            env["SDL_AUDIODRIVER"] = audio
        if sanitizer_runtime(program):
            # The library goes first so that its waits are the event loop's own calls and not the
            # sanitizer's wrappers; the runtime then only has to accept not being first.
            env["ASAN_OPTIONS"] = env.get("ASAN_OPTIONS", "") + ":verify_asan_link_order=0:detect_leaks=0"
        self.output = open(os.path.join(folder, "output.log"), "ab")
        self.process = subprocess.Popen([os.path.join(build, "feel", "quillory_feel_launch"), program, *args],
                                        cwd=folder, env=env, stdout=self.output, stderr=subprocess.STDOUT)

    def alive(self):
        if self.process.poll() is not None:
            raise Fault("the program ended by itself with status %d" % self.process.returncode)
        return True

    def window_shown(self, desktop, title):
        """Waits for the window and its first frame; returns (ms to mapped, ms to first frame,
        shared objects open when mapped, window)."""
        def shown():
            self.alive()
            windows = desktop.windows(title)
            return windows and self.log.read().maps and self.log.exec_time is not None and windows[0]

        window = wait_for(shown, WINDOW_TIMEOUT, "the window '%s' did not show" % title)
        mapped, objects = self.log.maps[0]
        frame = wait_for(lambda: self.log.read().first_paint(mapped), 10, "the window got no first frame")
        return (mapped - self.log.exec_time) / 1e6, (frame.end - self.log.exec_time) / 1e6, objects, window

    def span(self, mark, kind, settle=None):
        """The busy stretches from an input's arrival up to and with the next frame, or for
        `settle` seconds where the input opens or closes a window, whose frames may be several.

        The thread that reads the input may note its arrival a little after the main thread
        woke for it, so the stretch under way at the arrival counts too, unless it began before
        the input was sent (`mark`)."""
        arrival = wait_for(lambda: self.log.read().first_input(kind, mark), 10, "the input did not arrive")
        limit = arrival + int((settle or SPAN_LIMIT) * 1e9)

        def related(stretch):
            return stretch.start >= mark and stretch.end >= arrival and stretch.start <= limit

        if settle:
            wait_for(lambda: any(s.start > limit for s in self.log.read().stretches), 10 + settle,
                     "the program stopped answering")
            chosen = list(filter(related, self.log.stretches))
        else:
            deadline = time.monotonic() + SPAN_LIMIT
            while (not any(related(s) and s.images > 0 for s in self.log.read().stretches)
                   and time.monotonic() < deadline):
                time.sleep(0.02)
            chosen = []
            for stretch in filter(related, self.log.stretches):
                chosen.append(stretch)
                if stretch.images > 0:
                    break
        if not chosen:
            raise Fault("no busy stretch followed the input")
        return chosen

    def stretches_between(self, begin, end):
        return [s for s in self.log.read().stretches if s.start >= begin and s.end <= end]

    def wakeups(self, seconds):
        """Context switches of all the program's threads in `seconds`, per second."""
        before = _context_switches(self.process.pid)
        time.sleep(seconds)
        return (_context_switches(self.process.pid) - before) / seconds

    def stop(self):
        if self.process.poll() is None:
            self.process.send_signal(signal.SIGTERM)
            try:
                self.process.wait(timeout=30)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()
        self.output.close()


def _context_switches(pid):
    total = 0
    task_folder = "/proc/%d/task" % pid
    for task in os.listdir(task_folder):
        try:
            with open(os.path.join(task_folder, task, "status")) as f:
                for line in f:
                    if line.startswith(("voluntary_ctxt_switches", "nonvoluntary_ctxt_switches")):
                        total += int(line.split()[1])
        except FileNotFoundError:
            pass
    return total


def _sound_server_ticks():
    """CPU clock ticks used so far by a running sound server, or None when none runs."""
    total = None
    for pid in filter(str.isdigit, os.listdir("/proc")):
        try:
            with open("/proc/%s/stat" % pid) as f:
                fields = f.read().rsplit(")", 1)
            name = open("/proc/%s/comm" % pid).read().strip()
        except OSError:
            continue
        if name in ("pulseaudio", "pipewire", "pipewire-pulse"):
            values = fields[1].split()
            total = (total or 0) + int(values[11]) + int(values[12])
    return total


# The game, played ---------------------------------------------------------------------------

class Session:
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
            mapped, frame, objects, window = run.window_shown(self.desktop, GAME_TITLE)
            self.results.start("game", mapped, frame, objects)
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
            mapped, frame, objects, _ = run.window_shown(self.desktop, BARE_TITLE)
            self.results.start("bare window", mapped, frame, objects)
        finally:
            run.stop()

    def key(self, window, *keys):
        mark = time.monotonic_ns()
        self.desktop.xdotool("windowfocus", window, "key", "--delay", 30, *keys)
        return mark

    def record(self, kind, stretches):
        self.results.event(kind, max(s.ms for s in stretches), sum(s.pixels for s in stretches),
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
        server_before = _sound_server_ticks()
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
        server_before = _sound_server_ticks()
        self.results.wakeup("1 s after last sound", run.wakeups(1.0), self._server_cpu(server_before, 1.0))

    @staticmethod
    def _server_cpu(before, seconds):
        after = _sound_server_ticks()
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
                self.results.event("painting tick %dx" % zoom, tick.ms, tick.pixels, tick.syncs)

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
