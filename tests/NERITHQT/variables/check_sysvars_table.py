#!/usr/bin/env python3
"""Checks the form of the system-variable master table.

    check_sysvars_table.py TABLE CHECKS_CPP
        exit 0 when the table is sound, 1 with one line per fault otherwise.
    check_sysvars_table.py --self-test TABLE CHECKS_CPP
        spoils the table in known ways and makes sure each fault is found.
"""
import math
import os
import re
import sys

COLUMNS = ["name", "id", "kind", "type", "readonly", "default", "default_imperial",
           "range", "persist", "special"]
KIND_ORDER = ["menuname", "app", "drawing", "computed", "kit"]
KIND_COUNT = {"menuname": 1, "app": 351, "drawing": 38, "computed": 36, "kit": 58}
KIND_IDS = {"menuname": (-1, -1), "app": (4136, 4488), "drawing": (4098, 4135),
            "computed": (4489, 4546), "kit": (4547, 4604)}
TYPE_COUNT = {"short": 287, "string": 77, "bool": 38, "real": 32, "int": 30, "point3d": 5,
              "point2d": 4, "uint": 3, "schar": 2, "objectid": 1, "codepage": 1,
              "vector3d": 1, "date": 1, "lineweight": 1, "proxyimage": 1}
READONLY_COUNT = {"menuname": 1, "app": 62, "drawing": 17, "computed": 17, "kit": 0}
MIXED_CASE = {"R12SaveDeviation", "R12SaveAccuracy", "AcisSaveAsMode", "AcisProxyMode",
              "DxfTextAdjustAlignment", "RecomputeDimBlocksRequired", "MtMode"}
# (kind, persist) -> rows
PERSIST_COUNT = {("app", "profile"): 296, ("app", "load"): 2, ("app", "reset"): 53, ("kit", "profile"): 58}
INT_LIMITS = {"short": (-32768, 32767), "int": (-2**31, 2**31 - 1), "uint": (0, 2**32 - 1),
              "schar": (-128, 127), "lineweight": (-3, 211), "proxyimage": (0, 2),
              "codepage": (0, 2**31 - 1), "bool": (0, 1)}
NUMERIC = set(INT_LIMITS) | {"real"}
INTEGER = set(INT_LIMITS)
POINT_DIMS = {"point2d": 2, "point3d": 3, "vector3d": 3}
NUMBER_RE = re.compile(r"^[+-]?(\d+(\.\d*)?|\.\d+)([eE][+-]?\d+)?$")
INT_RE = re.compile(r"^[+-]?(0[xX][0-9a-fA-F]+|\d+)$")


def read_table(path):
    with open(path, encoding="utf-8") as f:
        return f.read().split("\n")


def parse_int(text):
    if not INT_RE.match(text):
        return None
    return int(text, 0) if text.lower().lstrip("+-").startswith("0x") else int(text)


def parse_number(text, typ):
    """The value of one number of the given type, or None."""
    if typ == "real":
        return float(text) if NUMBER_RE.match(text) else None
    v = parse_int(text)
    if v is None:
        return None
    lo, hi = INT_LIMITS[typ]
    return v if lo <= v <= hi else None


def unescape(text):
    """Text cells escape tab, newline and backslash; any other escape is a fault."""
    out, i = [], 0
    while i < len(text):
        c = text[i]
        if c == "\\":
            if i + 1 >= len(text) or text[i + 1] not in "tn\\":
                return None
            out.append({"t": "\t", "n": "\n", "\\": "\\"}[text[i + 1]])
            i += 2
            continue
        out.append(c)
        i += 1
    return "".join(out)


def parse_value(cell, typ):
    """(ok, value) of a default cell."""
    if cell == "-":
        return True, None
    if typ in NUMERIC:
        v = parse_number(cell, typ)
        return v is not None, v
    if typ in POINT_DIMS:
        parts = cell.split(",")
        if len(parts) != POINT_DIMS[typ]:
            return False, None
        vals = [parse_number(p, "real") for p in parts]
        return all(v is not None for v in vals), vals
    if typ == "string":
        if cell == '""':
            return True, ""
        v = unescape(cell)
        return v is not None, v
    # objectid, date: only the zero value can be written
    return False, None


def parse_range(cell, typ, fn_names):
    """A list of tests, or an error text."""
    if cell == "-":
        return []
    tests = []
    for alt in cell.split("|"):
        if alt.startswith("fn:"):
            name = alt[3:]
            if not re.match(r"^[A-Za-z_][A-Za-z0-9_]*$", name):
                return "bad check name %r" % alt
            if name not in fn_names:
                return "check %s is not defined in KrVariableChecks" % name
            tests.append(("fn", name))
            continue
        if typ not in NUMERIC:
            return "range %r on a %s variable" % (alt, typ)
        if alt.startswith("bits:"):
            if typ not in INTEGER:
                return "bit mask on a %s variable" % typ
            mask = parse_int(alt[5:])
            if mask is None:
                return "bad mask %r" % alt
            tests.append(("bits", mask))
            continue
        if ".." in alt:
            lo_t, hi_t = alt.split("..", 1)
            lo = parse_number(lo_t, typ) if lo_t else -math.inf
            hi = parse_number(hi_t, typ) if hi_t else math.inf
            if lo is None or hi is None or (not lo_t and not hi_t):
                return "bad span %r" % alt
            if lo > hi:
                return "empty span %r" % alt
            tests.append(("span", lo, hi))
            continue
        v = parse_number(alt, typ)
        if v is None:
            return "bad value %r" % alt
        tests.append(("value", v))
    return tests


