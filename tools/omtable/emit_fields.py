"""The regular own operations of the entity wrappers, from om-fields.txt."""
import os
import re

FIELDS_FILE = os.path.join(os.path.dirname(os.path.abspath(__file__)), 'om-fields.txt')


def read(path=FIELDS_FILE):
    """{class name: [(kind, slot, kit class, call, setter form)]} in file order."""
    fields = {}
    with open(path, encoding='utf-8') as source:
        for number, raw in enumerate(source, 1):
            line = raw.strip()
            if not line or line.startswith('#'):
                continue
            words = line.split()
            if words[0] in EXTRA_KINDS:
                fields.setdefault(words[1], []).append(tuple(words[0:1] + words[2:]))
                continue
            if words[0] in ('get', 'zget', 'record-get') and len(words) == 5:
                words.append('')
            if words[0] not in KINDS or len(words) != 6 or words[0].endswith('set') != bool(words[5]):
                raise ValueError('%s:%d: unreadable line' % (path, number))
            fields.setdefault(words[1], []).append(tuple(words[0:1] + words[2:]))
    return fields


KINDS = ('get', 'zget', 'set', 'record-get', 'record-set')


def opened(kind):
    """The parameter of the lambda: the entity level's open entity, or the record level's open object."""
    return 'OdDbObject* e' if kind.startswith('record') else 'OdDbEntity* e'


# The kinds of the option groups and the typed dimensions (see om-fields.txt).
EXTRA_KINDS = ('dimvar', 'dimbit', 'point', 'zpoint')


def slot_of(cls, name):
    for slot in cls.slots:
        if slot.name == name:
            return slot
    raise ValueError('om-fields.txt: %s has no operation %s' % (cls.name, name))


def getter(cls, slot, kit, call, kind='get'):
    if len(slot.params) != 1 or not slot.params[0][1].endswith('*'):
        raise ValueError('om-fields.txt: %s::%s is no getter of one value' % (cls.name, slot.name))
    value = slot.params[0][1][:-1]
    read = 'static_cast<%s*>(e)->%s()' % (kit, call)
    # a text is read through the kernel's string
    read = 'CKrString(%s).toQString()' % read if value == 'QString' else 'static_cast<%s>(%s)' % (value, read)
    # zget: the out-parameter is set to its zero first, so a refusal leaves no stale value
    first = ['    if (out == nullptr)', '      return 0;', '    *out = %s();' % value] if kind == 'zget' else []
    return ['  int %s(%s* out) override' % (slot.name, value), '  {'] + first + [
            '    return this->get(out, [](%s) { return %s; });' % (opened(kind), read), '  }']


def setter(cls, slot, kit, call, form, kind='set'):
    if len(slot.params) != 1 or slot.params[0][1].endswith('*') or form not in ('void', 'result'):
        raise ValueError('om-fields.txt: %s::%s is no setter of one value' % (cls.name, slot.name))
    value = slot.params[0][1]
    out = ['  int %s(%s value) override' % (slot.name, value), '  {']
    if value == 'double':
        out += ['    if (!std::isfinite(value))', '      return 0;']
    given = 'CKrString(value).toOdString()' if value == 'const QString&' else 'value'
    if form == 'result':
        body = '    return this->set([&](%s) { return static_cast<%s*>(e)->%s(%s); });' % (opened(kind), kit, call, given)
        return out + [body, '  }']
    return out + ['    return this->set([&](%s) {' % opened(kind), '      static_cast<%s*>(e)->%s(%s);' % (kit, call, given),
                  '      return eOk;', '    });', '  }']


# Kit classes declared in a header of another name.
HEADERS = {'OdDbLayerTableRecord': 'DbLayerTable', 'OdDbTextStyleTableRecord': 'DbTextStyleTable',
           'OdDbLinetypeTableRecord': 'DbLinetypeTable'}


def value_type(cls, slot, out):
    if len(slot.params) != 1 or slot.params[0][1].endswith('*') != out:
        raise ValueError('om-fields.txt: %s::%s takes no single %s value' % (cls.name, slot.name, 'out' if out else 'in'))
    return slot.params[0][1][:-1] if out else slot.params[0][1]


def checks(value, options):
    """The refusals of a setter's value: min=X (below X), max=Y (above Y)."""
    conds = ['!std::isfinite(value)'] if value == 'double' else []
    for option in options:
        key, _, bound = option.partition('=')
        if key not in ('min', 'max') or not re.match(r'^-?[0-9.e]+$', bound):
            raise ValueError('om-fields.txt: unknown check %s' % option)
        conds.append('value %s %s' % ('<' if key == 'min' else '>', bound))
    return ['    if (%s)' % ' || '.join(conds), '      return 0;'] if conds else []


