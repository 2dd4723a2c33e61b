"""Answers the game's message boxes and its value dialog as a player would.

Without a window manager a new box does not get the keyboard by itself, so each answer
first gives the box the focus. The answer says what the board must show afterwards.
"""

import string
import time

from code_box import CodeBox
from statistics_box import STATISTICS, StatisticsBox

# A box's caption tells what it asks.
RECTANGLE_COUNT = "Rectangle Count"
HELP_QUESTION = "Help"
DEFAULTS_QUESTION = "Default"
QUESTIONS = (HELP_QUESTION, DEFAULTS_QUESTION)
INFORMATION = ("Status", "Tips", "About")
PATTERN_CODE = "Pattern Code"
# The help failure box bears the game's title; the opener here always succeeds.
HELP_FAILURE = "Quillory"

# Counts the game must take or refuse in a defined way: in range, clamped, in hexadecimal,
# with blanks around, too big for 32 bits, and not numbers at all.
COUNT_TEXTS = [
    "1", "6", "12", "13", "0", "-5", "$A", "0x0c", "0X7", " 7", "7 ", "+3", "abc", "1e3",
    "99999999999", "-2147483648", "2147483647", "2147483648", "$", "0x", "--1", "4 4",
]
COUNT_CHARACTERS = string.digits + " -+$xXabcdefg.,"


class Answer:
    def __init__(self, events, expect_title=False, opens_help=False, fault=None, expect_fresh=False):
        self.events = events
        # Rectangle Count and Default, once accepted, drop the game and show the title.
        self.expect_title = expect_title
        # A pattern code, once taken, starts its pattern.
        self.expect_fresh = expect_fresh
        self.opens_help = opens_help
        self.fault = fault


class Answerer:
    def __init__(self, rng, desktop, stats, statistics_path):
        self._rng = rng
        self._desktop = desktop
        self._stats = stats
        self._code_box = CodeBox(rng, desktop, stats)
        self._statistics_box = StatisticsBox(rng, desktop, stats, statistics_path)

    def answer(self, info):
        """Answers the box `info` describes and returns what the game must do next."""
        # A box caught the moment it maps may not bear its caption yet.
        for _ in range(10):
            if info.name:
                break
            time.sleep(0.05)
            info = self._desktop.info(info.window)
        name = info.name
        self._stats.boxes[name] += 1
        if name == PATTERN_CODE:
            events, fresh, fault = self._code_box.answer(info.window)
            return Answer(events, expect_fresh=fresh, fault=fault)
        if name == STATISTICS:
            events, fault = self._statistics_box.answer(info.window)
            return Answer(events, fault=fault)
        if name == RECTANGLE_COUNT:
            return self._rectangle_count(info.window, self._accepts())
        if name in QUESTIONS or name in INFORMATION:
            accept = self._accepts()
            self._send(info.window, ["key", "Return" if accept else "Escape"])
            return Answer(1, expect_title=accept and name == DEFAULTS_QUESTION, opens_help=accept and name == HELP_QUESTION)
        # A box this soak does not know is closed without accepting whatever it offers.
        self._send(info.window, ["key", "Escape"])
        if name == HELP_FAILURE:
            return Answer(1, fault="the game could not open its help page")
        return Answer(1)

    def forget_taken_code(self):
        self._code_box.taken = None

    def _accepts(self):
        return self._rng.random() < 0.6

    def _rectangle_count(self, window, accept):
        text = self._count_text()
        if text == "":
            # The old value comes up selected; BackSpace empties the box.
            self._send(window, ["key", "BackSpace"])
        else:
            self._desktop.type_into(window, text)
        self._send(window, ["key", "Return" if accept else "Escape"])
        return Answer(len(text) + 1, expect_title=accept)

    def _count_text(self):
        rng = self._rng
        roll = rng.random()
        if roll < 0.5:
            return rng.choice(COUNT_TEXTS)
        if roll < 0.6:
            return ""
        return "".join(rng.choice(COUNT_CHARACTERS) for _ in range(rng.randint(1, 12)))

    def _send(self, window, commands):
        self._desktop.run("windowfocus", window, "sleep", 0.05, *commands)
