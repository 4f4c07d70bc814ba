#!/usr/bin/python3
"""Prints the drawing that the entity-function script saves, as ezdxf reads it, in JSON."""
import json
import sys

import ezdxf


def describe(entity):
    kind = entity.dxftype()
    item = {"type": kind, "layer": entity.dxf.layer}
    if kind == "LINE":
        item.update(start=list(entity.dxf.start), end=list(entity.dxf.end),
                    xdata=[list(tag) for tag in entity.get_xdata("OMBREL")] if entity.has_xdata("OMBREL") else None)
    elif kind == "CIRCLE":
        item.update(center=list(entity.dxf.center), radius=entity.dxf.radius)
    elif kind == "POLYLINE":
        item.update(vertices=[list(v.dxf.location) for v in entity.vertices])
    elif kind == "INSERT":
        item.update(name=entity.dxf.name, insert=list(entity.dxf.insert))
    elif kind == "TEXT":
        item.update(text=entity.dxf.text, insert=list(entity.dxf.insert))
    return item


def main():
    doc = ezdxf.readfile(sys.argv[1])
    walls = doc.layers.get("WALLS") if doc.layers.has_entry("WALLS") else None
    box = doc.blocks.get("BOX")
    print(json.dumps({
        "model": [describe(e) for e in doc.modelspace()],
        "walls_color": walls.color if walls else None,
        "box": [e.dxftype() for e in box] if box else None,
        "appids": [a.dxf.name for a in doc.appids],
    }))


main()
