"""Random player input: mouse on the board, keys, the context menu, the menu bar and zoom.

Each action sends its input in one xdotool call where it can, and returns how many input
events it sent and the game's visible windows afterwards. No action leaves a menu of the menu bar open:
with the Game menu open, a stray key could choose Exit and end the soak early.
"""

import board as B

# Seconds the game gets to take in an action before the soak looks at its windows.
SETTLE = 0.03
MENU_SETTLE = 0.12

# Keys the game or its menus know, and some it should ignore; never a bare Alt, which would
# put the menu bar into keyboard mode.
GAME_KEYS = [
    ("F1", 1), ("F2", 3), ("F3", 3), ("F4", 1), ("ctrl+a", 2),
    ("space", 3), ("Return", 3), ("KP_Enter", 1), ("Escape", 2),
    ("Tab", 1), ("Left", 1), ("Down", 1), ("BackSpace", 1), ("Delete", 1),
    ("a", 1), ("q", 1), ("7", 1), ("shift+F2", 1), ("ctrl+F3", 1), ("F5", 1), ("F6", 2), ("F12", 1),
]

# Keys that open a box. Nothing follows them in a burst: a key still on its way when the
# soak answers the box would make the answer a guess.
OPENS_BOX = ("F1", "F4", "F5", "F6")

# Menu paths by access keys; none of them reaches Game > Exit. Zoom has an action of its own,
# since the board is read at 1x only.
MENU_PATHS = (
    [["alt+g", key] for key in "nrasct"]
    + [["alt+g", "o", key] for key in "rstpd"]
    + [["alt+h", key] for key in "hta"]
)


def click(button):
    # xdotool's own click waits a tenth of a second after the release; a player does not.
    return ["mousedown", button, "mouseup", button]


def weighted(rng, table):
    items, weights = zip(*table)
    return rng.choices(items, weights=weights)[0]


class Player:
    def __init__(self, rng, desktop, board, stats, zoomer):
        self._rng = rng
        self._desktop = desktop
        self._board = board
        self._stats = stats
        self._actions = [(self.burst, 70), (self.context_menu, 8), (self.menu, 12), (self.clear_attempt, 5),
                         (zoomer.act, 2)]
        self._strokes = [(self._click, 30), (self._press_and_release, 12), (self._other_button, 3), (self._key, 26)]

    def act(self):
        return weighted(self._rng, self._actions)()

    # Points on the board ------------------------------------------------------------

    def _anywhere(self):
        return self._rng.randrange(B.WIDTH), self._rng.randrange(B.HEIGHT)

    def _near_centre(self):
        x = int(self._rng.gauss(B.CENTRE[0], 50))
        y = int(self._rng.gauss(B.CENTRE[1], 40))
        return min(max(x, 0), B.WIDTH - 1), min(max(y, 0), B.HEIGHT - 1)

    def _target(self):
        """Half the time anywhere, else inside a rectangle or near the centre."""
        if self._rng.random() < 0.5:
            return self._anywhere()
        if self._rng.random() < 0.5:
            inside = self._board.lime_points()
            if inside:
                return self._rng.choice(inside)
        return self._near_centre()

    def _move(self, point):
        x, y = self._board.screen_point(*point)
        return ["mousemove", x, y]

    # Strokes: one input event each, safe to send in a row ------------------------------

    def _click(self):
        return [*self._move(self._target()), *click(1)]

    def _press_and_release(self):
        """A press and a release on another spot, which is how a rectangle is highlighted."""
        start = self._target()
        end = self._target() if self._rng.random() < 0.7 else start
        return [*self._move(start), "mousedown", 1, *self._move(end), "mouseup", 1]

    def _other_button(self):
        return [*self._move(self._anywhere()), *click(self._rng.choice([2, 4, 5]))]

    def _key(self):
        return ["key", weighted(self._rng, GAME_KEYS)]

    # Actions ------------------------------------------------------------------------

    def burst(self):
        """A few clicks and keys in a row, as fast as a player taps."""
        commands = []
        for count in range(1, self._rng.randint(1, 8) + 1):
            stroke = weighted(self._rng, self._strokes)()
            commands += stroke + ["sleep", 0.01]
            if stroke[-1] in OPENS_BOX:
                break
        return count, self._desktop.run(*commands, settle=SETTLE)

    def menu(self):
        rng = self._rng
        kind = rng.randrange(4)
        if kind == 0:
            keys = rng.choice(MENU_PATHS)
        elif kind == 1:
            # Wander through the Game menu, into Options and over to Help, and leave it all
            # without choosing.
            keys = ["alt+g"] + rng.choices(["Up", "Down", "Left", "Right"], k=rng.randint(1, 6))
            keys += ["Escape"] * 3
        elif kind == 2:
            keys = ["alt+g", "o"] + rng.choices(["Up", "Down"], k=rng.randint(0, 6))
            keys.append(rng.choice(["Return", "Return", "Escape"]))
        else:
            keys = ["alt+h"] + rng.choices(["Up", "Down"], k=rng.randint(0, 4))
            keys.append(rng.choice(["Return", "Return", "Escape"]))
        self._stats.menu_paths += 1
        return len(keys), self._desktop.run("key", "--delay", 40, *keys, settle=MENU_SETTLE)

    def context_menu(self):
        events = 1
        windows = self._desktop.run(*self._move(self._anywhere()), *click(3), settle=MENU_SETTLE)
        menus = [w for w in windows if self._desktop.is_menu(w)]
        if not menus:
            return events, windows
        self._stats.context_menus += 1
        choice = self._rng.randrange(4)
        if choice == 0:
            # A click somewhere in the menu: on an item, a separator or an edge.
            info = self._desktop.info(menus[-1])
            x = info.x + self._rng.randrange(max(info.width, 1))
            y = info.y + self._rng.randrange(max(info.height, 1))
            commands = ["mousemove", x, y, *click(1)]
        elif choice == 1:
            keys = self._rng.choices(["Up", "Down"], k=self._rng.randint(1, 5)) + ["Return"]
            commands = ["key", "--delay", 30] + keys
            events += len(keys) - 1
        elif choice == 2:
            commands = ["key", "Escape"]
        else:
            commands = [*self._move(self._anywhere()), *click(1)]
        return events + 1, self._desktop.run(*commands, settle=SETTLE)

    def clear_attempt(self):
        """Clicks spots inside rectangles until none is left, as a player bent on finishing."""
        self._stats.clear_attempts += 1
        events, windows = 0, []
        for _ in range(60):
            inside = self._board.lime_points()
            if not inside:
                break
            events += 1
            # A click on the board opens no window, so there is nothing to look for.
            self._desktop.send(*self._move(self._rng.choice(inside)), *click(1), "sleep", 0.06)
        windows = self._desktop.visible_windows()
        if events == 0:
            events, windows = 1, self._desktop.run(*self._move(B.CENTRE), *click(1), settle=SETTLE)
        return events, windows
