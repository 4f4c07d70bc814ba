"""Reads the drawing the prompts add-in saved and checks what its answered
prompts drew; prints what it finds wrong, one line each, and exits 1 when
anything is."""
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

    lines = msp.query('LINE')
    check(len(lines) == 1 and near(lines[0].dxf.start, (10, 20, 0)) and near(lines[0].dxf.end, (30, 40, 0)),
          'lines: %s' % [(tuple(l.dxf.start), tuple(l.dxf.end)) for l in lines])
    circles = msp.query('CIRCLE')
    check(len(circles) == 1 and near(circles[0].dxf.center, (10, 20, 0)) and abs(circles[0].dxf.radius - 5) <= 1e-9,
          'circles: %s' % [(tuple(c.dxf.center), c.dxf.radius) for c in circles])
    auditor = doc.audit()
    check(not auditor.has_errors, 'audit: %s' % [str(e.message) for e in auditor.errors])
    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == '__main__':
    sys.exit(main(sys.argv[1]))
