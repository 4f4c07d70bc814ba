"""Reads the drawing the edits add-in saved and checks the edited lines, the
fillet arc, the pattern, the copied group and the draw order; prints what it
finds wrong, one line each, and exits 1 when anything is."""
import math
import sys

import ezdxf


def near(a, b, tol=1e-6):
    return all(abs(x - y) <= tol for x, y in zip(a, b))


def ends(line):
    return tuple(line.dxf.start)[:2], tuple(line.dxf.end)[:2]


def find_line(lines, start, end):
    for line in lines:
        a, b = ends(line)
        if (near(a, start) and near(b, end)) or (near(a, end) and near(b, start)):
            return line
    return None


def drawn_order(msp):
    """Handles of the model's entities from the bottom to the top."""
    sort = {handle: key for handle, key in msp.get_redraw_order()}
    keys = [(int(sort.get(e.dxf.handle, e.dxf.handle), 16), e.dxf.handle) for e in msp]
    return [handle for _, handle in sorted(keys)]


def check_lines(lines, check):
    check(find_line(lines, (0, 0), (5, 5)) is not None, 'A does not end at (5, 5)')
    check(all(not near(p, (10, 10)) and not near(p, (8, 8)) for line in lines for p in ends(line)),
          'a part of A toward (8, 8) stayed')
    check(find_line(lines, (0, 10), (10, 0)) is not None, 'B changed')
    check(find_line(lines, (0, -5), (10, -5)) is not None, 'C does not end at (10, -5)')
    check(find_line(lines, (10, -10), (10, 0)) is not None, 'D changed')
    e = find_line(lines, (20, 0), (28, 0))
    f = find_line(lines, (30, 2), (30, 10))
    check(e is not None and near(e.dxf.end, (28, 0)), 'E does not end at (28, 0)')
    check(f is not None and near(f.dxf.start, (30, 2)), 'F does not start at (30, 2)')
    for start, end in (((40, 0), (50, 0)), ((50, 0), (50, 10))):
        locked = find_line(lines, start, end)
        check(locked is not None and locked.dxf.layer == 'Locked', 'the locked line %s changed' % (start,))


def check_groups(doc, lines, check):
    groups = {name: [e.dxf.handle for e in group] for name, group in doc.groups}
    copies = [find_line(lines, (0, 30), (5, 30)), find_line(lines, (5, 30), (5, 35))]
    check(all(c is not None for c in copies), 'the grouped pair was not copied')
    anonymous = [members for name, members in groups.items() if name.startswith('*A')]
    check(len(anonymous) == 1 and None not in copies and sorted(anonymous[0]) == sorted(c.dxf.handle for c in copies),
          'groups: %s' % groups)
    check(len(groups.get('PAIR', [])) == 2, 'the source group: %s' % groups.get('PAIR'))


def main(path):
    doc = ezdxf.readfile(path)
    msp = doc.modelspace()
    faults = []

    def check(condition, text):
        if not condition:
            faults.append(text)

    auditor = doc.audit()
    check(not auditor.has_errors, 'audit: %s' % [e.message for e in auditor.errors])
    lines = msp.query('LINE')
    check_lines(lines, check)
    arcs = msp.query('ARC')
    check(len(arcs) == 1 and abs(arcs[0].dxf.radius - 2) <= 1e-6 and near(arcs[0].dxf.center, (28, 2)),
          'arcs: %s' % [(a.dxf.center, a.dxf.radius) for a in arcs])
    angles = sorted(round(math.degrees(math.atan2(p.dxf.location.y, p.dxf.location.x))) % 360
                    for p in msp.query('POINT'))
    check(angles == [0, 60, 120, 180, 240, 300], 'point angles: %s' % angles)
    check(all(abs(math.hypot(p.dxf.location.x, p.dxf.location.y) - 10) <= 1e-6 for p in msp.query('POINT')),
          'points off the circle')
    check(find_line(lines, (80, 10), (90, 10)) is not None, 'the moved line is not at y 10')
    check(find_line(lines, (80, -10), (90, -10)) is not None, 'the mirrored copy is not at y -10')
    check(find_line(lines, (60, 0), (70, 5)) is not None, 'the stretched line does not end at (70, 5)')
    check(find_line(lines, (100, 0), (100, 10)) is not None, 'the rotated line does not end at (100, 10)')
    check(find_line(lines, (120, 0), (140, 0)) is not None, 'the scaled line does not end at (140, 0)')
    # the refused pattern and mirror made nothing: 17 lines, one arc, six points
    check(len(msp) == 24 and len(lines) == 17, 'entities: %d, lines: %d' % (len(msp), len(lines)))
    check_groups(doc, lines, check)
    c = find_line(lines, (0, -5), (10, -5))
    order = drawn_order(msp)
    check(c is not None and order and order[-1] == c.dxf.handle, 'C is not drawn on top: %s' % order[-3:])
    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == '__main__':
    sys.exit(main(sys.argv[1]))
