"""Parameter names and one-line purposes of the operations, read from the
class descriptions.

Names come, in this order, from a row of the class's own operation tables
(a parameters column, "prompt; default; out value", or a client arguments
column, "x, y, z: double out / double in"), from a signature that names its
parameters ("IsSame(omCommand* other)"), or from an operation of the class's
wrapper spelled with words ("CreateCommand(identifier, name, out error, out
command)"). A list is taken only when it names every parameter of the slot.
Purposes come from the effect column of the class's own table rows."""
import re

import descparse as sp
import omtable

TYPE_WORDS = {'bool', 'short', 'int', 'long', 'double', 'float', 'char', 'unsigned', 'signed', 'void', 'const',
              'QString', 'OdString'}
# Words that make a parameter's words a description or a value ("as above",
# "z of the point", "nullptr") rather than its name.
DESCRIBING = {'see', 'as', 'above', 'below', 'same', 'specified', 'each', 'it', 'at', 'of', 'with', 'for', 'when',
              'null', 'none', 'nullptr', 'true', 'false', 'this'}
# Columns that hold a purpose, and those that never do.
PURPOSE_HEADS = ('effect', 'meaning', 'what', 'does', 'notes', 'behaviour')
NOT_PURPOSE_HEADS = ('arguments', 'label', 'departures', 'conversion', 'client', 'profile file')
# Words of a description's own structure that a comment in the code never names.
# (A reference is a capitalised word and a section number: "Section 9.101".)
REFERENCE = r'\b[A-Z][a-z]+s? \d+\.\d+'
STRUCTURE = re.compile(REFERENCE + r'|\b(Algorithms|Data model|Edge cases|Interfaces|Failure handling)\b')


def type_like(word):
    return word in TYPE_WORDS or re.match(r'(om|Od|CKr|Q)[A-Z]', word) is not None or word.endswith('_e')


def phrase_name(phrase):
    """An identifier from a parameter's words ("command string" -> commandString); None when the
    words are no name (a type, a description, a reference)."""
    text = re.sub(r'\([^)]*\)', ' ', phrase.replace('`', '')).strip()
    text = re.sub(r'\s+as\s+\S+$', '', text)
    if text in ('out', 'in'):
        return text
    text = re.sub(r'^(out|in)\b:?\s*', '', text)
    text = re.sub(r'\s+(out|in)$', '', text)
    if not text or re.search(r"[^A-Za-z0-9 \-]", text):
        return None
    words = [w for w in re.split(r'[\s\-]+', text) if w]
    while words and words[0].lower() in ('the', 'a', 'an'):
        words = words[1:]
    if not words or len(words) > 4 or any(type_like(w) for w in words) or words[0][0].isdigit():
        return None
    if any(w.lower() in DESCRIBING for w in words):
        return None
    words = [w for w in words if not w[0].isdigit()]
    first = words[0].lower()
    return identifier(first + ''.join(w[0].upper() + w[1:] for w in words[1:]))


def identifier(name):
    """The name, or for a keyword or macro ("default", "min") the name with "Value" after it."""
    if name in omtable.RESERVED:
        name += 'Value'
    return name if omtable.valid_name(name) else None


def unique(names):
    """Names made unique by a number after the second and later of one spelling; None stays None."""
    if names is None or any(n is None for n in names):
        return None
    seen, out = {}, []
    for name in names:
        seen[name] = seen.get(name, 0) + 1
        out.append(name if seen[name] == 1 else '%s%d' % (name, seen[name]))
    if len(set(out)) != len(out) or any(not omtable.valid_name(n) for n in out):
        return None
    return out


def looks_like_type(text):
    words = re.findall(r'\w+', text)
    return re.search(r'[*&<>]', text) is not None or any(type_like(w) for w in words)


def signature_names(inner):
    """Names of a backticked parameter list: "const QString& name, bool flag" or
    "identifier, global name, out error"; None when a parameter has none."""
    params = [p.strip() for p in omtable.split_top(inner)]
    if not params or params == ['']:
        return []
    names = []
    for param in params:
        m = re.fullmatch(r'(.+?)([\s*&]+)([A-Za-z_]\w*)', param)
        if m and looks_like_type(m.group(1) + m.group(2)):
            if type_like(m.group(3)):
                return None
            names.append(identifier(m.group(3)))
        elif looks_like_type(param):
            return None
        else:
            names.append(phrase_name(param))
    return unique(names)


