#!/usr/bin/env python3
"""Cases for tools/result-codes: which numbers it names, which it leaves, and the include it adds."""
import sys
import unittest

from tool_module import load_tool

tool = load_tool("result-codes")
INCLUDE = "#include <kernel/KrUserIO.h>\n"

# case, source, expected source (None: unchanged); the sources include
# KrUserIO.h so that only the numbers change.
CASES = [
    ("returns, comparisons, assignments and arguments",
     "int f(int r) {\n  if (r != 5100)\n    return -5001;\n  g(-5002, 5100);\n  r = -5005;\n  return r == -5003 ? 5100 : -5000;\n}\n",
     "int f(int r) {\n  if (r != kKrResultNormal)\n    return kKrResultError;\n  g(kKrResultCancel, kKrResultNormal);\n"
     "  r = kKrResultKeyword;\n  return r == kKrResultRejected ? kKrResultNormal : kKrResultNoMemory;\n}\n"),
    ("case labels and test tables", "switch (r) { case -5002: break; }\nRow rows[] = {{L\"a\", 5100}, {L\"b\", -5001}};\n",
     "switch (r) { case kKrResultCancel: break; }\nRow rows[] = {{L\"a\", kKrResultNormal}, {L\"b\", kKrResultError}};\n"),
    ("type codes stay", "zpt_newrbW(5005);\nif (rb->restype == 5001 || rb->restype == 5003) f(5002);\n", None),
    ("a binary minus is no sign", "int n = count -5001;\nint m = (a) - 5002;\n", None),
    ("operands of arithmetic stay", "int n = 5100 + offset;\nint m = base * 5100;\n", None),
    ("comments, strings, characters and directives stay",
     "// 5100 or -5001\nconst char* t = \"-5002 5100\";\nauto w = LR\"(5100)\";\n#if X == 5100\n#endif\n", None),
    ("enumerators and static assertions stay",
     "enum E { kNorm = 5100, kError = -5001 };\nstatic_assert(kKrResultNormal == 5100, \"\");\n", None),
    ("other numbers stay", "int a = 51000;\ndouble b = 5100.0;\nint c = 0x5100;\nint d = -50010;\n", None),
    ("5000 beside a result name", "if (result == 5000) x();\nint m_scanResult = 5000;\nif (code != 5000) y();\n",
     "if (result == kKrResultNone) x();\nint m_scanResult = kKrResultNone;\nif (code != kKrResultNone) y();\n"),
    ("5000 beside a type name stays", "if (rb->restype == 5000) x();\nif (kind == 5000) y();\nint type = 5000;\n", None),
    ("5000 in a conditional with a result", "r = empty ? 5000 : 5100;\ns = ok ? -5001 : 5000;\n",
     "r = empty ? kKrResultNone : kKrResultNormal;\ns = ok ? kKrResultError : kKrResultNone;\n"),
    ("5000 returned beside other results",
     "int f(int x) {\n  if (x)\n    return 5000;\n  return 5100;\n}\nint g(int result) {\n  if (!result)\n    return 5000;\n"
     "  return result;\n}\n",
     "int f(int x) {\n  if (x)\n    return kKrResultNone;\n  return kKrResultNormal;\n}\nint g(int result) {\n  if (!result)\n"
     "    return kKrResultNone;\n  return result;\n}\n"),
    ("5000 returned alone, or by a lambda beside a function's results, stays",
     "int f() {\n  return 5000;\n}\nint g() {\n  auto l = [] { return 5000; };\n  return 5100;\n}\n",
     "int f() {\n  return 5000;\n}\nint g() {\n  auto l = [] { return 5000; };\n  return kKrResultNormal;\n}\n"),
    ("5000 ending a chain or in a call stays", "KrSendCommand(false, d, nullptr, 5005, t, 5000);\nchainOf(5000);\n", None),
    ("5000 asserted against a result", "EXPECT_EQ(5000, api()->zpt_tblcheckrefW(L\"a\", L\"b\"));\n"
     "EXPECT_EQ(tracker.GetScanFunctionResult(), 5000);\nEXPECT_EQ(QByteArray(5000, 'x').size(), 5000);\n",
     "EXPECT_EQ(kKrResultNone, api()->zpt_tblcheckrefW(L\"a\", L\"b\"));\n"
     "EXPECT_EQ(tracker.GetScanFunctionResult(), kKrResultNone);\nEXPECT_EQ(QByteArray(5000, 'x').size(), 5000);\n"),
]


