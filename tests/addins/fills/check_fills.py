"""Reads the drawing and the CSV table the fills add-in saved and checks
them; prints what it finds wrong, one line each, and exits 1 when anything is."""
import csv
import sys

import ezdxf


def main(path, table_path, trace_path):
    doc = ezdxf.readfile(path)
    msp = doc.modelspace()
    faults = []

    def check(condition, text):
        if not condition:
            faults.append(text)

    def near(a, b, tol=1e-9):
        return len(a) == len(b) and all(abs(x - y) <= tol for x, y in zip(a, b))

    hatches = msp.query('HATCH')
    # The circle's hatch, by its boundary entity, at scale 3.
    circled = [h for h in hatches if abs(h.dxf.get('pattern_scale', 1) - 3) <= 1e-9]
    check(len(circled) == 1 and len(circled[0].paths) == 1, 'circle hatches: %s' % [len(h.paths) for h in circled])
    patterned = [h for h in hatches if not h.has_gradient_data and h not in circled]
    check(len(patterned) == 1, 'pattern hatches: %d' % len(patterned))
    for hatch in patterned:
        check(hatch.dxf.pattern_name == 'ANSI31', 'pattern: %s' % hatch.dxf.pattern_name)
        check(abs(hatch.dxf.pattern_scale - 2) <= 1e-9, 'pattern scale: %s' % hatch.dxf.pattern_scale)
        check(abs(hatch.dxf.pattern_angle - 45) <= 1e-9, 'pattern angle: %s' % hatch.dxf.pattern_angle)
    gradients = [h for h in hatches if h.has_gradient_data]
    check(len(gradients) == 1 and gradients[0].gradient.name == 'CYLINDER',
          'gradients: %s' % [h.gradient.name for h in gradients])

    with open(table_path, newline='', encoding='utf-8') as source:
        records = list(csv.reader(source))
    check(len(records) >= 2 and records[1][:2] == ['a, b', 'say "hi"'], 'csv: %s' % records)
    check(len(msp.query('ACAD_TABLE')) == 1, 'tables: %d' % len(msp.query('ACAD_TABLE')))

    meshes = [p for p in msp.query('POLYLINE') if p.is_poly_face_mesh]
    check(len(meshes) == 1, 'poly-face meshes: %d' % len(meshes))
    for mesh in meshes:
        faces = [v for v in mesh.vertices if v.is_face_record]
        check(not faces, 'face records: %s' % [tuple(v.dxf.vtx0 for v in faces)])
        check(len(mesh.vertices) == 3, 'mesh vertices: %d' % len(mesh.vertices))

    corners = {
        '3DFACE': [(40, 0, 1 * 0), (44, 0, 1), (44, 3, 2), (40, 3, 3)],
        'SOLID': [(50, 0, 0), (54, 0, 0), (50, 3, 0), (54, 3, 0)],
        'TRACE': [(60, 0, 0), (64, 0, 0), (60, 3, 0), (65, 4, 0)],
    }
    for kind, wanted in corners.items():
        found = msp.query(kind)
        check(len(found) == 1, '%s: %d' % (kind, len(found)))
        for entity in found:
            got = [entity.dxf.get(name) for name in ('vtx0', 'vtx1', 'vtx2', 'vtx3')]
            check(all(near(tuple(g), w) for g, w in zip(got, wanted)), '%s corners: %s' % (kind, got))

    # The region of the square 0..10 of four lines: its area, which the
    # add-in traces (a region made here files no modeller data), equals the
    # area of the square 0..10 that bounds the ANSI31 hatch; DELOBJ took the
    # lines.
    regions = msp.query('REGION')
    check(len(regions) == 1, 'regions: %d' % len(regions))
    square = [l for l in msp.query('LINE') if l.dxf.start.y >= 100 - 1e-9]
    check(not square, 'lines of the region left: %d' % len(square))
    loops = [[tuple(v[:2]) for v in path.vertices] for h in patterned for path in h.paths
             if hasattr(path, 'vertices')]
    # The square's boundary polyline stays beside its hatch.
    outlines = [sorted(tuple(p[:2]) for p in pl.get_points()) for pl in msp.query('LWPOLYLINE')]
    check([(0, 0), (0, 10), (10, 0), (10, 10)] in outlines, 'boundary polylines: %s' % outlines)
    with open(trace_path, encoding='utf-8') as source:
        traced = [l.split() for l in source if l.startswith('region ')]
    if len(loops) == 1 and sorted(loops[0]) == [(0, 0), (0, 10), (10, 0), (10, 10)] and traced:
        points = loops[0]
        shoelace = abs(sum(points[k - 1][0] * points[k][1] - points[k][0] * points[k - 1][1]
                           for k in range(len(points)))) / 2
        check(abs(float(traced[0][-1]) - shoelace) <= 1e-9, 'region area %s, square %s' % (traced[0][-1], shoelace))
    else:
        check(False, 'hatch loops %s, region trace %s' % (loops, traced))

    lines = msp.query('MLINE')
    check(len(lines) == 1 and abs(lines[0].dxf.scale_factor - 2) <= 1e-12 and lines[0].dxf.layer == 'Held',
          'rich lines: %s' % [(m.dxf.scale_factor, m.dxf.layer) for m in lines])

    images = msp.query('IMAGE')
    check(len(images) == 1, 'images: %d' % len(images))
    for image in images:
        width, height = image.dxf.image_size.x, image.dxf.image_size.y
        wanted = [(0.25 * width - 0.5, 0.8 * height - 0.5), (0.75 * width - 0.5, 0.2 * height - 0.5)]
        got = [tuple(v)[:2] for v in image.boundary_path]
        check(len(got) == 2 and all(near(g, w) for g, w in zip(got, wanted)), 'clip: %s' % got)
        check(image.dxf.flags & 4 != 0 and image.dxf.clipping == 1, 'clipping: %s %s' % (image.dxf.flags, image.dxf.clipping))

    auditor = doc.audit()
    check(not auditor.has_errors, 'audit: %s' % [str(e.message) for e in auditor.errors])
    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == '__main__':
    sys.exit(main(sys.argv[1], sys.argv[2], sys.argv[3]))