def segment_names(text, k=0, count=1):
    """Names of a client arguments cell, in the order signatures.described_params gives types."""
    import signatures as sg
    whole = [a.strip() for a in text.split(' / ')]
    if count > 1 and len(whole) == count and all(':' in a or sg.is_empty(a) for a in whole):
        text = whole[k]
    if sg.is_empty(text):
        return []
    names = []
    for segment in sg.segments(text):
        segment = segment.strip()
        if not segment:
            continue
        if ':' not in segment:
            return None
        listed, typedir = segment.split(':', 1)
        alts = [a.strip() for a in typedir.split(' / ')]
        if sg.is_empty(sg.pick(alts, k)):
            continue
        listed = sg.pick([n.strip() for n in listed.split('/')], k)
        names += [phrase_name(n) for n in listed.split(',') if n.strip()]
    return unique(names)


def parameters_cell(text):
    """Names of a parameters column ("prompt; default; out value"), or ('as', operation)."""
    text = text.strip()
    m = re.match(r'as `(\w+)`', text)
    if m:
        return ('as', m.group(1))
    if text in ('', '-', 'none', 'same'):
        return []
    items = text.split(';') if ';' in text else text.split(',')
    return unique([phrase_name(i) for i in items])


def purpose_text(cell):
    """The one-line purpose of an effect cell: its first clause, without references to the
    descriptions' structure; None when nothing is left."""
    text = cell.replace('`', '').strip()
    text = re.sub(r'\s*\([^()]*(' + REFERENCE + r'|\b(Algorithms|below|above|Data model|table)\b)[^()]*\)', '', text)
    text = re.sub(r',?\s*(see )?' + REFERENCE + r'(\s*(,|and)\s*\d+\.\d+)*', '', text)
    text = re.split(r';\s', text)[0].strip()
    for sign, plain in (('×', 'x'), ('π', 'pi'), ('≤', '<='), ('≥', '>='), ('→', '->'), ('–', '-'), ('—', '-'),
                        ('’', "'"), ('°', ' degrees')):
        text = text.replace(sign, plain)
    text = re.sub(r'\s+', ' ', text).rstrip(' .,:')
    if len(text) > 150:
        cut = text[:150].rfind(', ')
        text = text[:cut] if cut > 40 else text[:text[:150].rfind(' ')] + ' ...'
    if not text or text.lower() in ('-', 'same', 'none') or STRUCTURE.search(text) or text.lower().startswith('see '):
        return None
    return text


def shared_alternative(cell, entry):
    """The part of a cell for one of the operations that share a row ("reads it / sets it")."""
    count = entry.get('count', 1)
    parts = [p.strip() for p in re.split(r'\s/\s(?![^()]*\))', cell)]
    if count > 1 and len(parts) == count:
        return parts[entry.get('k', 0)]
    return cell


def column_kinds(header):
    """(index of a names column and its kind, index of the purpose column) of an operation table."""
    heads = [h.lower() for h in header]
    names = None
    for i, h in enumerate(heads):
        if h.startswith('parameters'):
            names = (i, 'parameters')
        elif 'argument' in h and 'client' in h and 'further' not in h:
            names = (i, 'client')
    purpose = None
    for i, h in enumerate(heads):
        if i > 0 and any(w in h for w in PURPOSE_HEADS) and not any(h.startswith(w) for w in NOT_PURPOSE_HEADS):
            purpose = i
    return names, purpose


def table_facts(lines, names, codes):
    """{(class, operation): [facts]} of the operation tables of a section: each fact is a dict
    with 'names' (a list, or ('as', op)), 'sig' (names of a signature in the row) and 'purpose'."""
    found = {}
    for start, header, rows in sp.table_blocks(lines):
        if not sp.is_op_table(header):
            continue
        owner = sp.isSame_class(rows, names) or sp.context_class(lines, start, names, codes) \
            or (names[0] if len(names) == 1 else None)
        if owner is None:
            continue
        name_col, purpose_col = column_kinds(header)
        for row in rows:
            if len(row) != len(header):
                continue
            for entry in sp.row_entries(header, row):
                fact = {}
                if name_col and name_col[1] == 'parameters':
                    fact['names'] = parameters_cell(row[name_col[0]])
                elif name_col:
                    fact['names'] = segment_names(row[name_col[0]], entry.get('k', 0), entry.get('count', 1))
                m = re.search(r'`%s\(([^`]*)\)`' % re.escape(entry['name']), ' '.join(row))
                if m:
                    fact['sig'] = signature_names(m.group(1))
                if purpose_col is not None:
                    fact['purpose'] = purpose_text(shared_alternative(row[purpose_col], entry))
                found.setdefault((owner, entry['name']), []).append(fact)
    return found


