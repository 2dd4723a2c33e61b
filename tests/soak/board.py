"""What the board shows, read from the screen's pixels.

The board is 448 x 344 pixels at the bottom of the main window, under the menu bar. Every
rectangle of a pattern contains the centre (224, 172), where the status icon sits.
"""

WIDTH = 448
HEIGHT = 344
CENTRE = (224, 172)

WHITE = 0xFFFFFF
FIELD_GREEN = 0x00C000
LIME = 0x00FF00
YELLOW = 0xFFFF00

# Points of the white border that a game draws around the field; the title has none.
_BORDER = [(1, 60), (1, 172), (1, 290), (446, 60), (446, 172), (446, 290)]
# Two rows of the result bubble above the status icon, clear of its text: over the text at
# y 117 to 121 and under it at y 143 to 146.
_BUBBLE = [(x, y) for y in (119, 145) for x in range(214, 235, 2)]
# A pixel of the closed chest's lid while rectangles remain.
_CHEST_LID = (217, 168)
_GRID = 4


class Board:
    """The board of one game window, at `origin` on the screen."""

    def __init__(self, framebuffer, origin):
        self._fb = framebuffer
        self.left, self.top = origin

    def screen_point(self, x, y):
        return self.left + x, self.top + y

    def pixel(self, x, y):
        return self._fb.pixel(self.left + x, self.top + y)

    def snapshot(self):
        return self._fb.region(self.left, self.top, WIDTH, HEIGHT)

    def lime_points(self):
        """Board points on a coarse grid that show the inside of a remaining rectangle."""
        points = []
        for y in range(_GRID // 2, HEIGHT, _GRID):
            row = self._fb.region(self.left, self.top + y, WIDTH, 1)
            for x in range(_GRID // 2, WIDTH, _GRID):
                # Pixels are stored blue, green, red, unused.
                if row[4 * x] == 0 and row[4 * x + 1] == 0xFF and row[4 * x + 2] == 0:
                    points.append((x, y))
        return points

    def _white_share(self, points):
        return sum(self.pixel(x, y) == WHITE for x, y in points) / len(points)

    def has_border(self):
        # Clouds may hide part of the border, never all of it.
        return self._white_share(_BORDER) >= 0.5

    def shows_result(self):
        """The try is over: the result bubble is up and no rectangle remains."""
        # The bubble is cheap to look at and rare, so it goes first; a cloud or the marker
        # may cover a part of it.
        return self._white_share(_BUBBLE) >= 0.6 and self.has_border() and not self.lime_points()

    def shows_fresh_game(self):
        """A game has just begun: rectangles, the border and the closed chest, no clouds yet."""
        return self.has_border() and self.pixel(*_CHEST_LID) == YELLOW and bool(self.lime_points())

    def shows_title(self):
        return (
            self.pixel(1, 172) == FIELD_GREEN
            and self.pixel(446, 172) == FIELD_GREEN
            and self.pixel(5, 5) == FIELD_GREEN
            and not self.lime_points()
        )
