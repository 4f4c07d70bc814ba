#!/usr/bin/env python3
"""Checks of the add-in interface's binary surface.

  abi_checks.py clients CXX SOURCE_ROOT
      one unit including every client header compiles with no Qt include folder
  abi_checks.py vtables CXX SOURCE_ROOT TABLE QT_INCLUDES
      the vtables of the abstract classes, interface objects, proxies and
      stand-ins hold the table's operations in slot order
  abi_checks.py symbols LIBRARY SNAPSHOT
      the exported names of the library equal the snapshot (NAME.out is
      written beside the snapshot's copy in the working folder on a difference)
  abi_checks.py needed LIBRARY
      the library needs no Qt library
  abi_checks.py snapshot LIBRARY SNAPSHOT
      writes the snapshot from the library (after an intended change)
"""
import os
import re
import subprocess
import sys

sys.dont_write_bytecode = True  # the tree stays free of compiled caches
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))


def compile_unit(cxx, text, flags, directory):
    unit = os.path.join(directory, 'unit.cpp')
    with open(unit, 'w') as out:
        out.write(text)
    command = [cxx, '-std=c++17', '-fsyntax-only'] + flags + [unit]
    result = subprocess.run(command, cwd=directory, capture_output=True, text=True)
    if result.returncode != 0:
        sys.stderr.write(result.stderr[-4000:])
    return result.returncode == 0


def check_clients(cxx, root):
    text = '#include <om/omClients.h>\n#ifdef QT_VERSION\n#error Qt reached the client headers\n#endif\n'
    with tempfile.TemporaryDirectory() as directory:
        ok = compile_unit(cxx, text, ['-I' + os.path.join(root, 'include')], directory)
    print('client headers compile without Qt' if ok else 'client headers need more than the client include folder')
    return 0 if ok else 1


def read_table(path):
    sys.path.insert(0, os.path.join(os.path.dirname(path)))
    import omtable
    return omtable.read(path)


def vtables(dump):
    """{class: (entry count of the primary vtable, [function names in it])}.
    An abstract class's entries are pure or empty and carry no names."""
    found = {}
    for block in re.split(r'\n(?=Vtable for )', dump):
        m = re.match(r'Vtable for (\w+)\n\S+: (\d+) entries', block)
        if not m:
            continue
        entries = re.findall(r'^\d+\s+(.*)$', block, re.M)
        names = [e.split('::')[-1] for e in entries if '::' in e and '_ZT' not in e]
        found[m.group(1)] = (int(m.group(2)), names)
    return found


def vtable_unit(classes, root):
    lines = ['#include <om/%s.h>' % c.name for c in classes]
    for form in ('i', 'c'):
        lines += ['#include "%s/omInterface/generated/%s_%s.cpp"' % (root, c.name, form) for c in classes]
    lines.append('#include "%s/tests/omInterface/standins/omStandIns.h"' % root)
    return '\n'.join(lines) + '\n'


def check_vtables(cxx, root, table, qt_includes):
    classes = read_table(table)
    flags = ['-fdump-lang-class', '-fPIC', '-I' + os.path.join(root, 'include'),
             '-I' + os.path.join(root, 'omInterface', 'include')]
    flags += ['-I' + d for d in re.split(r'[;:]', qt_includes) if d]
    with tempfile.TemporaryDirectory() as directory:
        if not compile_unit(cxx, vtable_unit(classes, root), flags, directory):
            return 1
        dumps = [f for f in os.listdir(directory) if f.endswith('.class')]
        dump = open(os.path.join(directory, dumps[0])).read()
    found = vtables(dump)
    failures = 0
    for cls in classes:
        count = 4 + len(cls.slots)
        abstract = found.get(cls.name)
        if abstract is None or abstract[0] != count:
            failures += 1
            print('%s: %s entries, the table has %d' % (cls.name, abstract and abstract[0], count))
        for form in ('_i', '_p', '_t'):
            name = cls.name + form
            want = ['~' + name] * 2 + [s.name for s in cls.slots]
            actual = found.get(name)
            if actual is None or actual[1][:len(want)] != want:
                failures += 1
                print('%s: vtable differs from the table%s' % (name, '' if actual else ' (missing)'))
    print('%d classes, %d vtables differ' % (len(classes), failures))
    return 1 if failures else 0


# The bounds of the data segments that some linkers export from every library.
LINKER_NAMES = {'__bss_start', '_edata', '_end'}


def exported_names(library):
    out = subprocess.run(['nm', '-DC', '--defined-only', library], capture_output=True, text=True, check=True).stdout
    names = set()
    for line in out.splitlines():
        parts = line.split(None, 2)
        if len(parts) == 3 and parts[1] in 'TWDBRVu' and parts[2] not in LINKER_NAMES:
            names.add(parts[2])
    return sorted(names)


def check_symbols(library, snapshot):
    names = exported_names(library)
    expected = [l.rstrip('\n') for l in open(snapshot) if l.strip() and not l.startswith('#')]
    if names == expected:
        print('%d exported names as in the snapshot' % len(names))
        return 0
    out = os.path.basename(snapshot) + '.out'
    with open(out, 'w') as result:
        result.write('\n'.join(names) + '\n')
    gone = sorted(set(expected) - set(names))
    new = sorted(set(names) - set(expected))
    print('exported names differ from %s (now in %s)' % (snapshot, os.path.abspath(out)))
    for name in gone[:40]:
        print('- ' + name)
    for name in new[:40]:
        print('+ ' + name)
    return 1


def write_snapshot(library, snapshot):
    names = exported_names(library)
    with open(snapshot, 'w') as out:
        out.write('# Exported names of libomInterface (nm -DC --defined-only), sorted. A change of\n'
                  '# the add-in interface shows here; update with tests/omInterface/abi_checks.py.\n')
        out.write('\n'.join(names) + '\n')
    return 0


def check_needed(library):
    out = subprocess.run(['readelf', '-d', library], capture_output=True, text=True, check=True).stdout
    needed = re.findall(r'\(NEEDED\)\s+Shared library: \[(.*?)\]', out)
    qt = [n for n in needed if n.startswith('libQt')]
    print('needed: ' + ', '.join(needed))
    return 1 if qt or not needed else 0


def main(argv):
    command = argv[0]
    if command == 'clients':
        return check_clients(argv[1], argv[2])
    if command == 'vtables':
        return check_vtables(argv[1], argv[2], argv[3], argv[4] if len(argv) > 4 else '')
    if command == 'symbols':
        return check_symbols(argv[1], argv[2])
    if command == 'needed':
        return check_needed(argv[1])
    if command == 'snapshot':
        return write_snapshot(argv[1], argv[2])
    print(__doc__)
    return 2


if __name__ == '__main__':
    sys.exit(main(sys.argv[1:]))
