"""The C++ forms of one operation: its abstract and client signatures and the
bodies of the interface object, the proxy and the client handle."""
import re

NUMBER_ARRAYS = {'double': 'omDoubleArray', 'long': 'omLongArray', 'unsigned char': 'omByteArray'}


def element_of(t):
    m = re.search(r'QList<(.+?)\*?>', t)
    return m.group(1).rstrip('*') if m else None


def object_class(t):
    return t.rstrip('*')


def client_type(kind, t):
    if kind == 'str':
        return 'const omString&'
    if kind == 'str-out':
        return 'omString*'
    if kind == 'strs':
        return 'const omStringArray&'
    if kind == 'strs-out':
        return 'omStringArray*'
    if kind in ('nums', 'nums-out'):
        array = NUMBER_ARRAYS[re.search(r'QList<(.+)>', t).group(1)]
        return 'const %s&' % array if kind == 'nums' else array + '*'
    if kind == 'obj':
        return object_class(t) + '_c*'
    if kind == 'obj-out':
        return object_class(t) + '_c**'
    if kind in ('list-out', 'anylist-out'):
        return 'omObjectPtrArray*'
    if kind == 'anylist':
        return 'const omObjectPtrArray&'
    return t


def params_text(types, names=None):
    names = names or ['a%d' % i for i in range(len(types))]
    return ', '.join('%s %s' % (t, n) for t, n in zip(types, names))


def abstract_decl(slot):
    return 'virtual int %s(%s) = 0;' % (slot.name, params_text([t for _, t in slot.params], slot.param_names()))


def client_decl(slot):
    return 'int %s(%s);' % (slot.name, params_text([client_type(k, t) for k, t in slot.params], slot.param_names()))


def purpose_comment(slot):
    """The operation's purpose as a comment line above its declaration; none without one."""
    return ['// ' + slot.purpose] if slot.purpose else []


def override_decl(slot):
    return 'int %s(%s) override;' % (slot.name, params_text([t for _, t in slot.params]))


class Context:
    """Type codes by class name, for the conversions of object parameters."""

    def __init__(self, classes):
        self.codes = {c.name: c.code for c in classes}

    def code(self, name):
        return self.codes.get(name, 0)


def interface_body(cls, slot, ctx):
    """Statements of omX_i::op: log, convert inputs to wrappers, call, convert outputs."""
    label = '%s_i::%s' % (cls.name, slot.name)
    pre, args, post = [], [], []
    for i, (kind, t) in enumerate(slot.params):
        a = 'a%d' % i
        if kind == 'obj':
            y = object_class(t)
            pre.append('%s* w%d = nullptr;' % (y, i))
            if slot.gone_done:
                pre += ['if (%s == nullptr)' % a, '  return 1;']
            pre.append('if (%s != nullptr && (w%d = dynamic_cast<%s*>(%s->getOmParent())) == nullptr)' % (a, i, y, a))
            pre.append('  return 0;')
            args.append('w%d' % i)
        elif kind == 'any':
            args.append('%s != nullptr ? %s->getOmParent() : nullptr' % (a, a))
        elif kind == 'obj-out':
            y = object_class(t)
            pre.append('%s* o%d = nullptr;' % (y, i))
            args.append('&o%d' % i)
            post.append('if (%s != nullptr)' % a)
            post.append('  *%s = omInterfaceObjectOf<%s>(%d, o%d);' % (a, y, ctx.code(y), i))
        elif kind == 'any-out':
            pre.append('omObject* o%d = nullptr;' % i)
            args.append('&o%d' % i)
            post.append('if (%s != nullptr)' % a)
            post.append('  *%s = o%d != nullptr ? omGetOmObjectI(o%d->getOmType(), o%d) : nullptr;' % (a, i, i, i))
        elif kind == 'list-out':
            y = element_of(t)
            pre.append('omObjectIListPtr<%s> m%d(%s);' % (y, i, a))
            args.append('m%d.out()' % i)
            post.append('m%d.writeBack(%d);' % (i, ctx.code(y)))
        elif kind == 'anylist-out':
            pre.append('omHeterogenousObjectIListPtr m%d(%s);' % (i, a))
            args.append('m%d.out()' % i)
            post.append('m%d.writeBack();' % i)
        elif kind == 'anylist':
            pre.append('const omHeterogenousObjectIListPtr m%d(%s);' % (i, a))
            args.append('m%d' % i)
        else:
            args.append(a)
    return label, pre, args, post