class Decisions(unittest.TestCase):
    def test_cases(self):
        for name, source, expected in CASES:
            with self.subTest(name):
                text, _ = tool.rewrite(INCLUDE + source)
                self.assertEqual(text, INCLUDE + (source if expected is None else expected))

    def test_a_second_run_changes_nothing(self):
        for name, source, _ in CASES:
            with self.subTest(name):
                once, _ = tool.rewrite(source)
                self.assertEqual(tool.rewrite(once), (once, []))


# source, expected source: where the include goes
INCLUDES = [
    ("sorted among the kernel's includes",
     '#include "a/B.h"\n\n#include <kernel/KrDatabase.h>\n#include <kernel/KrView.h>\n\nint x = 5100;\n',
     '#include "a/B.h"\n\n#include <kernel/KrDatabase.h>\n#include <kernel/KrResultCodes.h>\n#include <kernel/KrView.h>\n\n'
     "int x = kKrResultNormal;\n"),
    ("after the last kernel include",
     "#include <kernel/KrAPI.h>\n#include <kit/X.h>\nint x = 5100;\n",
     "#include <kernel/KrAPI.h>\n#include <kernel/KrResultCodes.h>\n#include <kit/X.h>\nint x = kKrResultNormal;\n"),
    ("a group of its own before the other libraries' includes",
     '#include "a/B.h"\n\n#include <QString>\nint x = 5100;\n',
     '#include "a/B.h"\n\n#include <kernel/KrResultCodes.h>\n\n#include <QString>\nint x = kKrResultNormal;\n'),
    ("after the own includes", '#include "a/B.h"\nint x = 5100;\n',
     '#include "a/B.h"\n\n#include <kernel/KrResultCodes.h>\nint x = kKrResultNormal;\n'),
    ("a header without includes", "#pragma once\nint x = 5100;\n",
     "#pragma once\n\n#include <kernel/KrResultCodes.h>\n\nint x = kKrResultNormal;\n"),
    ("none where the names are included", "#include <kernel/KrResultCodes.h>\nint x = -5001;\n",
     "#include <kernel/KrResultCodes.h>\nint x = kKrResultError;\n"),
    ("none where nothing is named", "#include <QString>\nint x = 5001;\n", "#include <QString>\nint x = 5001;\n"),
]


class Includes(unittest.TestCase):
    def test_cases(self):
        for name, source, expected in INCLUDES:
            with self.subTest(name):
                self.assertEqual(tool.rewrite(source)[0], expected)


class Skipped(unittest.TestCase):
    def test_generated_files_and_layers_below_the_kernel(self):
        self.assertTrue(tool.is_skipped("omApi/generated/omX.cpp", ""))
        self.assertTrue(tool.is_skipped("NERITHQT/a/B.cpp", "// Generated by tools/omtable/generate from ...\n"))
        self.assertTrue(tool.is_skipped("platform/kit/src/values/ResBuf.cpp", ""))
        self.assertTrue(tool.is_skipped("tests/addins/services/ServiceHubTests.cpp", ""))
        self.assertTrue(tool.is_skipped("platform/kernel/include/kernel/KrResultCodes.h", ""))
        self.assertFalse(tool.is_skipped("NERITHQT/zpt/KrAPIBase.cpp", "// The interface object.\n"))


if __name__ == "__main__":
    sys.exit(0 if unittest.main(exit=False).result.wasSuccessful() else 1)
