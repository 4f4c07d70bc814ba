"""Reads the two drawings the polylines add-in saved (after the fit, and at
the end) and checks its polylines; prints what it finds wrong, one line
each, and exits 1 when anything is."""
import sys

import ezdxf


def near(a, b, tol=1e-6):
    return len(a) == len(b) and all(abs(x - y) <= tol for x, y in zip(a, b))


def points(lw):
    return [(x, y) for x, y, *_ in lw.get_points('xy')]


def starting(space, first, count):
    return [e for e in space.query('LWPOLYLINE') if len(e) == count and near(points(e)[0], first)]


def check_fitted(doc, check):
    """The curve-fitted 2-D polyline: flag bit 2 and curve-fit vertices (bit 1); its handle."""
    fitted = [e for e in doc.modelspace().query('POLYLINE') if e.dxf.flags & 2 and not e.dxf.flags & 8]
    check(len(fitted) == 1, 'curve-fitted 2-D polylines: %d' % len(fitted))
    if not fitted:
        return None
    flags = [v.dxf.flags for v in fitted[0].vertices]
    check(sum(1 for f in flags if f & 1) == 3 and len(flags) == 7, 'curve-fit vertex flags: %s' % flags)
    return fitted[0].dxf.handle


def check_segments(msp, check):
    angles = starting(msp, (0, 0), 3)
    half = [e for e in angles if near(points(e)[1], (10, 0)) and near(points(e)[2], (10, 10))]
    check(len(half) == 1 and near([b for *_, b in half[0].get_points('xyb')], [1.0, 0.0, 0.0], 1e-12),
          'segment angles: %s' % [list(e.get_points('xyb')) for e in half])
    joined = [e for e in angles if near(points(e)[1], (9.848, -1.736), 1e-3)]
    check(len(joined) == 1 and near(points(joined[0])[2], (9.848, 1.736), 1e-3) and
          abs(list(joined[0].get_points('b'))[1][0] - 0.0875) <= 1e-4,
          'joined arc: %s' % [list(e.get_points('xyb')) for e in joined])
    check(len(msp.query('ARC')) == 0, 'arcs left: %d' % len(msp.query('ARC')))


def check_split(doc, msp, check):
    block = doc.blocks.get('B')
    check(block is not None, 'no block B')
    if block is None:
        return
    pieces = sorted(points(e) for e in block.query('LWPOLYLINE'))
    check(len(pieces) == 2 and near(sum(pieces[0], ()), (0, 0, 1, 0)) and
          near(sum(pieces[1], ()), (1, 0, 2, 1, 3, 0)), 'pieces in B: %s' % pieces)
    stray = [points(e) for e in msp.query('LWPOLYLINE')
             if near(points(e)[0], (1, 0)) or near(sum(points(e), ()), (0, 0, 1, 0))]
    check(not stray, 'a piece in model space: %s' % stray)


def check_final(doc, handle, check):
    msp = doc.modelspace()
    check_segments(msp, check)
    check_split(doc, msp, check)
    straight = doc.entitydb.get(handle) if handle else None
    check(straight is not None and straight.dxftype() == 'LWPOLYLINE' and
          near(sum(points(straight), ()), (0, 0, 10, 0, 10, 10, 20, 10)),
          'straightened %s: %s' % (handle, straight.dxftype() if straight is not None else None))
    fit_vertices = [v for e in msp.query('POLYLINE') for v in e.vertices if v.dxf.flags & 1]
    check(not fit_vertices, 'curve-fit vertices left: %d' % len(fit_vertices))
    spatial = [e for e in msp.query('POLYLINE') if e.dxf.flags & 8]
    check(len(spatial) == 1 and spatial[0].dxf.flags & 4 and spatial[0].dxf.smooth_type == 6,
          '3-D polylines: %s' % [(e.dxf.flags, e.dxf.smooth_type) for e in spatial])
    if spatial:
        flags = [v.dxf.flags for v in spatial[0].vertices]
        check(sum(1 for f in flags if f & 16) == 4 and sum(1 for f in flags if f & 8) > 0,
              '3-D vertex flags: %s' % flags)
    locked = [e for e in msp.query('LWPOLYLINE') if e.dxf.layer == 'Locked']
    check(len(locked) == 1 and near(sum(points(locked[0]), ()), (0, 0, 5, 0, 5, 5)),
          'on the locked layer: %s' % [points(e) for e in locked])
    check(doc.layers.get('Locked').is_locked(), 'layer Locked is not locked')


def main(fitted_path, final_path):
    faults = []

    def check(condition, text):
        if not condition:
            faults.append(text)

    fitted = ezdxf.readfile(fitted_path)
    final = ezdxf.readfile(final_path)
    handle = check_fitted(fitted, check)
    check_final(final, handle, check)
    for name, doc in (('fitted', fitted), ('final', final)):
        auditor = doc.audit()
        check(not auditor.has_errors, '%s audit: %s' % (name, [str(e.message) for e in auditor.errors]))
    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == '__main__':
    sys.exit(main(sys.argv[1], sys.argv[2]))
