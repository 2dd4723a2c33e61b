"""The X server's screen read straight from the file Xvfb keeps it in (-fbdir).

Reading the screen this way costs no process and no round trip to the server, so the soak
can look at the board after every event.
"""

import mmap
import struct

# The fields of an XWD file header that matter here, in file order (all 32-bit big-endian).
_HEADER_FIELDS = 25
_HEADER_SIZE, _BITS_PER_PIXEL, _BYTES_PER_LINE, _COLOURS = 0, 11, 12, 19
_WIDTH, _HEIGHT, _BYTE_ORDER = 4, 5, 7
_COLOUR_ENTRY_SIZE = 12


class Framebuffer:
    """A live view of one Xvfb screen in 32-bit true colour."""

    def __init__(self, path):
        with open(path, "rb") as f:
            self._map = mmap.mmap(f.fileno(), 0, access=mmap.ACCESS_READ)
        header = struct.unpack(">%dI" % _HEADER_FIELDS, self._map[: 4 * _HEADER_FIELDS])
        if header[_BITS_PER_PIXEL] != 32 or header[_BYTE_ORDER] != 0:
            raise ValueError("expected a 32-bit little-endian screen, got header %r" % (header,))
        self.width = header[_WIDTH]
        self.height = header[_HEIGHT]
        self._stride = header[_BYTES_PER_LINE]
        self._pixels = header[_HEADER_SIZE] + header[_COLOURS] * _COLOUR_ENTRY_SIZE

    def close(self):
        self._map.close()

    def pixel(self, x, y):
        """The colour at (x, y) as 0xRRGGBB."""
        at = self._pixels + y * self._stride + 4 * x
        blue, green, red = self._map[at], self._map[at + 1], self._map[at + 2]
        return (red << 16) | (green << 8) | blue

    def region(self, left, top, width, height):
        """The raw bytes of a rectangle, row after row; equal bytes mean an equal picture."""
        rows = []
        for y in range(top, top + height):
            at = self._pixels + y * self._stride + 4 * left
            rows.append(self._map[at : at + 4 * width])
        return b"".join(rows)
