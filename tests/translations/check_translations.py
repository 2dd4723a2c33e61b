#!/usr/bin/env python3
"""Judges the translation sources: every entry finished, its place markers and access key
kept, and every .ts in step with the texts of the sources (lupdate run over a copy adds and
removes nothing).

usage: check_translations.py <lupdate> <file.ts>... -- <lupdate arguments naming the sources>

Prints one line per fault and exits 1 when there is any.
"""

import os
import re
import shutil
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ElementTree

PLACE_MARKER = re.compile(r"%L?(\d+)")
# One & before a character marks an access key; && is a plain ampersand.
ACCESS_KEY = re.compile(r"(?<!&)&(?!&)(?=\S)")


def messages(path):
    """(context, source) -> (translation text, translation type) for every entry."""
    found = {}
    for context in ElementTree.parse(path).getroot().iter("context"):
        name = context.findtext("name")
        for message in context.iter("message"):
            translation = message.find("translation")
            text = "" if translation is None else "".join(translation.itertext())
            kind = None if translation is None else translation.get("type")
            # itertext, not findtext: a carriage return is a <byte> element inside the text.
            source = "".join(message.find("source").itertext())
            found[(name, source)] = (text, kind)
    return found


def entry_faults(path, entries):
    faults = []
    for (context, source), (text, kind) in sorted(entries.items()):
        where = f"{os.path.basename(path)}: {context}: {source!r}"
        if kind in ("unfinished", "obsolete", "vanished"):
            faults.append(f"{where}: {kind}")
            continue
        if not text:
            faults.append(f"{where}: empty translation")
            continue
        if sorted(PLACE_MARKER.findall(source)) != sorted(PLACE_MARKER.findall(text)):
            faults.append(f"{where}: place markers differ in {text!r}")
        if len(ACCESS_KEY.findall(source)) != len(ACCESS_KEY.findall(text)):
            faults.append(f"{where}: access keys differ in {text!r}")
    return faults


def currency_faults(lupdate, path, entries, source_arguments):
    """What lupdate over the sources would change in the file."""
    with tempfile.TemporaryDirectory() as work:
        copy = os.path.join(work, os.path.basename(path))
        shutil.copyfile(path, copy)
        run = subprocess.run([lupdate, *source_arguments, "-ts", copy], capture_output=True, text=True)
        if run.returncode != 0:
            return [f"{os.path.basename(path)}: lupdate failed: {run.stderr.strip()}"]
        updated = messages(copy)
    name = os.path.basename(path)
    faults = [f"{name}: {context}: {source!r}: in the sources but not translated"
              for context, source in sorted(updated.keys() - entries.keys())]
    faults += [f"{name}: {context}: {source!r}: no longer in the sources"
               for context, source in sorted(entries.keys() - updated.keys())]
    return faults


def main(argv):
    if "--" not in argv or argv.index("--") < 3:
        sys.exit(__doc__)
    split = argv.index("--")
    lupdate, ts_files, source_arguments = argv[1], argv[2:split], argv[split + 1:]
    faults = []
    for path in ts_files:
        entries = messages(path)
        faults += entry_faults(path, entries)
        faults += currency_faults(lupdate, path, entries, source_arguments)
    for fault in faults:
        print(fault)
    if not faults:
        print(f"{len(ts_files)} translation(s) complete and up to date")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
