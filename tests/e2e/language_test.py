#!/usr/bin/env python3
"""The real game under a German locale, in an Xvfb of its own: every menu item reads in
German (none as in English), shortcuts are named the German way, and a message box opened
through the German access keys has German text and Qt's own buttons in German.

usage: language_test.py <quillory executable> <test plugin folder>

What the game shows is read from its standard error, where the tests' text report plugin
writes it. Skipped (77) where no X server can start.
"""

import os
import shutil
import signal
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ElementTree

from e2e_support import SKIPPED, Failure, LoggedProcess, check, wait_until, x_server

FORM = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "res", "gameform.ui")

# menu object name, item text, shortcut as the menu shows it
GERMAN_ITEMS = [
    ("Game_MenuItem", "&Neues Spiel", "F2"),
    ("Game_MenuItem", "&Lösung", "Strg+A"),
    ("Game_MenuItem", "Stat&istik …", "F5"),
    ("Game_MenuItem", "&Einstellungen", ""),
    ("Options_MenuItem", "&Zoom", ""),
    ("Options_MenuItem", "&Standardwerte …", ""),
    ("Zoom_MenuItem", "&2×", ""),
    ("Help_MenuItem", "&Tipps …", ""),
    ("PopupMenu1", "&Wiederholen", ""),
]


def start_x_server(work):
    """An X server of the test's own, or None where none can start."""
    if shutil.which("Xvfb") is None or shutil.which("xdotool") is None:
        return None
    return x_server(work)


def english_item_texts():
    """The menu items' English, as the main window's form has it."""
    root = ElementTree.parse(FORM).getroot()
    return {string.text for prop in root.iter("property") if prop.get("name") in ("text", "title")
            for string in prop.iter("string") if string.text}


class Game(LoggedProcess):
    """A copy of the game in a folder of its own (its settings land there), run in German."""

    def __init__(self, exe, plugins, work, display):
        folder = os.path.join(work, "game")
        os.makedirs(folder)
        self.exe = shutil.copy2(exe, os.path.join(folder, "quillory"))
        self.log_path = os.path.join(work, "game.log")
        env = dict(os.environ, DISPLAY=display, QT_QPA_PLATFORM="xcb", SDL_AUDIODRIVER="dummy",
                   ASAN_OPTIONS="detect_leaks=0", XDG_CONFIG_HOME=os.path.join(work, "config"),
                   LANG="de_DE.UTF-8", QT_PLUGIN_PATH=plugins, QT_QPA_GENERIC_PLUGINS="quillorytextreport")
        for name in ("LANGUAGE", "LC_ALL", "LC_MESSAGES", "WAYLAND_DISPLAY"):
            env.pop(name, None)
        with open(self.log_path, "wb") as log:
            self.process = subprocess.Popen([self.exe], env=env, stdout=log, stderr=subprocess.STDOUT,
                                            preexec_fn=lambda: signal.signal(signal.SIGTERM, signal.SIG_DFL))
        self.display = display

    def lines(self, head):
        return [line[len(head):] for line in self.output().splitlines() if line.startswith(head)]

    def wait_for(self, head, count=1):
        check(wait_until(lambda: len(self.lines(head)) >= count or self.process.poll() is not None, 30),
              f"no {head!r} line: {self.output()}")
        check(self.process.poll() is None, f"the game ended: {self.output()}")
        return self.lines(head)[count - 1]

    def key(self, name):
        env = dict(os.environ, DISPLAY=self.display)
        window = subprocess.run(["xdotool", "search", "--sync", "--onlyvisible", "--name", "^Quillory$"],
                                env=env, capture_output=True, text=True, timeout=60).stdout.split("\n")[0]
        subprocess.run(["xdotool", "windowfocus", "--sync", window], env=env, capture_output=True, timeout=60)
        subprocess.run(["xdotool", "key", name], env=env, check=True, timeout=60)


def check_menus(game):
    game.wait_for("menus reported")
    items = [tuple(line.split("\t")) for line in game.lines("item ")]
    for expected in GERMAN_ITEMS:
        check(expected in items, f"no item {expected} among {items}")
    english = english_item_texts()
    left = [item for item in items if item[1] in english]
    check(not left, f"items still in English: {left}")


def check_question_box(game):
    # Spiel > Einstellungen > Standardwerte …, each step by its German access key once the
    # menu before it is open.
    game.key("alt+s")
    game.wait_for("shown Game_MenuItem")
    game.key("e")
    game.wait_for("shown Options_MenuItem")
    game.key("s")
    caption, text, buttons = game.wait_for("box ").split("\t")
    check(caption == "Standardwerte", f"caption {caption!r}")
    check(text == "Die Standardwerte werden übernommen.\\r\\n\\r\\nDas laufende Spiel wird verworfen.\\r\\n\\r\\n"
          "Sicher?", f"text {text!r}")
    check(sorted(buttons.replace("&", "").split("|")) == ["Abbrechen", "OK"], f"buttons {buttons!r}")
    game.key("Escape")


def main():
    exe, plugins = os.path.realpath(sys.argv[1]), os.path.realpath(sys.argv[2])
    with tempfile.TemporaryDirectory() as work:
        server = start_x_server(work)
        if server is None:
            print("no X server could start")
            return SKIPPED
        game = Game(exe, plugins, work, server.display)
        try:
            check_menus(game)
            check_question_box(game)
        except Failure as failure:
            print(failure)
            return 1
        finally:
            game.stop()
            server.stop()
    print("menus and a message box in German")
    return 0


if __name__ == "__main__":
    sys.exit(main())
