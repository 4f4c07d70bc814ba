"""Headers and sources of the classes: abstract, client, interface object and proxy."""
import os
import re

import cxxforms as cx
import emit_events as ev
import enumparse

MEMBERS_FILE = os.path.join(os.path.dirname(os.path.abspath(__file__)), 'om-enums.txt')


def enum_names(classes):
    names = set()
    for cls in classes:
        for slot in cls.slots:
            for _, t in slot.params:
                names.update(re.findall(r'\b(om\w+_e)\b', t))
    names.discard('omObjectType_e')
    return sorted(names)


def enums_header(classes, members=None):
    members = enumparse.read_members(MEMBERS_FILE) if members is None else members
    out = ['// Enumerations of the add-in interface. Values cross every layer unchanged.',
           '#pragma once', '',
           '// Type codes of the classes (0: not set).',
           'enum omObjectType_e : int', '{', '  omType_None = 0,']
    out += ['  omType_%s = %d,' % (c.name[2:], c.code) for c in classes]
    out += ['};', '',
            '// The other enumerations; those without members take the values that',
            '// their operations describe.']
    for name in enum_names(classes):
        out.append('enum %s : int' % name)
        out.append('{')
        out += ['  %s = %d,' % (member, value) for member, value in members.get(name, [])]
        out.append('};')
    out += ev.id_enums(classes)
    return '\n'.join(out) + '\n'


def forward_header(classes):
    out = ['// The names of every class of the add-in interface, in all their forms.', '#pragma once', '']
    for cls in classes:
        out.append('class %s;' % cls.name)
        out.append('class %s_c;' % cls.name)
        out.append('class %s_p;' % cls.name)
    return '\n'.join(out) + '\n'


def clients_header(classes):
    out = ['// Every client handle of the add-in interface.', '#pragma once', '']
    out += ['#include <om/%s_c.h>' % c.name for c in classes]
    return '\n'.join(out) + '\n'


def sink_of(cls):
    return cls.name + 'Events' if cls.events else None


def generated_header(classes):
    out = ['// Functions of the generated classes that the hand-written parts of the',
           '// interface library call.', '#pragma once', '',
           '#include <om/omEvents.h>', '#include <om/omForward.h>', '#include <om/omExport.h>', '',
           '// The interface object that a proxy is linked to, null when the link is broken.']
    out += ['OM_INTERFACE_API %s* p_getOmObject(%s* proxy);' % (c.name, c.name) for c in classes]
    out += ['', '// The event manager that an interface object of an event-bearing class embeds.']
    for cls in classes:
        sink = sink_of(cls)
        if sink:
            out.append('OM_INTERFACE_API %s* omEventManagerOf(%s* interfaceObject);' % (sink, cls.name))
    out += ['', '// The root interface object of the add-in interface, without parent.',
            'OM_INTERFACE_API omApplication* omNewApplicationRoot();']
    return '\n'.join(out) + '\n'


def abstract_header(cls):
    out = ['// The abstract %s: its operations in slot order, after the virtual destructor.' % cls.name,
           '#pragma once', '', '#include <om/omAbstractBase.h>', '',
           'class OM_ABSTRACT_API %s : public omObject' % cls.name, '{', 'public:']
    for slot in cls.slots:
        out += ['  ' + line for line in cx.purpose_comment(slot) + [cx.abstract_decl(slot)]]
    out += ['};']
    return '\n'.join(out) + '\n'


def client_header(cls):
    out = ['// The client handle of %s that add-ins hold; Qt-free.' % cls.name,
           '#pragma once', '', '#include <om/omClientBase.h>', '']
    if cls.events:
        out += ev.callback_typedefs(cls)
    out += ['class OM_INTERFACE_API %s_c : public omObject' % cls.name, '{', 'public:',
           '  // A handle with a new proxy on the interface object.',
           '  explicit %s_c(omObject* interfaceObject);' % cls.name,
           '  // A handle sharing the proxy of other.',
           '  explicit %s_c(%s_c* other);' % (cls.name, cls.name),
           '  ~%s_c() override;' % cls.name, '',
           '  %s_p* getPIMPL() const;' % cls.name,
           '  %s* getOmObjectP() const;' % cls.name, '']
    for slot in cls.slots:
        if slot.client:
            out += ['  ' + line for line in cx.purpose_comment(slot) + [cx.client_decl(slot)]]
    if cls.events:
        out += ev.client_event_decls(cls)
    if cls.code == 1:
        out += ['', '  // The type code of any handle (0 for null); 0 for a null out-parameter.',
                '  int GetObjectType(omObject* object, omObjectType_e* objectType);']
    out += ['', 'private:', '  %s_p* proxy;' % cls.name, '};']
    return '\n'.join(out) + '\n'


