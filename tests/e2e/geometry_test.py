#!/usr/bin/env python3
"""The real game's window under X11: its size at every desktop scaling, and its start from
positions at the ends of the 32-bit range.

usage: geometry_test.py <quillory executable> <picture folder> <case>
cases: scaling, extreme-positions
The screenshots of the scaling case are kept in <picture folder>/geometry/.
Exits 77 (skipped) when no X server can start here.
"""

import ctypes
import ctypes.util
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time

import e2e_support
from e2e_support import SKIPPED, Failure, LoggedProcess, check

BOARD = (448, 344)
FIELD_GREEN = "00C000"
# The desktop's scaling as X11 desktops announce it (Xft.dpi), and the whole device pixel
# ratio the game rounds it to: the nearest, and 1 at the tie of 150 %.
SCALINGS = [(96, 1), (120, 1), (144, 1), (168, 2), (192, 2)]
# Large enough for 4x at a ratio of 1 and 3x at a ratio of 2.
SCREEN = (3840, 2400)


def run(*args, display=None):
    env = dict(os.environ, DISPLAY=display) if display else None
    try:
        return subprocess.run(args, env=env, capture_output=True, text=True, timeout=60).stdout.strip()
    except subprocess.TimeoutExpired:
        return ""


def announce_dpi(display, dpi):
    """What a desktop does for its scaling: Xft.dpi in the root window's resources."""
    xlib = ctypes.CDLL(ctypes.util.find_library("X11") or "libX11.so.6")
    xlib.XOpenDisplay.restype = ctypes.c_void_p
    xlib.XOpenDisplay.argtypes = [ctypes.c_char_p]
    xlib.XDefaultRootWindow.restype = ctypes.c_ulong
    xlib.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
    xlib.XInternAtom.restype = ctypes.c_ulong
    xlib.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
    xlib.XChangeProperty.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_ulong, ctypes.c_ulong,
                                     ctypes.c_int, ctypes.c_int, ctypes.c_char_p, ctypes.c_int]
    xlib.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
    xlib.XCloseDisplay.argtypes = [ctypes.c_void_p]
    connection = xlib.XOpenDisplay(display.encode())
    check(connection, "cannot open " + display)
    resources = f"Xft.dpi:\t{dpi}\n".encode()
    atom = xlib.XInternAtom(connection, b"RESOURCE_MANAGER", 0)
    xa_string, replace = 31, 0
    xlib.XChangeProperty(connection, xlib.XDefaultRootWindow(connection), atom, xa_string, 8, replace,
                         resources, len(resources))
    xlib.XSync(connection, 0)
    xlib.XCloseDisplay(connection)


class Game(LoggedProcess):
    """A copy of what ships, in a folder of its own, so the settings file is ours."""

    def __init__(self, exe, work):
        self.folder = os.path.join(work, "game dir")
        os.makedirs(self.folder)
        shutil.copy2(exe, os.path.join(self.folder, "quillory"))
        self.exe = os.path.join(self.folder, "quillory")
        self.settings = os.path.join(self.folder, "Settings.ini")
        self.log_path = os.path.join(work, "game.log")
        self.process = None

    def open(self, server, settings):
        with open(self.settings, "w", newline="") as out:
            out.write(settings)
        env = dict(os.environ, DISPLAY=server.display, QT_QPA_PLATFORM="xcb", SDL_AUDIODRIVER="dummy",
                   ASAN_OPTIONS="detect_leaks=0")
        for name in ("WAYLAND_DISPLAY", "QT_SCALE_FACTOR", "QT_FONT_DPI", "QT_SCREEN_SCALE_FACTORS",
                     "QT_SCALE_FACTOR_ROUNDING_POLICY", "QT_ENABLE_HIGHDPI_SCALING"):
            env.pop(name, None)
        with open(self.log_path, "wb") as log:
            self.process = subprocess.Popen([self.exe], env=env, stdout=log, stderr=subprocess.STDOUT,
                                            preexec_fn=lambda: signal.signal(signal.SIGTERM, signal.SIG_DFL))
        window = run("xdotool", "search", "--sync", "--onlyvisible", "--name", "^Quillory$",
                     display=server.display).split("\n")[0]
        check(window != "", "the window did not appear: " + self.output())
        return window

    def close(self, what):
        self.process.send_signal(signal.SIGTERM)
        try:
            status = self.process.wait(timeout=30)
        except subprocess.TimeoutExpired:
            self.stop()
            raise Failure(f"{what}: the game did not end")
        output = self.output()
        check(status == 0, f"{what}: exit status {status}: {output}")
        check("runtime error:" not in output and "ERROR: AddressSanitizer" not in output,
              f"{what}: the output holds a sanitizer report: {output}")


def window_size(server, window):
    info = run("xwininfo", "-id", window, display=server.display)
    values = dict(line.strip().split(": ", 1) for line in info.splitlines() if ": " in line)
    return int(values["Width"]), int(values["Height"])


def pixel(picture, x, y):
    return run("convert", picture, "-format", f"%[hex:p{{{x},{y}}}]", "info:")[:6]


