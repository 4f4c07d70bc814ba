"""The object model's class table: reading it, and the parameter kinds.

A table file holds one `class` line per class and one `slot` line per
operation, in slot order:

  class <name> <type code> <base> [outs=checked]
  slot <class> <n> <name>(<kind>:<interface type> <name>, ...) [client=none] [checks=<i>,...] [lists=any] [gone=1] [outs=free] [# purpose]

Slot 1 follows the virtual destructor. The kind tells how the client handle,
the proxy and the interface object convert the parameter; `checks` lists the
parameters (from 0) whose null pointer makes the client handle answer 0 without
calling on. Event lines give the event sinks of a class:

  event <class> <slot> <id> <name>(<kind>:<interface type>, ...)

`client=none` marks an operation that the client handle lacks;
`lists=any` lets the proxy forward an empty input list of handles, which it
otherwise answers with 0; `gone=1` makes the interface object answer 1
without calling its wrapper when its object argument arrives null (the
object behind the handle is gone, so there is nothing left to do). A class
with `outs=checked` has its client handle also refuse every null
out-parameter (strings and plain values too) with 0, except in the
operations marked `outs=free` and those with their own `checks`.

Every parameter of a slot carries its name after its type
("str:const QString& path"); the reader still takes a parameter without one
(it is then called a0, a1 ... by its place), which the table's test refuses.
The one-line purpose of an operation follows its line after " # "; it becomes
the comment of the operation in the generated headers. Event parameters are
named by tools/omtable/derived.py from their types."""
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


# Words that no parameter name may be: the keywords of C++ and the macros of
# the compilers, the C library and Qt that a header may meet.
RESERVED = set("""
alignas alignof and and_eq asm auto bitand bitor bool break case catch char char8_t char16_t char32_t class
compl concept const consteval constexpr constinit const_cast continue co_await co_return co_yield decltype
default delete do double dynamic_cast else enum explicit export extern false float for friend goto if inline
int long mutable namespace new noexcept not not_eq nullptr operator or or_eq private protected public register
reinterpret_cast requires return short signed sizeof static static_assert static_cast struct switch template
this thread_local throw true try typedef typeid typename union unsigned using virtual void volatile wchar_t
while xor xor_eq final override
linux unix i386 major minor errno assert stdin stdout stderr NULL EOF TRUE FALSE min max small near far
interface signals slots emit foreach forever Q_SIGNALS Q_SLOTS Q_EMIT
""".split())


def valid_name(name):
    return (name is not None and re.fullmatch(r'[A-Za-z][A-Za-z0-9]*', name) is not None
            and name not in RESERVED)


def split_name(param):
    """(kind:type, name or None) of a parameter text that may end in its name."""
    m = re.fullmatch(r'(.*\S)\s+([A-Za-z_]\w*)', param)
    if m and ':' in m.group(1) and m.group(1).split(':', 1)[1].strip() and valid_name(m.group(2)):
        return m.group(1), m.group(2)
    return param, None


class Slot:
    def __init__(self, cls, number, name, params, client=True, checks=None, empty_lists=False,
                 names=None, purpose=None, gone_done=False, outs_free=False):
        self.cls, self.number, self.name, self.params = cls, number, name, params
        self.client = client
        self.gone_done = gone_done
        self.outs_free = outs_free
        self.checks_given = checks is not None
        self.empty_lists = empty_lists
        self.checks = default_checks(params) if checks is None else checks
        self.names = list(names) if names else [None] * len(params)
        self.purpose = purpose

    def param_names(self):
        """The name of every parameter: its own, else a0, a1 ... by its place."""
        return [n if n else 'a%d' % i for i, n in enumerate(self.names)]

    def line(self):
        params = []
        for (kind, t), name in zip(self.params, self.names):
            params.append('%s:%s' % (kind, t) + (' ' + name if name else ''))
        text = 'slot %s %d %s(%s)' % (self.cls, self.number, self.name, ', '.join(params))
        if not self.client:
            text += ' client=none'
        if self.empty_lists:
            text += ' lists=any'
        if self.checks_given and self.checks != default_checks(self.params):
            text += ' checks=' + (','.join(str(c) for c in self.checks) or '-')
        if self.gone_done:
            text += ' gone=1'
        if self.outs_free:
            text += ' outs=free'
        if self.purpose:
            text += ' # ' + self.purpose
        return text


class Event:
    def __init__(self, cls, slot, ident, name, params):
        self.cls, self.slot, self.ident, self.name, self.params = cls, slot, ident, name, params

    def line(self):
        return 'event %s %d %d %s(%s)' % (self.cls, self.slot, self.ident, self.name,
                                         ', '.join('%s:%s' % p for p in self.params))


class Class:
    def __init__(self, name, code, base, outs_checked=False):
        self.name, self.code, self.base = name, code, base
        self.outs_checked = outs_checked
        self.slots = []
        self.events = []

    def line(self):
        return 'class %s %d %s' % (self.name, self.code, self.base) + (' outs=checked' if self.outs_checked else '')

    def check_outs(self):
        """Under outs=checked, the client handle tests every out-parameter too."""
        if not self.outs_checked:
            return
        for slot in self.slots:
            if slot.checks_given or slot.outs_free:
                continue
            outs = [i for i, (kind, _) in enumerate(slot.params) if kind.endswith('-out')]
            slot.checks = sorted(set(slot.checks) | set(outs))


def split_top(text):
    """The parameter texts of a list, split at its top-level commas."""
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
    return params


def parse_params(text):
    return [tuple(p.split(':', 1)) for p in split_top(text)]


def split_purpose(line):
    """(the line without its purpose, the purpose or None)."""
    if ' # ' not in line:
        return line, None
    head, purpose = line.split(' # ', 1)
    return head.rstrip(), purpose.strip() or None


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
            fields = line.split()
            checked = len(fields) == 5 and fields[4] == 'outs=checked'
            if len(fields) != 4 and not checked:
                raise ValueError('%s:%d: unreadable line' % (path, number))
            _, name, code, base = fields[:4]
            cls = Class(name, int(code), base, checked)
            classes.append(cls)
            by_name[name] = cls
            continue
        e = re.fullmatch(r'event (\w+) (\d+) (\d+) (\w+)\((.*)\)', line)
        if e:
            by_name[e.group(1)].events.append(Event(e.group(1), int(e.group(2)), int(e.group(3)), e.group(4),
                                                    parse_params(e.group(5))))
            continue
        line, purpose = split_purpose(line)
        m = re.fullmatch(r'slot (\w+) (\d+) (\w+)\((.*)\)((?: \w+=\S+)*)', line)
        if not m:
            raise ValueError('%s:%d: unreadable line' % (path, number))
        opts = dict(o.split('=') for o in m.group(5).split())
        checks = None
        if 'checks' in opts:
            checks = [] if opts['checks'] == '-' else [int(c) for c in opts['checks'].split(',')]
        named = [split_name(p) for p in split_top(m.group(4))]
        params = [tuple(p.split(':', 1)) for p, _ in named]
        slot = Slot(m.group(1), int(m.group(2)), m.group(3), params,
                    opts.get('client') != 'none', checks, opts.get('lists') == 'any',
                    [n for _, n in named], purpose, opts.get('gone') == '1', opts.get('outs') == 'free')
        by_name[slot.cls].slots.append(slot)
    for cls in classes:
        cls.check_outs()
    return classes

