"""The lines that busy_shim.so and the launcher write about one program, read as they come."""


class Stretch:
    def __init__(self, start, end, images, pixels, syncs, cpu):
        self.start, self.end = start, end
        self.images, self.pixels, self.syncs = images, pixels, syncs
        self.cpu = cpu

    @property
    def ms(self):
        return (self.end - self.start) / 1e6

    @property
    def cpu_ms(self):
        """The main thread's processor time in the stretch; the rest it waited."""
        return self.cpu / 1e6


class Log:
    """The lines the preloaded library and the launcher write, read as they come."""

    def __init__(self, path):
        self.path = path
        self._offset = 0
        self._rest = b""
        self.exec_time = None
        self.loaded_time = None
        self.maps = []
        self.inputs = []
        self.stretches = []

    def read(self):
        try:
            with open(self.path, "rb") as f:
                f.seek(self._offset)
                data = f.read()
        except FileNotFoundError:
            return self
        self._offset += len(data)
        data = self._rest + data
        lines = data.split(b"\n")
        self._rest = lines.pop()
        for line in lines:
            fields = line.split()
            kind, values = fields[0], [int(v) for v in fields[1:]]
            if kind == b"E":
                self.exec_time = values[0]
            elif kind == b"L":
                self.loaded_time = values[0]
            elif kind == b"M":
                self.maps.append(tuple(values))
            elif kind == b"I":
                self.inputs.append(tuple(values))
            elif kind == b"S":
                self.stretches.append(Stretch(*values))
        return self

    def first_input(self, kind, after):
        return next((t for t, k in self.inputs if k == kind and t >= after), None)

    def first_paint(self, after):
        return next((s for s in self.stretches if s.images > 0 and s.start >= after), None)
