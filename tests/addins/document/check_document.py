#!/usr/bin/python3
"""Checks the drawing the document add-in saved: what its calls set, what the
clean-up took, the copy its command made, the backup of its second save, and
an audit without errors. Usage: check_document.py DRAWING.dxf"""
import os
import sys

import ezdxf


def main(path):
    doc = ezdxf.readfile(path)
    failures = []

    def expect(what, got, wanted):
        if got != wanted:
            failures.append('%s: %r, wanted %r' % (what, got, wanted))

    header = doc.header
    expect('$DIMSCALE', header.get('$DIMSCALE'), 2.5)
    expect('$LUNITS', header.get('$LUNITS'), 2)
    expect('$LUPREC', header.get('$LUPREC'), 3)
    expect('$INSUNITS', header.get('$INSUNITS'), 4)
    # The 8-bit option given 300 wrote nothing: the drawing's own value stays.
    expect('$DIMALTZ', header.get('$DIMALTZ', 0), 0)
    names = sorted(layer.dxf.name for layer in doc.layers)
    expect('layer L1 kept', 'L1' in names, True)
    expect('layer L2 purged', 'L2' in names, False)
    lines = sorted((round(e.dxf.start.y, 6), round(e.dxf.end.y, 6), e.dxf.layer)
                   for e in doc.modelspace().query('LINE'))
    expect('the line and its copy', lines, [(0.0, 0.0, 'L1'), (300.0, 300.0, 'L1')])
    backup = os.path.splitext(path)[0] + '.bak'
    expect('backup of the second save', os.path.isfile(backup), True)
    auditor = doc.audit()
    expect('audit errors', [str(error.message) for error in auditor.errors], [])
    for failure in failures:
        print(failure)
    return 1 if failures else 0


if __name__ == '__main__':
    sys.exit(main(sys.argv[1]))
