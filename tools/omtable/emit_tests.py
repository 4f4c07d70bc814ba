"""Recording stand-in wrappers for the tests of the interface library."""
import cxxforms as cx
import emit_events as ev


def standins_header(classes):
    out = [
        '// Stand-in wrappers: one per class, each operation records "omX::Name" and',
        '// answers 1, or throws after recording while omStandInsThrow is set. Tests',
        '// derive from them to give single operations a behaviour.',
        '#pragma once', '', '#include <QString>', '#include <QStringList>', '']
    out += ['#include <om/%s.h>' % c.name for c in classes]
    out += ['',
        'QStringList& omStandInCalls();',
        'extern bool omStandInsThrow;',
        'int omStandInCall(const char* label);', '']
    for cls in classes:
        out += standin_class(cls)
    for cls in ev.families(classes):
        out += ev.standin_sink(cls)
    return '\n'.join(out + [
        '// A new stand-in wrapper of the class of that type code, null for another code.',
        'omObject* omMakeStandIn(int code);', '',
        '// Calls one operation of a client handle of the class of that code with plain',
        '// arguments, stores the label its stand-in records, and answers the result',
        '// (-1 when the handle is not of that class).',
        'int omCallSampleSlot(int code, omObject* handle, QString* label);', '',
        '// The operations that take numbers, once per number: omCallWithNumber calls the',
        '// interface object of a new stand-in with value in that one place (a list of',
        '// numbers holds only it, the other arguments are null or empty), stores the',
        '// label its stand-in would record, and answers the result; the calls recorded',
        '// are then those of the operation alone.',
        'int omNumberCallCount();',
        'int omCallWithNumber(int row, double value, QString* label);', '']) + '\n'


def standin_class(cls):
    n = cls.name
    out = ['class %s_t : public %s' % (n, n), '{', 'public:',
           '  %s_t() { setOmType(static_cast<omObjectType_e>(%d)); }' % (n, cls.code)]
    for slot in cls.slots:
        out.append('  int %s(%s) override { return omStandInCall("%s::%s"); }'
                   % (slot.name, ', '.join(t for _, t in slot.params), n, slot.name))
    out += ['};', '']
    return out


def sample_slot(cls):
    """The first operation that plain arguments reach the wrapper with: object
    outputs get local pointers, but an object input would need another handle
    and an empty list of handles is refused."""
    for slot in cls.slots:
        if slot.name == 'IsSame' or not slot.client:
            continue
        refused_list = any(k == 'anylist' for k, _ in slot.params) and not slot.empty_lists
        if not refused_list and all(slot.params[i][0] in ('obj-out', 'any-out', 'any') for i in slot.checks):
            return slot
    return None


def dummy(i, kind, ctype, decls, checked=False):
    base = ctype.replace('const ', '').rstrip('&*')
    if kind == 'any' and checked:
        return 'handle'  # an object the client handle must not find null: the handle itself
    if kind in ('obj-out', 'any-out'):
        decls.append('  %s v%d = nullptr;' % (base + '*', i))
        return '&v%d' % i
    if kind in ('value-out', 'str-out', 'strs-out', 'nums-out', 'list-out', 'anylist-out'):
        decls.append('  %s v%d = %s();' % (base, i, base))
        return '&v%d' % i
    if kind in ('any', 'context'):
        return 'nullptr'
    return '%s()' % base


def sample_call(cls):
    n = cls.name
    slot = sample_slot(cls)
    out = ['int callSample_%s(omObject* handle, QString* label)' % n, '{',
           '  %s_c* client = dynamic_cast<%s_c*>(handle);' % (n, n),
           '  if (client == nullptr)', '    return -1;']
    if slot is None:
        return out + ['  *label = QStringLiteral("%s::IsSame");' % n,
                      '  return client->IsSame(client);', '}', '']
    decls, args = [], []
    for i, (kind, t) in enumerate(slot.params):
        args.append(dummy(i, kind, cx.client_type(kind, t), decls, i in slot.checks))
    return out + decls + ['  *label = QStringLiteral("%s::%s");' % (n, slot.name),
                          '  return client->%s(%s);' % (slot.name, ', '.join(args)), '}', '']


