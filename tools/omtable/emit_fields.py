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
            if words[0] in ('get', 'zget') and len(words) == 5:
                words.append('')
            if words[0] not in ('get', 'zget', 'set') or len(words) != 6 or (words[0] == 'set') != bool(words[5]):
                raise ValueError('%s:%d: unreadable line' % (path, number))
            fields.setdefault(words[1], []).append(tuple(words[0:1] + words[2:]))
    return fields


def slot_of(cls, name):
    for slot in cls.slots:
        if slot.name == name:
            return slot
    raise ValueError('om-fields.txt: %s has no operation %s' % (cls.name, name))


def getter(cls, slot, kit, call, zeroed=False):
    if len(slot.params) != 1 or not slot.params[0][1].endswith('*'):
        raise ValueError('om-fields.txt: %s::%s is no getter of one value' % (cls.name, slot.name))
    value = slot.params[0][1][:-1]
    first = ['    if (out == nullptr)', '      return 0;', '    *out = %s();' % value] if zeroed else []
    return ['  int %s(%s* out) override' % (slot.name, value), '  {'] + first + [
            '    return this->get(out, [](OdDbEntity* e) { return static_cast<%s>(static_cast<%s*>(e)->%s()); });'
            % (value, kit, call), '  }']


def setter(cls, slot, kit, call, form):
    if len(slot.params) != 1 or slot.params[0][1].endswith('*') or form not in ('void', 'result'):
        raise ValueError('om-fields.txt: %s::%s is no setter of one value' % (cls.name, slot.name))
    value = slot.params[0][1]
    out = ['  int %s(%s value) override' % (slot.name, value), '  {']
    if value == 'double':
        out += ['    if (!std::isfinite(value))', '      return 0;']
    if form == 'result':
        body = '    return this->set([&](OdDbEntity* e) { return static_cast<%s*>(e)->%s(value); });' % (kit, call)
        return out + [body, '  }']
    return out + ['    return this->set([&](OdDbEntity* e) {', '      static_cast<%s*>(e)->%s(value);' % (kit, call),
                  '      return eOk;', '    });', '  }']


def fields_header(cls, rows):
    n = cls.name
    kits = sorted({kit for _, _, kit, _, _ in rows})
    out = ['// The regular own operations of the %s wrapper: each reads one value of' % n,
           '// its kit class or hands one to its setter, over the entity level of Base.',
           '#pragma once', '']
    out += ['#include <kit/%s.h>' % kit[2:] for kit in kits]
    out += ['', '#include <cmath>', '', 'template <class Base>', 'class %s_f : public Base' % n, '{', 'public:',
            '  using Base::Base;', '']
    for kind, name, kit, call, form in rows:
        slot = slot_of(cls, name)
        if kind == 'set':
            out += setter(cls, slot, kit, call, form)
        else:
            out += getter(cls, slot, kit, call, zeroed=kind == 'zget')
    return '\n'.join(out + ['};']) + '\n'


def all_headers(classes, fields):
    by_name = {c.name: c for c in classes}
    unknown = sorted(set(fields) - set(by_name))
    if unknown:
        raise ValueError('om-fields.txt: no class %s' % ', '.join(unknown))
    return [(by_name[name], rows) for name, rows in fields.items()]