def indent(lines, depth=1):
    return ['  ' * depth + l for l in lines]


def interface_class(cls):
    sink = sink_of(cls)
    out = ['class %s_i : public %s, public omConnectionMgr' % (cls.name, cls.name), '{', 'public:',
           '  %s_i() { setOmType(static_cast<omObjectType_e>(%d)); }' % (cls.name, cls.code),
           '  static %s_i* getOmObjectI(%s* internal);' % (cls.name, cls.name),
           '  static omObject* getOmObjectBase(omObject* internal);']
    out += ['  ' + cx.override_decl(s) for s in cls.slots]
    if sink:
        out += ['', '  %sEventMgr_i eventMgr;' % cls.name]
    out += ['};', '']
    return (ev.manager_class(cls) if sink else []) + out


def interface_lookup(cls):
    n, sink = cls.name, sink_of(cls)
    out = ['%s_i* %s_i::getOmObjectI(%s* internal)' % (n, n, n), '{',
           '  if (internal == nullptr)', '    return nullptr;',
           '  omObjectPtrArray* children = internal->getOmChildren();',
           '  for (unsigned int i = 0; i < children->getSize(); ++i) {',
           '    omObject* child = (*children)[i];',
           '    if (child != nullptr && child->getOmType() == %d) {' % cls.code,
           '      if (%s_i* found = dynamic_cast<%s_i*>(child))' % (n, n), '        return found;', '    }', '  }',
           '  %s_i* made = new %s_i;' % (n, n), '  made->setOmParent(internal);']
    if sink:
        out += ['  internal->RegisterEvents(&made->eventMgr);']
    out += ['  return made;', '}', '',
            'omObject* %s_i::getOmObjectBase(omObject* internal)' % n, '{',
            '  return getOmObjectI(dynamic_cast<%s*>(internal));' % n, '}', '']
    if sink:
        out += ['%s* omEventManagerOf(%s* interfaceObject)' % (sink, n), '{',
                '  %s_i* object = dynamic_cast<%s_i*>(interfaceObject);' % (n, n),
                '  return object != nullptr ? &object->eventMgr : nullptr;', '}', '']
    return out


def interface_operation(cls, slot, ctx):
    n = cls.name
    head = ['int %s_i::%s(%s)' % (n, slot.name, cx.params_text([t for _, t in slot.params])), '{']
    if slot.name == 'IsSame':
        return head + ['  %s* wrapper = dynamic_cast<%s*>(getOmParent());' % (n, n),
                       '  %s* other = a0 != nullptr ? dynamic_cast<%s*>(a0->getOmParent()) : nullptr;' % (n, n),
                       '  if (wrapper == nullptr)', '    return 0;',
                       '  try {', '    return wrapper->IsSame(other);', '  } catch (...) {', '    return 0;', '  }', '}', '']
    label, pre, args, post = cx.interface_body(cls, slot, ctx)
    if any(kind == 'sink' for kind, _ in slot.params):
        verb = 'add' if slot.name.startswith('Register') else 'remove'
        return head + ['  return eventMgr.%s(a0);' % verb, '}', '']
    body = ['  auRecordAPICall("%s");' % label,
            '  %s* wrapper = dynamic_cast<%s*>(getOmParent());' % (n, n),
            '  if (wrapper == nullptr)', '    return 0;']
    body += indent(pre)
    finite = ['omIsFinite(a%d)' % i for i, (_, t) in enumerate(slot.params) if t in ('double', 'const QList<double>&')]
    call = 'result = wrapper->%s(%s);' % (slot.name, ', '.join(args))
    if finite:
        call = 'if (%s)\n      %s' % (' && '.join(finite), call)
    body += ['  int result = 0;', '  try {', '    ' + call,
             '  } catch (...) {', '    omRecordWrapperException("%s");' % label, '  }']
    body += indent(post)
    return head + body + ['  return result;', '}', '']


