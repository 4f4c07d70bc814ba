"""Reads a drawing the prompts add-in saved after placing a block from a
drawing file and checks its inserts: "placed X Y" wants one INSERT of the
block "door" at (X, Y) and the block holding the file's circle; "none" wants
no INSERT and no block "door". Prints what is wrong and exits 1 when
anything is."""
import sys

import ezdxf


def main(path, mode, *at):
    doc = ezdxf.readfile(path)
    inserts = doc.modelspace().query('INSERT')
    faults = []
    if mode == 'placed':
        x, y = float(at[0]), float(at[1])
        if len(inserts) != 1 or inserts[0].dxf.name != 'door' or \
                abs(inserts[0].dxf.insert.x - x) > 1e-9 or abs(inserts[0].dxf.insert.y - y) > 1e-9:
            faults.append('inserts: %s' % [(i.dxf.name, tuple(i.dxf.insert)) for i in inserts])
        block = doc.blocks.get('door')
        if block is None or len(block.query('CIRCLE')) != 1:
            faults.append('block door: %s' % (None if block is None else [e.dxftype() for e in block]))
    else:
        if len(inserts) != 0:
            faults.append('inserts: %s' % [(i.dxf.name, tuple(i.dxf.insert)) for i in inserts])
        if doc.blocks.get('door') is not None:
            faults.append('a block door was left in the drawing')
    auditor = doc.audit()
    if auditor.has_errors:
        faults.append('audit: %s' % [str(e.message) for e in auditor.errors])
    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == '__main__':
    sys.exit(main(*sys.argv[1:]))
