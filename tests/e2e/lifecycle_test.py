#!/usr/bin/env python3
"""The real game as a process: how it starts and how it ends.

usage: lifecycle_test.py <quillory executable> <case>
cases: command-line, no-display, signals, repeated-signals, window-system-lost, fresh-server,
       statistics-kept
Exits 77 (skipped) when a case needs an X server and none can start here.
"""

import fcntl
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time

from e2e_support import SETTINGS_HEAD, SKIPPED, Failure, LoggedProcess, check, x_server, wait_until


def default_signals():
    # A shell without job control starts background commands with SIGINT ignored, and the
    # game keeps an ignored signal ignored; the player's own shell does not do that.
    for number in (signal.SIGINT, signal.SIGHUP, signal.SIGTERM):
        signal.signal(number, signal.SIG_DFL)


class Game(LoggedProcess):
    """A copy of what ships, in a folder of its own, so the settings file is ours to read."""

    def __init__(self, exe, work):
        self.folder = os.path.join(work, "game dir")
        os.makedirs(self.folder)
        build = os.path.dirname(exe)
        shutil.copy2(exe, os.path.join(self.folder, "quillory"))
        for name in ("Sound", "Help"):
            if os.path.isdir(os.path.join(build, name)):
                shutil.copytree(os.path.join(build, name), os.path.join(self.folder, name))
        self.exe = os.path.join(self.folder, "quillory")
        self.settings = os.path.join(self.folder, "Settings.ini")
        self.statistics = os.path.join(self.folder, "Statistics.ini")
        self.log_path = os.path.join(work, "game.log")
        self.process = None

    def run(self, args, env, timeout=30):
        return subprocess.run([self.exe, *args], env=env, capture_output=True, text=True, timeout=timeout,
                              preexec_fn=default_signals)

    def start(self, env, args=()):
        with open(self.log_path, "wb") as log:
            self.process = subprocess.Popen([self.exe, *args], env=env, stdout=log, stderr=subprocess.STDOUT,
                                            preexec_fn=default_signals)

    def wait(self, seconds=20):
        try:
            return self.process.wait(timeout=seconds)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.wait()
            raise Failure("the game did not end")

    def write_settings(self, values):
        with open(self.settings, "w", newline="") as out:
            out.write(SETTINGS_HEAD + "Values=" + values + "\r\n")

    def read_settings(self):
        with open(self.settings, newline="") as stored:
            return stored.read()


class BusyMachine:
    """Loops that keep every core busy at the lowest priority, as other work on the machine would."""

    def __init__(self, loops=3):
        self.loops = loops
        self.processes = []

    def __enter__(self):
        for _ in range(self.loops):
            self.processes.append(subprocess.Popen(["nice", "-n", "19", "sh", "-c", "while :; do :; done"]))
        return self

    def __exit__(self, *exception):
        for process in self.processes:
            process.kill()
            process.wait()


def xdotool(display, *args):
    try:
        result = subprocess.run(["xdotool", *args], env=dict(os.environ, DISPLAY=display), capture_output=True,
                                text=True, timeout=30)
    except subprocess.TimeoutExpired:
        return ""
    return result.stdout.strip()


def base_env(**extra):
    env = dict(os.environ)
    for name in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"):
        env.pop(name, None)
    # System libraries under the window system keep caches until exit; leaks are the unit
    # tests' business.
    env["ASAN_OPTIONS"] = "detect_leaks=0"
    env["SDL_AUDIODRIVER"] = "dummy"
    env.update(extra)
    return env


def saved_values(game):
    text = game.read_settings()
    check(text.startswith(SETTINGS_HEAD), "settings file: " + repr(text))
    return text[len(SETTINGS_HEAD):].split("\r\n")[0].removeprefix("Values=")