def passes(tests, value, typ):
    if not tests or value is None:
        return True
    for t in tests:
        if t[0] == "fn":
            if t[1] == "isExistingFolder" and os.path.isdir(value or "."):
                return True
            if t[1] == "isAutosaveFolder" and value == "":
                return True
        elif t[0] == "bits":
            if (value & ~t[1]) & 0xFFFFFFFF == 0:
                return True
        elif t[0] == "span":
            if t[1] <= value <= t[2]:
                return True
        elif value == t[1]:
            return True
    return False


def check_names_in_cpp(path):
    with open(path, encoding="utf-8") as f:
        src = f.read()
    return set(re.findall(r"^bool\s+(?:KrVariableChecks::)?([A-Za-z_]\w*)\s*\(", src, re.M))


def read_rows(lines, faults):
    """The rows of the table as (line number, cells by column)."""
    header = None
    rows = []
    for no, line in enumerate(lines, 1):
        if line == "" or line.startswith("#"):
            continue
        cells = line.split("\t")
        if header is None:
            header = cells
            if cells != COLUMNS:
                faults.append("line %d: header %r, expected %r" % (no, cells, COLUMNS))
            continue
        if len(cells) != len(COLUMNS):
            faults.append("line %d: %d cells, expected %d" % (no, len(cells), len(COLUMNS)))
            continue
        if any(c == "" or c != c.strip() for c in cells):
            faults.append("line %d: an empty cell or one with spaces around it" % no)
            continue
        rows.append((no, dict(zip(COLUMNS, cells))))
    if len(rows) != 484:
        faults.append("%d rows, expected 484" % len(rows))
    return rows


class RowState:
    """What the rows read so far hold: names, ids and the order of the kinds."""

    def __init__(self):
        self.names, self.folded, self.ids = {}, {}, {}
        self.kinds_seen = []
        self.last_id = {}


def check_name(where, no, name, state, faults):
    if name in state.names:
        faults.append("%s: name also on line %d" % (where, state.names[name]))
    state.names[name] = no
    if name.upper() in state.folded and state.folded[name.upper()] != name:
        faults.append("%s: name differs only in letter case from %s" % (where, state.folded[name.upper()]))
    state.folded[name.upper()] = name
    if not re.match(r"^[A-Z0-9_]+$", name) and name not in MIXED_CASE:
        faults.append("%s: name not in upper case" % where)


def check_id(where, no, r, kind, state, faults):
    try:
        vid = int(r["id"])
    except ValueError:
        faults.append("%s: id %r is not a number" % (where, r["id"]))
        return False
    if vid in state.ids:
        faults.append("%s: id %d also on line %d" % (where, vid, state.ids[vid]))
    state.ids[vid] = no
    lo, hi = KIND_IDS[kind]
    if not lo <= vid <= hi:
        faults.append("%s: id %d outside %d..%d of its kind" % (where, vid, lo, hi))
    if kind in state.last_id and vid <= state.last_id[kind]:
        faults.append("%s: ids do not rise within the kind" % where)
    state.last_id[kind] = vid
    return True


def check_values(where, r, typ, fn_names, faults):
    for col in ("default", "default_imperial"):
        ok, value = parse_value(r[col], typ)
        if not ok:
            faults.append("%s: %s %r does not parse as %s" % (where, col, r[col], typ))
            continue
        tests = parse_range(r["range"], typ, fn_names)
        if isinstance(tests, str):
            continue
        if typ in NUMERIC or typ == "string":
            if not passes(tests, value, typ):
                faults.append("%s: %s %r fails its range %r" % (where, col, r[col], r["range"]))
    tests = parse_range(r["range"], typ, fn_names)
    if isinstance(tests, str):
        faults.append("%s: range: %s" % (where, tests))


def check_persistence(where, r, kind, faults):
    persist = r["persist"]
    if persist not in ("profile", "reset", "load", "-"):
        faults.append("%s: persist %r" % (where, persist))
    elif persist != "-" and kind not in ("app", "kit"):
        faults.append("%s: a %s variable is not kept in the profile" % (where, kind))
    elif persist == "reset" and r["readonly"] != "1":
        faults.append("%s: a reset-only variable must be read-only" % where)
    elif kind in ("app", "kit") and persist == "-":
        faults.append("%s: application-level variable without persistence" % where)
    if r["special"] not in ("get", "set", "getset", "-"):
        faults.append("%s: special %r" % (where, r["special"]))
    elif kind == "kit" and r["special"] != "-":
        faults.append("%s: the kit's variables have no hand-written accessors" % where)