def argument_table_names(lines, cls):
    """{(class, operation): names} of the operation tables of a section that have an
    arguments column ("`long` mask, `bool` repeat"); rows whose cell names no
    complete list are left out."""
    found = {}
    for _, header, rows in sp.table_blocks(lines):
        columns = [h.strip().lower() for h in header]
        if 'arguments' not in columns:
            continue
        at = columns.index('arguments')
        for row in rows:
            ops = re.findall(r'`(\w+)`', row[0]) if len(row) == len(header) else []
            listed = typed_arguments(row[at]) if ops else None
            if listed:
                found.setdefault((cls, ops[0]), listed)
    return found


def typed_arguments(text):
    """Names of an arguments cell whose every argument is a type and its words
    ("`long` mask, `bool` repeat"); None otherwise."""
    items = re.split(r',\s*(?=`)', text.strip())
    named = [re.fullmatch(r'`[^`]+`\s+([A-Za-z][\w \-]*)', item.strip()) for item in items]
    if not items or not all(named):
        return None
    return unique([phrase_name(m.group(1)) for m in named])


def arguments_cell(text):
    """Names of a wrapper table's arguments cell: "`bool` shown", "`QString*` out",
    "x, y, z (doubles)", "name: `T`"; None when an argument has none."""
    text = text.strip()
    if text in ('', '-', 'none', 'same') or text.lower().startswith('none'):
        return []
    names = []
    for item in re.split(r'[,;](?![^(`]*[)`])', text):
        item = item.strip()
        if not item:
            continue
        named = re.fullmatch(r'`[^`]+`\s+([A-Za-z][\w ]*)', item) or re.fullmatch(r'([A-Za-z][\w ]*?)\s*:?\s*`[^`]+`', item)
        if named:
            names.append(phrase_name(named.group(1)))
        elif '`' in item:
            return None
        else:
            names.append(phrase_name(item))
    return unique(names)


def mentioned_class(line, classes):
    """The last class of the table named on a prose line, by itself or by its wrapper."""
    found = None
    for m in CLASS_MENTION.finditer(line):
        if m.group(1) in classes:
            found = m.group(1)
    return found


def wrapper_table_facts(sections, classes):
    """{(class, operation): [facts]} of the tables outside the interface chapters that list a
    class's operations with an arguments column (the wrappers' own tables)."""
    found = {}
    for sid, (_, body) in sorted(sections.items()):
        if sp.is_interface_section(sid):
            continue
        lines = body.split('\n')
        for start, header, rows in sp.table_blocks(lines):
            heads = [h.lower() for h in header]
            if not heads[0].startswith('operation') or not any(h in ('arguments', 'parameters') for h in heads):
                continue
            column = next(i for i, h in enumerate(heads) if h in ('arguments', 'parameters'))
            owner = None
            for row in rows:
                m = re.match(r'`IsSame`', row[0]) and re.search(r'`(om[A-Z]\w*?)\*`', ' '.join(row[1:]))
                if m and m.group(1) in classes:
                    owner = m.group(1)
            for k in range(start - 1, max(-1, start - 12), -1):
                if owner is None and lines[k].strip() and not lines[k].startswith('|'):
                    owner = mentioned_class(lines[k], classes)
            if owner is None:
                continue
            for row in rows:
                op = sp.op_name(row[0]) if row else None
                if op in classes[owner] and len(row) > column:
                    found.setdefault((owner, op), []).append({'names': arguments_cell(row[column])})
    return found


CLASS_MENTION = re.compile(r'`(om[A-Z][A-Za-z0-9]*?)(?:_[oicp])?(?:::\w+)?[`(]')


def prose_facts(sections, classes):
    """{(class, operation): [names]} of operations spelled with their parameters in prose: the
    class is the one named last before (on the line or above it, in the same section) that has
    the operation; a table's rows belong to the classes named before the table."""
    found = {}
    spelled = re.compile(r'`(?:(om[A-Z]\w*?)(?:_[oicp])?::)?(\w+)(?:\(([^`()]*)\)`|` \(([^`()]*)\))')
    for sid, (_, body) in sorted(sections.items()):
        recent = []
        for line in body.split('\n'):
            in_table = line.startswith('|')
            pos = 0
            for m in spelled.finditer(line):
                if not in_table:
                    note_mentions(line, pos, m.start() + 1, classes, recent)
                pos = m.end()
                op = m.group(2)
                owner = m.group(1) if m.group(1) in classes else next((c for c in recent if op in classes[c]), None)
                if owner is None or op not in classes[owner]:
                    continue
                listed = signature_names(m.group(3) if m.group(3) is not None else m.group(4))
                if listed:
                    found.setdefault((owner, op), []).append(listed)
            if not in_table:
                note_mentions(line, pos, len(line), classes, recent)
    return found


