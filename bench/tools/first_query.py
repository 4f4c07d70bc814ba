#!/usr/bin/python3
"""Times the first spatial queries after an open, inside a script run of
the program (offscreen, `-nologo -b`), by MILLISECS: the first HATCH from a
point right after the open and those after it, and the first window
selections after an edit. Builds given take their turns run by run.

    first_query.py DRAWING [--runs N] BUILD...

DRAWING is a dense drawing of make_drawing.py (--dense): the points are the
centres of its first 11 closed squares. Each BUILD is a build folder (its
stage/bin/ombrel). Prints each figure's median over the runs, with the load
average at the start and at the end.
"""
import os
import statistics
import subprocess
import sys
import tempfile


def square_centres(path, count=11):
    """The centres of the first closed 10 x 10 squares of the drawing."""
    centres = []
    with open(path) as f:
        lines = iter(f)
        for line in lines:
            if line.strip() != "LWPOLYLINE":
                continue
            x = y = None
            for code in lines:
                value = next(lines).strip()
                if code.strip() == "10" and x is None:
                    x = float(value)
                elif code.strip() == "20" and y is None:
                    y = float(value)
                    break
            centres.append((x + 5, y + 5))
            if len(centres) == count:
                break
    return centres


def timed(label, body):
    return ('(setq h106t (getvar "MILLISECS"))\n' + body +
            '(write-line (strcat "%s " (itoa (- (getvar "MILLISECS") h106t))) h106f)\n' % label)


def hatch(point):
    return "HATCH\nP\nANSI31\n%.6f,%.6f\n\n" % point


def window(low, high):
    return '(setq h106n (sslength (ssget "W" \'(%g %g) \'(%g %g))))\n' % (low + high)


def scripts(points, out):
    """Two runs' scripts: the hatches right after the open; an edit right
    after the open, then windows, a hatch, a count of everything and
    another hatch."""
    opening = '(setq h106f (open "%s" "w"))\n' % out
    ending = "(close h106f)\n_EXIT\nN\n"
    first = opening + "".join(timed("hatch %d" % k, hatch(p)) for k, p in enumerate(points)) + ending
    second = (opening + "LINE 450,450 460,461\n\n" +
              timed("window 1% after an edit", window((400, 400), (500, 500))) +
              "ERASE L\n\n" +
              timed("window 10% after an erase", window((342, 342), (658, 658))) +
              timed("hatch after the edits", hatch(points[0])) +
              timed("ssget X count", '(setq h106n (sslength (ssget "X")))\n') +
              timed("hatch after ssget X", hatch(points[1])) + ending)
    return [first, second]


def run(build, script, drawing, folder):
    home = os.path.join(folder, "user")
    env = dict(os.environ)
    for sub, var in (("home", "HOME"), ("config", "XDG_CONFIG_HOME"), ("data", "XDG_DATA_HOME"),
                     ("cache", "XDG_CACHE_HOME"), ("runtime", "XDG_RUNTIME_DIR"), ("tmp", "TMPDIR")):
        os.makedirs(os.path.join(home, sub), mode=0o700, exist_ok=True)
        env[var] = os.path.join(home, sub)
    env["QT_QPA_PLATFORM"] = "offscreen"
    env["OMBREL_TEST_LOG"] = os.path.join(folder, "log.txt")
    env.pop("NerithArgs", None)
    path = os.path.join(folder, "run.scr")
    with open(path, "w") as f:
        f.write(script)
    subprocess.run([os.path.join(build, "stage/bin/ombrel"), "-nologo", "-b", path, drawing], env=env,
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=600, check=False)


def main():
    args = sys.argv[1:]
    runs = 5
    if "--runs" in args:
        at = args.index("--runs")
        runs = int(args[at + 1])
        del args[at:at + 2]
    if len(args) < 2:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    drawing, builds = os.path.abspath(args[0]), args[1:]
    figures = {build: {} for build in builds}
    order = []
    load = [os.getloadavg()[0]]
    with tempfile.TemporaryDirectory() as folder:
        out = os.path.join(folder, "figures.txt")
        for _ in range(runs):
            for script in scripts(square_centres(drawing), out):
                for build in builds:
                    if os.path.exists(out):
                        os.remove(out)
                    run(build, script, drawing, folder)
                    with open(out) as f:
                        for line in f:
                            label, ms = line.rstrip("\n").rsplit(" ", 1)
                            if label not in order:
                                order.append(label)
                            figures[build].setdefault(label, []).append(int(ms))
    load.append(os.getloadavg()[0])
    print("load average %.1f to %.1f, %d runs, medians in ms (range)" % (load[0], load[1], runs))
    print("figure".ljust(28) + "".join(b[-30:].rjust(34) for b in builds))
    for label in order:
        cells = []
        for build in builds:
            v = figures[build].get(label, [])
            cells.append(("%g (%d-%d)" % (statistics.median(v), min(v), max(v)) if v else "-").rjust(34))
        print(label.ljust(28) + "".join(cells))
    return 0


if __name__ == "__main__":
    sys.exit(main())
