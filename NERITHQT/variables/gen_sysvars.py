#!/usr/bin/env python3
"""Makes the C++ of the system variables from the master table sysvars.tsv.

Usage: gen_sysvars.py TABLE OUTDIR [KERNELDIR]

Writes OUTDIR/KrSysVars.h: the X-macro lists by kind, accessor form and
persistence, the ids, one traits class per variable (value type, name, kind,
read-only mark, special accessors, persistence, defaults, range test) and a
plain row table. With KERNELDIR it also writes the kernel interface's lists
there: KrHostAppVariables.h (the application-level variables) and
KrDatabaseVariables.h (the drawing's own and the computed ones). A malformed
row stops the run with "TABLE:LINE: reason" and exit status 1, and nothing is
written.
"""

import math
import os
import re
import sys

COLUMNS = ["name", "id", "kind", "type", "readonly", "default", "default_imperial", "range", "persist", "special"]
KINDS = ["menuname", "app", "drawing", "computed", "kit"]
KIND_ENUM = {"menuname": "kMenuName", "app": "kApp", "drawing": "kDrawing", "computed": "kComputed", "kit": "kKit"}
PERSISTS = {"-": "kNone", "profile": "kProfile", "reset": "kReset", "load": "kLoad"}
SPECIALS = {"-": (False, False), "get": (True, False), "set": (False, True), "getset": (True, True)}

# type word -> (C++ type, type enum, value class)
# value class: int (whole numbers with bounds), real, bool, text, point, other
TYPES = {
    "short": ("short", "kShort", "int", -32768, 32767),
    "int": ("int", "kInt", "int", -2147483648, 2147483647),
    "uint": ("unsigned int", "kUInt", "int", 0, 4294967295),
    "schar": ("signed char", "kSChar", "int", -128, 127),
    "bool": ("bool", "kBool", "bool", 0, 1),
    "real": ("double", "kReal", "real", None, None),
    "string": ("OdString", "kString", "text", None, None),
    "point2d": ("OdGePoint2d", "kPoint2d", "point2", None, None),
    "point3d": ("OdGePoint3d", "kPoint3d", "point3", None, None),
    "vector3d": ("OdGeVector3d", "kVector3d", "vector3", None, None),
    "objectid": ("OdDbObjectId", "kObjectId", "other", None, None),
    "codepage": ("OdCodePageId", "kCodePage", "enum", 0, 2147483647),
    "date": ("OdDbDate", "kDate", "other", None, None),
    "lineweight": ("OdDb::LineWeight", "kLineWeight", "enum", -32768, 32767),
    "proxyimage": ("OdDb::ProxyImage", "kProxyImage", "enum", 0, 32767),
}

NAME_RE = re.compile(r"^[A-Za-z0-9_]+$")
FN_RE = re.compile(r"^[A-Za-z_][A-Za-z0-9_]*$")
INT_RE = re.compile(r"^[+-]?(0[xX][0-9A-Fa-f]+|[0-9]+)$")
REAL_RE = re.compile(r"^[+-]?([0-9]+\.?[0-9]*|\.[0-9]+)([eE][+-]?[0-9]+)?$")


class TableError(Exception):
    pass


def parse_int(text, what):
    if not INT_RE.match(text):
        raise TableError(f"{what} \"{text}\" is not a whole number")
    return int(text, 0) if not re.match(r"^[+-]?0[0-9]", text) else int(text, 10)


def parse_real(text, what):
    if not REAL_RE.match(text):
        raise TableError(f"{what} \"{text}\" is not a number")
    return float(text)


def real_literal(value):
    text = repr(float(value))
    if "e" not in text and "." not in text:
        text += ".0"
    return text


def unescape(text, what):
    out = []
    i = 0
    while i < len(text):
        c = text[i]
        if c == "\\":
            if i + 1 >= len(text):
                raise TableError(f"{what} ends in a lone backslash")
            n = text[i + 1]
            if n == "t":
                out.append("\t")
            elif n == "n":
                out.append("\n")
            elif n == "\\":
                out.append("\\")
            else:
                raise TableError(f"{what} has the unknown escape \\{n}")
            i += 2
        else:
            out.append(c)
            i += 1
    return "".join(out)


def wide_literal(text):
    parts = []
    for ch in text:
        code = ord(ch)
        if ch == "\\":
            parts.append("\\\\")
        elif ch == "\"":
            parts.append("\\\"")
        elif ch == "\n":
            parts.append("\\n")
        elif ch == "\t":
            parts.append("\\t")
        elif 32 <= code < 127:
            parts.append(ch)
        elif code <= 0xFFFF:
            parts.append(f"\\u{code:04X}")
        else:
            parts.append(f"\\U{code:08X}")
    # A hex digit after a \u escape would be read as part of it: the escapes are fixed-length, so no split is needed.
    return "L\"" + "".join(parts) + "\""


