#!/usr/bin/env python3
"""Runs check-layers.py on the fixture: it must name exactly the files that reach a GUI header.

The fixture's compile-commands.json (not compile_commands.json, a name git ignores) compiles:
  core/Transitive.cpp      pellix_core, reaches components/Something.h through two core headers
  platform/Direct.cpp      pellix_platform, includes juce_gui_basics itself
  core/Clean.cpp           pellix_core, includes ui/Allowed.h, an unknown header and a commented-out GUI module
  components/Something.cpp pellix_ui, includes GUI headers freely (its command names pellix_core.dir in a -include)

    test_check_layers.py [path/to/check-layers.py]
"""
import json
import os
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
FIXTURE = os.path.join(HERE, "fixture")
CHECKER = os.path.join(HERE, "..", "..", "scripts", "check-layers.py")


def run_checker(compile_commands, *extra):
    result = subprocess.run(
        [sys.executable, CHECKER, "--root", os.path.join(FIXTURE, "src"), compile_commands, *extra],
        capture_output=True, text=True)
    return result.returncode, result.stdout, result.stderr


class CheckLayers(unittest.TestCase):
    def test_names_exactly_the_files_that_reach_a_gui_header(self):
        status, out, err = run_checker(os.path.join(FIXTURE, "compile-commands.json"))
        self.assertEqual(status, 1, out + err)
        reports = sorted(line for line in out.splitlines() if ": includes " in line)
        self.assertEqual(reports, [
            "core/Transitive.cpp: includes components/Something.h (via core/Model.h -> core/Names.h)",
            "platform/Direct.cpp: includes <juce_gui_basics/juce_gui_basics.h>",
        ])

    def test_passes_a_core_file_that_includes_only_allowed_headers(self):
        with open(os.path.join(FIXTURE, "compile-commands.json"), encoding="utf-8") as f:
            entries = json.load(f)
        clean = [dict(e, directory=FIXTURE) for e in entries if e["file"].endswith("core/Clean.cpp")]
        with tempfile.TemporaryDirectory() as folder:
            path = os.path.join(folder, "compile_commands.json")
            with open(path, "w", encoding="utf-8") as f:
                json.dump(clean, f)
            status, out, err = run_checker(path)
        self.assertEqual(status, 0, out + err)
        self.assertEqual(out.splitlines(), ["check-layers: OK, 1 file of pellix_platform, pellix_core checked, no GUI header reached"])

    def test_usage_errors(self):
        cases = [
            ("no compile_commands.json", [os.path.join(FIXTURE, "missing.json")]),
            ("a target with no files", [os.path.join(FIXTURE, "compile-commands.json"), "--target", "pellix_app"]),
        ]
        for name, args in cases:
            with self.subTest(name):
                status, out, err = run_checker(*args)
                self.assertEqual(status, 2, out + err)
                self.assertIn("check-layers:", err)


if __name__ == "__main__":
    if len(sys.argv) > 1:
        CHECKER = sys.argv.pop(1)
    unittest.main(verbosity=2)