def dim_row(cls, kind, row):
    """A getter or setter of one dimension variable (dimvar), or of one rule of
    a zero-suppression variable (dimbit), over Base's readVar and writeVar."""
    name, var, null_result = row[0], row[1], row[2]
    slot = slot_of(cls, name)
    setter = 'set' + var[0].upper() + var[1:]
    if slot.name.startswith('get_'):
        value = value_type(cls, slot, True)
        read = 'static_cast<%s>(v.%s())' % (value, var) if kind == 'dimvar' else \
            'Base::zinRule(v.%s(), %s)' % (var, row[3])
        return ['  int %s(%s* out) override' % (name, value), '  {',
                '    return this->readVar(out, %s, [](const auto& v) { return %s; });' % (null_result, read), '  }']
    value = value_type(cls, slot, False)
    out = ['  int %s(%s value) override' % (name, value), '  {']
    if kind == 'dimvar':
        out += checks(value, row[3:])
        write = 'v.%s(static_cast<std::decay_t<decltype(v.%s())>>(value));' % (setter, var)
    else:
        write = 'v.%s(static_cast<OdInt16>(Base::zinWithRule(v.%s(), %s, value)));' % (setter, var, row[3])
    return out + ['    return this->writeVar([&](auto& v) { %s });' % write, '  }']


def point_rows(cls, row, zero=False):
    """A point getter and setter of a typed dimension, over Base's getPoint and
    setPoint; zpoint: the getter writes zeros first, so a refusal leaves no stale point."""
    get_name, set_name, kit, getter_call, setter_call = row
    slot_of(cls, get_name), slot_of(cls, set_name)
    first = ['    if (x == nullptr || y == nullptr || z == nullptr)', '      return 0;',
             '    *x = *y = *z = 0.0;'] if zero else []
    return ['  int %s(double* x, double* y, double* z) override' % get_name, '  {'] + first + [
            '    return this->getPoint(x, y, z, [](OdDbEntity* e) { return static_cast<%s*>(e)->%s(); });'
            % (kit, getter_call), '  }',
            '  int %s(double x, double y, double z) override' % set_name, '  {',
            '    return this->setPoint(x, y, z, [](OdDbEntity* e, const OdGePoint3d& p) { static_cast<%s*>(e)->%s(p); });'
            % (kit, setter_call), '  }']


def fields_header(cls, rows):
    n = cls.name
    kits = sorted({row[2] for row in rows if row[0] in KINDS} | {row[3] for row in rows if row[0] in ('point', 'zpoint')})
    level = 'record' if rows[0][0].startswith('record') else 'entity'
    out = ['// The regular own operations of the %s wrapper: each reads one value of' % n,
           '// its kit class or hands one to its setter, over the %s level of Base.' % level,
           '#pragma once', '']
    # the class's own header declares the enumerations its values may be of
    out += ['#include <om/%s.h>' % n, '']
    out += ['#include <kit/%s.h>' % HEADERS.get(kit, kit[2:]) for kit in kits]
    texts = any(slot_of(cls, row[1]).params[0][1] in ('QString*', 'const QString&') for row in rows if row[0] in KINDS)
    if texts:
        out += ['#include <kernel/KrString.h>']
    out += ([''] if kits or texts else []) + ['#include <cmath>', '', 'template <class Base>', 'class %s_f : public Base' % n, '{', 'public:',
            '  using Base::Base;', '']
    if any(row[0] in ('dimvar', 'dimbit') for row in rows):
        out[1] = '// its dimension variables, or hands one to its setter, over the access of Base.'
        out.insert(out.index('#include <cmath>') + 1, '#include <type_traits>')
    for row in rows:
        if row[0] in ('dimvar', 'dimbit'):
            out += dim_row(cls, row[0], row[1:])
            continue
        if row[0] in ('point', 'zpoint'):
            out += point_rows(cls, row[1:], row[0] == 'zpoint')
            continue
        kind, name, kit, call, form = row
        slot = slot_of(cls, name)
        if kind.endswith('get'):
            out += getter(cls, slot, kit, call, kind)
        else:
            out += setter(cls, slot, kit, call, form, kind)
    return '\n'.join(out + ['};']) + '\n'


def all_headers(classes, fields):
    by_name = {c.name: c for c in classes}
    unknown = sorted(set(fields) - set(by_name))
    if unknown:
        raise ValueError('om-fields.txt: no class %s' % ', '.join(unknown))
    return [(by_name[name], rows) for name, rows in fields.items()]
