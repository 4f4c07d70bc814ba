"""Reads and writes the members file of the object model's enumerations
(om-enums.txt): "enum NAME" lines, each followed by "  ENUMERATOR = VALUE"
lines."""
import re


def read_members(path):
    """{enumeration: [(enumerator, value)]} of a members file: "enum NAME" lines,
    each followed by "  ENUMERATOR = VALUE" lines."""
    found, current = {}, None
    with open(path, encoding='utf-8') as source:
        rows = source.readlines()
    for number, raw in enumerate(rows, 1):
        line = raw.split('#', 1)[0].rstrip()
        if not line.strip():
            continue
        m = re.match(r'^enum (om\w+_e)$', line)
        if m:
            current = found.setdefault(m.group(1), [])
            continue
        m = re.match(r'^\s+(om\w+) = (-?\d+)$', line)
        if not m or current is None:
            raise ValueError('%s:%d: unreadable line' % (path, number))
        current.append((m.group(1), int(m.group(2))))
    return found