def standins_source(classes, ctx):
    out = ['#include "omStandIns.h"', '']
    out += ['#include <om/omClients.h>', '#include <omi/omGenerated.h>', '#include <omi/omRegistry.h>', '', '#include <stdexcept>',
            '#include <type_traits>', '',
            'bool omStandInsThrow = false;', '',
            'QStringList& omStandInCalls()', '{', '  static QStringList calls;', '  return calls;', '}', '',
            'int omStandInCall(const char* label)', '{',
            '  omStandInCalls().append(QString::fromLatin1(label));',
            '  if (omStandInsThrow)', '    throw std::runtime_error(label);', '  return 1;', '}', '',
            'namespace', '{']
    for cls in classes:
        out += sample_call(cls)
    out += ['struct StandInEntry', '{', '  omObject* (*make)();', '  int (*call)(omObject*, QString*);', '};', '',
            'const StandInEntry kStandIns[] = {', '  {nullptr, nullptr},']
    out += ['  {[]() -> omObject* { return new %s_t; }, &callSample_%s},' % (c.name, c.name) for c in classes]
    out += ['};', '}', '',
            'omObject* omMakeStandIn(int code)', '{',
            '  return code > 0 && code <= %d ? kStandIns[code].make() : nullptr;' % len(classes), '}', '',
            'int omCallSampleSlot(int code, omObject* handle, QString* label)', '{',
            '  return code > 0 && code <= %d ? kStandIns[code].call(handle, label) : -1;' % len(classes), '}', '',
            'namespace', '{']
    out += number_calls(classes)
    return '\n'.join(out) + '\n'


def number_calls(classes):
    """One row per number parameter (a double or a list of them) of every slot."""
    rows = []
    for cls in classes:
        for slot in cls.slots:
            if slot.name == 'IsSame' or any(kind == 'sink' for kind, _ in slot.params):
                continue
            for i, (_, t) in enumerate(slot.params):
                if t not in ('double', 'const QList<double>&'):
                    continue
                args = [('QList<double>{v}' if t != 'double' else 'v') if j == i else every_slot_dummy(u)
                        for j, (_, u) in enumerate(slot.params)]
                rows.append('  {%d, "%s::%s", [](omObject* o) { return dynamic_cast<%s*>(o) != nullptr; },\n'
                            '   [](omObject* o, double v) { return static_cast<%s*>(o)->%s(%s); }},'
                            % (cls.code, cls.name, slot.name, cls.name, cls.name, slot.name, ', '.join(args)))
    out = ['struct NumberCall', '{', '  int code;', '  const char* label;', '  bool (*fits)(omObject*);',
           '  int (*call)(omObject*, double);', '};', '', 'const NumberCall kNumberCalls[] = {'] + rows + ['};', '']
    out += ['}', '', 'int omNumberCallCount() { return static_cast<int>(sizeof(kNumberCalls) / sizeof(kNumberCalls[0])); }', '',
            'int omCallWithNumber(int row, double value, QString* label)', '{',
            '  const NumberCall& entry = kNumberCalls[row];',
            '  *label = QString::fromLatin1(entry.label);',
            '  omObject* standIn = omMakeStandIn(entry.code);',
            '  // The application\'s interface object is the root, made for the stand-in.',
            '  omObject* object = entry.code == 1 ? omNewApplicationRoot() : omGetOmObjectI(static_cast<omObjectType_e>(entry.code), standIn);',
            '  if (entry.code == 1)',
            '    object->setOmParent(standIn);',
            '  omStandInCalls().clear();  // making the interface object registers its events',
            '  const int result = object != nullptr && entry.fits(object) ? entry.call(object, value) : -1;',
            '  delete standIn;', '  return result;', '}']
    return out


def unbuilt_header(cls):
    """The default wrapper base of libomApi: every operation answers 0."""
    n = cls.name
    out = ['// The default %s of the object model module: every operation answers 0' % n,
           '// (not available) until a hand-written wrapper overrides it.',
           '#pragma once', '', '#include <om/%s.h>' % n, '', '#include "omApiUnbuilt.h"', '',
           'class %s_u : public %s' % (n, n), '{', 'public:',
           '  %s_u() { setOmType(static_cast<omObjectType_e>(%d)); }' % (n, cls.code)]
    for slot in cls.slots:
        out.append('  int %s(%s) override { return omApiUnbuilt("%s::%s"); }'
                   % (slot.name, ', '.join(t for _, t in slot.params), n, slot.name))
    return '\n'.join(out + ['};']) + '\n'


