"""The object model's class table: reading, writing and parameter kinds.

A table file holds one `class` line per class and one `slot` line per
operation, in slot order:

  class <name> <type code> <base> <subsystem> <section>
  slot <class> <n> <name>(<kind>:<interface type>, ...) [client=none] [checks=<i>,...]

Slot 1 follows the virtual destructor. The kind tells how the client handle,
the proxy and the interface object convert the parameter; `checks` lists the
parameters (from 0) whose null pointer makes the client handle answer 0 without
calling on. Event lines give the event sinks of a class:

  event <class> <slot> <id> <name>(<kind>:<interface type>, ...)

`client=none` marks an operation that the client handle lacks;
`lists=any` lets the proxy forward an empty input list of handles, which it
otherwise answers with 0."""
import re

KINDS = ('value', 'value-out', 'str', 'str-out', 'strs', 'strs-out', 'nums', 'nums-out',
         'obj', 'obj-out', 'any', 'any-out', 'list-out', 'anylist', 'anylist-out', 'sink', 'context')


def kind_of(t, event_sinks):
    """The conversion kind of an interface parameter type."""
    if t == 'void*':
        return 'context'
    if t in ('const QString&',):
        return 'str'
    if t == 'QString*':
        return 'str-out'
    if t == 'const QList<QString*>&':
        return 'strs'
    if t == 'QList<QString*>*':
        return 'strs-out'
    if re.fullmatch(r'const QList<(double|long|unsigned char)>&', t):
        return 'nums'
    if re.fullmatch(r'QList<(double|long|unsigned char)>\*', t):
        return 'nums-out'
    if t in ('const QList<omObject*>&', 'QList<omObject*>'):
        return 'anylist'
    if t == 'QList<omObject*>*':
        return 'anylist-out'
    if re.fullmatch(r'QList<om\w+\*>\*', t):
        return 'list-out'
    if t == 'omObject*':
        return 'any'
    if t == 'omObject**':
        return 'any-out'
    m = re.fullmatch(r'(om\w+)(\*+)', t)
    if m and not m.group(1).endswith('_e'):
        if m.group(1) in event_sinks or m.group(1).endswith('Events'):
            return 'sink'
        return 'obj' if m.group(2) == '*' else 'obj-out'
    if t.endswith('*'):
        return 'value-out'
    return 'value'


def default_checks(params):
    """The client handle tests object pointers coming in and going out."""
    return [i for i, (kind, _) in enumerate(params) if kind in ('obj', 'obj-out', 'any-out')]


class Slot:
    def __init__(self, cls, number, name, params, client=True, checks=None, empty_lists=False):
        self.cls, self.number, self.name, self.params = cls, number, name, params
        self.client = client
        self.empty_lists = empty_lists
        self.checks = default_checks(params) if checks is None else checks

    def line(self):
        text = 'slot %s %d %s(%s)' % (self.cls, self.number, self.name,
                                      ', '.join('%s:%s' % p for p in self.params))
        if not self.client:
            text += ' client=none'
        if self.empty_lists:
            text += ' lists=any'
        if self.checks != default_checks(self.params):
            text += ' checks=' + (','.join(str(c) for c in self.checks) or '-')
        return text


class Event:
    def __init__(self, cls, slot, ident, name, params):
        self.cls, self.slot, self.ident, self.name, self.params = cls, slot, ident, name, params

    def line(self):
        return 'event %s %d %d %s(%s)' % (self.cls, self.slot, self.ident, self.name,
                                         ', '.join('%s:%s' % p for p in self.params))


class Class:
    def __init__(self, name, code, base, subsystem, section):
        self.name, self.code, self.base = name, code, base
        self.subsystem, self.section = subsystem, section
        self.slots = []
        self.events = []

    def line(self):
        return 'class %s %d %s %s %s' % (self.name, self.code, self.base, self.subsystem, self.section)


def parse_params(text):
    params, depth, cur = [], 0, ''
    for ch in text:
        depth += (ch == '<') - (ch == '>')
        if ch == ',' and depth == 0:
            params.append(cur.strip())
            cur = ''
        else:
            cur += ch
    if cur.strip():
        params.append(cur.strip())
    return [tuple(p.split(':', 1)) for p in params]


def read(path):
    """[Class] in type-code order, with their slots."""
    classes, by_name = [], {}
    with open(path, encoding='utf-8') as source:
        lines = source.readlines()
    for number, raw in enumerate(lines, 1):
        line = raw.strip()
        if not line or line.startswith('#'):
            continue
        if line.startswith('class '):
            _, name, code, base, subsystem, section = line.split()
            cls = Class(name, int(code), base, subsystem, section)
            classes.append(cls)
            by_name[name] = cls
            continue
        e = re.fullmatch(r'event (\w+) (\d+) (\d+) (\w+)\((.*)\)', line)
        if e:
            by_name[e.group(1)].events.append(Event(e.group(1), int(e.group(2)), int(e.group(3)), e.group(4),
                                                    parse_params(e.group(5))))
            continue
        m = re.fullmatch(r'slot (\w+) (\d+) (\w+)\((.*)\)((?: \w+=\S+)*)', line)
        if not m:
            raise ValueError('%s:%d: unreadable line' % (path, number))
        opts = dict(o.split('=') for o in m.group(5).split())
        checks = None
        if 'checks' in opts:
            checks = [] if opts['checks'] == '-' else [int(c) for c in opts['checks'].split(',')]
        slot = Slot(m.group(1), int(m.group(2)), m.group(3), parse_params(m.group(4)),
                    opts.get('client') != 'none', checks, opts.get('lists') == 'any')
        by_name[slot.cls].slots.append(slot)
    return classes


def write(path, classes, header):
    with open(path, 'w', encoding='utf-8') as out:
        out.write(header)
        for cls in classes:
            out.write('\n' + cls.line() + '\n')
            for slot in cls.slots:
                out.write(slot.line() + '\n')
            for event in cls.events:
                out.write(event.line() + '\n')
