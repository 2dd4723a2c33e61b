"""Zooms the board through Game > Options > Zoom and its keys, checks the window's size at
each level, and comes back to 1x, where the soak reads the board.

A level larger than the screen holds stays disabled in the menu and the window keeps its
size. The game may move its window to keep a zoomed one on the screen, so the board is
looked for again afterwards.
"""

import board as B
from xsession import SCREEN

LEVELS = (1, 2, 3, 4)


class ZoomFault(Exception):
    """The window did not take the size of a level; the board can no longer be read."""


class Zoomer:
    def __init__(self, rng, desktop, board, stats, main_window, wait_for):
        self._rng = rng
        self._desktop = desktop
        self._board = board
        self._stats = stats
        self._window = main_window
        self._wait_for = wait_for
        self._menu_bar = desktop.info(main_window).height - B.HEIGHT
        self._largest = max(z for z in LEVELS if B.WIDTH * z <= SCREEN[0] and B.HEIGHT * z + self._menu_bar <= SCREEN[1])

    def act(self):
        events = self._zoom_in()
        if self._zoom != 1 and self._rng.random() < 0.5:
            events += self._key("ctrl+minus", self._zoom - 1)
        if self._rng.random() < 0.5:
            events += self._key("ctrl+0", 1)
        else:
            events += self._menu(1)
        self._find_board()
        return events, self._desktop.visible_windows()

    def _zoom_in(self):
        self._zoom = 1
        if self._rng.random() < 0.3:
            return self._key(self._rng.choice(["ctrl+equal", "ctrl+plus"]), 2)
        return self._menu(self._rng.choice(LEVELS))

    def _menu(self, level):
        # A level that does not fit is disabled: its key leaves the menus open, and the three
        # Escapes close them; after a chosen level they reach the board, which ignores them.
        keys = ["alt+g", "o", "z", str(level), "Escape", "Escape", "Escape"]
        self._desktop.run("windowfocus", self._window, "key", "--delay", 60, *keys, settle=0.05)
        self._stats.zooms["menu %d" % level] += 1
        self._expect(level if level <= self._largest else self._zoom, "Game > Options > Zoom > %d" % level)
        return len(keys)

    def _key(self, key, level):
        self._desktop.run("windowfocus", self._window, "key", key, settle=0.05)
        self._stats.zooms[key] += 1
        self._expect(min(max(level, 1), self._largest), key)
        return 1

    def _expect(self, level, what):
        width = B.WIDTH * level
        height = B.HEIGHT * level + self._menu_bar
        if not self._wait_for(lambda: self._size() == (width, height)):
            raise ZoomFault("after %s the window is %dx%d, not %dx%d" % (what, *self._size(), width, height))
        self._zoom = level

    def _size(self):
        info = self._desktop.info(self._window)
        return info.width, info.height

    def _find_board(self):
        info = self._desktop.info(self._window)
        self._board.left, self._board.top = info.x, info.y + info.height - B.HEIGHT
