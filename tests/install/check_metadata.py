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
             sections and pictures; and every help page names the menu items, dialog
             labels, buttons and result texts with the words the game shows in its language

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


# Sections of the help page that quote the game: menu items, dialog labels and buttons, the
# board's result texts. The rules and the file list use words of their own.
QUOTING_SECTIONS = {"end", "keys", "options", "codes", "statistics"}
TIMES = "\u00d7"
PLACE_MARKER = re.compile(r"%L?\d+")
# Texts for the terminal (--help, errors), never in the window: the help page may not quote
# them as the game's words.
TERMINAL_CONTEXTS = {"StartupTexts", "DisplayTexts", "FileTexts"}


def words(text):
    """A text as the player reads it: without access-key marks, blanks of any width alike,
    and without the colon that ends a label."""
    text = re.sub(r"&(.)", r"\1", text)
    return " ".join(text.replace("\u202f", " ").split()).rstrip(": ")


def game_words(source, language):
    """Every text the game shows in a language, and the start of each that takes a figure
    (so that "Miss:" matches "Miss: %1")."""
    # English is the source side of any translation.
    path = os.path.join(source, "translations", f"quillory_{LANGUAGES[0] if language == 'en' else language}.ts")
    shown = set()
    for context in ET.parse(path).getroot().iter("context"):
        if context.findtext("name") not in TERMINAL_CONTEXTS:
            shown |= context_words(context, language)
    shown.discard("")
    return shown


def context_words(context, language):
    shown = set()
    for message in context.iter("message"):
        element = message.find("source" if language == "en" else "translation")
        for line in "".join(element.itertext()).splitlines():
            shown.add(words(line))
            shown.add(words(PLACE_MARKER.split(line)[0]))
    return shown


class QuotedWords(HTMLParser):
    """The words a help page puts in the game's mouth: bold text and the first column of the
    command and option tables, in the sections that quote the game."""

    def __init__(self):
        super().__init__(convert_charrefs=True)
        self.section = None
        self.strong = None
        self.rows = None
        self.cell = None
        self.quoted = []

    def handle_starttag(self, tag, attrs):
        if tag == "h2":
            self.section = dict(attrs).get("id")
        elif self.section not in QUOTING_SECTIONS:
            return
        elif tag == "strong":
            self.strong = ""
        elif tag == "table":
            self.rows = []
        elif tag == "tr" and self.rows is not None:
            self.rows.append([])
        elif tag in ("td", "th") and self.rows:
            self.cell = ""

    def handle_endtag(self, tag):
        if tag == "strong" and self.strong is not None:
            self.quoted.append(self.strong)
            self.strong = None
        elif tag in ("td", "th") and self.cell is not None:
            self.rows[-1].append(self.cell)
            self.cell = None
        elif tag == "table" and self.rows is not None:
            # Three columns: a command or option, then its key or default, then what it does.
            # A first column of pictures (the centre icons) quotes nothing.
            if self.rows and len(self.rows[0]) == 3:
                self.quoted += [row[0] for row in self.rows[1:] if row and row[0].strip()]
            self.rows = None

    def handle_data(self, data):
        if self.strong is not None:
            self.strong += data
        if self.cell is not None:
            self.cell += data


def check_help_words(source, language):
    name = "index.html" if language == "en" else f"index.{language}.html"
    page = QuotedWords()
    with open(os.path.join(source, "data", "Help", name), encoding="utf-8") as text:
        page.feed(text.read())
    shown = game_words(source, language)
    problems = []
    for quote in page.quoted:
        # A menu path: each step is an item; the zoom levels are figures, not words.
        for step in quote.split(">"):
            if TIMES not in step and words(step) not in shown:
                problems.append(f"Help/{name} quotes {words(step)!r}, which the game does not show in {language}")
    return problems


def check_translations(source, _version):
    problems = check_desktop_translations(source) + check_metainfo_translations(source) + check_help_translations(source)
    for language in ("en",) + LANGUAGES:
        problems += check_help_words(source, language)
    return problems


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
