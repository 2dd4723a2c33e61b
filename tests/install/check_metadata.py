#!/usr/bin/env python3
"""Checks what desktops, software centres and `man` read of the game, from the sources:

  appstream  the metainfo passes `appstreamcli validate --no-net`, launches the desktop
             entry the sources have, shows pictures that exist in docs/, and its newest
             release is this version
  manpage    `groff -man -ww -z` warns about nothing, the page is for this version and
             names every option the game takes
  changelog  the package's changelog starts with this version

Usage: check_metadata.py CHECK SOURCE_DIR VERSION   (exit status 1 and one line per problem)
"""
import os
import re
import subprocess
import sys
import xml.etree.ElementTree as ET

APP_ID = "io.github.quillory.Quillory"
OPTIONS = ("--help", "--version")


def check_appstream(source, version):
    path = os.path.join(source, "data", "desktop", APP_ID + ".metainfo.xml")
    problems = []
    run = subprocess.run(["appstreamcli", "validate", "--no-net", path],
                         capture_output=True, text=True)
    if run.returncode != 0:
        problems.append("appstreamcli rejects the metainfo:\n" + run.stdout + run.stderr)
    root = ET.parse(path).getroot()
    if root.findtext("id") != APP_ID:
        problems.append(f"id is {root.findtext('id')!r}, not {APP_ID!r}")
    launchable = root.findtext("launchable[@type='desktop-id']")
    if not os.path.isfile(os.path.join(source, "data", "desktop", f"{launchable}.in")):
        problems.append(f"launchable {launchable!r} is not a desktop entry of the sources")
    for image in root.iterfind("screenshots/screenshot/image"):
        name = os.path.basename(image.text.strip())
        if not os.path.isfile(os.path.join(source, "docs", name)):
            problems.append(f"screenshot {image.text.strip()} has no picture docs/{name}")
    if not root.findall("screenshots/screenshot/caption"):
        problems.append("screenshots have no captions")
    releases = root.findall("releases/release")
    if not releases or releases[0].get("version") != version:
        problems.append(f"newest release is not {version}")
    return problems


def check_manpage(source, version):
    path = os.path.join(source, "data", "man", "quillory.6")
    problems = []
    run = subprocess.run(["groff", "-man", "-ww", "-z", path], capture_output=True, text=True,
                         env=dict(os.environ, LC_ALL="C.UTF-8"))
    if run.returncode != 0 or run.stderr:
        problems.append("groff warns:\n" + run.stderr)
    text = open(path, encoding="utf-8").read()
    title = re.search(r'^\.TH QUILLORY 6 "[^"]*" "Quillory ([^"]*)"', text, re.M)
    if not title or title.group(1) != version:
        problems.append(f"the .TH line is not for Quillory {version}")
    for option in OPTIONS:
        if option.replace("-", r"\-") not in text:
            problems.append(f"option {option} is not described")
    return problems


def check_changelog(source, version):
    first = open(os.path.join(source, "data", "package", "changelog"), encoding="utf-8").readline()
    entry = re.match(r"quillory \(([^)]*)\) ", first)
    if not entry or entry.group(1) != version:
        return [f"the changelog's newest entry is not {version}: {first.strip()}"]
    return []


CHECKS = {"appstream": check_appstream, "manpage": check_manpage, "changelog": check_changelog}


def main(argv):
    if len(argv) != 4 or argv[1] not in CHECKS:
        print(f"usage: {argv[0]} {'|'.join(CHECKS)} SOURCE_DIR VERSION", file=sys.stderr)
        return 2
    problems = CHECKS[argv[1]](argv[2], argv[3])
    for problem in problems:
        print(problem, file=sys.stderr)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