def interface_source(cls, ctx):
    n = cls.name
    out = ['// The interface object of %s: logs each call and forwards it to its wrapper.' % n, '',
           '#include <om/%s.h>' % n] + abstract_includes(cls) + ['', '#include <omi/omConnection.h>'] + (['#include <omi/omEventHooks.h>'] if cls.events else []) + ['#include <omi/omEventManager.h>',
           '#include <omi/omGenerated.h>', '#include <omi/omInterfaceSide.h>', '']
    out += interface_class(cls) + interface_lookup(cls)
    for slot in cls.slots:
        out += interface_operation(cls, slot, ctx)
    if cls.code == 1:
        out += ['omApplication* omNewApplicationRoot()', '{', '  return new omApplication_i;', '}', '']
    else:
        out += ['static const bool %s_i_registered =' % n,
                '    omRegisterOmObjectIFuncPtr(static_cast<omObjectType_e>(%d), &%s_i::getOmObjectBase);' % (cls.code, n)]
    return '\n'.join(out).rstrip('\n') + '\n'


def proxy_class(cls):
    n = cls.name
    out = ['class %s_p : public %s, public omConnection' % (n, n), '{', 'public:',
           '  explicit %s_p(%s* interfaceObject);' % (n, n),
           '  ~%s_p() override;' % n if cls.events else '  ~%s_p() override = default;' % n,
           '  // The interface object this proxy is linked to, null once it is gone.',
           '  %s* linked();' % n,
           '  static omObject* getOmObjectBase(omObject* interfaceObject);',
           '  static omObject* getOmObjectI(omConnection* link);',
           '  static omConnection* getOmObjectPbyC(omObject* handle);']
    out += ['  ' + cx.override_decl(s) for s in cls.slots]
    out += ['', '  QList<%s_c*> clients;' % n]
    if cls.events:
        out += ['  %sEvents_p events;' % n]
    out += ['};', '']
    return out


def proxy_statics(cls):
    n = cls.name
    if cls.events:
        made = ['%s_p::%s_p(%s* interfaceObject) : events(this)' % (n, n, n), '{',
                '  setOmType(static_cast<omObjectType_e>(%d));' % cls.code,
                '  if (interfaceObject != nullptr)',
                '    connect(dynamic_cast<omConnectionMgr*>(interfaceObject));',
                '  if (%s* target = linked())' % n, '    target->RegisterEvents(&events);', '}', '',
                '%s_p::~%s_p()' % (n, n), '{', '  if (%s* target = linked())' % n,
                '    target->UnRegisterEvents(&events);', '}', '']
    else:
        made = ['%s_p::%s_p(%s* interfaceObject)' % (n, n, n), '{',
                '  setOmType(static_cast<omObjectType_e>(%d));' % cls.code,
                '  if (interfaceObject != nullptr)',
                '    connect(dynamic_cast<omConnectionMgr*>(interfaceObject));', '}', '']
    return made + [
        '%s* %s_p::linked()' % (n, n), '{',
        '  return dynamic_cast<%s*>(getConnectedObjectOwner());' % n, '}', '',
        'omObject* %s_p::getOmObjectBase(omObject* interfaceObject)' % n, '{',
        '  if (dynamic_cast<%s*>(interfaceObject) == nullptr)' % n, '    return nullptr;',
        '  return new %s_c(interfaceObject);' % n, '}', '',
        'omObject* %s_p::getOmObjectI(omConnection* link)' % n, '{',
        '  %s_p* proxy = dynamic_cast<%s_p*>(link);' % (n, n),
        '  return proxy != nullptr ? proxy->linked() : nullptr;', '}', '',
        'omConnection* %s_p::getOmObjectPbyC(omObject* handle)' % n, '{',
        '  %s_c* client = dynamic_cast<%s_c*>(handle);' % (n, n),
        '  return client != nullptr ? client->getPIMPL() : nullptr;', '}', '',
        '%s* p_getOmObject(%s* proxy)' % (n, n), '{',
        '  %s_p* typed = dynamic_cast<%s_p*>(proxy);' % (n, n),
        '  return typed != nullptr ? typed->linked() : nullptr;', '}', '']


def proxy_operation(cls, slot, ctx):
    n = cls.name
    head = ['int %s_p::%s(%s)' % (n, slot.name, cx.params_text([t for _, t in slot.params])), '{']
    if any(kind == 'sink' for kind, _ in slot.params):
        return head + ['  return 1;', '}', '']
    if slot.name == 'IsSame':
        return head + ['  %s* target = linked();' % n, '  if (target == nullptr)', '    return 2;',
                       '  %s_p* other = dynamic_cast<%s_p*>(a0);' % (n, n),
                       '  %s* otherTarget = other != nullptr ? other->linked() : nullptr;' % n,
                       '  if (otherTarget == nullptr)', '    return 0;',
                       '  if (getConnectedObjectOwner() == other->getConnectedObjectOwner())', '    return 1;',
                       '  return target->IsSame(otherTarget);', '}', '']
    pre, args = cx.proxy_args(slot, ctx)
    return head + ['  %s* target = linked();' % n, '  if (target == nullptr)', '    return 2;'] + indent(pre) + \
        ['  return target->%s(%s);' % (slot.name, ', '.join(args)), '}', '']


