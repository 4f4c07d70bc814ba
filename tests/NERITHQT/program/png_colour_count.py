#!/usr/bin/python3
# Counts the pixels of a PNG screenshot that have the colour, each channel
# within the tolerance (0 unless given): 8-bit RGB or RGBA, not interlaced
# (what the program's screenshots are).
#   png_colour_count.py FILE R G B [TOLERANCE]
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


path, wanted = sys.argv[1], tuple(int(v) for v in sys.argv[2:5])
tolerance = int(sys.argv[5]) if len(sys.argv) > 5 else 0


def near(pixel):
    return all(abs(a - b) <= tolerance for a, b in zip(pixel, wanted))


print(sum(1 for row in rows(path) for pixel in row if near(pixel)))