def case_command_line(game, work):
    for args in (["--version"], ["-v"], ["--version", "--help"], ["-reverse", "-v"]):
        result = game.run(args, base_env())
        check(result.returncode == 0, f"{args}: exit {result.returncode}, {result.stderr}")
        check(result.stdout == "Quillory " + os.environ.get("QUILLORY_VERSION", "1.0.0") + "\n",
              f"{args}: {result.stdout!r}")
        check(result.stderr == "", f"{args}: {result.stderr!r}")
    for args in (["--help"], ["-h"], ["--help", "--version"]):
        result = game.run(args, base_env())
        check(result.returncode == 0, f"{args}: exit {result.returncode}, {result.stderr}")
        check(result.stdout.startswith("Usage: quillory"), f"{args}: {result.stdout!r}")
        check(game.folder + "/Settings.ini" in result.stdout, "the usage names the settings file: " + result.stdout)
        check(game.folder + "/Help/index.html" in result.stdout, "the usage names the help file: " + result.stdout)
        check("XDG_CONFIG_HOME" in result.stdout, "the usage names the per-user folder: " + result.stdout)
    check(not os.path.exists(game.settings), "asking for help or the version wrote settings")


    # Other arguments are ignored and none reaches Qt, whose own options would put the game
    # off screen and change its window's size.
    server = x_server(work)
    if server is None:
        print("SKIPPED: Xvfb could not start here", file=sys.stderr)
        return SKIPPED
    try:
        window = open_window(game, server, None,
                             ["-platform", "offscreen", "-qwindowgeometry", "200x100+5+5", "--frobnicate", "a b"])
        geometry = window_geometry(server, window)
        check(geometry["WIDTH"] == 448, f"Qt took an argument: the window is {geometry}")
        game.process.send_signal(signal.SIGTERM)
        check(game.wait() == 0, "exit status after SIGTERM: " + game.output())
    finally:
        game.stop()
        server.stop()
    return 0


def case_no_display(game, work):
    unserved = ":" + str(900 + os.getpid() % 90)
    cases = [
        ("nothing set", {}, "DISPLAY"),
        ("an X display nobody serves", {"DISPLAY": unserved}, '"' + unserved + '"'),
        ("the same, xcb asked for", {"DISPLAY": unserved, "QT_QPA_PLATFORM": "xcb"}, '"' + unserved + '"'),
        ("xcb asked for, no DISPLAY", {"QT_QPA_PLATFORM": "xcb"}, "DISPLAY"),
        ("a Wayland socket that is not there",
         {"WAYLAND_DISPLAY": "quillory-none", "XDG_RUNTIME_DIR": work}, "quillory-none"),
    ]
    for what, extra, named in cases:
        result = game.run([], base_env(**extra))
        check(result.returncode == 1, f"{what}: exit {result.returncode}, {result.stderr!r}")
        lines = result.stderr.splitlines()
        check(len(lines) == 1, f"{what}: not one line: {result.stderr!r}")
        check(lines[0].startswith("Quillory: ") and named in lines[0], f"{what}: {lines[0]!r}")
        check(result.stdout == "", f"{what}: {result.stdout!r}")
    check(not os.path.exists(game.settings), "a game that never started wrote settings")


def window_geometry(server, window):
    pairs = (line.split("=") for line in xdotool(server.display, "getwindowgeometry", "--shell", window).split())
    return {name: int(value) for name, value in pairs}


def open_window(game, server, settings, args=()):
    if settings is not None:
        game.write_settings(settings)
    game.start(base_env(DISPLAY=server.display, QT_QPA_PLATFORM="xcb",
                        SDL_AUDIODRIVER="disk", SDL_DISKAUDIOFILE=os.path.join(os.path.dirname(game.log_path), "audio.raw")),
               args)
    window = xdotool(server.display, "search", "--sync", "--onlyvisible", "--name", "^Quillory$").split("\n")[0]
    check(window != "", "the window did not appear: " + game.output())
    return window


def play_a_sound(game, server, window):
    audio = os.path.join(os.path.dirname(game.log_path), "audio.raw")
    geometry = window_geometry(server, window)
    board_x = geometry["X"]
    board_y = geometry["Y"] + geometry["HEIGHT"] - 344
    xdotool(server.display, "windowfocus", window)
    xdotool(server.display, "key", "F2")
    time.sleep(0.5)
    # With one rectangle, the board's middle is the rectangle due: the click removes it.
    xdotool(server.display, "mousemove", str(board_x + 224), str(board_y + 172), "click", "1")
    check(wait_until(lambda: os.path.exists(audio) and os.path.getsize(audio) > 0),
          "no sound was played: " + game.output())


def case_signals(game, work):
    server = x_server(work)
    if server is None:
        print("SKIPPED: Xvfb could not start here", file=sys.stderr)
        return SKIPPED
    try:
        for number, sound in ((signal.SIGTERM, True), (signal.SIGINT, True), (signal.SIGINT, False),
                              (signal.SIGHUP, False), (signal.SIGTERM, False)):
            what = f"{signal.Signals(number).name} {'after a sound' if sound else 'without sound'}"
            # Play Sound on, one rectangle, no position yet: a save adds the position.
            window = open_window(game, server, "1,-1,-1,-1")
            if sound:
                play_a_sound(game, server, window)
            xdotool(server.display, "windowmove", window, "30", "40")
            time.sleep(0.3)
            game.process.send_signal(number)
            status = game.wait()
            check(status == 0, f"{what}: exit status {status}: {game.output()}")
            values = saved_values(game)
            check(values == "1,-1,-1,-1,30,40,", f"{what}: settings not saved: {values!r}")
            os.remove(game.settings)
    finally:
        game.stop()
        server.stop()
    return 0