def client_members(cls):
    n = cls.name
    return [
        '%s_c::%s_c(omObject* interfaceObject) : proxy(new %s_p(dynamic_cast<%s*>(interfaceObject)))' % (n, n, n, n),
        '{', '  setOmType(proxy->getOmType());', '  proxy->clients.append(this);', '}', '',
        '%s_c::%s_c(%s_c* other) : proxy(other != nullptr ? other->proxy : new %s_p(nullptr))' % (n, n, n, n),
        '{', '  setOmType(proxy->getOmType());', '  proxy->clients.append(this);', '}', '',
        '%s_c::~%s_c()' % (n, n), '{', '  proxy->clients.removeOne(this);',
        '  if (proxy->clients.isEmpty())', '    delete proxy;', '}', '',
        '%s_p* %s_c::getPIMPL() const' % (n, n), '{', '  return proxy;', '}', '',
        '%s* %s_c::getOmObjectP() const' % (n, n), '{', '  return proxy;', '}', '']


def client_operation(cls, slot, ctx):
    n = cls.name
    types = [cx.client_type(k, t) for k, t in slot.params]
    head = ['int %s_c::%s(%s)' % (n, slot.name, cx.params_text(types)), '{']
    if slot.name == 'IsSame':
        return head + ['  if (a0 == nullptr || a0->getOmType() != getOmType())', '    return 0;',
                       '  return proxy->IsSame(a0->getPIMPL());', '}', '']
    checks, pre, args, post = cx.client_args(slot, ctx)
    body = indent(checks) + ['  try {'] + indent(pre, 2)
    body += ['    const int result = proxy->%s(%s);' % (slot.name, ', '.join(args))]
    body += indent(post, 2) + ['    return result;', '  } catch (...) {', '    return 0;', '  }']
    return head + body + ['}', '']


def referenced_classes(cls):
    names = set()
    for slot in cls.slots:
        for kind, t in slot.params:
            if kind in ('obj', 'obj-out'):
                names.add(cx.object_class(t))
            elif kind == 'list-out':
                names.add(cx.element_of(t))
    for event in cls.events:
        names.update(cx.object_class(t) for kind, t in event.params if kind == 'obj')
    names.discard(cls.name)
    return sorted(names)


def abstract_includes(cls):
    return ['#include <om/%s.h>' % y for y in referenced_classes(cls)]


def client_includes(cls):
    return ['#include <om/%s_c.h>' % y for y in referenced_classes(cls)] + abstract_includes(cls)


def client_source(cls, ctx):
    n = cls.name
    out = ['// The proxy and the client handle of %s.' % n, '',
           '#include <om/%s.h>' % n, '#include <om/%s_c.h>' % n] + client_includes(cls) + \
          ['', '#include <omi/omConnection.h>'] + (['#include <omi/omEventHooks.h>'] if cls.events else []) + \
          ['#include <omi/omGenerated.h>', '#include <omi/omInterfaceSide.h>', '#include <omi/omMarshal.h>', '']
    if cls.events:
        out += ['class %s_p;' % n, ''] + ev.proxy_sink(cls)
    out += proxy_class(cls) + proxy_statics(cls)
    for slot in cls.slots:
        out += proxy_operation(cls, slot, ctx)
    out += client_members(cls)
    if cls.events:
        out += ev.client_event_members(cls)
    if cls.code == 1:
        out += ['int %s_c::GetObjectType(omObject* object, omObjectType_e* objectType)' % n, '{',
                '  if (objectType == nullptr)', '    return 0;',
                '  *objectType = object != nullptr ? object->getOmType() : static_cast<omObjectType_e>(0);',
                '  return 1;', '}', '']
    for slot in cls.slots:
        if slot.client:
            out += client_operation(cls, slot, ctx)
    out += ['static const bool %s_c_registered =' % n,
            '    omRegisterOmObjectCFuncPtr(static_cast<omObjectType_e>(%d), &%s_p::getOmObjectBase) &&' % (cls.code, n),
            '    omRegisterOmObjectIbyPFuncPtr(static_cast<omObjectType_e>(%d), &%s_p::getOmObjectI) &&' % (cls.code, n),
            '    omRegisterOmObjectPbyCFuncPtr(static_cast<omObjectType_e>(%d), &%s_p::getOmObjectPbyC);' % (cls.code, n)]
    return '\n'.join(out) + '\n'
