#!/usr/bin/python3
# Counts the pixels of a PNG screenshot that have the colour, each channel
# within the tolerance (0 unless given): 8-bit RGB or RGBA, not interlaced
# (what the program's screenshots are).
#   png_colour_count.py FILE R G B [TOLERANCE]
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.realpath(__file__)))
from png_region import rows  # noqa: E402


path, wanted = sys.argv[1], tuple(int(v) for v in sys.argv[2:5])
tolerance = int(sys.argv[5]) if len(sys.argv) > 5 else 0


def near(pixel):
    return all(abs(a - b) <= tolerance for a, b in zip(pixel, wanted))


print(sum(1 for row in rows(path) for pixel in row if near(pixel)))