def window_on_fresh_server(game, work):
    """Starts the game the moment a resetting server accepts clients, with nobody else connected.

    Whether the window came, or what became of the game instead.
    """
    server = x_server(work, resets=True, slow=True)
    if server is None:
        return None
    try:
        game.start(base_env(DISPLAY=server.display, QT_QPA_PLATFORM="xcb"))
        # Any client of ours that connected before the game had its own connection would
        # keep the server from resetting, and hide the fault; the display check makes the
        # first connection, Qt the second.
        wait_until(lambda: game.process.poll() is not None or server.connections_made_by(game.process.pid) >= 2,
                   30)
        shown = wait_until(lambda: game.process.poll() is not None or
                           xdotool(server.display, "search", "--onlyvisible", "--name", "^Quillory$") != "", 30)
        status = game.process.poll()
        if status is not None or not shown:
            fate = "still runs" if status is None else f"ended with status {status}"
            return f"no window, the game {fate}: {game.output()}"
        game.process.send_signal(signal.SIGTERM)
        status = game.wait()
        return "" if status == 0 else f"exit status after SIGTERM: {status}: {game.output()}"
    finally:
        game.stop()
        server.stop()


def case_fresh_server(game, work):
    # A server with no other client (Xvfb, a kiosk, a session with the game alone) resets
    # when its last client leaves. A server that falls behind on a busy machine has not yet
    # seen a first connection go when the next one comes in, and the reset takes both.
    starts = 30
    failures = []
    with BusyMachine():
        for start in range(starts):
            outcome = window_on_fresh_server(game, work)
            if outcome is None:
                print("SKIPPED: Xvfb could not start here", file=sys.stderr)
                return SKIPPED
            if outcome:
                failures.append(f"start {start + 1}: {outcome}")
    print(f"{starts - len(failures)} of {starts} starts reached the window", file=sys.stderr)
    check(not failures, "\n".join(failures))
    return 0


def case_repeated_signals(game, work):
    # A double Ctrl+C, or a supervisor that repeats its SIGTERM: the second must not cut the
    # save short, whether it comes before the first is handled or while the window closes.
    pairs = [
        (signal.SIGTERM, signal.SIGTERM, 0), (signal.SIGINT, signal.SIGINT, 0.001),
        (signal.SIGHUP, signal.SIGHUP, 0.002), (signal.SIGINT, signal.SIGTERM, 0),
        (signal.SIGTERM, signal.SIGHUP, 0.001), (signal.SIGHUP, signal.SIGINT, 0.002),
        (signal.SIGTERM, signal.SIGTERM, 0.01), (signal.SIGINT, signal.SIGINT, 0.03),
    ]
    server = x_server(work)
    if server is None:
        print("SKIPPED: Xvfb could not start here", file=sys.stderr)
        return SKIPPED
    try:
        for first, second, gap in pairs:
            what = f"{first.name}, then {second.name} {gap * 1000:g} ms later"
            # One rectangle and no position yet: a save adds the position.
            window = open_window(game, server, "1,-1,-1,-1")
            xdotool(server.display, "windowmove", window, "30", "40")
            time.sleep(0.3)
            os.kill(game.process.pid, first)
            if gap:
                time.sleep(gap)
            os.kill(game.process.pid, second)
            status = game.wait()
            check(status == 0, f"{what}: exit status {status}: {game.output()}")
            values = saved_values(game)
            check(values == "1,-1,-1,-1,30,40,", f"{what}: settings not saved: {values!r}")
            os.remove(game.settings)
    finally:
        game.stop()
        server.stop()
    return 0


def destroy_window(display, window):
    # What a window tool does that closes no connection: the server destroys the window.
    import ctypes
    import ctypes.util
    xlib = ctypes.CDLL(ctypes.util.find_library("X11") or "libX11.so.6")
    xlib.XOpenDisplay.restype = ctypes.c_void_p
    xlib.XOpenDisplay.argtypes = [ctypes.c_char_p]
    xlib.XDestroyWindow.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
    xlib.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
    xlib.XCloseDisplay.argtypes = [ctypes.c_void_p]
    connection = xlib.XOpenDisplay(display.encode())
    check(connection, "cannot open " + display)
    xlib.XDestroyWindow(connection, int(window))
    xlib.XSync(connection, 0)
    xlib.XCloseDisplay(connection)