def unbuilt_check(classes):
    """One unit that compiles every default base and checks none is abstract."""
    out = ['// Every default base overrides every operation of its class.', '', '#include <type_traits>', '']
    out += ['#include "%s_u.h"' % c.name for c in classes]
    out += ['']
    out += ['static_assert(!std::is_abstract<%s_u>::value, "%s_u misses an operation");' % (c.name, c.name)
            for c in classes]
    return '\n'.join(out) + '\n'


def every_slot_dummy(t):
    """A plain argument of an interface type: null pointers, empty values."""
    if t.endswith('*'):
        return 'nullptr'
    if t.startswith('const ') and t.endswith('&'):
        return '%s()' % t[len('const '):-1]
    return 'std::decay_t<%s>{}' % t


def every_slot_source(classes):
    """Calls every operation of an object's class with null pointers and empty
    values, so that a test sees which operations answer from a default base."""
    out = ['// Each class\'s operations called once, in slot order, with null pointers and',
           '// empty values: a built operation refuses them itself, a default one answers',
           '// through omApiUnbuilt.', '',
           '#include "omEverySlot.h"', '', '#include <type_traits>', '']
    out += ['#include <om/%s.h>' % c.name for c in classes]
    out += ['', 'namespace', '{', 'template <class T>', 'struct SlotCall', '{', '  const char* name;',
            '  void (*call)(T* target);', '};', '',
            'template <class T, unsigned int N>',
            'void callEvery(omObject* object, const SlotCall<T> (&calls)[N], const std::function<bool(const char*)>& wanted)',
            '{', '  T* target = dynamic_cast<T*>(object);', '  if (target == nullptr)', '    return;',
            '  for (const SlotCall<T>& call : calls)', '    if (wanted(call.name))', '      call.call(target);', '}', '']
    for cls in classes:
        out.append('const SlotCall<%s> kSlots_%s[] = {' % (cls.name, cls.name))
        for slot in cls.slots:
            args = ', '.join(every_slot_dummy(t) for _, t in slot.params)
            out.append('  {"%s", [](%s* t) { t->%s(%s); }},' % (slot.name, cls.name, slot.name, args))
        out += ['};', '']
    out += ['typedef void (*EveryCall)(omObject*, const std::function<bool(const char*)>&);', '',
            'const EveryCall kEveryCalls[] = {', '  nullptr,']
    out += ['  [](omObject* o, const std::function<bool(const char*)>& w) { callEvery(o, kSlots_%s, w); },' % c.name
            for c in classes]
    out += ['};', '}', '',
            'bool omCallEverySlot(omObject* object, const std::function<bool(const char*)>& wanted)', '{',
            '  const int code = object != nullptr ? static_cast<int>(object->getOmType()) : 0;',
            '  if (code <= 0 || code > %d)' % len(classes), '    return false;',
            '  kEveryCalls[code](object, wanted);', '  return true;', '}']
    return '\n'.join(out) + '\n'


def every_slot_header():
    return '\n'.join([
        '// Calls the operations of an object\'s class (by its type code) whose names',
        '// `wanted` accepts, each with null pointers and empty values; false for an',
        '// object of no class of the table.', '#pragma once', '', '#include <om/omObject.h>', '',
        '#include <functional>', '',
        'bool omCallEverySlot(omObject* object, const std::function<bool(const char*)>& wanted);', ''])


def slot_lists(classes):
    """X(class, name, signature) per slot of each class, for tests that ask
    which operations a wrapper class builds itself."""
    out = ['// X(class, operation, signature) for every slot of a class, in slot order:',
           '// OM_SLOTS_omX(X). omSlotBuilt tells whether a wrapper declares an',
           '// operation itself instead of leaving it to the default base omX_u.',
           '#pragma once', '', '#include <type_traits>', '',
           'template <class Default, class Signature, class Owner>',
           'constexpr bool omSlotBuilt(Signature Owner::*)', '{',
           '  return !std::is_base_of<Owner, Default>::value;', '}', '']
    for cls in classes:
        rows = ['  X(%s, %s, int(%s))' % (cls.name, slot.name, ', '.join(t for _, t in slot.params))
                for slot in cls.slots]
        out.append('#define OM_SLOTS_%s(X) \\' % cls.name)
        out += [r + ' \\' for r in rows[:-1]] + rows[-1:] if rows else ['  /* no slots */']
        out.append('')
    return '\n'.join(out)
