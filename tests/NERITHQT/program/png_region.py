#!/usr/bin/python3
# What a region of a PNG screenshot shows (8-bit RGB or RGBA, not
# interlaced, as the program's screenshots are); the region is X Y WIDTH
# HEIGHT in the picture's pixels.
#   png_region.py shades FILE X Y W H   light and dark pixels: "LIGHT DARK"
#   png_region.py hline FILE X Y W H    the longest run along a row of pixels
#                                       that stand out from the background:
#                                       "LEFT RIGHT ROW" (picture pixels)
#   png_region.py page FILE X Y W H     the box of the near-white pixels (a
#                                       page) and the dark pixels inside it:
#                                       "LEFT TOP WIDTH HEIGHT DARK"
import struct
import sys
import zlib


def rows(path):
    data = open(path, "rb").read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise SystemExit("not a PNG: " + path)
    pos, idat, header = 8, b"", None
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    width, height, depth, colour, _, _, interlace = header
    if depth != 8 or colour not in (2, 6) or interlace:
        raise SystemExit("unsupported PNG layout")
    size = 3 if colour == 2 else 4
    raw, stride, previous = zlib.decompress(idat), width * size, bytearray(width * size)
    for y in range(height):
        start = y * (stride + 1)
        kind, line = raw[start], bytearray(raw[start + 1:start + 1 + stride])
        for i in range(stride):
            left = line[i - size] if i >= size else 0
            up = previous[i]
            corner = previous[i - size] if i >= size else 0
            if kind == 1:
                line[i] = (line[i] + left) & 255
            elif kind == 2:
                line[i] = (line[i] + up) & 255
            elif kind == 3:
                line[i] = (line[i] + (left + up) // 2) & 255
            elif kind == 4:
                p = left + up - corner
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
                line[i] = (line[i] + (left if pa <= pb and pa <= pc else up if pb <= pc else corner)) & 255
        previous = line
        yield [tuple(line[x:x + 3]) for x in range(0, stride, size)]


def region(path, x, y, w, h):
    for row_index, row in enumerate(rows(path)):
        if y <= row_index < y + h:
            yield row_index, row[x:x + w]


def brightness(pixel):
    return (pixel[0] * 299 + pixel[1] * 587 + pixel[2] * 114) // 1000


def shades(path, x, y, w, h):
    light = dark = 0
    for _, row in region(path, x, y, w, h):
        for pixel in row:
            level = brightness(pixel)
            light += level >= 170
            dark += level <= 85
    return "%d %d" % (light, dark)


def hline(path, x, y, w, h):
    # Drawn pixels stand out from the region's commonest colour, the background.
    picked = [(row_index, row) for row_index, row in region(path, x, y, w, h)]
    counts = {}
    for _, row in picked:
        for pixel in row:
            counts[pixel] = counts.get(pixel, 0) + 1
    background = brightness(max(counts, key=counts.get)) if counts else 0
    best = (0, -1, -1, -1)
    for row_index, row in picked:
        start = None
        for i, pixel in enumerate(row + [None]):
            if pixel is not None and abs(brightness(pixel) - background) >= 80:
                start = i if start is None else start
            elif start is not None:
                if i - start > best[0]:
                    best = (i - start, x + start, x + i - 1, row_index)
                start = None
    return "%d %d %d" % best[1:]


def page(path, x, y, w, h):
    # The page's rows share the span of their longest near-white run.
    picked = [(row_index, row) for row_index, row in region(path, x, y, w, h)]
    spans = {}
    for row_index, row in picked:
        run, best = 0, (0, 0)
        for i, pixel in enumerate(row):
            run = run + 1 if brightness(pixel) >= 230 else 0
            if run > best[0]:
                best = (run, i - run + 1)
        if best[0] > w // 10:
            spans.setdefault((best[1], best[1] + best[0] - 1), []).append(row_index)
    if not spans:
        return "-1 -1 0 0 0"
    (left, right), ys = max(spans.items(), key=lambda item: len(item[1]))
    top, bottom = min(ys), max(ys)
    dark = 0
    for row_index, row in picked:
        if top + 4 <= row_index <= bottom - 4:
            dark += sum(1 for pixel in row[left + 4:right - 3] if brightness(pixel) <= 128)
    return "%d %d %d %d %d" % (x + left, top, right - left + 1, bottom - top + 1, dark)


if __name__ == "__main__":
    kind, path = sys.argv[1], sys.argv[2]
    box = [int(v) for v in sys.argv[3:7]]
    print({"shades": shades, "hline": hline, "page": page}[kind](path, *box))
