"""Reads the drawing the curves add-in saved and checks its curves; prints
what it finds wrong, one line each, and exits 1 when anything is."""
import math
import sys

import ezdxf


def main(path):
    doc = ezdxf.readfile(path)
    msp = doc.modelspace()
    faults = []

    def check(condition, text):
        if not condition:
            faults.append(text)

    def near(a, b, tol=1e-9):
        return all(abs(x - y) <= tol for x, y in zip(a, b))

    circles = msp.query('CIRCLE')
    check(len(circles) == 1, 'circles: %d' % len(circles))
    check(all(abs(c.dxf.radius - 2.5) <= 1e-12 for c in circles),
          'circle radii: %s' % [c.dxf.radius for c in circles])
    arcs = msp.query('ARC')
    check(len(arcs) == 1 and abs(arcs[0].dxf.start_angle) <= 1e-9 and abs(arcs[0].dxf.end_angle - 90) <= 1e-9,
          'arcs: %s' % [(a.dxf.start_angle, a.dxf.end_angle) for a in arcs])
    points = [p.dxf.location for p in msp.query('POINT')]
    check(len(points) == 1 and near(points[0], (1, 2, 3)), 'points: %s' % points)
    rays = msp.query('RAY')
    half = math.sqrt(0.5)
    check(len(rays) == 1 and near(rays[0].dxf.unit_vector, (half, half, 0)),
          'rays: %s' % [r.dxf.unit_vector for r in rays])
    check(len(msp.query('XLINE')) == 1, 'xlines: %d' % len(msp.query('XLINE')))
    ellipses = msp.query('ELLIPSE')
    check(len(ellipses) == 1 and abs(ellipses[0].dxf.ratio - 0.5) <= 1e-12,
          'ellipses: %s' % [e.dxf.ratio for e in ellipses])
    splines = msp.query('SPLINE')
    check(len(splines) == 1 and len(splines[0].fit_points) == 3 and near(splines[0].fit_points[1], (5, 6, 0)),
          'splines: %s' % [list(s.fit_points) for s in splines])
    auditor = doc.audit()
    check(not auditor.has_errors, 'audit: %s' % [str(e.message) for e in auditor.errors])
    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == '__main__':
    sys.exit(main(sys.argv[1]))
