#!/usr/bin/env python3
"""Cases for tools/long-functions: what it takes for a function and how long it finds it."""
import importlib.machinery
import importlib.util
import os
import sys
import tempfile
import unittest

TOOL = os.path.join(os.path.dirname(os.path.realpath(__file__)), "..", "..", "tools", "long-functions")


def load_tool():
    loader = importlib.machinery.SourceFileLoader("long_functions", TOOL)
    spec = importlib.util.spec_from_loader("long_functions", loader)
    module = importlib.util.module_from_spec(spec)
    loader.exec_module(module)
    return module


tool = load_tool()


def body(lines):
    """A function body of the given number of lines, braces included."""
    return "{\n" + "  x();\n" * (lines - 2) + "}\n"


# source, expected (name, first line, last line) of each function
CASES = [
    ("plain", "int f(int a)\n" + body(4), [("f", 1, 5)]),
    ("qualified and const", "void A::b() const " + body(3), [("A::b", 1, 3)]),
    ("template head", "template <class T>\nT g(T t) " + body(3), [("g", 1, 4)]),
    ("operator", "bool operator==(const A&, const A&) " + body(3), [("operator==", 1, 3)]),
    ("call operator", "int F::operator()(int) " + body(3), [("F::operator()", 1, 3)]),
    ("trailing return", "auto h() -> std::vector<int> " + body(3), [("h", 1, 3)]),
    ("namespace and class are scopes",
     "namespace n {\nclass C : public B<int> {\n public:\n  void m() " + body(3) + "};\n}\n",
     [("m", 4, 6)]),
    ("nested namespace, anonymous namespace",
     "namespace a::b {\nnamespace {\nvoid k() " + body(3) + "}\n}\n", [("k", 3, 5)]),
    ("extern C block", 'extern "C" {\nint c() ' + body(3) + "}\n", [("c", 2, 4)]),
    ("braces in comments and strings do not count",
     'void s() {\n  // }\n  /* } { */\n  const char* t = "}";\n  char u = \'}\';\n}\n', [("s", 1, 6)]),
    ("raw string with braces and quotes",
     'void r() {\n  auto t = R"x(}" )" {)x";\n  y();\n}\n', [("r", 1, 4)]),
    ("digit separators are not character literals",
     "void d() {\n  int n = 1'000'000;\n}\nvoid e() " + body(3), [("d", 1, 3), ("e", 4, 6)]),
    ("macro definitions are not functions",
     "#define M(x) \\\n  void x() { \\\n  }\nvoid after() " + body(3), [("after", 4, 6)]),
    ("initialiser lists and tables are not functions",
     "static const int table[] = {\n 1,\n 2 };\nstruct P { int a; } p{1};\nenum class E : int { A, B };\n",
     []),
    ("constructor with braced member initialisers",
     "A::A(int v)\n    : b_{v}, c_(v) {\n  z();\n}\n", [("A::A", 1, 4)]),
    ("a lambda counts towards its function",
     "void outer() {\n  auto l = [](int a) {\n    return a;\n  };\n}\n", [("outer", 1, 5)]),
    ("test macros name their case", "TEST(Suite, Case) " + body(3), [("TEST(Suite, Case)", 1, 3)]),
    ("a namespace after a macro call without a semicolon",
     "DEFINE_MEMBERS(A, B)\nnamespace {\nvoid q() " + body(3) + "}\n", [("q", 3, 5)]),
    ("explicit specialisation", "template <>\nbool S::set<K::a, short>(short v)\n" + body(3),
     [("S::set<K::a,short>", 1, 5)]),
    ("class keyword in a parameter", "void p(class Q* q) " + body(3), [("p", 1, 3)]),
]


class FunctionsFound(unittest.TestCase):
    def test_cases(self):
        for label, source, expected in CASES:
            with self.subTest(label):
                self.assertEqual(tool.functions(source), expected)


class TreeCheck(unittest.TestCase):
    """The command line: the limit, the allow-list and the exit status."""

    def run_tool(self, source, allow="", limit=5):
        with tempfile.TemporaryDirectory() as folder:
            path = os.path.join(folder, "a.cpp")
            with open(path, "w") as f:
                f.write(source)
            allow_path = os.path.join(folder, "allow")
            with open(allow_path, "w") as f:
                f.write(allow.replace("%PATH%", os.path.relpath(path, tool.source_root())))
            return tool.main(["--limit", str(limit), "--allow", allow_path, path])

    def test_limit_and_allow_list(self):
        cases = [
            ("at the limit passes", "void f() " + body(5), "", 0),
            ("over the limit fails", "void f() " + body(6), "", 1),
            ("allowed passes", "void f() " + body(6), "# known\n%PATH% f\n", 0),
            ("allowed by another name fails", "void f() " + body(6), "%PATH% g\n", 1),
        ]
        for label, source, allow, status in cases:
            with self.subTest(label):
                self.assertEqual(self.run_tool(source, allow), status)


if __name__ == "__main__":
    unittest.main()
