#!/usr/bin/env python3
"""The translation check, tried on a small source file and .ts files with one fault each.

usage: check_translations_test.py <lupdate>
"""

import os
import subprocess
import sys
import tempfile

CHECK = os.path.join(os.path.dirname(os.path.abspath(__file__)), "check_translations.py")

SOURCE = """#include <QCoreApplication>
QString Open() { return QCoreApplication::translate("Menu", "&Open"); }
QString Count(int n) { return QCoreApplication::translate("Menu", "%1 files").arg(n); }
"""


def ts(*messages):
    body = "".join(f"<message><source>{source}</source>{translation}</message>" for source, translation in messages)
    return ('<?xml version="1.0" encoding="utf-8"?><!DOCTYPE TS><TS version="2.1" language="de_DE" '
            f'sourcelanguage="en"><context><name>Menu</name>{body}</context></TS>\n')


OPEN = ("&amp;Open", "<translation>Ö&amp;ffnen</translation>")
COUNT = ("%1 files", "<translation>%L1 Dateien</translation>")

# name, .ts text, a part of the fault the check must report (None: it must pass)
CASES = [
    ("complete", ts(OPEN, COUNT), None),
    ("unfinished", ts(OPEN, ("%1 files", '<translation type="unfinished">%1 Dateien</translation>')), "unfinished"),
    ("obsolete", ts(OPEN, COUNT, ("Gone", '<translation type="obsolete">Weg</translation>')), "obsolete"),
    ("vanished", ts(OPEN, COUNT, ("Gone", '<translation type="vanished">Weg</translation>')), "vanished"),
    ("empty", ts(OPEN, ("%1 files", "<translation></translation>")), "empty translation"),
    ("a text of the sources missing", ts(OPEN), "in the sources but not translated"),
    ("a text no longer in the sources", ts(OPEN, COUNT, ("Gone", "<translation>Weg</translation>")),
     "no longer in the sources"),
    ("place marker lost", ts(OPEN, ("%1 files", "<translation>Dateien</translation>")), "place markers differ"),
    ("access key lost", ts(("&amp;Open", "<translation>Öffnen</translation>"), COUNT), "access keys differ"),
    ("access key doubled", ts(("&amp;Open", "<translation>&amp;Ö&amp;ffnen</translation>"), COUNT),
     "access keys differ"),
]


def main():
    lupdate = sys.argv[1]
    failures = []
    with tempfile.TemporaryDirectory() as work:
        sources = os.path.join(work, "src")
        os.mkdir(sources)
        with open(os.path.join(sources, "menu.cpp"), "w", encoding="utf-8") as file:
            file.write(SOURCE)
        for name, text, fault in CASES:
            path = os.path.join(work, "quillory_de.ts")
            with open(path, "w", encoding="utf-8") as file:
                file.write(text)
            run = subprocess.run([sys.executable, CHECK, lupdate, path, "--", "-locations", "none", "-no-obsolete",
                                  sources], capture_output=True, text=True)
            if fault is None and run.returncode != 0:
                failures.append(f"{name}: refused: {run.stdout}{run.stderr}")
            if fault is not None and (run.returncode != 1 or fault not in run.stdout):
                failures.append(f"{name}: expected a fault with {fault!r}, got {run.returncode}: {run.stdout}{run.stderr}")
    for failure in failures:
        print(failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
