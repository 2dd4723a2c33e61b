#!/usr/bin/env python3
"""Checks a help page that has to work offline in any browser: well-formed (every element
closed, in order), no scripts or embedded programs, and every link, picture and style
reference pointing at a file beside it or at an anchor inside it.

Usage: check_help.py PAGE.html   (exit status 1 and one line per problem when it fails)
"""
import os
import re
import struct
import sys
from html.parser import HTMLParser
from urllib.parse import unquote, urlsplit

VOID = {"area", "base", "br", "col", "embed", "hr", "img", "input", "link", "meta",
        "source", "track", "wbr"}
FORBIDDEN = {"script", "iframe", "object", "embed", "applet", "frame", "frameset", "base"}
URL_ATTRS = {"href", "src", "srcset", "action", "poster", "data", "background"}
CSS_URL = re.compile(r"url\(\s*['\"]?([^'\")]*)['\"]?\s*\)|@import\s+['\"]([^'\"]*)['\"]", re.I)


def png_size(path):
    with open(path, "rb") as f:
        head = f.read(24)
    if len(head) < 24 or head[:8] != b"\x89PNG\r\n\x1a\n" or head[12:16] != b"IHDR":
        return None
    return struct.unpack(">II", head[16:24])


class HelpPageChecker(HTMLParser):
    def __init__(self, folder):
        super().__init__(convert_charrefs=True)
        self.folder = os.path.realpath(folder)
        self.problems = []
        self.stack = []
        self.ids = set()
        self.fragments = []
        self.in_style = False
        self.title = ""
        self.in_title = False

    def problem(self, text):
        line, col = self.getpos()
        self.problems.append(f"line {line}, column {col + 1}: {text}")

    def handle_starttag(self, tag, attrs):
        self.check_element(tag, attrs)
        if tag not in VOID:
            self.stack.append((tag, self.getpos()))
        self.in_style = tag == "style"
        self.in_title = tag == "title"

    def handle_startendtag(self, tag, attrs):
        self.check_element(tag, attrs)
        if tag not in VOID:
            self.problem(f"<{tag}/> is not an empty element; close it with </{tag}>")

    def handle_endtag(self, tag):
        self.in_style = self.in_title = False
        if tag in VOID:
            self.problem(f"</{tag}> closes an empty element")
            return
        if not self.stack:
            self.problem(f"</{tag}> without an open <{tag}>")
            return
        open_tag, (line, _) = self.stack[-1]
        if open_tag != tag:
            self.problem(f"</{tag}> while <{open_tag}> from line {line} is still open")
            if any(t == tag for t, _ in self.stack):
                while self.stack and self.stack[-1][0] != tag:
                    self.stack.pop()
                self.stack.pop()
            return
        self.stack.pop()

    def handle_data(self, data):
        if self.in_style:
            self.check_css(data)
        if self.in_title:
            self.title += data

    def check_element(self, tag, attrs):
        if tag in FORBIDDEN:
            self.problem(f"<{tag}> is not allowed in the help page")
        names = [name for name, _ in attrs]
        for name in set(names):
            if names.count(name) > 1:
                self.problem(f"attribute {name} given twice on <{tag}>")
        values = dict(attrs)
        for name, value in attrs:
            if name.startswith("on"):
                self.problem(f"event handler {name} on <{tag}>: no scripts")
            elif name == "id":
                if value in self.ids:
                    self.problem(f"id {value!r} used twice")
                self.ids.add(value)
            elif name == "style":
                self.check_css(value or "")
            elif name in URL_ATTRS:
                targets = [part.split()[0] for part in (value or "").split(",") if part.strip()] \
                    if name == "srcset" else [value or ""]
                for target in targets:
                    self.check_reference(target)
        if tag == "img":
            self.check_picture(values)

    def check_css(self, css):
        for match in CSS_URL.finditer(css):
            self.check_reference(match.group(1) or match.group(2) or "")

    def check_reference(self, target):
        parts = urlsplit(target.strip())
        if parts.scheme or parts.netloc:
            self.problem(f"{target!r} leaves the page's folder; only local files may be linked")
            return
        if not parts.path:
            if parts.fragment:
                self.fragments.append((parts.fragment, self.getpos()))
            else:
                self.problem("empty link")
            return
        path = os.path.realpath(os.path.join(self.folder, unquote(parts.path)))
        if os.path.commonpath([path, self.folder]) != self.folder:
            self.problem(f"{target!r} points outside the page's folder")
        elif not os.path.isfile(path):
            self.problem(f"{target!r} names no file beside the page")

    def check_picture(self, values):
        if not values.get("alt"):
            self.problem("picture without alt text")
        src = values.get("src") or ""
        path = os.path.join(self.folder, unquote(urlsplit(src).path))
        if not src or not os.path.isfile(path) or not path.endswith(".png"):
            return
        size = png_size(path)
        declared = (values.get("width"), values.get("height"))
        if size and declared != (None, None) and declared != tuple(str(n) for n in size):
            self.problem(f"{src} is {size[0]}x{size[1]} but declared {declared[0]}x{declared[1]}")

    def finish(self):
        self.close()
        for tag, (line, _) in self.stack:
            self.problems.append(f"<{tag}> from line {line} is never closed")
        for fragment, (line, _) in self.fragments:
            if fragment not in self.ids:
                self.problems.append(f"line {line}: #{fragment} names no element of the page")
        if not self.title.strip():
            self.problems.append("the page has no title")
        return self.problems


def check(page):
    with open(page, encoding="utf-8") as f:
        text = f.read()
    checker = HelpPageChecker(os.path.dirname(os.path.abspath(page)))
    if not text.lstrip().lower().startswith("<!doctype html>"):
        checker.problems.append("the page does not start with <!DOCTYPE html>")
    checker.feed(text)
    return checker.finish()


def main(argv):
    if len(argv) != 2:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    try:
        problems = check(argv[1])
    except (OSError, UnicodeDecodeError) as error:
        print(f"{argv[1]}: {error}", file=sys.stderr)
        return 1
    for text in problems:
        print(f"{argv[1]}: {text}", file=sys.stderr)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
