#!/usr/bin/env python3
"""The add-in guide shows the minimal add-in and its description as they are in
this folder, each whole in one fenced block, so that the example cannot go
stale: the add-in is built and run from these files.

usage: guide_example_tests.py GUIDE FILE...
"""
import re
import sys


def fenced_blocks(text):
    return [m.group(1) for m in re.finditer(r'^```[a-z]*\n(.*?)^```$', text, re.M | re.S)]


def main(readme, files):
    blocks = fenced_blocks(open(readme, encoding='utf-8').read())
    missing = [path for path in files if open(path, encoding='utf-8').read() not in blocks]
    for path in missing:
        print('%s: the guide holds no fenced block equal to this file' % path)
    return 1 if missing else 0


if __name__ == '__main__':
    sys.exit(main(sys.argv[1], sys.argv[2:]))