def note_mentions(line, start, end, classes, recent):
    """Puts the classes named in line[start:end] first in the list of recent ones."""
    for c in CLASS_MENTION.finditer(line, start, end):
        if c.group(1) in classes:
            if c.group(1) in recent:
                recent.remove(c.group(1))
            recent.insert(0, c.group(1))


def resolve_alias(facts, cls, op, count, depth=0):
    for fact in facts.get((cls, op), []):
        listed = fact.get('names')
        if isinstance(listed, tuple) and depth < 3:
            return resolve_alias(facts, cls, listed[1], count, depth + 1)
        if listed is not None and len(listed) == count:
            return listed
        if fact.get('sig') is not None and len(fact['sig']) == count:
            return fact['sig']
    return None


def extract(descriptions_dir, table_classes):
    """{(class, operation): (names or None, purpose or None)} for the slots of the table; a slot
    whose descriptions name no complete list gets names made from what it does."""
    import derived  # it builds on this module's identifiers
    sections = sp.load_sections(descriptions_dir)
    described = sp.extract(descriptions_dir)
    codes = {v['code']: n for n, v in described.items()}
    counts = {c.name: {s.name: len(s.params) for s in c.slots} for c in table_classes}
    slots = {c.name: {s.name: s for s in c.slots} for c in table_classes}
    facts = {}
    by_section = {}
    for name, info in described.items():
        by_section.setdefault(info['section'], []).append(name)
        for extra in sp.EXTRA_SECTIONS.get(name, []):
            by_section.setdefault(extra, []).append(name)
    for sid, names in by_section.items():
        for key, listed in table_facts(sections[sid][1].split('\n'), names, codes).items():
            facts.setdefault(key, []).extend(listed)
    common = table_facts(sections[sp.KEYS['common']][1].split('\n'), ['omEntity'], codes)
    common = {op: listed for (_, op), listed in common.items()}
    wrappers = wrapper_table_facts(sections, counts)
    prose = prose_facts(sections, counts)
    argued = {}
    for cls, sids in sp.KEYS['names'].items():
        for sid in sids:
            for key, listed in argument_table_names(sections[sid][1].split('\n'), cls).items():
                argued.setdefault(key, []).append(listed)
    result = {}
    for cls, ops in counts.items():
        # The operations shared by every entity class hold for entities only (those with a layer).
        shared = common if 'get_Layer' in ops else {}
        for op, count in ops.items():
            listed = resolve_alias(facts, cls, op, count) if count else None
            if listed is None and count:
                listed = resolve_alias(wrappers, cls, op, count)
            if listed is None and count and op in shared:
                listed = resolve_alias({(cls, op): shared[op]}, cls, op, count)
            if listed is None and count:
                listed = next((p for p in prose.get((cls, op), []) if len(p) == count), None)
            if listed is None and count:
                listed = next((p for p in argued.get((cls, op), []) if len(p) == count), None)
            if listed is None and count:
                listed = derived.derive(op, slots[cls][op].params)
            own = facts.get((cls, op), []) + shared.get(op, [])
            purpose = next((f['purpose'] for f in own if f.get('purpose')), None)
            result[(cls, op)] = (listed, purpose)
    return result


def rewrite_line(line, listed, purpose):
    """The slot line with these names and this purpose, everything else as it was; without a
    complete list of names its parameters go unnamed, without a purpose it has none."""
    head, _ = omtable.split_purpose(line.rstrip('\n'))
    m = re.fullmatch(r'(slot \w+ \d+ \w+\()(.*)\)((?: \w+=\S+)*)', head)
    if not m:
        return line
    params = [omtable.split_name(p)[0] for p in omtable.split_top(m.group(2))]
    names = listed if listed is not None and len(listed) == len(params) else [None] * len(params)
    text = m.group(1) + ', '.join(p + (' ' + n if n else '') for p, n in zip(params, names)) + ')' + m.group(3)
    return text + (' # ' + purpose if purpose else '') + '\n'
