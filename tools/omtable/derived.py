"""Parameter names made from what an operation does, for the event
parameters (the table names no event parameter): the property a getter or setter
reads or writes, coordinates for runs of numbers, the class or enumeration of
an object or a value, and a word for each plain type (made unique by a number
after the second and later of one spelling)."""
import re

import names
import omtable


def lower_first(word):
    """The word with its first letter, or its leading capitals, in lower case (UIState -> uiState)."""
    m = re.match(r'[A-Z]+(?=[A-Z][a-z])|[A-Z]+$|[A-Z]', word)
    return m.group(0).lower() + word[m.end():] if m else word


def property_of(op):
    """The property a getter or setter names (get_Angle -> angle), else None."""
    m = re.fullmatch(r'(?:get|put)_(\w+)', op)
    return lower_first(m.group(1)) if m else None


def class_word(t):
    """omCircleArc** -> circleArc, omMathPoint* -> point, omLineWeight_e* -> lineWeight, an
    enumeration of results, errors or options -> result, error, option; None for other types."""
    m = re.fullmatch(r'(?:const )?om(\w+?)(_e)?\s*[*&]*', t)
    if not m or m.group(1) == 'Object':
        return None
    word = m.group(1)
    if m.group(2):
        for tail in ('Result', 'Error', 'Option'):
            if word.endswith(tail) or re.search(tail + r'(Int\d+|Double|Bool|String|Point[23]d|Color)?$', word):
                return tail.lower()
    return lower_first(re.sub(r'^Math', '', word))


def coordinate_names(count, op):
    """Names of a run of numbers: x, y, z for a point, x1 ... z2 for two, None otherwise."""
    if count == 3:
        return ['x', 'y', 'z']
    if count == 2:
        return ['x', 'y']
    if count in (6, 9):
        return ['%s%d' % (axis, i) for i in range(1, count // 3 + 1) for axis in 'xyz']
    if count == 4 and re.search(r'Circle|Radius', op):
        return ['x', 'y', 'z', 'radius']
    if count == 4:
        return ['x1', 'y1', 'x2', 'y2']
    return None


def text_word(op):
    if re.search(r'File|Path|Folder|Save|Open|Export|Import|Load|Script', op):
        return 'path'
    if re.search(r'CustomData', op):
        return 'application'
    if re.search(r'Name|Style|Layer|Block|Sheet|Group|View|Font|Printer|Create|Get|Find|Remove|Delete|Rename', op):
        return 'name'
    return 'text'


def plain_word(kind, t, op):
    """A word for a parameter of a plain type."""
    if t in ('const QString&', 'QString*'):
        return text_word(op)
    if t in ('const QList<QString*>&', 'QList<QString*>*'):
        return 'names' if text_word(op) == 'name' else 'texts'
    if t in ('const QList<double>&', 'QList<double>*'):
        return 'points' if re.search(r'Point|Insert|Vert|Polyline|Path', op) else 'values'
    if t in ('const QList<long>&', 'QList<long>*'):
        return 'indices'
    if t in ('const QList<unsigned char>&', 'QList<unsigned char>*'):
        return 'bytes'
    if kind in ('anylist', 'anylist-out'):
        return 'objects'
    if kind == 'list-out':
        word = class_word(re.sub(r'^QList<(\w+)\*>\*$', r'\1', t))
        return (word or 'object') + 's'
    if kind in ('any', 'any-out'):
        return 'object'
    if kind == 'context':
        return 'context'
    if kind == 'sink':
        return 'events'
    if t in ('long', 'long*'):
        if re.search(r'Count', op):
            return 'count'
        return 'index' if re.search(r'Vert|Index|At$|Item|Segment|Row|Column|Cell', op) else 'value'
    if t in ('bool', 'bool*'):
        return 'flag'
    if t in ('double', 'double*'):
        return 'value'
    return 'value'


def table_cell(op, params, i):
    """The row and column of a table's cell operations: their first two whole numbers."""
    if not re.search(r'Cell|Row|Column', op) or params[i][1] != 'long':
        return None
    longs = [j for j, (_, t) in enumerate(params) if t == 'long']
    if len(longs) >= 2 and i in longs[:2] and longs[1] == longs[0] + 1:
        return 'row' if i == longs[0] else 'column'
    return None


def derive(op, params, given=None):
    """A name for every parameter of the operation; those given are kept."""
    given = list(given or [None] * len(params))
    out = list(given)
    prop = property_of(op)
    if prop and len(params) == 1 and out[0] is None:
        out[0] = names.identifier(prop) or 'value'
    if op == 'IsSame' and len(params) == 1 and out[0] is None:
        out[0] = 'other'
    i = 0
    while i < len(params):
        if out[i] is not None or params[i][1] not in ('double', 'double*'):
            i += 1
            continue
        j = i
        while j < len(params) and out[j] is None and params[j][1] == params[i][1]:
            j += 1
        run = coordinate_names(j - i, op)
        for k in range(i, j):
            out[k] = run[k - i] if run else None
        i = j
    for i, (kind, t) in enumerate(params):
        if out[i] is not None:
            continue
        cell = table_cell(op, params, i)
        if cell:
            out[i] = cell
        elif kind in ('obj', 'obj-out') or t.endswith('_e') or t.endswith('_e*'):
            out[i] = class_word(t) or plain_word(kind, t, op)
        else:
            out[i] = plain_word(kind, t, op)
        out[i] = names.identifier(out[i]) or 'value'
    made = names.unique(out)
    if made is None or any(not omtable.valid_name(n) for n in made):
        made = names.unique([n if n else 'value' for n in out])
    return made
