"""Reads the object model's class descriptions (markdown) and returns, per
class, its type code, its section and its operations in slot order, with the
signature text where the description gives one."""
import glob
import os
import re

from sectionkeys import KEYS

CLASS_PATTERN = re.compile(r'`(om[A-Za-z0-9]+)`')
# Sections that describe further operations of a class.
EXTRA_SECTIONS = KEYS['extra']
# Classes whose description is in a section that mentions them less often
# than a neighbouring one.
SECTION_OVERRIDES = KEYS['home']


def load_sections(descriptions_dir):
    sections = {}
    for path in sorted(glob.glob(os.path.join(descriptions_dir, '*.md'))):
        text = open(path, encoding='utf-8').read()
        heads = list(re.finditer(r'^# \w+ (\d+\.\d+): (.*)$', text, re.M))
        for i, head in enumerate(heads):
            end = heads[i + 1].start() if i + 1 < len(heads) else len(text)
            sections[head.group(1)] = (head.group(2), text[head.end():end])
    return sections


def type_codes(sections):
    body = sections[KEYS['types']][1]
    body = body[body.index('Codes 1 to 121'):body.index('- Four file-static')]
    return [(int(c), n) for c, n in re.findall(r'(\d+) `(om\w+)`', body)]


def is_interface_section(sid):
    return sid.split('.')[0] in KEYS['chapters']


def home_sections(sections, codes):
    homes = {}
    for _, name in codes:
        if name in SECTION_OVERRIDES:
            homes[name] = SECTION_OVERRIDES[name]
            continue
        best = (0, None)
        for sid, (_, body) in sections.items():
            if not is_interface_section(sid):
                continue
            hits = body.count('`' + name + '`') + len(re.findall(name + r'_i\b', body))
            if hits > best[0]:
                best = (hits, sid)
        homes[name] = best[1]
    return homes


def cells(line):
    return [c.strip() for c in line.strip().strip('|').split('|')]


def op_name(cell):
    m = re.match(r'`([A-Za-z_][A-Za-z0-9_]*)', cell)
    return m.group(1) if m else None


def paren_sig(cell):
    m = re.search(r'`[A-Za-z_][A-Za-z0-9_]*(\(.*\))`', cell) or \
        re.search(r'`[A-Za-z_][A-Za-z0-9_]*`(\(.*\))', cell)
    return m.group(1) if m else None


def table_blocks(lines):
    """Yields (start index, header cells, rows) for each markdown table."""
    i = 0
    while i < len(lines):
        if lines[i].startswith('|') and i + 1 < len(lines) and re.match(r'\|\s*-', lines[i + 1]):
            start = i
            header = cells(lines[i])
            i += 2
            rows = []
            while i < len(lines) and lines[i].startswith('|'):
                rows.append(cells(lines[i]))
                i += 1
            yield start, header, rows
        else:
            i += 1


def is_op_table(header):
    first = header[0].lower()
    if not (first.startswith('operation') or first == '#'):
        return False
    joined = ' '.join(header).lower()
    return 'type code' not in joined and 'object class' not in joined and 'group (client' not in joined


def expand_ranges(cell, names):
    """`GetVertex1Coordinate` ... `GetVertex4Coordinate` stands for the four names."""
    if '...' in cell and len(names) == 4:
        firsts = expand_ranges(cell, [names[0], names[2]])
        seconds = expand_ranges(cell, [names[1], names[3]])
        if len(firsts) == len(seconds) > 2:
            return [n for pair in zip(firsts, seconds) for n in pair]
        return names
    if '...' not in cell or len(names) != 2:
        return names
    first = re.match(r'(\D*)(\d+)(\D*)$', names[0])
    last = re.match(r'(\D*)(\d+)(\D*)$', names[1])
    if not first or not last or first.group(1) != last.group(1) or first.group(3) != last.group(3):
        return names
    return [first.group(1) + str(n) + first.group(3)
            for n in range(int(first.group(2)), int(last.group(2)) + 1)]