def board_shot(server, window, shots, work, name, board_height):
    """The window's picture once the board is on it (kept in `shots`), and the part of it
    below the menu bar where the board must be."""
    shot = os.path.join(shots, name + ".png")
    width, height = window_size(server, window)
    deadline = time.monotonic() + 30
    while True:
        if os.path.exists(shot):
            os.remove(shot)
        run("import", "-window", window, shot, display=server.display)
        # The title screen's corner is field green once the first frame is there.
        if os.path.exists(shot) and pixel(shot, width - 1, height - 1) == FIELD_GREEN:
            break
        check(time.monotonic() < deadline, f"{name}: the board was never drawn ({shot})")
        time.sleep(0.2)
    board = os.path.join(work, name + "-board.png")
    run("convert", shot, "-crop", f"{width}x{board_height}+0+{height - board_height}", "+repage", board)
    return shot, board


def differing_pixels(picture, reference):
    result = subprocess.run(["compare", "-metric", "AE", picture, reference, "null:"], capture_output=True, text=True)
    try:
        return int(float(result.stderr.split()[0]))
    except (IndexError, ValueError):
        raise Failure(f"compare {picture} {reference}: {result.stderr}")


def green_in_row(picture, y):
    row = run("convert", picture, "-crop", f"x1+0+{y}", "+repage", "-fill", "black", "+opaque", "#" + FIELD_GREEN,
              "-fill", "white", "-opaque", "#" + FIELD_GREEN, "-format", "%[fx:int(mean*w+0.5)]", "info:")
    return int(row or 0)


def board_pixels(board, side, work, name):
    """The board at one device pixel per board pixel, after checking that every board pixel
    is a whole square of `side` device pixels."""
    small = os.path.join(work, name + "-1x.png")
    again = os.path.join(work, name + "-again.png")
    run("convert", board, "-sample", f"{BOARD[0]}x{BOARD[1]}!", small)
    run("convert", small, "-sample", f"{side * 100}%", again)
    wrong = differing_pixels(board, again)
    check(wrong == 0, f"{name}: {wrong} device pixels break the squares of {side} x {side} ({board})")
    return small


def case_scaling(game, server, shots, work):
    # The board of the first run at each ratio. Between ratios the title's letters may differ:
    # Qt renders text without hinting once any screen is scaled.
    references = {}
    for dpi, ratio in SCALINGS:
        announce_dpi(server.display, dpi)
        for zoom in (1, 2, 3, 4) if ratio == 1 else (1, 2, 3):
            what = f"{dpi * 100 // 96} % at {zoom}x"
            name = f"{dpi}dpi-{zoom}x"
            window = game.open(server, f"[Settings]\r\nValues=6,-1,-1,-1,0,0,\r\nZoom={zoom}\r\n")
            side = zoom * ratio  # device pixels per board pixel
            width, height = window_size(server, window)
            check(width == BOARD[0] * side, f"{what}: the window is {width} pixels wide, not {BOARD[0] * side}")
            shot, board = board_shot(server, window, shots, work, name, BOARD[1] * side)
            small = board_pixels(board, side, work, name)
            reference = references.setdefault(ratio, small)
            wrong = differing_pixels(small, reference)
            check(wrong == 0, f"{what}: {wrong} board pixels differ from those of {reference}")
            # Right above the board is the menu bar, not a strip of the board.
            check(green_in_row(shot, height - BOARD[1] * side - 1) == 0, f"{what}: the board is taller ({shot})")
            game.close(what)
    return 0


def case_extreme_positions(game, server, shots, work):
    for dpi in (96, 192):
        announce_dpi(server.display, dpi)
        for at in ("2147483647,2147483647", "-2147483648,-2147483648", "2147483647,-2147483648"):
            what = f"{at} at {dpi * 100 // 96} %"
            game.open(server, f"[Settings]\r\nValues=1,0,0,-1,{at},\r\n")
            check(game.process.poll() is None, f"{what}: the game ended: {game.output()}")
            game.close(what)
            with open(game.settings, newline="") as saved:
                text = saved.read()
            check(text.startswith("[Settings]\r\nValues=1,0,0,-1,"), f"{what}: saved {text!r}")
    return 0


CASES = {
    "scaling": case_scaling,
    "extreme-positions": case_extreme_positions,
}


def main():
    exe, pictures, case = os.path.realpath(sys.argv[1]), sys.argv[2], sys.argv[3]
    for tool in ("Xvfb", "xdotool", "xwininfo", "import", "convert", "compare", "identify"):
        if shutil.which(tool) is None:
            print(f"FAIL: {tool} is missing (make deps installs it)", file=sys.stderr)
            return 1
    shots = os.path.join(pictures, "geometry")
    os.makedirs(shots, exist_ok=True)
    with tempfile.TemporaryDirectory(prefix="quillory geometry.") as work:
        server = e2e_support.x_server(work, screen=SCREEN)
        if server is None:
            print("SKIPPED: Xvfb could not start here", file=sys.stderr)
            return SKIPPED
        game = Game(exe, work)
        try:
            status = CASES[case](game, server, shots, work)
        except Failure as failure:
            print("FAIL:", failure, file=sys.stderr)
            return 1
        finally:
            game.stop()
            server.stop()
    if status == 0:
        print("PASS:", case)
    return status


if __name__ == "__main__":
    sys.exit(main())
