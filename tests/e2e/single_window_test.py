#!/usr/bin/env python3
"""One window for each player and settings folder, with the real game in an X server of its own:
a second start brings the running game to the front and hands it its code or link, which the
running game plays (after asking while a try is in play) or shows with its fault in the code
dialog; a killed game does not block the next start; a hung one does not keep a start waiting.

usage: single_window_test.py <quillory executable> <case>
cases: two-starts, hand-over, bad-code, killed, hung
Exits 77 (skipped) when no X server can start here.
"""

import os
import shutil
import signal
import subprocess
import sys
import tempfile
import urllib.parse

from e2e_support import SKIPPED, Failure, check, wait_until, x_server

TITLE = "^Quillory$"
CODE_DIALOG = "^Pattern Code$"


class Desktop:
    """The X server and the player's tools on it."""

    def __init__(self, server):
        self.display = server.display

    def run(self, *command):
        try:
            result = subprocess.run(list(command), env=dict(os.environ, DISPLAY=self.display), capture_output=True,
                                    text=True, timeout=30)
        except subprocess.TimeoutExpired:
            return ""
        return result.stdout.strip()

    def windows(self, name, pid=None):
        by_pid = ["--all", "--pid", str(pid)] if pid is not None else []
        found = self.run("xdotool", "search", "--onlyvisible", *by_pid, "--name", name)
        return [w for w in found.split("\n") if w]

    def one_window(self, name, pid=None, seconds=30):
        """The one visible window of that name, once it shows."""
        check(wait_until(lambda: len(self.windows(name, pid)) == 1, seconds),
              f"no single window {name}: {self.windows(name, pid)}")
        return self.windows(name, pid)[0]

    def keys(self, window, *keys):
        self.run("xdotool", "windowfocus", "--sync", window)
        self.run("xdotool", "key", "--delay", "60", *keys)

    def stacked(self):
        """The top-level windows, the topmost first; with no window manager, the root's children."""
        tree = self.run("xwininfo", "-root", "-children")
        return [int(line.split()[0], 16) for line in tree.splitlines() if line.strip().startswith("0x")]

    def on_top(self, window, other):
        order = self.stacked()
        return int(window) in order and int(other) in order and order.index(int(window)) < order.index(int(other))

    def clipboard(self, target="UTF8_STRING"):
        return self.run("xclip", "-o", "-selection", "clipboard", "-t", target)

    def set_clipboard(self, text):
        # xclip stays behind to serve the text, holding on to any output it was given.
        subprocess.run(["xclip", "-selection", "clipboard"], env=dict(os.environ, DISPLAY=self.display), input=text,
                       text=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=30)


class Copy:
    """A copy of the game in a folder of its own, so that its settings folder is its own too."""

    def __init__(self, exe, folder):
        os.makedirs(folder)
        self.exe = shutil.copy2(exe, os.path.join(folder, "quillory"))
        self.folder = folder


class Start:
    """One start of a copy, its output in a log beside it."""

    def __init__(self, copy, desktop, runtime, args=(), name="game"):
        self.log_path = os.path.join(os.path.dirname(copy.folder), name + ".log")
        env = dict(os.environ, DISPLAY=desktop.display, QT_QPA_PLATFORM="xcb", SDL_AUDIODRIVER="dummy",
                   XDG_RUNTIME_DIR=runtime, ASAN_OPTIONS="detect_leaks=0")
        env.pop("WAYLAND_DISPLAY", None)
        with open(self.log_path, "wb") as log:
            self.process = subprocess.Popen([copy.exe, *args], env=env, stdout=log, stderr=subprocess.STDOUT)

    def output(self):
        with open(self.log_path, encoding="utf-8", errors="replace") as log:
            return log.read()

    def ended(self, seconds=40):
        """The exit status; a start that does not end within `seconds` fails the test."""
        try:
            return self.process.wait(timeout=seconds)
        except subprocess.TimeoutExpired:
            self.stop()
            raise Failure("the start did not end: " + self.output())

    def close(self):
        self.process.send_signal(signal.SIGTERM)
        status = self.ended()
        check(status == 0, f"exit status {status} after SIGTERM: {self.output()}")

    def stop(self):
        if self.process.poll() is None:
            self.process.send_signal(signal.SIGCONT)
            self.process.kill()
            self.process.wait()


