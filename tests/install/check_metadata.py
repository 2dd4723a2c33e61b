#!/usr/bin/env python3
"""Checks what desktops, software centres and `man` read of the game, from the sources:

  appstream  the metainfo passes `appstreamcli validate --no-net`, launches the desktop
             entry the sources have, shows pictures that exist in docs/, and its newest
             release is this version
  manpage    `groff -man -ww -z` warns about nothing, the page is for this version and
             names every option the game takes
  changelog  the package's changelog starts with this version
  translations  the desktop entry, the metainfo and the help page carry every language the
             game speaks: each translatable key of the entry, the summary and every paragraph
             of the description, and a help page Help/index.LANG.html with the English page's
             sections and pictures

Usage: check_metadata.py CHECK SOURCE_DIR VERSION   (exit status 1 and one line per problem)
"""
import configparser
import os
import re
import subprocess
import sys
import xml.etree.ElementTree as ET
from html.parser import HTMLParser

APP_ID = "io.github.quillory.Quillory"
OPTIONS = ("--help", "--version")
LANGUAGES = ("de", "es", "fr")
DESKTOP_KEYS = ("Name", "GenericName", "Comment", "Keywords")
XML_LANG = "{http://www.w3.org/XML/1998/namespace}lang"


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


def check_desktop_translations(source):
    path = os.path.join(source, "data", "desktop", APP_ID + ".desktop.in")
    entry = configparser.RawConfigParser(delimiters=("=",), interpolation=None)
    entry.optionxform = str
    entry.read(path, encoding="utf-8")
    values = entry["Desktop Entry"]
    problems = []
    for key in DESKTOP_KEYS:
        for language in LANGUAGES:
            value = values.get(f"{key}[{language}]", "")
            if not value.strip():
                problems.append(f"the desktop entry has no {key}[{language}]")
            elif key == "Keywords" and not value.endswith(";"):
                problems.append(f"Keywords[{language}] does not end in ';'")
    return problems


def check_metainfo_translations(source):
    path = os.path.join(source, "data", "desktop", APP_ID + ".metainfo.xml")
    root = ET.parse(path).getroot()
    problems = []
    for language in LANGUAGES:
        summaries = [e for e in root.findall("summary") if e.get(XML_LANG) == language]
        if len(summaries) != 1 or not (summaries[0].text or "").strip():
            problems.append(f"the metainfo has no summary in {language}")
        english = [e for e in root.findall("description/p") if e.get(XML_LANG) is None]
        translated = [e for e in root.findall("description/p") if e.get(XML_LANG) == language]
        if len(translated) != len(english):
            problems.append(f"the description has {len(english)} paragraphs, {len(translated)} of them in {language}")
    return problems


class PageOutline(HTMLParser):
    """The parts of a help page that every language shares: its anchors and pictures."""

    def __init__(self):
        super().__init__(convert_charrefs=True)
        self.lang = None
        self.ids = []
        self.pictures = []

    def handle_starttag(self, tag, attrs):
        values = dict(attrs)
        if tag == "html":
            self.lang = values.get("lang")
        if "id" in values:
            self.ids.append(values["id"])
        if tag == "img":
            self.pictures.append(values.get("src"))


def page_outline(path):
    outline = PageOutline()
    with open(path, encoding="utf-8") as page:
        outline.feed(page.read())
    return outline


def check_help_translations(source):
    folder = os.path.join(source, "data", "Help")
    english = page_outline(os.path.join(folder, "index.html"))
    problems = []
    for language in LANGUAGES:
        name = f"index.{language}.html"
        if not os.path.isfile(os.path.join(folder, name)):
            problems.append(f"no help page Help/{name}")
            continue
        page = page_outline(os.path.join(folder, name))
        if page.lang != language:
            problems.append(f"Help/{name} says it is in {page.lang!r}")
        if page.ids != english.ids:
            problems.append(f"Help/{name} has the sections {page.ids}, the English page {english.ids}")
        if page.pictures != english.pictures:
            problems.append(f"Help/{name} shows the pictures {page.pictures}, the English page {english.pictures}")
    return problems


def check_translations(source, _version):
    return check_desktop_translations(source) + check_metainfo_translations(source) + check_help_translations(source)


CHECKS = {"appstream": check_appstream, "manpage": check_manpage, "changelog": check_changelog,
          "translations": check_translations}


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
