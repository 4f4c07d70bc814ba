"""Reads the drawing the dimensions add-in saved (after the script moved the
circle of radius 4 from (30, 0) to (40, 0), the arc A by (10, 0) and turned
the line L2 by 15 degrees about (60, -40)) and checks its style, dimensions
and leader; prints what it finds wrong, one line each, and exits 1 when
anything is."""
import math
import sys

import ezdxf


def near(a, b, tol=1e-6):
    return all(abs(x - y) <= tol for x, y in zip(a, b))


def check_style(doc, check):
    style = doc.dimstyles.get('DS1') if doc.dimstyles.has_entry('DS1') else None
    check(style is not None, 'no style DS1')
    if style is None:
        return
    check(abs(style.dxf.dimasz - 0.25) <= 1e-12, 'dimasz: %s' % style.dxf.dimasz)
    # the linear zero suppression writes DIMZIN only
    check(style.dxf.get('dimzin', 0) == 4, 'dimzin: %s' % style.dxf.get('dimzin'))
    check(style.dxf.get('dimtzin', 0) == 8, 'dimtzin: %s' % style.dxf.get('dimtzin'))
    check(style.dxf.get('dimapost', '') == 'x<>mm', 'dimapost: %r' % style.dxf.get('dimapost'))
    # the text fill in red, the jog angle in degrees
    check(style.dxf.get('dimtfill', 0) == 2, 'dimtfill: %s' % style.dxf.get('dimtfill'))
    check(style.dxf.get('dimtfillclr', 0) == 1, 'dimtfillclr: %s' % style.dxf.get('dimtfillclr'))
    check(abs(style.dxf.get('dimjogang', 0) - 30.0) <= 1e-9, 'dimjogang: %s' % style.dxf.get('dimjogang'))


def check_dimensions(doc, msp, check):
    dims = msp.query('DIMENSION')
    aligned = [d for d in dims if d.dimtype == 1]
    check(len(aligned) == 1, 'aligned dimensions: %d' % len(aligned))
    if aligned:
        a = aligned[0]
        check(near(a.dxf.defpoint2, (0, 0, 0)) and near(a.dxf.defpoint3, (10, 0, 0)) and abs(a.dxf.defpoint[1] - 5) <= 1e-9,
              'aligned points: %s %s %s' % (a.dxf.defpoint2, a.dxf.defpoint3, a.dxf.defpoint))
        check(abs(a.dxf.get('ltscale', 1.0) - 3) <= 1e-12, 'aligned line scale: %s' % a.dxf.get('ltscale'))
    radial = [d for d in dims if d.dimtype == 4]
    check(len(radial) == 1, 'radial dimensions: %d' % len(radial))
    if radial:
        r = radial[0]
        check(r.has_extension_dict and 'ACAD_DIMASSOC' in r.get_extension_dict(), 'radial dimension not associative')
        # it followed the circle: centre and chord point moved by (10, 0)
        check(near(r.dxf.defpoint, (40, 0, 0)) and near(r.dxf.defpoint4, (44, 0, 0)),
              'radial points: %s %s' % (r.dxf.defpoint, r.dxf.defpoint4))
        check(abs(r.dxf.get('actual_measurement', 0) - 4) <= 1e-9, 'radial measurement: %s' % r.dxf.get('actual_measurement'))
    circles = [c.dxf.center for c in msp.query('CIRCLE') if abs(c.dxf.radius - 4) <= 1e-9]
    check(len(circles) == 1 and near(circles[0], (40, 0, 0)), 'moved circle: %s' % circles)
    diameter = [d for d in dims if d.dimtype == 3]
    check(len(diameter) == 1, 'diameter dimensions: %d' % len(diameter))
    if diameter:
        d = diameter[0]
        ends = sorted([tuple(d.dxf.defpoint), tuple(d.dxf.defpoint4)])
        check(near(ends[0], (0, -23, 0)) and near(ends[1], (0, -17, 0)), 'diameter points: %s' % ends)
        lines = doc.blocks.get(d.dxf.geometry).query('LINE')
        chord = [l for l in lines if abs(l.dxf.start[0]) <= 1e-6 and abs(l.dxf.end[0]) <= 1e-6
                 and abs(l.dxf.start[1] - l.dxf.end[1]) > 1]
        check(len(chord) >= 1, 'no block line along the new chord: %s' % [(l.dxf.start, l.dxf.end) for l in lines])