class Case:
    def __init__(self, exe, work, server):
        self.work = work
        self.desktop = Desktop(server)
        self.copy = Copy(exe, os.path.join(work, "game"))
        self.exe = exe
        self.runtime = self.private_folder("runtime")
        self.starts = []

    def private_folder(self, name):
        folder = os.path.join(self.work, name)
        os.makedirs(folder, mode=0o700)
        return folder

    def start(self, *args, copy=None, runtime=None):
        started = Start(copy or self.copy, self.desktop, runtime or self.runtime, args, f"start{len(self.starts)}")
        self.starts.append(started)
        return started

    def game(self, *args, **where):
        """A start that opens the game's window; the game and its window."""
        game = self.start(*args, **where)
        return game, self.desktop.one_window(TITLE, game.process.pid)

    def handed(self, *args):
        """A later start, which must hand its arguments over and end at once with 0."""
        later = self.start(*args)
        status = later.ended()
        check(status == 0, f"{args}: a later start ended with {status}: {later.output()}")
        check(self.desktop.windows(TITLE, later.process.pid) == [], f"{args}: the later start showed a window")

    def board_code(self, window):
        """The code of the board, through Game > Pattern Code and its Copy button."""
        self.desktop.set_clipboard("nothing yet")
        self.desktop.keys(window, "F6")
        dialog = self.desktop.one_window(CODE_DIALOG)
        self.desktop.keys(dialog, "alt+o")
        check(wait_until(lambda: self.desktop.clipboard() != "nothing yet"), "Copy put nothing on the clipboard")
        code = self.desktop.clipboard()
        links = self.desktop.clipboard("text/uri-list")
        self.desktop.keys(dialog, "Escape")
        check(wait_until(lambda: self.desktop.windows(CODE_DIALOG) == []), "the code dialog did not close")
        check(links.splitlines() == ["quillory:" + code], f"the link copied is {links!r}, the code {code!r}")
        return code

    def new_game_code(self, window):
        self.desktop.keys(window, "F2")
        return self.board_code(window)

    def stop(self):
        for started in self.starts:
            started.stop()


def two_starts(case):
    desktop = case.desktop
    game, window = case.game()
    desktop.keys(window, "F2")
    # Another program's window covers the game when the second start comes. (Whether the
    # game also gets the keyboard is the window manager's choice; here there is none.)
    other = subprocess.Popen(["xlogo", "-geometry", "600x500+0+0"], env=dict(os.environ, DISPLAY=desktop.display),
                             stderr=subprocess.DEVNULL)
    try:
        logo = desktop.one_window("^xlogo$")
        check(wait_until(lambda: desktop.on_top(logo, window)), f"xlogo is not above the game: {desktop.stacked()}")
        case.handed()
        check(wait_until(lambda: desktop.on_top(window, logo)), "the running game did not come to the front")
    finally:
        other.kill()
        other.wait()
    check(desktop.windows(TITLE) == [window], f"windows after two starts: {desktop.windows(TITLE)}")
    check(game.process.poll() is None, "the running game ended")

    # Another copy of the game, with its own settings folder, and the same copy in another
    # session sharing the home (a runtime folder of its own): games of their own.
    copy = Copy(case.exe, os.path.join(case.work, "other game"))
    other_copy, _ = case.game(copy=copy)
    other_session, _ = case.game(runtime=case.private_folder("other session"))
    check(len(desktop.windows(TITLE)) == 3, f"windows of three games: {desktop.windows(TITLE)}")
    for started in (other_copy, other_session, game):
        started.close()