def proxy_args(slot, ctx):
    """Arguments of the proxy's call of the interface object."""
    pre, args = [], []
    for i, (kind, t) in enumerate(slot.params):
        a = 'a%d' % i
        if kind == 'obj':
            args.append('p_getOmObject(%s)' % a)
        elif kind == 'any':
            args.append('omGetOmObjectIbyC(%s)' % a)
        elif kind == 'anylist':
            pre.append('const omHeterogenousObjectCListPtr l%d(%s);' % (i, a))
            pre.append('if (!l%d.%s())' % (i, 'Validate2' if slot.empty_lists else 'Validate'))
            pre.append('  return 0;')
            args.append('l%d' % i)
        else:
            args.append(a)
    return pre, args


def client_args(slot, ctx):
    """Statements and arguments of the client handle's call of its proxy."""
    checks, pre, args, post = [], [], [], []
    for i in slot.checks:
        checks.append('if (a%d == nullptr)' % i)
        checks.append('  return 0;')
    for i, (kind, t) in enumerate(slot.params):
        a = 'a%d' % i
        marshaller = {'str': 'omStringPtr', 'str-out': 'omStringPtr', 'strs': 'omStringArrayPtr',
                      'strs-out': 'omStringArrayPtr'}.get(kind)
        if kind in ('nums', 'nums-out'):
            element = re.search(r'QList<(.+)>', t).group(1)
            marshaller = 'omIn%sArray' % {'double': 'Double', 'long': 'Long', 'unsigned char': 'Byte'}[element]
        if marshaller and not kind.endswith('-out'):
            pre.append('const %s m%d(%s);' % (marshaller, i, a))
            args.append('m%d.in()' % i)
        elif marshaller:
            pre.append('%s m%d(%s);' % (marshaller, i, a))
            args.append('m%d.out()' % i)
            post.append('m%d.writeBack();' % i)
        else:
            client_object_arg(i, kind, t, ctx, pre, args, post)
    return checks, pre, args, post


def client_object_arg(i, kind, t, ctx, pre, args, post):
    a = 'a%d' % i
    if kind == 'obj':
        y = object_class(t)
        pre.append('if (%s != nullptr && dynamic_cast<%s_c*>(static_cast<omObject*>(%s)) == nullptr)' % (a, y, a))
        pre.append('  return 0;')
        args.append('%s != nullptr ? %s->getOmObjectP() : nullptr' % (a, a))
    elif kind == 'obj-out':
        y = object_class(t)
        pre.append('%s* o%d = nullptr;' % (y, i))
        args.append('&o%d' % i)
        post.append('if (%s != nullptr)' % a)
        post.append('  *%s = omNewHandle<%s_c>(%d, o%d);' % (a, y, ctx.code(y), i))
    elif kind == 'any-out':
        pre.append('omObject* o%d = nullptr;' % i)
        args.append('&o%d' % i)
        post.append('if (%s != nullptr)' % a)
        post.append('  *%s = o%d != nullptr ? omGetOmObjectC(o%d->getOmType(), o%d) : nullptr;' % (a, i, i, i))
    elif kind in ('list-out', 'anylist-out'):
        y = element_of(t) if kind == 'list-out' else 'omObject'
        code = ctx.code(y) if kind == 'list-out' else 0
        pre.append('omObjectPtrArrayPtr<%s> m%d(%s);' % (y, i, a))
        args.append('m%d.out()' % i)
        post.append('m%d.writeBack(result, %d);' % (i, code))
    elif kind == 'anylist':
        pre.append('const omObjectPtrArrayPtr<omObject> m%d(%s);' % (i, a))
        args.append('m%d.in()' % i)
    else:
        args.append(a)
