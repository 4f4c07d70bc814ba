"""The copy the events add-in saved of a drawing it opened with the encoding
ANSI_1251: the layer of the line keeps its Cyrillic name.

    check_events.py COPY
"""
import sys

import ezdxf

NAME = "\u0421\u043b\u043e\u0439"


def main(path):
    doc = ezdxf.readfile(path)
    names = [layer.dxf.name for layer in doc.layers]
    assert NAME in names, "no layer %r among %r" % (NAME, names)
    lines = doc.modelspace().query("LINE")
    assert [line.dxf.layer for line in lines] == [NAME], "the line lies on %r" % [line.dxf.layer for line in lines]
    print("ok: layer %s" % NAME)


if __name__ == "__main__":
    main(sys.argv[1])
