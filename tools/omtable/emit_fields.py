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


def fields_header(cls, rows):
    n = cls.name
    kits = sorted({kit for _, _, kit, _, _ in rows})
    level = 'record' if rows[0][0].startswith('record') else 'entity'
    out = ['// The regular own operations of the %s wrapper: each reads one value of' % n,
           '// its kit class or hands one to its setter, over the %s level of Base.' % level,
           '#pragma once', '']
    out += ['#include <kit/%s.h>' % HEADERS.get(kit, kit[2:]) for kit in kits]
    if any(slot_of(cls, name).params[0][1] in ('QString*', 'const QString&') for _, name, _, _, _ in rows):
        out += ['#include <kernel/KrString.h>']
    out += ['', '#include <cmath>', '', 'template <class Base>', 'class %s_f : public Base' % n, '{', 'public:',
            '  using Base::Base;', '']
    for kind, name, kit, call, form in rows:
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