def references(doc):
    """The number of point references of each dimension's association, by the dimension's handle."""
    counts = {}
    for assoc in doc.objects.query('DIMASSOC'):
        tags = [t for sub in assoc.xtags.subclasses for t in sub]
        owner = [t.value for t in tags if t.code == 330]
        refs = sum(1 for t in tags if t.code == 1 and t.value == 'AcDbOsnapPointRef')
        if owner:
            counts[owner[-1]] = refs
    return counts


def check_angles(doc, msp, check):
    counts = references(doc)
    lengths = msp.query('ARC_DIMENSION')
    check(len(lengths) == 1, 'arc length dimensions: %d' % len(lengths))
    if lengths:
        a = lengths[0]
        # the arc's ends, centre and the arc point, all moved by (10, 0)
        check(near(a.dxf.defpoint2, (75, 30, 0)) and near(a.dxf.defpoint3, (70, 35, 0))
              and near(a.dxf.defpoint4, (70, 30, 0)) and near(a.dxf.defpoint, (78, 38, 0)),
              'arc length points: %s %s %s %s' % (a.dxf.defpoint2, a.dxf.defpoint3, a.dxf.defpoint4, a.dxf.defpoint))
        check(counts.get(a.dxf.handle) == 3, 'arc length references: %s' % counts.get(a.dxf.handle))
    dims = msp.query('DIMENSION')
    three = [d for d in dims if d.dimtype & 7 == 5]
    check(len(three) == 1, 'three-point angles: %d' % len(three))
    if three:
        t = three[0]
        check(near(t.dxf.defpoint2, (75, 30, 0)) and near(t.dxf.defpoint3, (70, 35, 0))
              and near(t.dxf.defpoint4, (70, 30, 0)) and near(t.dxf.defpoint, (77, 37, 0)),
              'three-point angle points: %s %s %s %s' % (t.dxf.defpoint2, t.dxf.defpoint3, t.dxf.defpoint4, t.dxf.defpoint))
        check(counts.get(t.dxf.handle) == 3, 'three-point angle references: %s' % counts.get(t.dxf.handle))
    two = [d for d in dims if d.dimtype & 7 == 2]
    # the angle of a circle was refused: one two-line angle only
    check(len(two) == 1, 'two-line angles: %d' % len(two))
    if two:
        d = two[0]
        first = d.dxf.defpoint3 - d.dxf.defpoint2
        second = d.dxf.defpoint - d.dxf.defpoint4
        between = math.degrees(math.atan2(second[1], second[0]) - math.atan2(first[1], first[0]))
        check(abs(between - 60) <= 1e-6, 'two-line angle between its lines: %s' % between)
        measured = math.degrees(d.dxf.get('actual_measurement', 0))
        check(abs(measured - 60) <= 1e-6, 'two-line angle measurement: %s' % measured)
        check(counts.get(d.dxf.handle) == 4, 'two-line angle references: %s' % counts.get(d.dxf.handle))


def check_leader(doc, check):
    sheet = doc.layouts.get('Layout1')
    leaders = sheet.query('LEADER')
    notes = sheet.query('MTEXT')
    check(len(leaders) == 1 and len(notes) == 1, 'Layout1 leaders %d notes %d' % (len(leaders), len(notes)))
    if leaders and notes:
        check(notes[0].dxf.owner == leaders[0].dxf.owner, 'note owner %s leader owner %s'
              % (notes[0].dxf.owner, leaders[0].dxf.owner))
        check(leaders[0].dxf.get('annotation_handle') == notes[0].dxf.handle, 'leader annotation: %s'
              % leaders[0].dxf.get('annotation_handle'))
    check(len(doc.modelspace().query('MTEXT')) == 0, 'a note in the model')


def main(path):
    doc = ezdxf.readfile(path)
    faults = []

    def check(condition, text):
        if not condition:
            faults.append(text)

    check_style(doc, check)
    check_dimensions(doc, doc.modelspace(), check)
    check_angles(doc, doc.modelspace(), check)
    check_leader(doc, check)
    auditor = doc.audit()
    check(not auditor.has_errors, 'audit: %s' % [str(e.message) for e in auditor.errors])
    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == '__main__':
    sys.exit(main(sys.argv[1]))
