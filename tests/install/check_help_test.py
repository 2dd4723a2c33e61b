#!/usr/bin/env python3
"""The help page checker must reject each kind of fault it is there for, and pass a
clean page; otherwise the check on the real page proves nothing."""
import os
import shutil
import struct
import sys
import tempfile
import unittest
import zlib

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from check_help import check  # noqa: E402


def tiny_png(width, height):
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
    rows = b"".join(b"\x00" + b"\x00\xc0\x00" * width for _ in range(height))
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0))
            + chunk(b"IDAT", zlib.compress(rows)) + chunk(b"IEND", b""))


PAGE = '<!DOCTYPE html><html lang="en"><head><meta charset="utf-8"><title>Help</title></head><body>{}</body></html>'

CLEAN = [
    '<p id="a">text <a href="#a">here</a> and <a href="other.html">there</a></p>',
    '<img src="pic.png" width="4" height="2" alt="picture"><br>',
    '<p style="background: url(pic.png)">styled</p>',
]

FAULTY = {
    "unclosed element": "<div><p>text</p>",
    "crossed elements": "<p><b>text</p></b>",
    "stray end tag": "<p>text</p></p>",
    "script": "<script>alert(1)</script>",
    "event handler": '<p onclick="go()">text</p>',
    "embedded frame": '<iframe src="other.html"></iframe>',
    "web link": '<a href="https://example.org/">site</a>',
    "link without scheme to a host": '<a href="//example.org/x">site</a>',
    "missing file": '<a href="gone.html">gone</a>',
    "file outside the folder": '<a href="../secret.html">up</a>',
    "unknown anchor": '<a href="#nowhere">jump</a>',
    "duplicate id": '<p id="x">a</p><p id="x">b</p>',
    "picture without alt": '<img src="pic.png" width="4" height="2">',
    "picture of the wrong size": '<img src="pic.png" width="8" height="8" alt="p">',
    "remote style picture": '<p style="background: url(http://example.org/p.png)">x</p>',
    "closed empty element": "<br></br>",
}


class CheckHelpTest(unittest.TestCase):
    def setUp(self):
        root = tempfile.mkdtemp()
        self.addCleanup(shutil.rmtree, root)
        self.folder = os.path.join(root, "Help")
        os.mkdir(self.folder)
        with open(os.path.join(self.folder, "pic.png"), "wb") as f:
            f.write(tiny_png(4, 2))
        with open(os.path.join(self.folder, "other.html"), "w") as f:
            f.write(PAGE.format(""))
        with open(os.path.join(root, "secret.html"), "w"):
            pass

    def problems_of(self, body, doctype=True):
        page = os.path.join(self.folder, "index.html")
        text = PAGE.format(body)
        with open(page, "w") as f:
            f.write(text if doctype else text.replace("<!DOCTYPE html>", ""))
        return check(page)

    def test_clean_pages_pass(self):
        for body in CLEAN:
            with self.subTest(body=body):
                self.assertEqual(self.problems_of(body), [])

    def test_each_fault_is_reported(self):
        for name, body in FAULTY.items():
            with self.subTest(fault=name):
                self.assertNotEqual(self.problems_of(body), [])

    def test_page_without_doctype_is_reported(self):
        self.assertNotEqual(self.problems_of("<p>x</p>", doctype=False), [])


if __name__ == "__main__":
    unittest.main()