def check_row(no, r, fn_names, state, faults):
    where = "line %d (%s)" % (no, r["name"])
    name, kind, typ = r["name"], r["kind"], r["type"]
    check_name(where, no, name, state, faults)
    if kind not in KIND_COUNT:
        faults.append("%s: unknown kind %r" % (where, kind))
        return
    if typ not in TYPE_COUNT:
        faults.append("%s: unknown type %r" % (where, typ))
        return
    if not check_id(where, no, r, kind, state, faults):
        return
    if not state.kinds_seen or state.kinds_seen[-1] != kind:
        state.kinds_seen.append(kind)
    if r["readonly"] not in ("0", "1"):
        faults.append("%s: read-only mark %r" % (where, r["readonly"]))
    check_values(where, r, typ, fn_names, faults)
    check_persistence(where, r, kind, faults)


def check_counts(rows, faults):
    def count(pred):
        return sum(1 for _, r in rows if pred(r))

    for kind, n in KIND_COUNT.items():
        got = count(lambda r: r["kind"] == kind)
        if got != n:
            faults.append("%d rows of kind %s, expected %d" % (got, kind, n))
    for typ, n in TYPE_COUNT.items():
        got = count(lambda r: r["type"] == typ)
        if got != n:
            faults.append("%d rows of type %s, expected %d" % (got, typ, n))
    for kind, n in READONLY_COUNT.items():
        got = count(lambda r: r["kind"] == kind and r["readonly"] == "1")
        if got != n:
            faults.append("%d read-only rows of kind %s, expected %d" % (got, kind, n))
    for (kind, persist), n in PERSIST_COUNT.items():
        got = count(lambda r: r["kind"] == kind and r["persist"] == persist)
        if got != n:
            faults.append("%d %s rows kept as %s, expected %d" % (got, kind, persist, n))


def check(lines, fn_names):
    faults = []
    rows = read_rows(lines, faults)
    state = RowState()
    for no, r in rows:
        check_row(no, r, fn_names, state, faults)
    if state.kinds_seen != KIND_ORDER:
        faults.append("kinds in order %s, expected %s" % (state.kinds_seen, KIND_ORDER))
    check_counts(rows, faults)
    return faults


def mutate(lines, name, column, value):
    out = []
    for line in lines:
        cells = line.split("\t")
        if len(cells) == len(COLUMNS) and cells[0] == name:
            cells[COLUMNS.index(column)] = value
            line = "\t".join(cells)
        out.append(line)
    return out


def self_test(lines, fn_names):
    """Each spoilt table must give at least one fault naming what was spoilt."""
    cases = [
        # (row, column, new cell, text the fault must contain)
        ("PICKBOX", "default", "99", "fails its range"),
        ("PICKBOX", "range", "50..0", "empty span"),
        ("PICKBOX", "range", "0..70000", "bad span"),
        ("HPNAME", "range", "0..1", "on a string variable"),
        ("LOGFILEPATH", "range", "fn:noSuchCheck", "not defined"),
        ("POLARANG", "default", "ninety", "does not parse"),
        ("LASTPOINT", "default", "0,0", "does not parse"),
        ("ACADVER", "default", "a\\qb", "does not parse"),
        ("AcisProxyMode", "default", "200", "does not parse"),
        ("CIRCLERAD", "persist", "profile", "not kept in the profile"),
        ("EXPERT", "persist", "-", "without persistence"),
        ("EXPERT", "persist", "reset", "must be read-only"),
        ("MtMode", "special", "get", "no hand-written accessors"),
        ("ATTDIA", "id", "4547", "also on line"),
        ("ATTDIA", "name", "ATTREQ", "also on line"),
        ("ATTDIA", "name", "attdia", "upper case"),
        ("CMDECHO", "id", "4200", "outside"),
        ("SDI", "readonly", "1", "read-only rows of kind app"),
        ("SDI", "type", "short", "rows of type"),
        ("SDI", "kind", "kit", "rows of kind"),
        ("DELOBJ", "persist", "load", "kit rows kept as profile"),
        ("TEXTED", "special", "both", "special"),
    ]
    failed = 0
    base = check(lines, fn_names)
    if base:
        print("self-test: the table itself is not sound:\n  " + "\n  ".join(base))
        return 1
    for row, column, cell, expect in cases:
        faults = check(mutate(lines, row, column, cell), fn_names)
        if not any(expect in f for f in faults):
            print("self-test: %s.%s = %r went unnoticed (faults: %s)" % (row, column, cell, faults))
            failed += 1
    # A row lost or doubled.
    shortened = [l for l in lines if not l.startswith("GRIPS\t")]
    if not any("483 rows" in f for f in check(shortened, fn_names)):
        print("self-test: a missing row went unnoticed")
        failed += 1
    return 1 if failed else 0


def main(argv):
    selftest = "--self-test" in argv
    args = [a for a in argv if a != "--self-test"]
    if len(args) != 2:
        print(__doc__)
        return 2
    lines = read_table(args[0])
    fn_names = check_names_in_cpp(args[1])
    if selftest:
        return self_test(lines, fn_names)
    faults = check(lines, fn_names)
    for f in faults:
        print(f)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
