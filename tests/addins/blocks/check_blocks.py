"""Reads the drawing the blocks add-in saved and checks its blocks, attributes,
note and external reference; prints what it finds wrong, one line each, and
exits 1 when anything is."""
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

    inserts = msp.query('INSERT[name=="B"]')
    check(len(inserts) == 1, 'instances of B in the model: %d (one was exploded)' % len(inserts))
    if inserts:
        first = inserts[0]
        check(abs(first.dxf.xscale - 3) <= 1e-12 and abs(first.dxf.yscale - 3) <= 1e-12,
              'scales: %s %s' % (first.dxf.xscale, first.dxf.yscale))
        attribs = list(first.attribs)
        check(len(attribs) == 1, 'attributes: %d' % len(attribs))
        for attrib in attribs:
            check(attrib.dxf.tag == 'TAG', 'tag: %s' % attrib.dxf.tag)
            check(abs(attrib.dxf.height - 7.5) <= 1e-9, 'attribute height: %s' % attrib.dxf.height)
            check(attrib.dxf.get('text_generation_flag', 0) == 2,
                  'text generation flag: %s' % attrib.dxf.get('text_generation_flag', 0))
            check(near(attrib.dxf.insert, (3, 6, 0)), 'attribute position: %s' % (attrib.dxf.insert,))

    # the exploded instance at (40, 0) left its circle and line; the originals went into B
    circles = msp.query('CIRCLE')
    check(len(circles) == 1 and near(circles[0].dxf.center, (50, 0, 0)) and abs(circles[0].dxf.radius - 2) <= 1e-9,
          'circles: %s' % [(c.dxf.center, c.dxf.radius) for c in circles])
    lines = msp.query('LINE')
    check(len(lines) == 1 and near(lines[0].dxf.start, (40, 0, 0)) and near(lines[0].dxf.end, (45, 0, 0)),
          'lines: %s' % [(l.dxf.start, l.dxf.end) for l in lines])

    block = doc.blocks.get('B')
    check(block is not None, 'no block B')
    if block is not None:
        kinds = sorted(e.dxftype() for e in block)
        check(kinds == ['ATTDEF', 'CIRCLE', 'LINE'], 'block B holds %s' % kinds)

    layout = doc.layouts.get('Layout1')
    sheet_inserts = layout.query('INSERT[name=="L"]')
    check(len(sheet_inserts) == 1, 'instances of L in Layout1: %d; in the model %d, in the blocks %s' % (
        len(sheet_inserts), len(msp.query('INSERT[name=="L"]')),
        [b.name for b in doc.blocks if b.query('INSERT[name=="L"]')]))
    check(len(layout.query('LINE')) == 0, 'lines left in Layout1: %d' % len(layout.query('LINE')))

    notes = msp.query('MTEXT')
    check(len(notes) == 1, 'notes: %d' % len(notes))
    for note in notes:
        height = note.dxf.char_height
        check(note.dxf.attachment_point == 9, 'attachment: %s' % note.dxf.attachment_point)
        # the box's bottom right corner: the text stays where it was drawn
        check(near(note.dxf.insert, (30, 50 - height, 0)), 'note position: %s' % (note.dxf.insert,))
        check(note.dxf.get('bg_fill', 0) & 1 and note.dxf.get('box_fill_scale', 0) == 2,
              'background mask: %s %s' % (note.dxf.get('bg_fill', 0), note.dxf.get('box_fill_scale', 0)))

    part = doc.blocks.get('part')
    check(part is not None, 'no block of the external reference')
    if part is not None:
        record = part.block
        check(record.dxf.flags & 4, 'part is no external reference: flags %s' % record.dxf.flags)
        check(record.dxf.get('xref_path', '').endswith('part.dxf'), 'path: %s' % record.dxf.get('xref_path', ''))
        kinds = sorted(e.dxftype() for e in part)
        check(kinds == ['CIRCLE', 'LINE'], 'the reference holds %s after the reload' % kinds)
        check(all(e.dxf.layer == 'part|PART' for e in part), 'layers: %s' % [e.dxf.layer for e in part])
    check('part|PART' in doc.layers, 'no layer part|PART')
    check(len(msp.query('INSERT[name=="part"]')) == 1, 'instances of the reference: %d'
          % len(msp.query('INSERT[name=="part"]')))

    # the leader's block annotation came from door.dxf as the block "door"
    door = doc.blocks.get('door')
    check(door is not None and [e.dxftype() for e in door] == ['LINE'],
          'block door: %s' % (None if door is None else [e.dxftype() for e in door]))
    leaders = msp.query('LEADER')
    check(len(leaders) == 1, 'leaders: %d' % len(leaders))
    for leader in leaders:
        check(leader.dxf.get('annotation_type') == 2, 'annotation type: %s' % leader.dxf.get('annotation_type'))
        annotation = doc.entitydb.get(leader.dxf.get('annotation_handle', '0'))
        check(annotation is not None and annotation.dxftype() == 'INSERT' and annotation.dxf.name == 'door' and
              near(annotation.dxf.insert, (40, 40, 0)),
              'annotation: %r' % ((None if annotation is None else (annotation.dxftype(), annotation.dxf.get('name'))),))
    auditor = doc.audit()
    check(not auditor.has_errors, 'audit: %s' % [str(e.message) for e in auditor.errors])
    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == '__main__':
    sys.exit(main(sys.argv[1]))
