#!/usr/bin/python3
"""Drawings for the script runs, written and read with ezdxf.

plan_drawing.py make FILE      writes a drawing in plan: a circle, an arc,
                               an ellipse arc and a text, all in the XY plane.
plan_drawing.py describe FILE  prints what the drawing holds as JSON: the
                               model's circles, arcs, ellipses and texts (in
                               world coordinates, with their normals), the
                               sheets' page settings and the active
                               viewport's snap and grid.
"""
import json
import math
import sys

import ezdxf


def make(path):
    doc = ezdxf.new("R2018")
    msp = doc.modelspace()
    msp.add_circle((10, 5), 2)
    msp.add_arc((20, 0), 5, 0, 90)
    msp.add_ellipse((30, 0), major_axis=(4, 0, 0), ratio=0.5, start_param=0.0, end_param=math.pi / 2)
    msp.add_text("AB", dxfattribs={"insert": (40, 0), "height": 2.0})
    doc.saveas(path)


def point(p):
    return [round(float(v), 6) for v in p]


def describe_entity(e):
    kind = e.dxftype()
    row = {"type": kind, "normal": point(e.dxf.get("extrusion", (0, 0, 1)))}
    if kind == "CIRCLE":
        row["center"] = point(e.ocs().to_wcs(e.dxf.center))
    elif kind == "ARC":
        row["center"] = point(e.ocs().to_wcs(e.dxf.center))
        row["ends"] = sorted([point(e.start_point), point(e.end_point)])
    elif kind == "ELLIPSE":
        row["center"] = point(e.dxf.center)
        row["ends"] = sorted([point(e.start_point), point(e.end_point)])
    elif kind == "TEXT":
        row["insert"] = point(e.ocs().to_wcs(e.dxf.insert))
        row["rotation"] = round(float(e.dxf.get("rotation", 0.0)), 6)
        row["flags"] = int(e.dxf.get("text_generation_flag", 0))
    return row


def describe_layouts(doc):
    sheets = {}
    for layout in doc.layouts:
        if layout.name == "Model":
            continue
        p = layout.dxf_layout.dxf
        sheets[layout.name] = {
            "device": p.get("plot_configuration_file", ""),
            "media": p.get("paper_size", ""),
            "paper": [p.get("paper_width", 0.0), p.get("paper_height", 0.0)],
            "units": p.get("plot_paper_units", 0),
            "rotation": p.get("plot_rotation", 0),
            "type": p.get("plot_type", 0),
            "scale": [p.get("scale_numerator", 1.0), p.get("scale_denominator", 1.0)],
        }
    return sheets


def describe(path):
    doc = ezdxf.readfile(path)
    active = doc.viewports.get("*Active")
    vport = active[0] if isinstance(active, list) else active
    out = {
        "entities": [describe_entity(e) for e in doc.modelspace()],
        "sheets": describe_layouts(doc),
        "measurement": doc.header.get("$MEASUREMENT", 0),
        "userr1": doc.header.get("$USERR1", 0.0),
        "snap": point(vport.dxf.snap_spacing)[:2],
        "grid": point(vport.dxf.grid_spacing)[:2],
        "gridOn": int(vport.dxf.get("grid_on", 0)),
    }
    print(json.dumps(out))


if __name__ == "__main__":
    if len(sys.argv) != 3 or sys.argv[1] not in ("make", "describe"):
        sys.exit(__doc__)
    (make if sys.argv[1] == "make" else describe)(sys.argv[2])
