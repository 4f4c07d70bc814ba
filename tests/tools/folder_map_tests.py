#!/usr/bin/env python3
"""Cases for tools/folder-map: what it finds wrong in a guide's map against the layer table."""
import os
import sys
import tempfile
import unittest

from tool_module import load_tool

tool = load_tool("folder-map")
TABLE = [("files", []), ("settings", ["files"]), ("profiles", ["files", "settings"])]

# case, the map's rows, the faults expected (by their start)
CASES = [
    ("the same rows", "| `files` | – |\n| `settings` | `files` |\n| `profiles` | `settings`, `files` |\n", []),
    ("a folder of the table without a row", "| `files` | – |\n| `settings` | `files` |\n",
     ["`profiles` is a folder of the layer table without a row"]),
    ("a row of no folder",
     "| `files` | – |\n| `settings` | `files` |\n| `profiles` | `files`, `settings` |\n| `zpt` | – |\n",
     ["`zpt` has a row but is no folder of the layer table"]),
    ("other folders used", "| `files` | – |\n| `settings` | – |\n| `profiles` | `files`, `settings` |\n",
     ["`settings` may use files, not none"]),
    ("another order", "| `settings` | `files` |\n| `files` | – |\n| `profiles` | `files`, `settings` |\n",
     ["the rows are not in the order of the layer table"]),
]


class Differences(unittest.TestCase):
    def check(self, rows):
        with tempfile.NamedTemporaryFile("w", suffix=".md", delete=False) as readme:
            readme.write("Text.\n\n" + tool.MAP_HEADER + "\n|---|---|\n" + rows + "\nMore text.\n")
        try:
            return tool.differences(TABLE, tool.readme_rows(readme.name))
        finally:
            os.unlink(readme.name)

    def test_cases(self):
        for name, rows, expected in CASES:
            with self.subTest(name):
                self.assertEqual(self.check(rows), expected)

    def test_the_printed_map_has_no_differences(self):
        self.assertEqual(self.check(tool.markdown(TABLE).split("\n", 2)[2] + "\n"), [])


if __name__ == "__main__":
    sys.exit(0 if unittest.main(exit=False).result.wasSuccessful() else 1)
