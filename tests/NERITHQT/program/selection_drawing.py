#!/usr/bin/python3
"""Prints the entities of a saved drawing's model space, as ezdxf reads them, in JSON."""
import json
import sys

import ezdxf


def describe(entity):
    item = {"type": entity.dxftype()}
    if item["type"] == "LINE":
        item.update(start=list(entity.dxf.start), end=list(entity.dxf.end))
    return item


def main():
    doc = ezdxf.readfile(sys.argv[1])
    print(json.dumps({"model": [describe(e) for e in doc.modelspace()]}))


if __name__ == "__main__":
    main()
