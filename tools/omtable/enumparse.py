"""Reads the members of the object model's enumerations from the class
descriptions: tables of enumerators with their values where the descriptions
name them, and lists of values with their meanings ("1 top, 2 zero, 3
bottom") where they give values only; a member is then named after its
meaning."""
import glob
import os
import re

# Words a member name leaves out of its meaning.
FILLERS = {'the', 'a', 'an', 'is', 'it', 'its', 'are', 'was', 'be', 'of', 'to', 'and', 'or', 'with', 'as',
           'when', 'which', 'that', 'this', 'has', 'have'}
ITEM = re.compile(r'^(?:and |or )?(-?\d+)\s+(.+)$', re.S)
VALUE_ROW = re.compile(r'^\|\s*(-?\d+)\s*\|\s*([^|]+)\|')
TABLE_ROW = re.compile(r'^\|\s*`(om\w+)`\s*\|\s*(-?\d+)\s*\|')


class Lines(list):
    """The lines of the descriptions, with the numbers of the lines that
    mention each enumeration."""

    def __init__(self, lines):
        super().__init__(lines)
        self.mentions = {}
        for i, line in enumerate(lines):
            for name in set(re.findall(r'`(om\w+_e)`', line)):
                self.mentions.setdefault(name, []).append(i)

    def mentioning(self, name):
        return self.mentions.get(name, [])


def description_lines(descriptions_dir):
    lines = []
    for path in sorted(glob.glob(os.path.join(descriptions_dir, '*.md'))):
        with open(path, encoding='utf-8') as source:
            lines += source.read().split('\n')
    return Lines(lines)


def mentioning(lines, name):
    if isinstance(lines, Lines):
        return lines.mentioning(name)
    return [i for i, line in enumerate(lines) if '`%s`' % name in line]


def split_outside_brackets(text, separator):
    parts, depth, start = [], 0, 0
    for i, ch in enumerate(text):
        depth += ch in '(['
        depth -= ch in ')]'
        if depth == 0 and text.startswith(separator, i):
            parts.append(text[start:i])
            start = i + len(separator)
    parts.append(text[start:])
    return parts


def cut_sentence(text):
    """The text up to the first full stop outside brackets that ends a sentence."""
    depth = 0
    for i, ch in enumerate(text):
        depth += ch in '(['
        depth -= ch in ')]'
        if depth == 0 and ch == '.' and (i + 1 == len(text) or text[i + 1] == ' '):
            return text[:i]
    return text


def value_list(text):
    """[(value, meaning)] of the first list of two or more numbered meanings in a
    text, or []."""
    text = cut_sentence(text)
    for head in re.finditer(r'(?:^|[:(]\s*|\bvalues?\s+)(?=-?\d+ )', text):
        rest = text[head.end():]
        separator = '; ' if re.search(r'; (?:and |or )?-?\d+ ', rest) else ', '
        items = []
        for piece in split_outside_brackets(rest, separator):
            m = ITEM.match(piece.strip())
            if not m:
                break
            items.append((int(m.group(1)), m.group(2).strip()))
        if len(items) >= 2 and len({v for v, _ in items}) == len(items):
            return items
    return []


def member_name(prefix, meaning):
    """The enumerator of a meaning: the enumeration's name without "_e" and the
    meaning's first words, capitalised ("omAngleType" + "decimal degrees")."""
    meaning = re.sub(r'\([^)]*\)', ' ', meaning)
    meaning = re.split(r'[:=]| - | \u2014 ', meaning)[0]
    words = [w for w in re.findall(r'[A-Za-z0-9]+', meaning.replace("'", '')) if w.lower() not in FILLERS][:4]
    if not words:
        return None
    if all(w.isupper() or w.isdigit() for w in words):
        tail = '_'.join(words)
        return prefix + '_' + tail
    return prefix + ''.join(w[:1].upper() + w[1:] for w in words)


def from_tables(lines, name):
    """[(enumerator, value)] of the enumerator tables after mentions of the name."""
    prefix = name[:-2]
    found = []
    for i in mentioning(lines, name):
        for row in lines[i + 1:i + 40]:
            m = TABLE_ROW.match(row)
            if m and m.group(1).startswith(prefix):
                found.append((m.group(1), int(m.group(2))))
            elif found and not row.startswith('|'):
                return found
    return found


def from_value_tables(lines, name):
    """[(value, meaning)] of a table whose first column is "value" or the
    enumeration itself, on or right after a line that mentions the name."""
    header = re.compile(r'^\|\s*(?:value|`%s`)\s*\|' % re.escape(name))
    for i in mentioning(lines, name):
        for k in range(i, min(i + 4, len(lines))):
            if header.match(lines[k]):
                rows = []
                for row in lines[k + 2:]:
                    m = VALUE_ROW.match(row)
                    if not m:
                        break
                    rows.append((int(m.group(1)), m.group(2).strip()))
                if len(rows) >= 2:
                    return rows
    return []


def from_lists(lines, name):
    """[(enumerator, value)] named after the meanings of the longest value list
    that follows a mention of the name on its line."""
    best = []
    for i in mentioning(lines, name):
        line = lines[i]
        at = line.find('`%s`' % name)
        while at >= 0:
            items = value_list(line[at + len(name) + 2:])
            if len(items) > len(best):
                best = items
            at = line.find('`%s`' % name, at + 1)
    tabled = from_value_tables(lines, name)
    if len(tabled) > len(best):
        best = tabled
    prefix = name[:-2]
    members, taken = [], set()
    for value, meaning in best:
        member = member_name(prefix, meaning) or '%sValue%d' % (prefix, value)
        if member in taken:
            member = '%s%d' % (member, value)
        taken.add(member)
        members.append((member, value))
    return members


def extract(descriptions_dir, names):
    """{enumeration: [(enumerator, value)]} of those the descriptions list."""
    lines = description_lines(descriptions_dir)
    found = {}
    for name in names:
        members = from_tables(lines, name) or from_lists(lines, name)
        if members:
            found[name] = members
    return found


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


def write_members(path, header, members):
    out = [header.rstrip('\n'), '']
    for name in sorted(members):
        out.append('enum %s' % name)
        out += ['  %s = %d' % (m, v) for m, v in members[name]]
    open(path, 'w', encoding='utf-8').write('\n'.join(out) + '\n')
