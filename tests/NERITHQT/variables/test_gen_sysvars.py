#!/usr/bin/env python3
"""The generator refuses malformed tables with the line and the reason, and writes nothing then;
the kernel's lists it writes hold the rows of their kinds in the table's order."""

import os
import subprocess
import sys
import tempfile
import unittest

GENERATOR = sys.argv.pop(1) if len(sys.argv) > 1 else os.path.join(
    os.path.dirname(__file__), "..", "..", "..", "NERITHQT", "variables", "gen_sysvars.py")

HEADER = "name\tid\tkind\ttype\treadonly\tdefault\tdefault_imperial\trange\tpersist\tspecial\n"
GOOD = "AONE\t10\tapp\tshort\t0\t3\t-\t0..50\tprofile\t-\n"

# (label, rows after a good first row, expected part of the message)
CASES = [
    ("too few cells", "ATWO\t11\tapp\tshort\t0\t3\t-\t-\tprofile\n", "9 cells"),
    ("empty cell", "ATWO\t11\tapp\tshort\t0\t\t-\t-\tprofile\t-\n", "column default is empty"),
    ("bad name", "A-TWO\t11\tapp\tshort\t0\t3\t-\t-\tprofile\t-\n", "name \"A-TWO\""),
    ("id not a number", "ATWO\tx11\tapp\tshort\t0\t3\t-\t-\tprofile\t-\n", "id \"x11\""),
    ("unknown kind", "ATWO\t11\tglobal\tshort\t0\t3\t-\t-\tprofile\t-\n", "kind \"global\""),
    ("unknown type", "ATWO\t11\tapp\tlong\t0\t3\t-\t-\tprofile\t-\n", "type \"long\""),
    ("read-only not a flag", "ATWO\t11\tapp\tshort\t2\t3\t-\t-\tprofile\t-\n", "readonly \"2\""),
    ("default not a number", "ATWO\t11\tapp\tshort\t0\tthree\t-\t-\tprofile\t-\n", "default \"three\""),
    ("default too large", "ATWO\t11\tapp\tshort\t0\t40000\t-\t-\tprofile\t-\n", "40000 does not fit short"),
    ("bool default", "ATWO\t11\tapp\tbool\t0\t2\t-\t-\tprofile\t-\n", "not 0 or 1"),
    ("imperial default", "ATWO\t11\tapp\treal\t0\t1\t1.5.2\t-\tprofile\t-\n", "default_imperial \"1.5.2\""),
    ("point coordinates", "ATWO\t11\tdrawing\tpoint3d\t0\t1,2\t-\t-\t-\t-\n", "needs 3 coordinates"),
    ("object id default", "ATWO\t11\tcomputed\tobjectid\t0\t5\t-\t-\t-\t-\n", "takes no default"),
    ("bad escape", "ATWO\t11\tapp\tstring\t0\ta\\qb\t-\t-\tprofile\t-\n", "unknown escape"),
    ("bits on a real", "ATWO\t11\tapp\treal\t0\t1\t-\tbits:3\tprofile\t-\n", "a real has no bits"),
    ("empty span", "ATWO\t11\tapp\tshort\t0\t3\t-\t5..1\tprofile\t-\n", "the span is empty"),
    ("span without ends", "ATWO\t11\tapp\tshort\t0\t3\t-\t..\tprofile\t-\n", "needs one end"),
    ("empty range item", "ATWO\t11\tapp\tshort\t0\t3\t-\t1||2\tprofile\t-\n", "empty range item"),
    ("range on text", "ATWO\t11\tapp\tstring\t0\ta\t-\t1..2\tprofile\t-\n", "takes only fn: tests"),
    ("bad test name", "ATWO\t11\tapp\tshort\t0\t3\t-\tfn:2x\tprofile\t-\n", "not a function name"),
    ("unknown persist", "ATWO\t11\tapp\tshort\t0\t3\t-\t-\tkeep\t-\n", "persist \"keep\""),
    ("unknown special", "ATWO\t11\tapp\tshort\t0\t3\t-\t-\tprofile\tboth\n", "special \"both\""),
    ("name again, other case", "aone\t11\tapp\tshort\t0\t3\t-\t-\tprofile\t-\n", "listed again"),
    ("id again", "ATWO\t10\tdrawing\tshort\t0\t3\t-\t-\t-\t-\n", "id 10 is listed again"),
    ("id falls within a kind", "ATWO\t9\tapp\tshort\t0\t3\t-\t-\tprofile\t-\n", "does not rise"),
    ("kind out of order", "ATWO\t11\tmenuname\tstring\t1\t-\t-\t-\t-\t-\n", "registration order"),
]


