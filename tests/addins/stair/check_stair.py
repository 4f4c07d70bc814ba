"""The stair add-in's drawings: "make PATH" writes the drawing the viewport
run starts from (a red square at (100..110, 100..110) in a model that runs to
(400, 300), the model view FLIGHT on the square, and Layout1 with one viewport
that shows the whole model); "block PATH", "aim PATH" and "dims
PATH" check what the add-in saved; "loop HOST PART" writes a host drawing and
a part that references the host. Prints what it finds wrong, one line each,
and exits 1 when anything is."""
import sys

import ezdxf

# FLIGHT looks at the square's middle (105, 105) from its target (5, 5),
# turned a quarter: the middle is at (100, -100) in the view's own plane.
FLIGHT = {'target': (5, 5, 0), 'center': (100, -100), 'height': 12.0, 'width': 12.0, 'twist': 90.0}


def loop(host, part):
    """An empty host drawing and a part that references the host back."""
    ezdxf.new('R2018').saveas(host)
    doc = ezdxf.new('R2018')
    doc.add_xref_def(host, 'HOST')
    doc.modelspace().add_blockref('HOST', (0, 0))
    doc.modelspace().add_line((0, 0), (5, 5))
    doc.saveas(part)
    return 0


def make(path):
    doc = ezdxf.new('R2018')
    msp = doc.modelspace()
    msp.add_solid([(100, 100), (110, 100), (100, 110), (110, 110)], dxfattribs={'color': 1})
    msp.add_line((0, 0), (400, 300))
    view = doc.views.new('FLIGHT')
    view.dxf.target = FLIGHT['target']
    view.dxf.direction = (0, 0, 1)
    view.dxf.center = FLIGHT['center']
    view.dxf.height = FLIGHT['height']
    view.dxf.width = FLIGHT['width']
    view.dxf.view_twist = FLIGHT['twist']
    sheet = doc.layouts.get('Layout1')
    sheet.add_viewport(center=(150, 100), size=(200, 150), view_center_point=(200, 150), view_height=320)
    doc.saveas(path)
    return 0


class Faults:
    def __init__(self):
        self.lines = []

    def expect(self, condition, text):
        if not condition:
            self.lines.append(text)

    def report(self):
        for line in self.lines:
            print(line)
        return 1 if self.lines else 0


def block(path):
    doc = ezdxf.readfile(path)
    faults = Faults()
    faults.expect('STAIR' in doc.blocks, 'no block STAIR')
    if 'STAIR' in doc.blocks:
        kinds = sorted(e.dxftype() for e in doc.blocks.get('STAIR'))
        faults.expect(kinds == ['HATCH', 'LWPOLYLINE'], 'STAIR holds %s' % kinds)
    inserts = [e.dxf.name for e in doc.modelspace().query('INSERT')]
    faults.expect(inserts == ['STAIR'], 'model inserts %s' % inserts)
    return faults.report()


def near(a, b):
    return all(abs(x - y) < 1e-6 for x, y in zip(a, b))


def aim(path):
    faults = Faults()
    doc = ezdxf.readfile(path)
    viewports = [v for v in doc.layouts.get('Layout1').query('VIEWPORT') if v.dxf.id > 1]
    faults.expect(len(viewports) == 1, '%d viewports onto the model' % len(viewports))
    for viewport in viewports:
        faults.expect(near(viewport.dxf.view_target_point, FLIGHT['target']),
                      'target %s' % (viewport.dxf.view_target_point,))
        faults.expect(near(viewport.dxf.view_center_point, FLIGHT['center']),
                      'centre %s' % (viewport.dxf.view_center_point,))
        faults.expect(abs(viewport.dxf.view_height - FLIGHT["height"]) < 1e-6, 'height %s' % viewport.dxf.view_height)
        faults.expect(abs(viewport.dxf.view_twist_angle - FLIGHT['twist']) < 1e-9,
                      'twist %s' % viewport.dxf.view_twist_angle)
    return faults.report()


def dims(path):
    doc = ezdxf.readfile(path)
    faults = Faults()
    points = {}
    for dim in doc.modelspace().query('DIMENSION'):
        kind = 'aligned' if dim.dimtype & 7 == 1 else 'rotated'
        points[kind] = [tuple(round(c, 6) for c in dim.dxf.defpoint2)[:2],
                        tuple(round(c, 6) for c in dim.dxf.defpoint3)[:2]]
    # Both follow the profile moved by (10, 20), each at both of its points.
    faults.expect(points.get('aligned') == [(10, 22), (13, 24)], 'aligned at %s' % points.get('aligned'))
    faults.expect(points.get('rotated') == [(13, 24), (16, 24)], 'rotated at %s' % points.get('rotated'))
    return faults.report()


if __name__ == '__main__':
    action = sys.argv[1]
    if action == 'make':
        sys.exit(make(sys.argv[2]))
    if action == 'loop':
        sys.exit(loop(sys.argv[2], sys.argv[3]))
    if action == 'block':
        sys.exit(block(sys.argv[2]))
    if action == 'aim':
        sys.exit(aim(sys.argv[2]))
    if action == 'dims':
        sys.exit(dims(sys.argv[2]))
    sys.exit('unknown action ' + action)