def default_expr(row, text, what):
    """The C++ expression of a default cell of the row's type."""
    cpp, _, cls, lo, hi = TYPES[row["type"]]
    if cls == "text":
        if text == "-" or text == "\"\"":
            return "OdString()"
        return f"OdString({wide_literal(unescape(text, what))})"
    if text == "-":
        if cls in ("int", "enum"):
            return f"static_cast<{cpp}>(0)"
        if cls == "bool":
            return "false"
        if cls == "real":
            return "0.0"
        return f"{cpp}()"
    if cls == "bool":
        if text not in ("0", "1"):
            raise TableError(f"{what} \"{text}\" of a bool is not 0 or 1")
        return "true" if text == "1" else "false"
    if cls in ("int", "enum"):
        value = parse_int(text, what)
        if value < lo or value > hi:
            raise TableError(f"{what} {value} does not fit {row['type']}")
        if cpp == "unsigned int":
            return f"{value}u"
        if value == -2147483648:
            return "static_cast<int>(-2147483647 - 1)"
        return f"static_cast<{cpp}>({value})"
    if cls == "real":
        value = parse_real(text, what)
        return real_literal(value)
    if cls in ("point2", "point3", "vector3"):
        count = 2 if cls == "point2" else 3
        coords = text.split(",")
        if len(coords) != count:
            raise TableError(f"{what} \"{text}\" needs {count} coordinates")
        values = ", ".join(real_literal(parse_real(c.strip(), what)) for c in coords)
        return f"{cpp}({values})"
    raise TableError(f"{what} \"{text}\": a {row['type']} takes no default but \"-\"")


def range_expr(row, text, checks):
    """The C++ test of the range cell on the value v, or None for every value."""
    if text == "-":
        return None
    cpp, _, cls, lo, hi = TYPES[row["type"]]
    alternatives = text.split("|")
    tests = []
    for alt in alternatives:
        what = f"range item \"{alt}\""
        if alt == "":
            raise TableError("empty range item")
        if alt.startswith("fn:"):
            fn = alt[3:]
            if not FN_RE.match(fn):
                raise TableError(f"{what}: \"{fn}\" is not a function name")
            checks.add((fn, cpp))
            tests.append(f"KrVariableChecks::{fn}(v)")
            continue
        if cls in ("int", "enum", "bool"):
            x = "KrSysVarWhole(v)"
            if alt.startswith("bits:"):
                mask = parse_int(alt[5:], what)
                if mask < 0:
                    raise TableError(f"{what}: a mask is not negative")
                tests.append(f"(static_cast<unsigned long long>({x}) & ~{mask}ull) == 0")
            elif ".." in alt:
                a, b = alt.split("..", 1)
                if a == "" and b == "":
                    raise TableError(f"{what}: a span needs one end")
                cond = []
                if a != "":
                    cond.append(f"{x} >= {parse_int(a, what)}LL")
                if b != "":
                    cond.append(f"{x} <= {parse_int(b, what)}LL")
                if a != "" and b != "" and parse_int(a, what) > parse_int(b, what):
                    raise TableError(f"{what}: the span is empty")
                tests.append("(" + " && ".join(cond) + ")")
            else:
                tests.append(f"{x} == {parse_int(alt, what)}LL")
        elif cls == "real":
            if alt.startswith("bits:"):
                raise TableError(f"{what}: a real has no bits")
            if ".." in alt:
                a, b = alt.split("..", 1)
                if a == "" and b == "":
                    raise TableError(f"{what}: a span needs one end")
                cond = []
                if a != "":
                    cond.append(f"v >= {real_literal(parse_real(a, what))}")
                if b != "":
                    cond.append(f"v <= {real_literal(parse_real(b, what))}")
                if a != "" and b != "" and parse_real(a, what) > parse_real(b, what):
                    raise TableError(f"{what}: the span is empty")
                tests.append("(" + " && ".join(cond) + ")")
            else:
                tests.append(f"v == {real_literal(parse_real(alt, what))}")
        else:
            raise TableError(f"{what}: a {row['type']} takes only fn: tests")
    return " || ".join(tests)


