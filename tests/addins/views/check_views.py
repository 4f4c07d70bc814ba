"""Makes the drawing the views script run starts from ("make PATH": named
views T0 and T90, a quarter turn, of a field of 120 around (50,0)), and
checks the drawing it saved ("check PATH"); prints what it finds wrong, one
line each, and exits 1 when anything is."""
import math
import sys

import ezdxf


def make(path):
    doc = ezdxf.new('R2018')
    for name, twist in (('T0', 0.0), ('T90', 90.0)):
        view = doc.views.new(name)
        view.dxf.target = (50, 0, 0)
        view.dxf.direction = (0, 0, 1)
        view.dxf.center = (0, 0)
        view.dxf.height = 120
        view.dxf.width = 120
        view.dxf.view_twist = twist
    doc.saveas(path)
    return 0


def check(path):
    doc = ezdxf.readfile(path)
    faults = []

    def expect(condition, text):
        if not condition:
            faults.append(text)

    # W1 seen along (1,1,1): the world rectangle from (0,0) to (10,10).
    view = doc.views.get('W1') if doc.views.has_entry('W1') else None
    expect(view is not None, 'no view W1')
    if view is not None:
        expect(abs(view.dxf.width - 10 * math.sqrt(2)) < 1e-3, 'W1 width %s' % view.dxf.width)
        expect(abs(view.dxf.height - 20 / math.sqrt(6)) < 1e-3, 'W1 height %s' % view.dxf.height)
    # the active tile keeps U1 by name
    u1 = doc.ucs.get('U1') if doc.ucs.has_entry('U1') else None
    expect(u1 is not None and tuple(u1.dxf.origin) == (10, 0, 0), 'U1: %s' % (u1 and u1.dxf.origin))
    active = [v for v in doc.viewports if v.dxf.name.upper() == '*ACTIVE']
    expect(len(active) == 1, '*Active viewports: %d' % len(active))
    if active and u1 is not None:
        tile = active[0]
        expect(tuple(tile.dxf.get('ucs_origin', (0, 0, 0))) == (10, 0, 0), 'tile 110: %s' % tile.dxf.get('ucs_origin'))
        expect(tile.dxf.get('ucs_handle') == u1.dxf.handle,
               'tile 345: %s, U1 is %s' % (tile.dxf.get('ucs_handle'), u1.dxf.handle))
    # the copied viewport shows L1 in red as its source does, in a row of its own
    viewports = [v for v in doc.layouts.get('S2').query('VIEWPORT')
                 if abs(v.dxf.width - 100) < 1e-9 and abs(v.dxf.height - 70) < 1e-9]
    expect(len(viewports) == 2, 'viewports of 100x70 on S2: %d' % len(viewports))
    overrides = doc.layers.get('L1').get_vp_overrides()
    for viewport in viewports:
        expect(overrides.get_color(viewport.dxf.handle) == 1,
               'L1 in viewport %s: %s' % (viewport.dxf.handle, overrides.get_color(viewport.dxf.handle)))
    auditor = doc.audit()
    expect(not auditor.has_errors, 'audit: %s' % [str(e.message) for e in auditor.errors])
    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == '__main__':
    sys.exit(make(sys.argv[2]) if sys.argv[1] == 'make' else check(sys.argv[2]))
