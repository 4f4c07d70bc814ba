"""The event sinks, their id enumerations and the event managers."""


def families(classes):
    return [c for c in classes if c.events]


import derived


def params_text(event):
    return ', '.join('%s a%d' % (t, i) for i, (_, t) in enumerate(event.params))


def named_params_text(event):
    """The parameters with the names that the headers show (made from what the event tells)."""
    names = derived.derive(event.name, event.params)
    return ', '.join('%s %s' % (t, n) for (_, t), n in zip(event.params, names))


def events_header(classes):
    out = ['// Event sinks of the add-in interface, one per event-bearing class: the host',
           '// wrappers call them, the interface library implements them with its event',
           '// managers. Each operation is one event and answers true; the sinks have no',
           '// destructor slot and nobody deletes one through them.',
           '#pragma once', '', '#include <QString>', '', '#include <om/omEnums.h>',
           '#include <om/omExport.h>', '#include <om/omForward.h>', '', 'class omObject;', '']
    for cls in families(classes):
        n = cls.name
        out += ['class OM_ABSTRACT_API %sEvents' % n, '{', 'public:']
        out += ['  virtual bool %s(%s) = 0;' % (e.name, named_params_text(e)) for e in sorted(cls.events, key=lambda e: e.slot)]
        out += ['', 'protected:', '  ~%sEvents() = default;' % n, '};', '']
    return '\n'.join(out).rstrip('\n') + '\n'


def id_enums(classes):
    """The event ids, Qt-free: add-ins name them when they register callbacks."""
    out = []
    for cls in families(classes):
        n = cls.name
        out += ['', '// Event ids of %s.' % n, 'enum %sEvent_id_e : int' % n, '{']
        out += ['  %sEvent_%s = %d,' % (n, e.name, e.ident) for e in sorted(cls.events, key=lambda e: e.ident)]
        out += ['};']
    return out


def manager_arg(kind, t, i):
    """Lines turning the wrapper argument i into its interface object once per
    dispatch, watched so that sinks after its death receive null; and the
    expression passed to each sink."""
    if kind == 'obj':
        cls_name = t.rstrip('*')
        return ['%s* i%d = a%d != nullptr ? omInterfaceObjectOf<%s>(a%d->getOmType(), a%d) : nullptr;'
                % (cls_name, i, i, cls_name, i, i), 'omEventArgWatch w%d(i%d);' % (i, i)], \
            '(w%d.alive() ? i%d : nullptr)' % (i, i)
    if kind == 'any':
        return ['omObject* i%d = a%d != nullptr ? omGetOmObjectI(a%d->getOmType(), a%d) : nullptr;' % (i, i, i, i),
                'omEventArgWatch w%d(i%d);' % (i, i)], '(w%d.alive() ? i%d : nullptr)' % (i, i)
    return [], 'a%d' % i


def skip_unheard(prep):
    """An event whose arguments need interface objects returns before making
    them when no sink is registered."""
    return ['  if (!hasSinks())', '    return true;'] if prep else []


def manager_class(cls):
    """The event manager of an event-bearing class: logs each event and hands it
    to every sink registered at its turn, also one added while it runs;
    it stops when it dies during the dispatch (its interface object went)."""
    n = cls.name
    out = ['class %sEventMgr_i : public omEventManager<%sEvents>' % (n, n), '{', 'public:']
    events = sorted(cls.events, key=lambda e: e.slot)
    out += ['  bool %s(%s) override;' % (e.name, params_text(e)) for e in events]
    out += ['};', '']
    for e in events:
        label = '%sEventMgr_i::%s' % (n, e.name)
        prep, passed = [], []
        for i, (k, t) in enumerate(e.params):
            lines, expr = manager_arg(k, t, i)
            prep += ['  ' + l for l in lines]
            passed.append(expr)
        out += ['bool %sEventMgr_i::%s(%s)' % (n, e.name, params_text(e)), '{',
                '  auRecordAPICall("%s");' % label,
                '  const omEventManagerLife life = lifeOf();'] + skip_unheard(prep) + prep + [
                '  quint64 turn = 0;',
                '  while (*life) {',
                '    %sEvents* sink = next(&turn);' % n,
                '    if (sink == nullptr)', '      break;',
                '    try {', '      sink->%s(%s);' % (e.name, ', '.join(passed)), '    } catch (...) {',
                '      omRecordWrapperException("%s");' % label, '    }', '  }',
                '  return true;', '}', '']
    return out


def standin_sink(cls):
    n = cls.name
    out = ['class %sEvents_t : public %sEvents' % (n, n), '{', 'public:']
    for e in sorted(cls.events, key=lambda e: e.slot):
        out.append('  bool %s(%s) override { omStandInCall("%sEvents::%s"); return true; }'
                   % (e.name, ', '.join(t for _, t in e.params), n, e.name))
    out += ['};', '']
    return out


def by_slot(cls):
    return sorted(cls.events, key=lambda e: e.slot)


def callback_name(cls, e):
    return '%sEvent_%s_f' % (cls.name, e.name)


