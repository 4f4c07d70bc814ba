"""The section keys of the class descriptions, read from section-keys.txt
beside the table."""
import os

KEYS_FILE = os.path.join(os.path.dirname(os.path.abspath(__file__)), 'section-keys.txt')


def load(path=KEYS_FILE):
    keys = {'types': None, 'common': None, 'events': [], 'extra': {}, 'home': {}, 'names': {}, 'chapters': []}
    with open(path, encoding='utf-8') as source:
        rows = source.readlines()
    for number, raw in enumerate(rows, 1):
        words = raw.split('#', 1)[0].split()
        if not words:
            continue
        kind, rest = words[0], words[1:]
        if kind in ('types', 'common') and len(rest) == 1:
            keys[kind] = rest[0]
        elif kind == 'events' and len(rest) in (1, 2):
            keys['events'].append((rest[0], rest[1] if len(rest) == 2 else None))
        elif kind == 'extra' and len(rest) == 2:
            keys['extra'].setdefault(rest[0], []).append(rest[1])
        elif kind == 'names' and len(rest) == 2:
            keys['names'].setdefault(rest[0], []).append(rest[1])
        elif kind == 'home' and len(rest) == 2:
            keys['home'][rest[0]] = rest[1]
        elif kind == 'chapters' and rest:
            keys['chapters'] = rest
        else:
            raise ValueError('%s:%d: unreadable key line' % (path, number))
    if not keys['types'] or not keys['common'] or not keys['chapters']:
        raise ValueError('%s: the types, common and chapters keys are needed' % path)
    return keys


KEYS = load()
