#!/usr/bin/python3
"""Writes the benchmark drawing: mixed entities (lines, circles, arcs,
light-weight polylines and texts) spread over ten layers.

    make_drawing.py OUT.dxf [COUNT] [--visible-texts]    (COUNT defaults to 200000)

The drawing is 10,000 units square; its texts are 2.5 units high, a quarter
of a pixel where a view 1,000 pixels high shows all of it. With
--visible-texts they are 20 to 200 units high instead (2 to 20 pixels there),
drawn from an even spread of heights.
"""
import random
import sys

import ezdxf


def main() -> int:
    if len(sys.argv) < 2:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    args = [a for a in sys.argv[1:] if a != "--visible-texts"]
    visible = len(args) != len(sys.argv) - 1
    out = args[0]
    count = int(args[1]) if len(args) > 1 else 200000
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
            height = rng.uniform(20, 200) if visible else 2.5
            msp.add_text(f"T{i}", dxfattribs={**attribs, "height": height, "insert": (x, y)})
    doc.saveas(out)
    return 0


if __name__ == "__main__":
    sys.exit(main())
