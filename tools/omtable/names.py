"""Identifiers for the generator's parameter names: a word that is a C++
keyword or a macro of the platform headers takes "Value" after it, and a list
of names is made unique by a number after the second and later of one
spelling."""
import omtable


def identifier(name):
    """The name, or for a keyword or macro ("default", "min") the name with "Value" after it."""
    if name in omtable.RESERVED:
        name += 'Value'
    return name if omtable.valid_name(name) else None


def unique(names):
    """Names made unique by a number after the second and later of one spelling; None stays None."""
    if names is None or any(n is None for n in names):
        return None
    seen, out = {}, []
    for name in names:
        seen[name] = seen.get(name, 0) + 1
        out.append(name if seen[name] == 1 else '%s%d' % (name, seen[name]))
    if len(set(out)) != len(out) or any(not omtable.valid_name(n) for n in out):
        return None
    return out