def row_entries(header, row):
    """One dict per operation of a table row: num, name, sig (interface form),
    iargs (interface argument column), cargs (client text), k (place in a shared row), text."""
    text = ' | '.join(row)
    if header[0] == '#':
        if len(header) > 3 and header[2] == '' and header.count('#') > 1:
            out = []
            for k in range(0, len(row) - 1, 3):
                name = op_name(row[k + 1]) if k + 1 < len(row) else None
                if name and row[k].isdigit():
                    out.append({'num': int(row[k]), 'name': name, 'text': text})
            return out
        name = op_name(row[1]) if len(row) > 1 else None
        if not name or not row[0].isdigit():
            return []
        entry = {'num': int(row[0]), 'name': name, 'sig': paren_sig(row[1]), 'text': text}
        if len(header) > 2 and header[2].lower().startswith('interface arg'):
            entry['iargs'] = row[2]
        elif len(header) > 2 and header[2].lower().startswith('client'):
            entry['cform'] = row[2]
        return [entry]
    names = expand_ranges(row[0], re.findall(r'`([A-Za-z_][A-Za-z0-9_]*)(?:\(.*?\))?`', row[0]))
    second = header[1].lower() if len(header) > 1 else ''
    second_text = row[1] if len(row) > 1 else ''
    out = []
    for k, name in enumerate(names):
        entry = {'num': None, 'name': name, 'k': k, 'count': len(names), 'text': text}
        if len(names) == 1:
            entry['sig'] = paren_sig(row[0])
        if 'interface signature' in second:
            entry['iargs'] = second_text
        elif 'client signature' in second:
            entry['csig'] = second_text
        elif 'client form' in second:
            entry['cform'] = second_text
        elif ('argument' in second or 'parameter' in second) and 'in order' not in second:
            entry['cargs'] = second_text
        out.append(entry)
    return out


def class_of_line(line, names):
    for m in CLASS_PATTERN.finditer(line):
        if m.group(1) in names:
            return m.group(1)
    return None


def context_class(lines, index, names, codes=None):
    """The class named by the nearest preceding prose line that names one."""
    for k in range(index - 1, max(-1, index - 12), -1):
        line = lines[k]
        if line.startswith('|') or not line.strip():
            continue
        m = re.search(r'type code (\d+)', line)
        if codes and m and int(m.group(1)) in codes and codes[int(m.group(1))] in names:
            return codes[int(m.group(1))]
        found = class_of_line(line, names)
        if found:
            return found
    return None


def isSame_class(rows, names):
    for row in rows:
        joined = ' '.join(row)
        m = re.search(r'IsSame`?\s*\|?\s*`?\((om[A-Za-z0-9]+?)(?:_c)?\*\)', joined)
        if m is None:
            m = re.search(r'IsSame\((om[A-Za-z0-9]+?)(?:_c)?\*\)', joined)
        if m and m.group(1) in names:
            return m.group(1)
    return None


SLOT_LINE = re.compile(r'[Ss]lot order(?P<head>[^:]*):\s*(?P<list>.*)')


def slot_line_names(text):
    names = []
    text = re.split(r'[.;](\s|$)', text.strip())[0]
    for item in text.split(','):
        item = item.strip().replace('`', '')
        if item.startswith('and '):
            item = item[4:]
        if not re.fullmatch(r'[A-Za-z_][A-Za-z0-9_]*', item):
            return None
        names.append(item)
    return names


def slot_lines(lines, names):
    """Complete slot lists written as one line: {class: [names]}."""
    found = {}
    for i, line in enumerate(lines):
        m = SLOT_LINE.search(line)
        if not m or line.startswith('|'):
            continue
        listed = m.group('list')
        if not listed or 'further' in listed or 'then the' in listed or ',' not in listed:
            continue
        listed = re.sub(r'^the virtual destructor,\s*', '', listed)
        owner = class_of_line(m.group('head'), names) or class_of_line(line[:m.start()], names) \
            or context_class(lines, i, names) or (names[0] if len(names) == 1 else None)
        ops = slot_line_names(listed)
        if not ops or len(ops) < 3:
            continue
        if 'IsSame' in m.group('head') and 'IsSame' not in ops:
            ops.insert(0, 'IsSame')
        if owner and owner not in found:
            found[owner] = ops
    return found


def table_entries(lines, names, codes=None):
    """Operation rows of the tables, grouped by the class they describe."""
    grouped = {}
    for start, header, rows in table_blocks(lines):
        if not is_op_table(header):
            continue
        owner = isSame_class(rows, names) or context_class(lines, start, names, codes) \
            or (names[0] if len(names) == 1 else None)
        if owner is None:
            continue
        for row in rows:
            grouped.setdefault(owner, []).extend(row_entries(header, row))
    return grouped


