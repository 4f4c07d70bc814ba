#!/usr/bin/python3
"""Writes the benchmark drawing: mixed entities (lines, circles, arcs,
light-weight polylines and texts) spread over ten layers.

    make_drawing.py OUT.dxf [COUNT]      (COUNT defaults to 200000)
"""
import random
import sys

import ezdxf


def main() -> int:
    if len(sys.argv) < 2:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    out = sys.argv[1]
    count = int(sys.argv[2]) if len(sys.argv) > 2 else 200000
    rng = random.Random(20261216)
    doc = ezdxf.new("R2018")
    layers = [f"LAYER_{i:02d}" for i in range(10)]
    for i, name in enumerate(layers):
        doc.layers.add(name, color=i + 1)
    msp = doc.modelspace()
    for i in range(count):
        layer = layers[i % len(layers)]
        x, y = rng.uniform(0, 10000), rng.uniform(0, 10000)
        kind = i % 5
        attribs = {"layer": layer}
        if kind == 0:
            msp.add_line((x, y), (x + rng.uniform(-50, 50), y + rng.uniform(-50, 50)), dxfattribs=attribs)
        elif kind == 1:
            msp.add_circle((x, y), rng.uniform(1, 40), dxfattribs=attribs)
        elif kind == 2:
            msp.add_arc((x, y), rng.uniform(1, 40), rng.uniform(0, 180), rng.uniform(180, 360), dxfattribs=attribs)
        elif kind == 3:
            points = [(x + rng.uniform(-30, 30), y + rng.uniform(-30, 30)) for _ in range(rng.randint(2, 8))]
            msp.add_lwpolyline(points, dxfattribs=attribs)
        else:
            msp.add_text(f"T{i}", dxfattribs={**attribs, "height": 2.5, "insert": (x, y)})
    doc.saveas(out)
    return 0


if __name__ == "__main__":
    sys.exit(main())
