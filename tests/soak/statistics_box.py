"""Answers the Statistics dialog: looks through the rectangle counts, and now and then asks
for a Reset and answers its confirmation either way.

What a Reset did is read from Statistics.ini beside the game: refused, the file must stay
as it was; confirmed, one count's figures at most may change, and only to nothing played.
"""

import os
import re
import time

STATISTICS = "Statistics"
_FIGURES = ("Played", "CurrentStreak", "BestStreak", "SolvedAtTry")


def played(figures):
    """A count's figures with nothing played written out in full or left out alike."""
    values = tuple(figures.get(key, "") for key in _FIGURES)
    return tuple("" if value.replace(",", "").strip("0") == "" else value for value in values)


NOTHING_PLAYED = played({})


def read_figures(path):
    """{section: {key: value}} of an INI file; empty when there is none."""
    sections, current = {}, None
    if not os.path.exists(path):
        return sections
    with open(path, encoding="utf-8", errors="replace") as f:
        for line in f.read().splitlines():
            header = re.fullmatch(r"\[(.*)\]", line.strip())
            if header:
                current = sections.setdefault(header.group(1), {})
            elif current is not None and "=" in line:
                key, value = line.split("=", 1)
                current[key.strip()] = value.strip()
    return sections


class StatisticsBox:
    def __init__(self, rng, desktop, stats, path):
        self._rng = rng
        self._desktop = desktop
        self._stats = stats
        self._path = path

    def answer(self, window):
        """Answers the open dialog; returns (events, fault)."""
        events = 0
        moves = self._rng.choices(["Up", "Down", "Home", "End"], k=self._rng.randint(0, 3))
        if moves:
            # The count box has the focus as the dialog opens.
            self._send(window, *moves)
            events += len(moves)
        fault = None
        if self._rng.random() < 0.5:
            fault = self._reset(window)
            events += 2
        self._send(window, "Escape")
        return events + 1, fault

    def _reset(self, window):
        before = read_figures(self._path)
        windows = self._desktop.run("windowfocus", window, "sleep", 0.05, "key", "alt+r", settle=0.1)
        question = self._new_box(window, windows)
        if question is None:
            return "Statistics > Reset asked nothing"
        confirm = self._rng.random() < 0.5
        self._stats.boxes["Statistics: Reset %s" % ("confirmed" if confirm else "cancelled")] += 1
        self._send(question, "Return" if confirm else "Escape")
        if not self._wait_closed(question):
            return "the Reset question did not close"
        after = read_figures(self._path)
        if not confirm:
            return None if after == before else "a cancelled Reset changed Statistics.ini"
        return self._check_reset(before, after)

    def _new_box(self, dialog, windows):
        for _ in range(100):
            boxes = [w for w in windows if w != dialog and w in self._known_boxes(windows)]
            if boxes:
                return boxes[-1]
            time.sleep(0.1)
            windows = self._desktop.visible_windows()
        return None

    def _known_boxes(self, windows):
        return [w for w in windows if not self._desktop.is_menu(w) and self._desktop.info(w).name == STATISTICS]

    def _wait_closed(self, window):
        for _ in range(100):
            if window not in self._desktop.visible_windows():
                return True
            time.sleep(0.1)
        return False

    @staticmethod
    def _check_reset(before, after):
        changed = sorted(s for s in set(before) | set(after)
                         if played(before.get(s, {})) != played(after.get(s, {})))
        if len(changed) > 1:
            return "one Reset changed the statistics of %s" % ", ".join(changed)
        for section in changed:
            if played(after.get(section, {})) != NOTHING_PLAYED:
                return "a Reset left figures in [%s]: %r" % (section, after.get(section))
        return None

    def _send(self, window, *keys):
        self._desktop.run("windowfocus", window, "sleep", 0.05, "key", "--delay", 30, *keys)
