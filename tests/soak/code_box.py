"""Answers the Pattern Code dialog: codes typed into its box or pasted from the clipboard,
ones the game made and ones no pattern has.

The valid codes are the game's own: whenever the dialog opens, the code of the pattern on
the board stands selected in its box, and Ctrl+C hands it to the clipboard, where xclip
reads it. A code taken must bring its own pattern: the dialog opened right after shows the
same code. A code with one character changed or two swapped must be refused, since the
code's check character exists for exactly that.
"""

import time

# What a code may hold; O, I and L read as 0, 1 and 1, so a changed character never uses them.
ALPHABET = "0123456789ABCDEFGHJKMNPQRSTVWXYZ"
GARBAGE_CHARACTERS = ALPHABET + "-UuOoIiLl !#.,*\u00e9"
# Texts no code reads as, whatever the game shows.
GARBAGE_TEXTS = ["", "   ", "----", "U", "0", "D", "12345", "ZZZZ-ZZZZ-ZZZZ-ZZZZ", "\u00e9t\u00e9", "1-1-1-1-1"]
KEPT_CODES = 30
# Long enough for a dialog that wrongly took a code to close, on a busy machine too.
REFUSAL_WAIT = 0.4
# On the clipboard until the game's copy replaces it.
PLACEHOLDER = "no code copied yet"


def canonical(text):
    """A code as the game reads it: letter case, blanks and dashes aside, O as 0, I and L as 1."""
    text = "".join(text.split()).replace("-", "").upper()
    return text.replace("O", "0").replace("I", "1").replace("L", "1")


class CodeBox:
    def __init__(self, rng, desktop, stats):
        self._rng = rng
        self._desktop = desktop
        self._stats = stats
        self._codes = []
        self._offered = None  # what the soak itself last put on the clipboard
        self.taken = None  # a code the dialog took, until the dialog shows its pattern's code

    def answer(self, window):
        """Answers the open dialog; returns (events, whether a new game must show, fault)."""
        code = self._harvest(window)
        if self.taken is not None:
            taken, self.taken = self.taken, None
            if canonical(code) != canonical(taken):
                self._send(window, "Escape")
                return 2, False, "the Pattern Code dialog took %r but then showed %r" % (taken, code)
        roll = self._rng.random()
        if roll < 0.15:
            self._send(window, "Escape")
            return 2, False, None
        valid = self._codes and roll < 0.6
        text = self._valid_text() if valid else self._garbage_text()
        pasted = self._rng.random() < 0.5
        events = self._enter(window, text, pasted)
        self._stats.codes["%s %s" % ("pasted" if pasted else "typed", "valid" if valid else "garbage")] += 1
        self._send(window, "Return")
        if valid:
            self.taken = text
            return events + 1, True, None
        time.sleep(REFUSAL_WAIT)
        if window not in self._desktop.visible_windows():
            return events + 1, False, "the Pattern Code dialog took %r, which is no code" % text
        self._send(window, "Escape")
        return events + 2, False, None

    def _harvest(self, window):
        """The code the dialog shows, kept for later; after a code was taken, waits for the
        game's copy, since an older text on the clipboard would pass for the code."""
        if self.taken is not None:
            self._offered = PLACEHOLDER
            self._desktop.set_clipboard(PLACEHOLDER)
        self._send(window, "ctrl+c")
        code = self._desktop.clipboard().strip()
        for _ in range(50 if self.taken is not None else 0):
            if code != PLACEHOLDER:
                break
            time.sleep(0.1)
            code = self._desktop.clipboard().strip()
        if code and code != self._offered and code not in self._codes:
            self._codes.append(code)
            del self._codes[:-KEPT_CODES]
        return code

    def _enter(self, window, text, pasted):
        if pasted:
            self._offered = text
            self._desktop.set_clipboard(text)
            # The box's text stands selected, so what comes replaces it.
            self._send(window, "ctrl+a", "ctrl+v")
            return 2
        if text:
            self._send(window, "ctrl+a")
            self._desktop.type_into(window, text)
        else:
            self._send(window, "ctrl+a", "BackSpace")
        return len(text) + 1

    def _valid_text(self):
        """A code the game made, written as a player might: cased, spaced or undashed."""
        code = self._rng.choice(self._codes)
        return self._rng.choice([
            code, code.lower(), code.replace("-", ""), "  %s " % code, code.replace("-", " "),
            code.replace("0", "O").replace("1", "l"),
        ])

    def _garbage_text(self):
        rng = self._rng
        roll = rng.random()
        if self._codes and roll < 0.5:
            return self._damaged(rng.choice(self._codes))
        if roll < 0.75:
            return rng.choice(GARBAGE_TEXTS)
        return "".join(rng.choice(GARBAGE_CHARACTERS) for _ in range(rng.randint(1, 40)))

    def _damaged(self, code):
        """One character changed, two neighbours swapped, one dropped or one added."""
        rng = self._rng
        places = [i for i, c in enumerate(code) if c != "-"]
        at = rng.choice(places)
        kind = rng.randrange(4)
        if kind == 0:
            other = rng.choice([c for c in ALPHABET if c != code[at]])
            return code[:at] + other + code[at + 1:]
        if kind == 1:
            pairs = [(i, j) for i, j in zip(places, places[1:]) if code[i] != code[j]]
            if pairs:
                i, j = rng.choice(pairs)
                chars = list(code)
                chars[i], chars[j] = chars[j], chars[i]
                return "".join(chars)
        if kind == 2:
            return code[:at] + code[at + 1:]
        return code[:at] + rng.choice(ALPHABET) + code[at:]

    def _send(self, window, *keys):
        self._desktop.run("windowfocus", window, "sleep", 0.05, "key", "--delay", 30, *keys)
