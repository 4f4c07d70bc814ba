"""The event sinks, their id enumerations and the event managers."""


def families(classes):
    return [c for c in classes if c.events]


def params_text(event):
    return ', '.join('%s a%d' % (t, i) for i, (_, t) in enumerate(event.params))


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
        out += ['  virtual bool %s(%s) = 0;' % (e.name, params_text(e)) for e in sorted(cls.events, key=lambda e: e.slot)]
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


def manager_class(cls):
    """The event manager of an event-bearing class: logs each event and hands it
    to every sink registered when it began and still registered at its turn."""
    n = cls.name
    out = ['class %sEventMgr_i : public omEventManager<%sEvents>' % (n, n), '{', 'public:']
    events = sorted(cls.events, key=lambda e: e.slot)
    out += ['  bool %s(%s) override;' % (e.name, params_text(e)) for e in events]
    out += ['};', '']
    for e in events:
        label = '%sEventMgr_i::%s' % (n, e.name)
        args = ', '.join('a%d' % i for i in range(len(e.params)))
        out += ['bool %sEventMgr_i::%s(%s)' % (n, e.name, params_text(e)), '{',
                '  auRecordAPICall("%s");' % label,
                '  const QList<%sEvents*> current = sinks();' % n,
                '  for (%sEvents* sink : current) {' % n,
                '    if (!has(sink))', '      continue;',
                '    try {', '      sink->%s(%s);' % (e.name, args), '    } catch (...) {',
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