def case_window_system_lost(game, work):
    # Options changed in the file and a new position: both must come back out.
    endings = [
        ("the X server ends", lambda server, window: server.stop()),
        ("the window's connection is killed", lambda server, window: xdotool(server.display, "windowkill", window)),
        ("the window is destroyed", lambda server, window: destroy_window(server.display, window)),
    ]
    for what, end in endings:
        server = x_server(work)
        if server is None:
            print("SKIPPED: Xvfb could not start here", file=sys.stderr)
            return SKIPPED
        try:
            window = open_window(game, server, "3,0,0,-1")
            xdotool(server.display, "windowmove", window, "50", "60")
            time.sleep(0.3)
            end(server, window)
            status = game.wait()
            check(status in (0, 1), f"{what}: exit status {status}: {game.output()}")
            values = saved_values(game)
            check(values == "3,0,0,-1,50,60,", f"{what}: settings not saved: {values!r}")
            os.remove(game.settings)
        finally:
            game.stop()
            server.stop()
    return 0


def finish_a_try(game, server, window):
    """Plays a new pattern of one rectangle to its end: the click on the board's middle."""
    geometry = window_geometry(server, window)
    board_y = geometry["Y"] + geometry["HEIGHT"] - 344
    xdotool(server.display, "windowfocus", window)
    xdotool(server.display, "key", "F2")
    time.sleep(0.5)
    xdotool(server.display, "mousemove", str(geometry["X"] + 224), str(board_y + 172), "click", "1")


def holds_open(pid, path):
    try:
        names = os.listdir(f"/proc/{pid}/fd")
    except OSError:
        return False
    for name in names:
        try:
            if os.readlink(f"/proc/{pid}/fd/{name}") == path:
                return True
        except OSError:
            pass
    return False


def played_ones(game):
    """The Played figure of one rectangle in the statistics file; 0 without one."""
    if not os.path.exists(game.statistics):
        return 0
    with open(game.statistics, newline="") as stored:
        section = stored.read().split("[1 Rectangles]\r\n", 1)
    if len(section) < 2:
        return 0
    for line in section[1].split("\r\n"):
        if line.startswith("Played="):
            return int(line.removeprefix("Played="))
    return 0


def case_statistics_kept(game, work):
    # A try that ends just before the game does: its write is under way, held up by another
    # copy of the game that has the statistics file locked, when the end comes. The game
    # waits for it, whichever way it ends.
    endings = [
        ("SIGTERM", lambda server, window: game.process.send_signal(signal.SIGTERM)),
        ("the X server ends", lambda server, window: server.stop()),
        ("the window is destroyed", lambda server, window: destroy_window(server.display, window)),
    ]
    lock_path = game.statistics + ".lock"
    for what, end in endings:
        server = x_server(work)
        if server is None:
            print("SKIPPED: Xvfb could not start here", file=sys.stderr)
            return SKIPPED
        try:
            window = open_window(game, server, "1,-1,-1,-1")
            with open(lock_path, "a") as lock:
                fcntl.flock(lock, fcntl.LOCK_EX)
                finish_a_try(game, server, window)
                check(wait_until(lambda: holds_open(game.process.pid, lock_path)),
                      f"{what}: the try's write did not begin: {game.output()}")
                end(server, window)
                # Well within the game's patience with a lock held by another copy.
                time.sleep(0.3)
                check(game.process.poll() is None, f"{what}: the game ended before its try was written")
            status = game.wait()
            check(status in (0, 1), f"{what}: exit status {status}: {game.output()}")
            check(played_ones(game) == 1, f"{what}: the try is not in the statistics: {game.output()}")
            os.remove(game.statistics)
        finally:
            game.stop()
            server.stop()
    return 0


CASES = {
    "command-line": case_command_line,
    "no-display": case_no_display,
    "signals": case_signals,
    "window-system-lost": case_window_system_lost,
    "fresh-server": case_fresh_server,
    "repeated-signals": case_repeated_signals,
    "statistics-kept": case_statistics_kept,
}


def main():
    exe, case = os.path.realpath(sys.argv[1]), sys.argv[2]
    with tempfile.TemporaryDirectory(prefix="quillory lifecycle.") as work:
        game = Game(exe, work)
        try:
            status = CASES[case](game, work) or 0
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
