#!/usr/bin/env python3
"""The layer check on small trees: each case is a layer file and a few sources, with the
faults the check must report (none for a tree that holds)."""

import os
import subprocess
import sys
import tempfile
import unittest

SCRIPT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts", "check_layers.py")

LAYERS = "# lowest first\nbase\nfiles drawing\ngame\n"

CASES = [
    ("a tree that holds", {
        "base/Types.h": '#include <cstdint>\n',
        "files/Ini.h": '#include "base/Types.h"\n',
        "files/Ini.cpp": '#include "files/Ini.h"\n#include "ui_form.h"\n',
        "game/Box.cpp": '#include "files/Ini.h"\n#include "drawing/Canvas.h"\n',
        "drawing/Canvas.h": '#include "base/Types.h"\n',
    }, []),
    ("an include from a lower layer to a higher one", {
        "base/Types.h": '#include <cstdint>\n\n#include "game/Box.h"\n',
        "game/Box.h": '',
    }, ["src/base/Types.h:3: base may not include game/Box.h (a higher layer)"]),
    ("folders on one line including each other", {
        "files/Ini.cpp": '#include "drawing/Canvas.h"\n',
        "drawing/Canvas.h": '',
    }, ["src/files/Ini.cpp:1: files may not include drawing/Canvas.h (the same layer)"]),
    ("two parts of one folder including each other", {
        "game/Box.h": '#include "game/Player.h"\n',
        "game/Player.cpp": '#include "game/Player.h"\n#include "game/Box.h"\n',
        "game/Player.h": '',
    }, ["include cycle: game/Box <-> game/Player"]),
    ("a loop round three parts", {
        "game/A.h": '#include "game/B.h"\n',
        "game/B.h": '#include "game/C.h"\n',
        "game/C.cpp": '#include "game/A.h"\n',
    }, ["include cycle: game/A <-> game/B <-> game/C"]),
    ("a folder in no layer", {
        "extra/Thing.h": '#include "base/Types.h"\n',
        "base/Types.h": '',
    }, ["src/extra/Thing.h: folder extra is in no layer of layers.txt"]),
]


def run_check(files, layers=LAYERS):
    with tempfile.TemporaryDirectory() as work:
        src = os.path.join(work, "src")
        os.makedirs(src)
        with open(os.path.join(src, "layers.txt"), "w", encoding="utf-8") as file:
            file.write(layers)
        for path, text in files.items():
            os.makedirs(os.path.join(src, os.path.dirname(path)), exist_ok=True)
            with open(os.path.join(src, path), "w", encoding="utf-8") as file:
                file.write(text)
        stamp = os.path.join(work, "stamp")
        result = subprocess.run([sys.executable, SCRIPT, src, "--stamp", stamp],
                                capture_output=True, text=True, check=False)
        return result, os.path.exists(stamp)


class CheckLayersTest(unittest.TestCase):
    def test_cases(self):
        for name, files, faults in CASES:
            with self.subTest(name):
                result, stamped = run_check(files)
                self.assertEqual(result.stderr.splitlines(), faults)
                self.assertEqual(result.returncode, 1 if faults else 0)
                self.assertEqual(stamped, not faults)

    def test_a_folder_listed_twice_is_a_broken_layer_file(self):
        result, stamped = run_check({"base/Types.h": ""}, layers="base\nbase game\n")
        self.assertEqual(result.returncode, 1)
        self.assertIn("base is listed twice", result.stderr)
        self.assertFalse(stamped)

    def test_the_games_own_tree_holds(self):
        src = os.path.join(os.path.dirname(SCRIPT), "..", "src")
        result = subprocess.run([sys.executable, SCRIPT, src], capture_output=True, text=True, check=False)
        self.assertEqual((result.returncode, result.stderr), (0, ""))


if __name__ == "__main__":
    unittest.main()