def read_table(path):
    rows = []
    header_seen = False
    names = {}
    ids = {}
    with open(path, encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            line = line.rstrip("\n").rstrip("\r")
            if line.startswith("#") or line.strip() == "":
                continue
            cells = line.split("\t")
            where = f"{path}:{number}"
            if not header_seen:
                if cells != COLUMNS:
                    raise TableError(f"{where}: the column header must be: " + " ".join(COLUMNS))
                header_seen = True
                continue
            try:
                if len(cells) != len(COLUMNS):
                    raise TableError(f"{len(cells)} cells, {len(COLUMNS)} wanted (tab-separated, \"-\" for empty)")
                row = dict(zip(COLUMNS, cells))
                for col in COLUMNS:
                    if row[col] == "":
                        raise TableError(f"column {col} is empty (write \"-\")")
                if not NAME_RE.match(row["name"]):
                    raise TableError(f"name \"{row['name']}\" has a character other than letters, digits and _")
                row["id"] = parse_int(row["id"], "id")
                if row["kind"] not in KINDS:
                    raise TableError(f"kind \"{row['kind']}\" is not one of " + ", ".join(KINDS))
                if row["type"] not in TYPES:
                    raise TableError(f"type \"{row['type']}\" is not one of " + ", ".join(TYPES))
                if row["readonly"] not in ("0", "1"):
                    raise TableError(f"readonly \"{row['readonly']}\" is not 0 or 1")
                row["readonly"] = row["readonly"] == "1"
                if row["persist"] not in PERSISTS:
                    raise TableError(f"persist \"{row['persist']}\" is not one of " + ", ".join(PERSISTS))
                if row["special"] not in SPECIALS:
                    raise TableError(f"special \"{row['special']}\" is not one of " + ", ".join(SPECIALS))
                row["metric"] = default_expr(row, row["default"], "default")
                imperial = row["default_imperial"]
                row["imperial"] = row["metric"] if imperial == "-" else default_expr(row, imperial, "default_imperial")
                checks = set()
                row["test"] = range_expr(row, row["range"], checks)
                row["checks"] = checks
                key = row["name"].upper()
                if key in names:
                    raise TableError(f"name {row['name']} is listed again (first on line {names[key]})")
                if row["id"] in ids:
                    raise TableError(f"id {row['id']} is listed again (first on line {ids[row['id']]})")
                names[key] = number
                ids[row["id"]] = number
                row["line"] = number
            except TableError as e:
                raise TableError(f"{where}: {e}")
            rows.append(row)
    if not header_seen:
        raise TableError(f"{path}: no column header")
    # Registration order: kinds in the order of KINDS, ids rising within a kind.
    last = {}
    order = {k: i for i, k in enumerate(KINDS)}
    previous_kind = None
    for row in rows:
        kind = row["kind"]
        if previous_kind is not None and order[kind] < order[previous_kind]:
            raise TableError(f"{path}:{row['line']}: kind {kind} after {previous_kind}: rows are in registration order")
        if kind in last and row["id"] <= last[kind]:
            raise TableError(f"{path}:{row['line']}: id {row['id']} does not rise within kind {kind}")
        last[kind] = row["id"]
        previous_kind = kind
    return rows


def macro(name, rows, args):
    lines = [f"#define {name}(X)"]
    for r in rows:
        lines.append(f"  X({args(r)})")
    return " \\\n".join(lines) + "\n"


def xargs(r):
    return f"{r['name']}, {TYPES[r['type']][0]}, {r['id']}, {1 if r['readonly'] else 0}"


def pargs(r):
    return f"{r['name']}, {TYPES[r['type']][0]}, {r['id']}"


def generate_header(rows, table_name):
    out = []
    w = out.append
    w("// Generated by gen_sysvars.py from " + table_name + ": do not edit.\n")
    w("// The system variables: lists, ids, traits, defaults and range tests.\n")
    w("#pragma once\n\n")
    for inc in ["kit/DbDate.h", "kit/DbEntityEnums.h", "kit/DbObjectId.h", "kit/GePoint2d.h", "kit/GePoint3d.h", "kit/GeVector3d.h",
                "kit/OdCodePage.h", "kit/OdDb.h", "kit/OdString.h"]:
        w(f"#include <{inc}>\n")
    w("\n")

    checks = sorted({c for r in rows for c in r["checks"]})
    w("// Hand-written range tests named by the table (\"fn:NAME\").\n")
    w("namespace KrVariableChecks\n{\n")
    for fn, cpp in checks:
        w(f"bool {fn}(const {cpp}& value);\n")
    w("}\n\n")

    w("enum class KrSysVarKind\n{\n  kMenuName,\n  kApp,\n  kDrawing,\n  kComputed,\n  kKit\n};\n\n")
    w("enum class KrSysVarType\n{\n")
    for t in TYPES.values():
        w(f"  {t[1]},\n")
    w("};\n\n")
    w("// profile: saved and loaded; reset: its default on every load, never saved;\n")
    w("// load: read when present, never written; none: not in the profile.\n")
    w("enum class KrSysVarPersist\n{\n  kNone,\n  kProfile,\n  kReset,\n  kLoad\n};\n\n")

    w("// Ids by name: KrSysVarId::kPICKBOX.\n")
    w("namespace KrSysVarId\n{\nenum : int\n{\n")
    for r in rows:
        w(f"  k{r['name']} = {r['id']},\n")
    w("};\n}\n\n")

    w("// X(NAME, TYPE, ID, READONLY) in registration order, READONLY 0 or 1.\n")
    w(macro("KR_SYSVARS_ALL", rows, xargs))
    for kind in KINDS:
        sel = [r for r in rows if r["kind"] == kind]
        K = kind.upper()
        w(macro(f"KR_SYSVARS_{K}", sel, xargs))
        w(macro(f"KR_SYSVARS_{K}_GENERIC_GET", [r for r in sel if not SPECIALS[r["special"]][0]], xargs))
        w(macro(f"KR_SYSVARS_{K}_SPECIAL_GET", [r for r in sel if SPECIALS[r["special"]][0]], xargs))
        w(macro(f"KR_SYSVARS_{K}_GENERIC_SET", [r for r in sel if not SPECIALS[r["special"]][1]], xargs))
        w(macro(f"KR_SYSVARS_{K}_SPECIAL_SET", [r for r in sel if SPECIALS[r["special"]][1]], xargs))
        for p, word in (("profile", "PROFILE"), ("reset", "RESET"), ("load", "LOAD")):
            w(macro(f"KR_SYSVARS_{K}_PERSIST_{word}", [r for r in sel if r["persist"] == p], pargs))
    w("\n")

    w("// A whole-number value widened for the range tests (a call, so that no test\n"
      "// of an enumeration or a narrow type reads as always true).\n")
    w("template <class T>\ninline long long KrSysVarWhole(T value)\n{\n  return static_cast<long long>(value);\n}\n\n")
    w("template <int Id>\nstruct KrSysVarTraits;\n\n")
    for r in rows:
        cpp = TYPES[r["type"]][0]
        sget, sset = SPECIALS[r["special"]]
        w(f"template <>\nstruct KrSysVarTraits<{r['id']}>\n{{\n")
        w(f"  typedef {cpp} Type;\n")
        w(f"  static constexpr int id = {r['id']};\n")
        w(f"  static constexpr const wchar_t* name = {wide_literal(r['name'])};\n")
        w(f"  static constexpr KrSysVarKind kind = KrSysVarKind::{KIND_ENUM[r['kind']]};\n")
        w(f"  static constexpr KrSysVarType type = KrSysVarType::{TYPES[r['type']][1]};\n")
        w(f"  static constexpr bool readOnly = {'true' if r['readonly'] else 'false'};\n")
        w(f"  static constexpr bool specialGet = {'true' if sget else 'false'};\n")
        w(f"  static constexpr bool specialSet = {'true' if sset else 'false'};\n")
        w(f"  static constexpr KrSysVarPersist persist = KrSysVarPersist::{PERSISTS[r['persist']]};\n")
        w(f"  static constexpr bool hasRange = {'true' if r['test'] else 'false'};\n")
        if r["metric"] == r["imperial"]:
            w(f"  static Type defaultValue(bool /*imperial*/) {{ return {r['metric']}; }}\n")
        else:
            w(f"  static Type defaultValue(bool imperial) {{ return imperial ? {r['imperial']} : {r['metric']}; }}\n")
        if r["test"]:
            w(f"  static bool isValid(const Type& v) {{ return {r['test']}; }}\n")
        else:
            w("  static bool isValid(const Type& /*v*/) { return true; }\n")
        w("};\n")
    w("\n")

    w("// By name: KrSysVarDefault_PICKBOX(imperial), KrSysVarValid_PICKBOX(value).\n")
    for r in rows:
        cpp = TYPES[r["type"]][0]
        w(f"inline {cpp} KrSysVarDefault_{r['name']}(bool imperial) {{ return KrSysVarTraits<{r['id']}>::defaultValue(imperial); }}\n")
        w(f"inline bool KrSysVarValid_{r['name']}(const {cpp}& value) {{ return KrSysVarTraits<{r['id']}>::isValid(value); }}\n")
    w("\n")

    w("// One row per variable, in registration order.\n")
    w("struct KrSysVarRow\n{\n  const wchar_t* name;\n  int id;\n  KrSysVarKind kind;\n  KrSysVarType type;\n"
      "  bool readOnly;\n  KrSysVarPersist persist;\n  bool specialGet;\n  bool specialSet;\n};\n\n")
    w(f"constexpr int kKrSysVarCount = {len(rows)};\n")
    for kind in KINDS:
        w(f"constexpr int kKrSysVarCount_{kind.upper()} = {sum(1 for r in rows if r['kind'] == kind)};\n")
    w("inline constexpr KrSysVarRow kKrSysVarRows[] = {\n")
    for r in rows:
        sget, sset = SPECIALS[r["special"]]
        w(f"    {{{wide_literal(r['name'])}, {r['id']}, KrSysVarKind::{KIND_ENUM[r['kind']]}, "
          f"KrSysVarType::{TYPES[r['type']][1]}, {'true' if r['readonly'] else 'false'}, "
          f"KrSysVarPersist::{PERSISTS[r['persist']]}, {'true' if sget else 'false'}, {'true' if sset else 'false'}}},\n")
    w("};\n")
    return "".join(out)


# Value types as one token each, for the kernel's lists.
KERNEL_TOKENS = {"signed char": ("KR_SCHAR", "An 8-bit signed integer"), "unsigned int": ("KR_UINT", "A 32-bit unsigned integer")}


def kernel_type(row):
    cpp = TYPES[row["type"]][0]
    return KERNEL_TOKENS[cpp][0] if cpp in KERNEL_TOKENS else cpp


def kernel_typedefs(rows):
    used = {TYPES[r["type"]][0] for r in rows}
    out = []
    for cpp, (token, what) in KERNEL_TOKENS.items():
        if cpp in used:
            out.append(f"// {what}, as one token for the lists.\ntypedef {cpp} {token};\n\n")
    return "".join(out)


def generate_kernel_app(rows, table_name):
    sel = [r for r in rows if r["kind"] == "app"]
    out = ["// Generated by gen_sysvars.py from " + table_name + ": do not edit.\n",
           "// The application-level system variables that the host application services\n"
           "// hold, in ascending id: X(name, value type, id). The interface declares a\n"
           "// getter and a setter for each, in this order, getter first.\n",
           "#pragma once\n\n", kernel_typedefs(sel),
           macro("KR_HOST_APP_VARIABLES", sel, lambda r: f"{r['name']}, {kernel_type(r)}, {r['id']}")]
    return "".join(out)


def generate_kernel_drawing(rows, table_name):
    own = [r for r in rows if r["kind"] == "drawing"]
    computed = [r for r in rows if r["kind"] == "computed"]

    def args(r):
        return f"{r['name']}, {kernel_type(r)}, {r['id']}, {'true' if r['readonly'] else 'false'}"

    out = ["// Generated by gen_sysvars.py from " + table_name + ": do not edit.\n",
           "// The per-drawing system variables that every drawing database holds,\n"
           "// X(name, value type, id, read-only by name): the program's own and the\n"
           "// computed ones of the kit's names that the program takes over, each list\n"
           "// in ascending id. The drawing interface declares a getter and a setter for each.\n",
           "#pragma once\n\n", kernel_typedefs(own + computed),
           macro("KR_DRAWING_OWN_VARIABLES", own, args), "\n",
           macro("KR_DRAWING_COMPUTED_VARIABLES", computed, args)]
    return "".join(out)


def write_file(path, text):
    tmp = path + ".tmp"
    with open(tmp, "w", encoding="utf-8") as f:
        f.write(text)
    os.replace(tmp, path)


def main(argv):
    if len(argv) not in (3, 4):
        sys.stderr.write("usage: gen_sysvars.py TABLE OUTDIR [KERNELDIR]\n")
        return 2
    table, outdir = argv[1], argv[2]
    try:
        rows = read_table(table)
    except TableError as e:
        sys.stderr.write(f"{e}\n")
        return 1
    except OSError as e:
        sys.stderr.write(f"{table}: {e.strerror}\n")
        return 1
    os.makedirs(outdir, exist_ok=True)
    name = os.path.basename(table)
    write_file(os.path.join(outdir, "KrSysVars.h"), generate_header(rows, name))
    if len(argv) == 4:
        kerneldir = argv[3]
        os.makedirs(kerneldir, exist_ok=True)
        write_file(os.path.join(kerneldir, "KrHostAppVariables.h"), generate_kernel_app(rows, name))
        write_file(os.path.join(kerneldir, "KrDatabaseVariables.h"), generate_kernel_drawing(rows, name))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
