"""Reads the drawing the sheets add-in saved and the PDF it printed and
checks them; prints what it finds wrong, one line each, and exits 1 when
anything is."""
import os
import struct
import subprocess
import sys
import tempfile
import zlib

import ezdxf


def png_rows(path):
    """The rows of an 8-bit grey PNG (as pdftoppm -gray writes it)."""
    with open(path, 'rb') as f:
        data = f.read()
    pos, chunks, width, height = 8, b'', 0, 0
    while pos < len(data):
        length, kind = struct.unpack('>I4s', data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b'IHDR':
            width, height = struct.unpack('>II', body[:8])
        elif kind == b'IDAT':
            chunks += body
        pos += 12 + length
    raw = zlib.decompress(chunks)
    rows, previous = [], bytearray(width)
    for y in range(height):
        start = y * (width + 1)
        kind, line = raw[start], bytearray(raw[start + 1:start + 1 + width])
        for x in range(width):
            left = line[x - 1] if x else 0
            up = previous[x]
            corner = previous[x - 1] if x else 0
            if kind == 1:
                line[x] = (line[x] + left) & 255
            elif kind == 2:
                line[x] = (line[x] + up) & 255
            elif kind == 3:
                line[x] = (line[x] + (left + up) // 2) & 255
            elif kind == 4:
                p = left + up - corner
                best = min((abs(p - left), 0, left), (abs(p - up), 1, up), (abs(p - corner), 2, corner))[2]
                line[x] = (line[x] + best) & 255
        rows.append(line)
        previous = line
    return width, height, rows


def ink_box(pdf):
    """The page's size in pixels and the box of its dark pixels (None when blank)."""
    with tempfile.TemporaryDirectory() as folder:
        stem = os.path.join(folder, 'page')
        subprocess.run(['pdftoppm', '-png', '-gray', '-r', '30', '-singlefile', pdf, stem], check=True)
        width, height, rows = png_rows(stem + '.png')
    xs = [x for row in rows for x, v in enumerate(row) if v < 128]
    ys = [y for y, row in enumerate(rows) for v in row if v < 128]
    if not xs:
        return width, height, None
    return width, height, (min(xs), min(ys), max(xs), max(ys))


def view_links(path, name):
    """The groups 340 of the VIEW record of the name, read from the file's tags."""
    from ezdxf.lldxf.tagger import ascii_tags_loader
    with open(path, encoding='utf-8', errors='replace') as f:
        tags = list(ascii_tags_loader(f))
    links, inside, named = [], False, False
    for tag in tags:
        if tag.code == 0:
            if inside and named:
                return links
            inside, named, links = tag.value == 'VIEW', False, []
        elif inside and tag.code == 2:
            named = tag.value == name
        elif inside and tag.code == 340:
            links.append(tag.value)
    return links if inside and named else []


def check_print_style(doc, check):
    """The current print style "Hidden": an entry of ACAD_PLOTSTYLENAME named
    by the header, and the print style of the line drawn after it was named."""
    names = doc.rootdict.get('ACAD_PLOTSTYLENAME')
    entries = dict(names.items()) if names is not None else {}
    hidden = entries.get('Hidden')
    check(doc.header.get('$CEPSNTYPE') == 3, '$CEPSNTYPE %s' % doc.header.get('$CEPSNTYPE'))
    check(hidden is not None and doc.header.get('$CEPSNID') == hidden.dxf.handle,
          '$CEPSNID %s, entries %s' % (doc.header.get('$CEPSNID'), sorted(entries)))
    check(hidden is not None and hidden.dxftype() == 'ACDBPLACEHOLDER' and hidden.dxf.owner == names.dxf.handle,
          'Hidden: %s' % hidden)
    lines = doc.layouts.get('S2').query('LINE')
    check(hidden is not None and len(lines) == 1 and lines[0].dxf.get('plotstyle_handle') == hidden.dxf.handle,
          'the line\'s print style: %s' % [e.dxf.get('plotstyle_handle') for e in lines])


def check_view_layout(path, doc, check):
    """V1 was saved while the model was current: its layout is the model's."""
    links = view_links(path, 'V1')
    model = doc.layouts.get('Model').dxf_layout
    check(links == [model.dxf.handle], 'V1 links %s, the model layout is %s' % (links, model.dxf.handle))


def check_drawing(doc, check):
    names = set(doc.layouts.names())
    check('S2' in names and 'S2 copy' in names, 'layouts: %s' % sorted(names))
    sheet = doc.layouts.get('S2')
    # The sheet's own viewport and the one its first visit made come with it.
    viewports = [v for v in sheet.query('VIEWPORT')
                 if abs(v.dxf.width - 100) < 1e-9 and abs(v.dxf.height - 70) < 1e-9]
    check(len(viewports) == 1, 'viewports: %s' % [(v.dxf.width, v.dxf.height) for v in sheet.query('VIEWPORT')])
    lines = sheet.query('LINE')
    check(len(lines) == 1, 'lines on S2: %d' % len(lines))
    check(len(doc.layouts.get('Layout1').query('LINE')) == 0, 'a line on Layout1')
    ucs = doc.ucs.get('U1') if doc.ucs.has_entry('U1') else None
    check(ucs is not None and tuple(ucs.dxf.origin) == (10, 0, 0), 'U1: %s' % (ucs and ucs.dxf.origin))
    view = doc.views.get('V1') if doc.views.has_entry('V1') else None
    check(view is not None and view.dxf.hasattr('background_handle'), 'V1 without background')
    if view is not None and view.dxf.hasattr('background_handle'):
        background = doc.entitydb.get(view.dxf.background_handle)
        folder = doc.rootdict.get('ACAD_BACKGROUND')
        check(background is not None and background.dxftype() == 'SOLID_BACKGROUND', 'background: %s' % background)
        check(folder is not None and background is not None and background.dxf.owner == folder.dxf.handle and
              background.dxf.handle in [e.dxf.handle for _, e in folder.items()], 'background not owned by ACAD_BACKGROUND')
    active = [v for v in doc.viewports if v.dxf.name.upper() == '*ACTIVE']
    check(len(active) == 1, '*Active viewports: %d' % len(active))
    if viewports:
        overrides = doc.layers.get('L1').get_vp_overrides()
        check(overrides.get_color(viewports[0].dxf.handle) == 1,
              'L1 colour in the viewport: %s' % overrides.get_color(viewports[0].dxf.handle))


def main(drawing, pdf):
    doc = ezdxf.readfile(drawing)
    faults = []

    def check(condition, text):
        if not condition:
            faults.append(text)

    check_drawing(doc, check)
    check_print_style(doc, check)
    check_view_layout(drawing, doc, check)
    auditor = doc.audit()
    check(not auditor.has_errors, 'audit: %s' % [str(e.message) for e in auditor.errors])
    width, height, box = ink_box(pdf)
    check(width > height, 'page %dx%d is not landscape' % (width, height))
    # Fitted extents: the line runs across the page, not in a corner of it.
    check(box is not None and box[2] - box[0] > 0.8 * width or box is not None and box[3] - box[1] > 0.8 * height,
          'ink %s on a page of %dx%d' % (box, width, height))
    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == '__main__':
    sys.exit(main(sys.argv[1], sys.argv[2]))
