#!/usr/bin/env python3
"""Cases for tools/unity-clashes: the names a source keeps to itself, and which sources clash."""
import importlib.machinery
import importlib.util
import os
import tempfile
import unittest

TOOL = os.path.join(os.path.dirname(os.path.realpath(__file__)), "..", "..", "tools", "unity-clashes")
loader = importlib.machinery.SourceFileLoader("unity_clashes", TOOL)
spec = importlib.util.spec_from_loader("unity_clashes", loader)
tool = importlib.util.module_from_spec(spec)
loader.exec_module(tool)

# source, the names it keeps to itself
LOCAL_NAMES = [
    ("anonymous namespace: function, constant, type, alias",
     "namespace {\nint f(int x) { return x; }\nconst double kPi = 3.14;\nstruct S { int a; };\nusing T = int;\n}\n",
     {"f", "kPi", "S", "T"}),
    ("the enumerators of a plain enumeration, not of a scoped one",
     "namespace {\nenum { kA = 1, kB = 2 };\nenum class E { kC };\n}\n", {"kA", "kB", "E"}),
    ("static at namespace scope; members and named namespaces are not local",
     "static int g() { return 0; }\nnamespace n {\nint h() { return 1; }\n}\nint S::m() { return 2; }\n",
     {"g"}),
    ("a macro left defined, not one undefined",
     "#define LEFT 1\n#define GONE 2\n#undef GONE\n", {"#LEFT"}),
    ("a table initialised in braces", "namespace {\nconst int kTable[] = {1, 2};\n}\n", {"kTable"}),
]


class LocalNames(unittest.TestCase):
    def test_cases(self):
        for label, source, expected in LOCAL_NAMES:
            with self.subTest(label):
                names, imported = tool.file_local_names(source)
                self.assertEqual(names, expected)
                self.assertEqual(imported, set())

    def test_using_directive_brings_in_the_namespaces_names(self):
        names, imported = tool.file_local_names("using namespace util;\n", {"util": {"kPi"}})
        self.assertEqual((names, imported), (set(), {"kPi"}))


class Clashes(unittest.TestCase):
    """Which sources of a group are left out of the batches."""

    def scanned(self, sources, scan):
        with tempfile.TemporaryDirectory() as folder:
            paths = []
            for i, text in enumerate(sources):
                paths.append(os.path.join(folder, "s%d.cpp" % i))
                with open(paths[-1], "w") as f:
                    f.write(text)
            return paths, scan(paths)

    def clashing(self, sources, namespaces=None):
        paths, clashing = self.scanned(sources, lambda paths: tool.clashing_sources(paths, namespaces))
        return [paths.index(p) for p in clashing]

    def test_side_rounds(self):
        pi = "namespace {\nconst double kPi = 3.14;\n}\n"
        e = "namespace {\nconst double kE = 2.72;\n}\n"
        both = "namespace {\nconst double kPi = 3.14;\nconst double kE = 2.72;\n}\n"
        cases = [
            ("no clash: every source in round 0", [pi, e], [0, 0]),
            ("three equal names: a round each", [pi, pi, pi], [0, 1, 2]),
            ("the left-out sources that differ share round 1", [pi, pi, e, e], [0, 1, 0, 1]),
            ("a source clashing with two rounds goes to the third", [pi, e, pi, both], [0, 0, 1, 2]),
        ]
        for label, sources, expected in cases:
            with self.subTest(label):
                paths, rounds = self.scanned(sources, tool.side_rounds)
                self.assertEqual([p for p, _ in rounds], paths)
                self.assertEqual([r for _, r in rounds], expected)

    def test_cases(self):
        pi = "namespace {\nconst double kPi = 3.14;\n}\n"
        cases = [
            ("distinct names share a batch", [pi, "namespace {\nint other() { return 0; }\n}\n"], []),
            ("the second of two equal local names is left out", [pi, pi, pi], [1, 2]),
            ("a local name against a using-directive's", [pi, "using namespace util;\n"], [1]),
            ("two using-directives of one namespace share a batch",
             ["using namespace util;\n", "using namespace util;\n"], []),
        ]
        for label, sources, expected in cases:
            with self.subTest(label):
                self.assertEqual(self.clashing(sources, {"util": {"kPi"}}), expected)


if __name__ == "__main__":
    unittest.main()
