#!/usr/bin/python3
"""Writes the drawings the plot tests open, beside this script. Run with the
python3 that has ezdxf (/usr/bin/python3).

leader_arrows.dxf: two red leaders 100 long with arrows 10 long, one of the
style DOTS whose leader arrow is the dot, one of Standard with the dot as
its override; the first at y 0, the second at y 50.
true_colour_texts.dxf: three MTEXTs of the default colour whose words are
true-colour coded: red (255), green (65280) and blue (16711680).
no_plot_layers.dxf: a blue line on layer 0; red lines on a layer that does
not plot and on Defpoints; in Layout1 a viewport on the layer that does not
plot and one on Defpoints, and a blue line on the sheet itself.
sheet_dashes.dxf: a DASHED line (dashes 5.08 and gaps 1.02 at LTSCALE 4)
along the x axis of the model, seen in Layout1 (A4 at 1:1) through a
viewport at 1:50 and one at 1:100, both centred on the origin; PSLTSCALE 1.
transparent.dxf: two red squares side by side, filled (SOLID), the left
opaque, the right half transparent."""
import os

import ezdxf

HERE = os.path.dirname(os.path.abspath(__file__))


def leader_arrows():
    doc = ezdxf.new("R2018", setup=True)
    style = doc.dimstyles.new("DOTS")
    style.dxf.dimasz = 10
    style.set_arrows(ldrblk="DOT")
    msp = doc.modelspace()
    msp.add_leader([(0, 0), (100, 0)], dimstyle="DOTS", dxfattribs={"color": 1})
    msp.add_leader([(0, 50), (100, 50)], dimstyle="Standard", override={"dimldrblk": "DOT", "dimasz": 10},
                   dxfattribs={"color": 1})
    doc.saveas(os.path.join(HERE, "leader_arrows.dxf"))


def true_colour_texts():
    doc = ezdxf.new("R2018", setup=True)
    msp = doc.modelspace()
    for row, value in enumerate((255, 65280, 16711680)):
        msp.add_mtext("{\\c%d;WWWWWWWW}" % value, dxfattribs={"char_height": 10, "insert": (0, -20 * row)})
    doc.saveas(os.path.join(HERE, "true_colour_texts.dxf"))


def no_plot_layers():
    doc = ezdxf.new("R2018", setup=True)
    doc.layers.add("NOPLOT", color=1).dxf.plot = 0
    if "Defpoints" not in doc.layers:
        doc.layers.add("Defpoints")
    doc.layers.get("Defpoints").dxf.color = 1
    msp = doc.modelspace()
    msp.add_line((0, 0), (100, 50), dxfattribs={"color": 5})
    msp.add_line((0, 50), (100, 0), dxfattribs={"layer": "NOPLOT"})
    msp.add_line((0, 25), (100, 25), dxfattribs={"layer": "Defpoints"})
    sheet = doc.layouts.get("Layout1")
    sheet.page_setup(size=(297, 210), margins=(0, 0, 0, 0), units="mm")
    sheet.add_viewport(center=(80, 105), size=(120, 80), view_center_point=(50, 25), view_height=60,
                       dxfattribs={"layer": "NOPLOT"})
    sheet.add_viewport(center=(220, 105), size=(120, 80), view_center_point=(50, 25), view_height=60,
                       dxfattribs={"layer": "Defpoints"})
    sheet.add_line((10, 10), (287, 10), dxfattribs={"color": 5})
    doc.saveas(os.path.join(HERE, "no_plot_layers.dxf"))


def sheet_dashes():
    doc = ezdxf.new("R2018", setup=True)
    doc.header["$LTSCALE"] = 4.0
    doc.header["$PSLTSCALE"] = 1
    doc.modelspace().add_line((-10000, 0), (10000, 0), dxfattribs={"linetype": "DASHED"})
    sheet = doc.layouts.get("Layout1")
    sheet.page_setup(size=(297, 210), margins=(0, 0, 0, 0), units="mm")
    for x, scale in ((80, 50), (220, 100)):
        sheet.add_viewport(center=(x, 105), size=(120, 40), view_center_point=(0, 0), view_height=40 * scale)
    doc.saveas(os.path.join(HERE, "sheet_dashes.dxf"))


def transparent():
    doc = ezdxf.new("R2018", setup=True)
    msp = doc.modelspace()
    for x, transparency in ((0, 0.0), (150, 0.5)):
        solid = msp.add_solid([(x, 0), (x + 100, 0), (x, 100), (x + 100, 100)], dxfattribs={"color": 1})
        if transparency:
            solid.transparency = transparency
    doc.saveas(os.path.join(HERE, "transparent.dxf"))


leader_arrows()
true_colour_texts()
no_plot_layers()
sheet_dashes()
transparent()