def merge_numbered(rows):
    """One entry per slot number, keeping the one that carries a signature."""
    best = {}
    for row in rows:
        old = best.get(row['num'])
        if old is None or (old.get('sig') is None and row.get('sig') is not None):
            best[row['num']] = row
    return [best[k] for k in sorted(best)]


def extract(descriptions_dir):
    """{class: {'code', 'section', 'ops': [(name, entry or None)]}} for all classes."""
    sections = load_sections(descriptions_dir)
    codes = type_codes(sections)
    homes = home_sections(sections, codes)
    by_section = {}
    for code, name in codes:
        by_section.setdefault(homes[name], []).append(name)
    result = {}
    for sid, names in by_section.items():
        lines = sections[sid][1].split('\n')
        listed = slot_lines(lines, names)
        tables = table_entries(lines, names, {c: n for c, n in codes})
        for name in names:
            rows = tables.get(name, [])
            for extra in EXTRA_SECTIONS.get(name, []):
                extra_lines = sections[extra][1].split('\n')
                rows = rows + table_entries(extra_lines, [name]).get(name, [])
            numbered = merge_numbered([r for r in rows if r['num'] is not None])
            if numbered:
                rows = numbered
            if name in listed:
                order = listed[name]
            elif numbered:
                order = [r['name'] for r in numbered]
            else:
                order = [r['name'] for r in rows]
            if 'IsSame' not in order:
                order.insert(0, 'IsSame')
            result[name] = {'section': sid, 'ops': order, 'rows': rows}
    for code, name in codes:
        result[name]['code'] = code
    return result


def wrapper_signature_lists(descriptions_dir):
    """{class: [[(name, [types])], ...]} from the wrappers' tables that spell each
    operation with its signature and begin their class with IsSame."""
    import signatures
    found = {}
    for path in sorted(glob.glob(os.path.join(descriptions_dir, '*.md'))):
        lines = open(path, encoding='utf-8').read().split('\n')
        for _, _, rows in table_blocks(lines):
            ops = []
            for row in rows:
                for cell in row:
                    for name, sig in re.findall(r'`(\w+)\(([^`]*?)\)`', cell):
                        ops.append((name, signatures.split_params(sig)))
            if len(ops) >= 5 and ops[0][0] == 'IsSame' and ops[0][1]:
                found.setdefault(ops[0][1][0].rstrip('*'), []).append(ops)
    return found


EVENT_SECTIONS = KEYS['events']


def event_families(descriptions_dir):
    """{class: [(slot, id, name, signature)]} of the event sinks: ids from the
    event tables, slots from a "in this slot order" line where one is given
    (else the id is the slot)."""
    sections = load_sections(descriptions_dir)
    families = {}
    for sid, first_class in EVENT_SECTIONS:
        lines = sections[sid][1].split('\n')
        for _, header, rows in table_blocks(lines):
            heads = [h.lower().split(' (')[0] for h in header]
            if 'id' not in heads or 'operation' not in heads:
                continue
            id_col, op_col = heads.index('id'), heads.index('operation')
            cls = first_class
            for row in rows:
                m = re.match(r'`(\w+)(\(.*\))`', row[op_col])
                # A class column left empty continues the class of the row above.
                owner = re.match(r'`(om\w+)`', row[0]) if id_col > 0 else None
                cls = owner.group(1) if owner else cls
                known = [e[2] for e in families.get(cls, [])]
                if m and row[id_col].isdigit() and m.group(1) not in known:
                    families.setdefault(cls, []).append([None, int(row[id_col]), m.group(1), m.group(2)])
        for cls, events in families.items():
            order = event_slot_order(sections[sid][1], cls)
            for event in events:
                if order and event[2] in order:
                    event[0] = order.index(event[2]) + 1
                elif event[0] is None:
                    event[0] = event[1]
    return {cls: sorted(tuple(e) for e in events) for cls, events in families.items()}


def event_slot_order(text, cls):
    m = re.search(r'`%sEvents` \(abstract.*?in this slot order: ([^\n]*)' % cls, text)
    return slot_line_names(m.group(1)) if m else None
