#!/usr/bin/python3
"""Writes the benchmark drawing: mixed entities (lines, circles, arcs,
light-weight polylines and texts) spread over ten layers.

    make_drawing.py OUT.dxf [COUNT] [--visible-texts | --dense]    (COUNT defaults to 200000)

The drawing is 10,000 units square; its texts are 2.5 units high, a quarter
of a pixel where a view 1,000 pixels high shows all of it. With
--visible-texts they are 20 to 200 units high instead (2 to 20 pixels there),
drawn from an even spread of heights.

With --dense the entities are packed into 1,000 units square instead: lines
up to 50 long in any direction, circles and arcs of radius 1 to 20, closed
10 x 10 squares and texts 2.5 high, all crossing each other.
"""
import math
import random
import sys

import ezdxf


def main() -> int:
    if len(sys.argv) < 2:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    args = [a for a in sys.argv[1:] if a not in ("--visible-texts", "--dense")]
    visible = "--visible-texts" in sys.argv[1:]
    out = args[0]
    count = int(args[1]) if len(args) > 1 else 200000
    if "--dense" in sys.argv[1:]:
        write_dense(out, count)
        return 0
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


def write_dense(out: str, count: int) -> None:
    rng = random.Random(106)
    doc = ezdxf.new("R2018")
    layers = [f"LAYER_{i:02d}" for i in range(10)]
    for i, name in enumerate(layers):
        doc.layers.add(name, color=i + 1)
    msp = doc.modelspace()
    for i in range(count):
        attribs = {"layer": layers[i % len(layers)]}
        x, y = rng.uniform(0, 1000), rng.uniform(0, 1000)
        kind = i % 5
        if kind == 0:
            length, angle = rng.uniform(1, 50), rng.uniform(0, 2 * math.pi)
            msp.add_line((x, y), (x + length * math.cos(angle), y + length * math.sin(angle)), dxfattribs=attribs)
        elif kind == 1:
            msp.add_circle((x, y), rng.uniform(1, 20), dxfattribs=attribs)
        elif kind == 2:
            msp.add_arc((x, y), rng.uniform(1, 20), rng.uniform(0, 360), rng.uniform(0, 360), dxfattribs=attribs)
        elif kind == 3:
            msp.add_lwpolyline([(x, y), (x + 10, y), (x + 10, y + 10), (x, y + 10)], close=True, dxfattribs=attribs)
        else:
            msp.add_text(f"T{i}", dxfattribs={**attribs, "height": 2.5, "insert": (x, y)})
    doc.saveas(out)


if __name__ == "__main__":
    sys.exit(main())
