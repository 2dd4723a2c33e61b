"""A private X server for the soak, and the xdotool and xwininfo calls that drive it.

The server runs without a window manager: windows keep the place the game gives them, and a
new dialog gets the keyboard only when the soak gives it the focus.
"""

import os
import re
import select
import subprocess
import tempfile

from framebuffer import Framebuffer

SCREEN_WIDTH = 640
SCREEN_HEIGHT = 480
# Every window the game maps carries this window class: the main window, its menus, its boxes.
GAME_CLASS = "quillory"


class XServerError(Exception):
    """Xvfb is missing or would not start."""


class XServer:
    """Xvfb on a display number of its own choosing, with its screen kept in a file."""

    def __init__(self, folder):
        self._folder = folder
        self._process = None
        self.display = None
        self.framebuffer = None

    def start(self, timeout=15):
        fb_dir = os.path.join(self._folder, "fb")
        os.makedirs(fb_dir, exist_ok=True)
        read_end, write_end = os.pipe()
        log = open(os.path.join(self._folder, "xvfb.log"), "wb")
        command = [
            "Xvfb", "-displayfd", str(write_end), "-noreset", "-nolisten", "tcp",
            "-screen", "0", "%dx%dx24" % (SCREEN_WIDTH, SCREEN_HEIGHT), "-fbdir", fb_dir,
        ]
        try:
            self._process = subprocess.Popen(command, pass_fds=(write_end,), stdout=log, stderr=log)
        except FileNotFoundError as error:
            raise XServerError("Xvfb is not installed") from error
        finally:
            os.close(write_end)
            log.close()
        number = self._read_display_number(read_end, timeout)
        if number is None:
            self.stop()
            raise XServerError("Xvfb did not start; see %s/xvfb.log" % self._folder)
        self.display = ":" + number
        self.framebuffer = Framebuffer(os.path.join(fb_dir, "Xvfb_screen0"))

    @staticmethod
    def _read_display_number(fd, timeout):
        text = b""
        try:
            while not text.endswith(b"\n"):
                ready, _, _ = select.select([fd], [], [], timeout)
                chunk = os.read(fd, 16) if ready else b""
                if not chunk:
                    break
                text += chunk
        finally:
            os.close(fd)
        text = text.strip().decode()
        return text if text.isdigit() else None

    def stop(self):
        if self.framebuffer is not None:
            self.framebuffer.close()
            self.framebuffer = None
        if self._process is not None and self._process.poll() is None:
            self._process.terminate()
            self._process.wait(timeout=10)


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

    def screenshot(self, path):
        subprocess.run(["import", "-window", "root", path], env=self.env, capture_output=True, timeout=60)


def scratch_folder():
    # No blank here: Qt finds xdg-open on PATH and splits the command it makes from its path.
    # The game's own folder below has one.
    return tempfile.mkdtemp(prefix="quillory-soak.")
