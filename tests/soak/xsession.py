"""The soak's private X server, and the xdotool, xwininfo and xclip calls that drive it.

The server runs without a window manager: windows keep the place the game gives them, and a
new dialog gets the keyboard only when the soak gives it the focus.
"""

import os
import re
import subprocess
import sys
import tempfile
import time

from framebuffer import Framebuffer

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from xserver import XServer  # noqa: E402

# Room for the board at 1x, 2x and 3x zoom, not at 4x: the soak chooses levels that fit and
# one that does not.
SCREEN = (1400, 1100)
# Every window the game maps carries this window class: the main window, its menus, its boxes.
GAME_CLASS = "quillory"


def start_server(folder):
    """The soak's X server, its screen kept in folder/fb for reading; raises
    XServerUnavailable where none can start."""
    fb_dir = os.path.join(folder, "fb")
    os.makedirs(fb_dir, exist_ok=True)
    server = XServer(screen=SCREEN, fbdir=fb_dir, log_path=os.path.join(folder, "xvfb.log")).start()
    server.framebuffer = Framebuffer(server.framebuffer_path)
    return server


def stop_server(server):
    server.framebuffer.close()
    server.stop()


class WindowInfo:
    """What xwininfo tells about one window."""

    def __init__(self, window, name, x, y, width, height, is_menu):
        self.window = window
        self.name = name
        self.x, self.y, self.width, self.height = x, y, width, height
        # Menus are override-redirect popups; boxes and dialogs are ordinary top-level windows.
        self.is_menu = is_menu


class Desktop:
    """Input to the X server and questions about its windows, through xdotool and xwininfo."""

    def __init__(self, display):
        self.env = dict(os.environ, DISPLAY=display)
        self._menus = set()
        self._not_menus = set()

    def run(self, *commands, settle=0.0, timeout=30):
        """Runs one xdotool command chain, waits `settle` seconds, and returns the game's
        visible windows."""
        command = ["xdotool"] + [str(c) for c in commands]
        if settle > 0:
            command += ["sleep", "%.3f" % settle]
        command += ["search", "--onlyvisible", "--class", GAME_CLASS]
        result = subprocess.run(command, env=self.env, capture_output=True, text=True, timeout=timeout)
        return [int(line) for line in result.stdout.split() if line.isdigit()]

    def send(self, *commands):
        """Runs one xdotool command chain and looks at no window."""
        command = ["xdotool"] + [str(c) for c in commands]
        subprocess.run(command, env=self.env, capture_output=True, timeout=30)

    def type_into(self, window, text):
        # xdotool takes everything after "type" as the text, so nothing can follow it.
        command = ["xdotool", "windowfocus", str(window), "sleep", "0.05", "type", "--delay", "15", "--", text]
        subprocess.run(command, env=self.env, capture_output=True, timeout=30)

    def visible_windows(self):
        return self.run()

    def info(self, window):
        result = subprocess.run(
            ["xwininfo", "-id", str(window)], env=self.env, capture_output=True, text=True, timeout=30
        )
        text = result.stdout
        name = re.search(r'Window id: \S+ "(.*)"', text)
        fields = {
            key: int(re.search(pattern, text).group(1)) if re.search(pattern, text) else 0
            for key, pattern in (
                ("x", r"Absolute upper-left X:\s+(-?\d+)"),
                ("y", r"Absolute upper-left Y:\s+(-?\d+)"),
                ("width", r"Width:\s+(\d+)"),
                ("height", r"Height:\s+(\d+)"),
            )
        }
        is_menu = "Override Redirect State: yes" in text
        return WindowInfo(window, name.group(1) if name else "", is_menu=is_menu, **fields)

    def is_menu(self, window):
        # The game keeps its menus for its whole life, so what a window is is asked once; a
        # box is a new window each time it opens and is never a menu.
        if window in self._menus:
            return True
        if window in self._not_menus:
            return False
        if self.info(window).is_menu:
            self._menus.add(window)
            return True
        self._not_menus.add(window)
        return False

    def set_clipboard(self, text):
        # xclip stays behind to serve the text until another client takes the clipboard. It
        # may take the clipboard only after it has returned: on a busy machine a paste at once
        # would still get the text before.
        subprocess.run(["xclip", "-selection", "clipboard", "-in"], input=text.encode(), env=self.env,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=30)
        deadline = time.monotonic() + 10
        while self.clipboard() != text and time.monotonic() < deadline:
            time.sleep(0.05)

    def clipboard(self):
        result = subprocess.run(["xclip", "-selection", "clipboard", "-out"], env=self.env,
                                capture_output=True, timeout=30)
        return result.stdout.decode(errors="replace")

    def screenshot(self, path):
        subprocess.run(["import", "-window", "root", path], env=self.env, capture_output=True, timeout=60)


def scratch_folder():
    # No blank here: Qt finds xdg-open on PATH and splits the command it makes from its path.
    # The game's own folder below has one.
    return tempfile.mkdtemp(prefix="quillory-soak.")