def run(text):
    with tempfile.TemporaryDirectory() as tmp:
        table = os.path.join(tmp, "t.tsv")
        out = os.path.join(tmp, "out")
        with open(table, "w", encoding="utf-8") as f:
            f.write(text)
        p = subprocess.run([sys.executable, GENERATOR, table, out], capture_output=True, text=True)
        return p.returncode, p.stderr, os.path.exists(os.path.join(out, "KrSysVars.h"))


class MalformedTables(unittest.TestCase):
    def test_each_fault_names_its_line_and_reason(self):
        for label, rows, message in CASES:
            with self.subTest(label):
                code, err, written = run("# comment\n" + HEADER + GOOD + rows)
                self.assertEqual(code, 1, err)
                self.assertIn("t.tsv:4: ", err)
                self.assertIn(message, err)
                self.assertFalse(written)

    def test_wrong_header_is_refused(self):
        code, err, written = run(HEADER.replace("persist", "keep") + GOOD)
        self.assertEqual(code, 1)
        self.assertIn("column header", err)
        self.assertFalse(written)

    def test_good_table_is_written(self):
        code, err, written = run(HEADER + GOOD)
        self.assertEqual(code, 0, err)
        self.assertTrue(written)


class KernelLists(unittest.TestCase):
    ROWS = ("AONE\t10\tapp\tshort\t0\t3\t-\t0..50\tprofile\t-\n"
            "ACHAR\t11\tapp\tschar\t0\t-\t-\t-\tprofile\t-\n"
            "DREAL\t5\tdrawing\treal\t0\t1.0\t-\t-\t-\t-\n"
            "DTEXT\t6\tdrawing\tstring\t1\t-\t-\t-\t-\tget\n"
            "CFLAG\t30\tcomputed\tbool\t1\t-\t-\t-\t-\t-\n"
            "CCHAR\t31\tcomputed\tschar\t0\t-\t-\t-\t-\t-\n"
            "KLW\t40\tkit\tlineweight\t0\t25\t-\t-\tprofile\t-\n")

    def generate(self, tmp):
        table = os.path.join(tmp, "t.tsv")
        with open(table, "w", encoding="utf-8") as f:
            f.write(HEADER + self.ROWS)
        kernel = os.path.join(tmp, "kernel")
        p = subprocess.run([sys.executable, GENERATOR, table, os.path.join(tmp, "out"), kernel],
                           capture_output=True, text=True)
        self.assertEqual(p.returncode, 0, p.stderr)
        texts = {}
        for name in ("KrHostAppVariables.h", "KrDatabaseVariables.h"):
            with open(os.path.join(kernel, name), encoding="utf-8") as f:
                texts[name] = f.read()
        return texts

    def test_each_list_holds_its_kind_as_one_token_per_type(self):
        with tempfile.TemporaryDirectory() as tmp:
            texts = self.generate(tmp)
        self.assertIn("#define KR_HOST_APP_VARIABLES(X) \\\n  X(AONE, short, 10) \\\n  X(ACHAR, KR_SCHAR, 11)\n",
                      texts["KrHostAppVariables.h"])
        self.assertIn("typedef signed char KR_SCHAR;", texts["KrHostAppVariables.h"])
        drawing = texts["KrDatabaseVariables.h"]
        self.assertIn("#define KR_DRAWING_OWN_VARIABLES(X) \\\n  X(DREAL, double, 5, false) \\\n"
                      "  X(DTEXT, OdString, 6, true)\n", drawing)
        self.assertIn("#define KR_DRAWING_COMPUTED_VARIABLES(X) \\\n  X(CFLAG, bool, 30, true) \\\n"
                      "  X(CCHAR, KR_SCHAR, 31, false)\n", drawing)
        self.assertNotIn("KLW", drawing + texts["KrHostAppVariables.h"])


if __name__ == "__main__":
    unittest.main()
