#!/usr/bin/python3
# The box of a PNG's red pixels (red above 150, green and blue below 110)
# and the picture's size, as "LEFT TOP RIGHT BOTTOM WIDTH HEIGHT" (right and
# bottom past the last red pixel); "none WIDTH HEIGHT" without red.
#   red_box.py FILE
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.realpath(__file__)))
from png_region import rows  # noqa: E402

xs, ys, width, height = [], [], 0, 0
for y, row in enumerate(rows(sys.argv[1])):
    width, height = len(row), y + 1
    for x, (r, g, b) in enumerate(row):
        if r > 150 and g < 110 and b < 110:
            xs.append(x)
            ys.append(y)
if xs:
    print(min(xs), min(ys), max(xs) + 1, max(ys) + 1, width, height)
else:
    print("none", width, height)
