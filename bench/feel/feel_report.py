"""Figures per kind of event, and the table make bench prints."""

import collections
import statistics
import sys


class Results:
    """Figures per kind of event, in the order the kinds were first seen."""

    def __init__(self):
        self.events = collections.OrderedDict()
        self.starts = collections.OrderedDict()
        self.wakeups = collections.OrderedDict()

    def event(self, kind, ms, pixels, cpu_ms, syncs=0):
        self.events.setdefault(kind, []).append((ms, pixels, syncs, cpu_ms))

    def start(self, program, loaded_ms, mapped_ms, frame_ms, objects):
        self.starts.setdefault(program, []).append((loaded_ms, mapped_ms, frame_ms, objects))

    def wakeup(self, moment, per_second, server_cpu):
        self.wakeups.setdefault(moment, []).append((per_second, server_cpu))

    def as_json(self, context):
        def summary(values):
            return {"count": len(values), "median": statistics.median(values), "max": max(values)}

        return {
            "context": context,
            "events": {kind: dict(summary([v[0] for v in values]),
                                  pixels=statistics.median([v[1] for v in values]),
                                  syncs=sum(v[2] for v in values),
                                  cpu_max=max(v[3] for v in values))
                       for kind, values in self.events.items()},
            "starts": {program: {"loaded": summary([v[0] for v in values]),
                                 "mapped": summary([v[1] for v in values]),
                                 "first_frame": summary([v[2] for v in values]),
                                 "objects": summary([v[3] for v in values])}
                       for program, values in self.starts.items()},
            "wakeups": {moment: {"per_second": summary([v[0] for v in values]),
                                 "server_cpu": None if values[0][1] is None else summary([v[1] for v in values])}
                        for moment, values in self.wakeups.items()},
        }


def print_report(report, out=sys.stdout):
    c = report["context"]
    print("feel: %s, audio driver %s, %d starts, load average %s" % (
        c["game"], c["audio"], c["starts"], " ".join("%.2f" % v for v in c["load"])), file=out)
    _print_events(report["events"], out)
    _print_starts(report["starts"], out)
    _print_wakeups(report["wakeups"], out)


def _print_events(events, out):
    print("%-30s %5s %9s %9s %9s %9s %6s" % ("event", "count", "median ms", "max ms", "max CPU", "Mpx put",
                                             "syncs"), file=out)
    for kind, e in events.items():
        print("%-30s %5d %9.2f %9.2f %9.2f %9.3f %6d" % (kind, e["count"], e["median"], e["max"], e["cpu_max"],
                                                         e["pixels"] / 1e6, e["syncs"]), file=out)


def _print_starts(starts, out):
    """From the launch: to the window mapped (median, max), to its first frame, to the
    libraries loaded, and the shared objects open when it was mapped."""
    print("%-30s %5s %9s %9s %9s %9s %7s" % ("start to window", "count", "median ms", "max ms", "frame ms",
                                             "loaded ms", "objects"), file=out)
    for program, s in starts.items():
        print("%-30s %5d %9.2f %9.2f %9.2f %9.2f %7d" % (
            program, s["mapped"]["count"], s["mapped"]["median"], s["mapped"]["max"], s["first_frame"]["median"],
            s["loaded"]["median"], s["objects"]["median"]), file=out)
    if "game" in starts and "bare window" in starts:
        game, bare = starts["game"], starts["bare window"]
        print("%-30s %5s %9.3f %9s %9.3f %9.3f" % (
            "game / bare window", "", game["mapped"]["median"] / bare["mapped"]["median"], "",
            game["first_frame"]["median"] / bare["first_frame"]["median"],
            game["loaded"]["median"] / bare["loaded"]["median"]), file=out)


def _print_wakeups(wakeups, out):
    for moment, w in wakeups.items():
        cpu = w["server_cpu"]
        print("wake-ups/s %-19s %5d %9.0f %9.0f   sound server CPU %s" % (
            moment, w["per_second"]["count"], w["per_second"]["median"], w["per_second"]["max"],
            "none running" if cpu is None else "%.1f %%" % cpu["median"]), file=out)
