#!/usr/bin/env python3
"""A short run of make bench's measure of the real game: feel_test.py FEEL_PY BUILD_DIR.

One start of the game and of the bare window. Every kind of event must have been seen and
timed, every start must have reached its window with shared objects counted, and the printed
table must hold a row for each. No figure is judged for its size: that is what the benchmark
is for. Exit status 77 where no X server can run.
"""

import json
import math
import os
import subprocess
import sys
import tempfile

SKIPPED = 77
EVENTS = (
    ["%s dialog, %s" % (name, when) for name in ("Statistics", "Pattern Code") for when in ("first", "again", "close")]
    + ["first press (sound on)", "press", "try end (finishing press)"]
    + ["painting tick %dx" % zoom for zoom in (1, 2, 3, 4)]
)
PROGRAMS = ("game", "bare window")
MOMENTS = ("before first sound", "1 s after last sound")


def check_summary(where, summary, faults, at_least=1):
    if summary["count"] < at_least:
        faults.append("%s: seen %d times" % (where, summary["count"]))
        return
    for key in ("median", "max"):
        value = summary[key]
        if not (isinstance(value, (int, float)) and math.isfinite(value) and value > 0):
            faults.append("%s: %s is %r" % (where, key, value))
    if summary["max"] < summary["median"]:
        faults.append("%s: the longest is shorter than the median" % where)


def check_report(report, table):
    faults = []
    for kind in EVENTS:
        if kind not in report["events"]:
            faults.append("no figures for '%s'" % kind)
            continue
        check_summary(kind, report["events"][kind], faults)
    for kind in report["events"]:
        if not any(line.startswith(kind + " ") for line in table):
            faults.append("the table has no row for '%s'" % kind)
    for program in PROGRAMS:
        start = report["starts"].get(program)
        if start is None:
            faults.append("no start of the %s" % program)
            continue
        for figure in ("loaded", "mapped", "first_frame", "objects"):
            check_summary("%s %s" % (program, figure), start[figure], faults)
        if not start["loaded"]["median"] < start["mapped"]["median"] <= start["first_frame"]["median"]:
            faults.append("the %s's start is out of order: loaded, mapped, first frame" % program)
        if not any(line.startswith(program + " ") for line in table):
            faults.append("the table has no row for the %s" % program)
    for moment in MOMENTS:
        if moment not in report["wakeups"]:
            faults.append("no wake-ups counted %s" % moment)
        else:
            check_summary("wake-ups %s" % moment, report["wakeups"][moment]["per_second"], faults)
    return faults


def main(feel, build):
    with tempfile.TemporaryDirectory(prefix="feel-test.") as folder:
        path = os.path.join(folder, "report.json")
        result = subprocess.run([sys.executable, feel, "--build", build, "--starts", "1", "--tick-seconds", "0.6",
                                 "--audio", "dummy", "--json", path], capture_output=True, text=True, timeout=540)
        sys.stdout.write(result.stdout)
        sys.stderr.write(result.stderr)
        if result.returncode == SKIPPED:
            return SKIPPED
        if result.returncode != 0:
            print("FAIL: feel.py exited with status %d" % result.returncode)
            return 1
        with open(path) as f:
            report = json.load(f)
    faults = check_report(report, result.stdout.splitlines())
    for fault in faults:
        print("FAIL:", fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main(*sys.argv[1:3]))