def callback_arg(kind, t):
    """The type a callback receives for one interface argument of its event."""
    if kind == 'str':
        return 'const omString&'
    if kind == 'obj':
        return t.rstrip('*') + '_c*'
    return t


def callback_typedefs(cls):
    """The signature of every event's callback: the context, then the event's arguments."""
    out = ['// The callbacks of the events of %s: the context first, then the event\'s' % cls.name,
           '// arguments; handles passed in are new and belong to the add-in.']
    for e in by_slot(cls):
        names = derived.derive(e.name, e.params)
        args = ['void* context'] + ['%s %s' % (callback_arg(k, t), n) for (k, t), n in zip(e.params, names)]
        out.append('typedef void (*%s)(%s);' % (callback_name(cls, e), ', '.join(args)))
    return out + ['']


def client_event_decls(cls):
    n = cls.name
    out = ['', '  // Hooks: 2 when the object is gone, else 1; an equal hook is stored once.',
           '  int RegisterEvent(%sEvent_id_e id, void* context, void* callback);' % n,
           '  int UnRegisterEvent(%sEvent_id_e id, void* context, void* callback);' % n,
           '  // The same, typed by the event\'s callback.']
    for e in by_slot(cls):
        out.append('  int Register%s(void* context, %s callback);' % (e.name, callback_name(cls, e)))
        out.append('  int UnRegister%s(void* context, %s callback);' % (e.name, callback_name(cls, e)))
    return out


def client_event_members(cls):
    n = cls.name
    out = []
    for verb, call in (('RegisterEvent', 'add'), ('UnRegisterEvent', 'remove')):
        out += ['int %s_c::%s(%sEvent_id_e id, void* context, void* callback)' % (n, verb, n), '{',
                '  if (proxy->linked() == nullptr)', '    return 2;',
                '  return proxy->events.hooks.%s(static_cast<int>(id), context, callback);' % call, '}', '']
    for e in by_slot(cls):
        for verb in ('Register', 'UnRegister'):
            out += ['int %s_c::%s%s(void* context, %s callback)' % (n, verb, e.name, callback_name(cls, e)), '{',
                    '  return %sEvent(%sEvent_%s, context, reinterpret_cast<void*>(callback));' % (verb, n, e.name),
                    '}', '']
    return out


def proxy_sink_class(cls):
    n = cls.name
    out = ['// The sink of one proxy: calls the hooks that the handles of the proxy registered.',
           'class %sEvents_p : public %sEvents' % (n, n), '{', 'public:',
           '  explicit %sEvents_p(%s_p* owner) : owner(owner) {}' % (n, n)]
    out += ['  bool %s(%s) override;' % (e.name, params_text(e)) for e in by_slot(cls)]
    out += ['', '  %s_p* owner;' % n, '  omEventHooks hooks;', '};', '']
    return out


def hook_arg(kind, t, i):
    """Lines making the callback's argument i for one hook, and the expression passed."""
    if kind == 'str':
        return ['omString c%d;' % i, 'omAssign(&c%d, a%d);' % (i, i)], 'c%d' % i
    if kind == 'obj':
        client = t.rstrip('*') + '_c'
        return ['%s* c%d = w%d.alive() ? omNewHandle<%s>(a%d != nullptr ? a%d->getOmType() : 0, a%d)' % (client, i, i, client, i, i, i),
                '    : new %s(static_cast<omObject*>(nullptr));' % client], 'c%d' % i
    if kind == 'any':
        return ['omObject* c%d = w%d.alive() && a%d != nullptr ? omGetOmObjectC(a%d->getOmType(), a%d) : nullptr;'
                % (i, i, i, i, i)], 'c%d' % i
    return [], 'a%d' % i


def proxy_sink_operation(cls, e):
    """Calls a copy of the hooks of the event's id, newest first, each with new
    arguments; an object that dies during the dispatch reaches the later hooks
    as a handle that answers 2."""
    n = cls.name
    out = ['bool %sEvents_p::%s(%s)' % (n, e.name, params_text(e)), '{',
           '  const QList<omEventHookPtr> current = hooks.copyOf(%d);' % e.ident]
    out += ['  omEventArgWatch w%d(a%d);' % (i, i) for i, (k, _) in enumerate(e.params) if k in ('obj', 'any')]
    out += ['  for (const omEventHookPtr& hook : current) {']
    passed = ['hook.context']
    for i, (k, t) in enumerate(e.params):
        lines, expr = hook_arg(k, t, i)
        out += ['    ' + l for l in lines]
        passed.append(expr)
    out += ['    try {', '      reinterpret_cast<%s>(hook.callback)(%s);' % (callback_name(cls, e), ', '.join(passed)),
            '    } catch (...) {', '      omRecordWrapperException("%sEvents_p::%s");' % (n, e.name), '    }',
            '  }', '  return !current.isEmpty();', '}', '']
    return out


def proxy_sink(cls):
    out = proxy_sink_class(cls)
    for e in by_slot(cls):
        out += proxy_sink_operation(cls, e)
    return out