def hand_over(case):
    desktop = case.desktop
    game, window = case.game()
    handed = case.new_game_code(window)
    playing = case.new_game_code(window)
    check(handed != playing, "two new games brought the same pattern")

    # A try is in play: the game asks first. Cancel keeps the try, OK takes the code.
    for answer, expected in (("Escape", playing), ("Return", handed)):
        case.handed("quillory:" + urllib.parse.quote(handed, safe=""))
        question = desktop.one_window(CODE_DIALOG, game.process.pid)
        desktop.keys(question, answer)
        check(wait_until(lambda: desktop.windows(CODE_DIALOG) == []), "the question did not close")
        check(case.board_code(window) == expected, f"after {answer}: not the pattern {expected}")

    # The pattern in play handed again, as a link clicked twice: no question, the try goes on.
    # (A question would stand beside the code dialog that reads the board.)
    case.handed(handed.lower().replace("-", ""))
    check(case.board_code(window) == handed, "the pattern in play changed")
    game.close()


def bad_code(case):
    desktop = case.desktop
    bad = "C8ZK-3M1Q-ZZZZ"
    # At the start: the window, and the code dialog over it with the code.
    game = case.start("quillory:" + bad)
    window = desktop.one_window(TITLE, game.process.pid)
    dialog = desktop.one_window(CODE_DIALOG, game.process.pid)
    desktop.keys(dialog, "ctrl+a", "ctrl+c")
    check(wait_until(lambda: desktop.clipboard() == bad), f"the dialog shows {desktop.clipboard()!r}, not {bad!r}")
    desktop.keys(dialog, "Escape")
    check(wait_until(lambda: desktop.windows(CODE_DIALOG) == []), "the code dialog did not close")
    # Handed over later: the running game shows it the same way.
    case.handed(bad)
    dialog = desktop.one_window(CODE_DIALOG, game.process.pid)
    desktop.keys(dialog, "Escape")
    check(desktop.windows(TITLE) == [window], "a second window opened")
    game.close()


def killed(case):
    desktop = case.desktop
    game, _ = case.game()
    game.process.send_signal(signal.SIGKILL)
    game.process.wait()
    sockets = [name for name in os.listdir(os.path.join(case.runtime, "quillory")) if name.endswith(".socket")]
    check(len(sockets) == 1, f"the killed game left {sockets}, not its socket")
    after, window = case.game()
    case.handed()
    check(desktop.windows(TITLE) == [window], f"windows after the later start: {desktop.windows(TITLE)}")
    after.close()


def hung(case):
    desktop = case.desktop
    game, window = case.game()
    game.process.send_signal(signal.SIGSTOP)
    later = case.start()
    box = desktop.one_window(TITLE, later.process.pid, seconds=60)
    desktop.keys(box, "Return")
    status = later.ended()
    check(status == 1, f"the start beside a hung game ended with {status}: {later.output()}")
    check("does not answer" in later.output(), "no line on why: " + later.output())
    game.process.send_signal(signal.SIGCONT)
    case.handed()
    check(desktop.windows(TITLE) == [window], "the game, going on again, does not have the one window")
    game.close()


CASES = {"two-starts": two_starts, "hand-over": hand_over, "bad-code": bad_code, "killed": killed, "hung": hung}


def main():
    exe, name = os.path.realpath(sys.argv[1]), sys.argv[2]
    for tool in ("xdotool", "xclip", "xlogo", "xwininfo"):
        if shutil.which(tool) is None:
            print(f"FAIL: {tool} is missing; run 'make deps'", file=sys.stderr)
            return 1
    with tempfile.TemporaryDirectory(prefix="quillory one window.") as work:
        server = x_server(work)
        if server is None:
            print("SKIPPED: Xvfb could not start here", file=sys.stderr)
            return SKIPPED
        case = Case(exe, work, server)
        try:
            CASES[name](case)
        except Failure as failure:
            print("FAIL:", failure, file=sys.stderr)
            for started in case.starts:
                print(f"--- {started.log_path}:\n{started.output()}", file=sys.stderr)
            return 1
        finally:
            case.stop()
            server.stop()
    print("PASS:", name)
    return 0


if __name__ == "__main__":
    sys.exit(main())
