"""Turns the signature texts of the class descriptions into interface
parameter lists (the types of the abstract class, with Qt value types)."""
import re

SCALARS = {'bool', 'long', 'double', 'int', 'long long', 'unsigned char', 'void*'}
VALUE_ARRAYS = {'omStringArray': 'QList<QString*>', 'omDoubleArray': 'QList<double>',
                'omLongArray': 'QList<long>', 'omByteArray': 'QList<unsigned char>'}
NUMBER_WORDS = {'two': 2, 'three': 3, 'four': 4, 'five': 5, 'six': 6, 'seven': 7, 'eight': 8, 'nine': 9}


def norm(t):
    t = t.replace('`', '').strip()
    t = re.sub(r'\s+', ' ', t)
    t = re.sub(r'([\w<>*]+) const&', r'const \1&', t)
    t = re.sub(r'(\w)\s+([*&]+)', r'\1\2', t)
    t = re.sub(r'(>)\s+([*&]+)', r'\1\2', t)
    return t


def split_params(text):
    """Splits a parameter list at top-level commas."""
    out, depth, cur = [], 0, ''
    for ch in text:
        if ch == '<':
            depth += 1
        elif ch == '>':
            depth -= 1
        if ch == ',' and depth == 0:
            out.append(cur)
            cur = ''
        else:
            cur += ch
    if cur.strip():
        out.append(cur)
    return [norm(p) for p in out if norm(p) and norm(p) != 'void']


def client_to_interface(ctype, element):
    """Interface type of a client type; element is the class listed by an object array."""
    t = norm(ctype)
    if t == 'const omString&':
        return 'const QString&'
    if t == 'omString*':
        return 'QString*'
    base = t.replace('const ', '').rstrip('*&')
    if base in VALUE_ARRAYS:
        qt = VALUE_ARRAYS[base]
        return 'const ' + qt + '&' if t.endswith('&') else qt + '*'
    if base == 'omObjectPtrArray':
        if t.endswith('&'):
            return 'const QList<omObject*>&'
        return 'QList<' + (element or 'omObject') + '*>*'
    m = re.fullmatch(r'(om\w+)_c(\*+)', t)
    if m:
        return m.group(1) + m.group(2)
    return t


def typedir_to_client(typedir):
    """A client type from a description such as "`double*` out" or "long in"."""
    t = typedir.replace('`', '').strip()
    through = re.search(r'\(through ([^)]*)\)', t)
    if through:
        return norm(through.group(1))
    direction = None
    m = re.fullmatch(r'(.*?)\s+(in|out)', t)
    if m:
        t, direction = m.group(1).strip(), m.group(2)
    t = norm(t)
    if t in ('omString', 'string'):
        return 'omString*' if direction == 'out' else 'const omString&'
    if t in VALUE_ARRAYS or t == 'omObjectPtrArray':
        return t + '*' if direction == 'out' else 'const ' + t + '&'
    if re.fullmatch(r'om\w+_c\*', t) and direction == 'out':
        return t + '*'
    if t.endswith('*') or t.endswith('&'):
        return t
    return t + '*' if direction == 'out' else t


def pick(alternatives, k):
    """The k-th alternative; operations that share a row of fewer alternatives
    take them in turn (get / put, get / put ...)."""
    return alternatives[k % len(alternatives)]


def is_empty(text):
    text = text.strip()
    return text in ('', '-', 'none', '–') or text.lower().startswith('none')


def segments(text):
    """Splits "row: long, height: double; done: bool out" into its name: type groups."""
    out = []
    for part in text.split(';'):
        current = ''
        for chunk in part.split(','):
            if ':' in current and re.match(r'\s*[\w ()]+:', chunk):
                out.append(current)
                current = chunk
            else:
                current = current + ',' + chunk if current else chunk
        out.append(current)
    return out


def described_params(text, k=0, count=1):
    """Client types from a described argument list ("x, y: double out; done: bool out").
    k chooses among alternatives written "a / b" for the count operations that share a row."""
    whole = [a.strip() for a in text.split(' / ')]
    if count > 1 and len(whole) == count and all(':' in a or is_empty(a) for a in whole):
        text = whole[k]
    if is_empty(text):
        return []
    out = []
    for segment in segments(text):
        segment = segment.strip()
        if not segment:
            continue
        if ':' in segment:
            names, typedir = segment.split(':', 1)
        else:
            names, typedir = 'value', segment
        names = pick([n.strip() for n in names.split('/')], k)
        alts = [a.strip() for a in typedir.split(' / ')]
        chosen = pick(alts, k)
        if is_empty(chosen):
            continue
        if re.fullmatch(r'(in|out)', chosen):
            first = re.sub(r'\s*\b(in|out)$', '', alts[0].strip()) or 'omString'
            chosen = first + ' ' + chosen
        count = len([n for n in names.split(',') if n.strip()])
        out.extend([typedir_to_client(chosen)] * max(count, 1))
    return out


def interface_args_column(text):
    """Types from an "Interface arguments" column: "`const QString&`, `bool`" or "six `const QString&`"."""
    text = text.strip()
    if text in ('', '-', 'none'):
        return []
    out = []
    for item in split_params(text.replace('`', '')):
        m = re.match(r'(two|three|four|five|six|seven|eight|nine)\s+(.*)', item)
        if m:
            out.extend([norm(m.group(2))] * NUMBER_WORDS[m.group(1)])
        else:
            out.append(norm(item))
    return out


def list_element(text):
    """The class of the objects in a listed result, read from the row's text."""
    m = re.search(r'QList<(om\w+)\*>', text)
    if m:
        return m.group(1)
    m = re.search(r'`(om\w+)_c`', text)
    if m:
        return m.group(1)
    return None
