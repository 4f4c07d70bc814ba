"""Reads the drawing the styles add-in saved and checks what it made: layer
L1 (true colour, transparency, line type DASHED, the current layer), the
styles, the xrecord's rows, the removed xrecord gone, group G1 of two lines
and no group G2 (taken back by U). Usage: check_styles.py drawing.dxf handle"""
import sys

import ezdxf


def fail(message):
    print(message)
    sys.exit(1)


def check(doc, removed_handle):
    layer = doc.layers.get('L1')
    if layer is None:
        fail('no layer L1')
    if layer.rgb != (10, 20, 30):
        fail('L1 rgb %r' % (layer.rgb,))
    if abs(layer.transparency - 0.5) > 0.01:
        fail('L1 transparency %r' % layer.transparency)
    if layer.dxf.linetype.upper() != 'DASHED':
        fail('L1 line type %r' % layer.dxf.linetype)
    if doc.header.get('$CLAYER') != 'L1':
        fail('current layer %r' % doc.header.get('$CLAYER'))
    if 'DASHED' not in doc.linetypes:
        fail('no line type DASHED')
    if 'TS1' not in doc.styles:
        fail('no text style TS1')
    if 'ML1' not in doc.rootdict['ACAD_MLINESTYLE']:
        fail('no rich line style ML1')

    record = doc.rootdict.get('XR')
    if record is None or record.dxftype() != 'XRECORD':
        fail('no xrecord XR')
    tags = [(tag.code, tag.value) for tag in record.tags]
    if tags != [(1, '{'), (70, 7)]:
        fail('XR tags %r' % tags)
    if 'XR2' in doc.rootdict:
        fail('XR2 still in the named-objects dictionary')

    groups = doc.groups
    if 'G1' not in groups:
        fail('no group G1')
    members = list(groups.get('G1').handles())
    if len(members) != 2:
        fail('G1 members %r' % members)
    if 'G2' in groups:
        fail('group G2 was not taken back')


# Group codes that hold a handle: the object's own, and references to objects.
HANDLE_CODES = {5, 105, 320, 330, 340, 350, 360, 390, 1005}


def check_handle_gone(path, handle):
    """No object of the file has the handle, and nothing refers to it."""
    with open(path, encoding='utf-8', errors='replace') as source:
        lines = [line.strip() for line in source]
    for code, value in zip(lines[0::2], lines[1::2]):
        if code.lstrip('-').isdigit() and int(code) in HANDLE_CODES and value.upper() == handle.upper():
            fail('the removed xrecord\'s handle %s is in the file (group %s)' % (handle, code))


def main():
    path, removed_handle = sys.argv[1], sys.argv[2]
    check_handle_gone(path, removed_handle)
    doc = ezdxf.readfile(path)
    auditor = doc.audit()
    if auditor.has_errors:
        fail('audit: %r' % [str(error.message) for error in auditor.errors])
    check(doc, removed_handle)
    print('ok')


if __name__ == '__main__':
    main()
