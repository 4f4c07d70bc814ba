#!/usr/bin/python3
"""SSGET "X" with an OR group and a relational test beside the type and
layer filter, timed inside a script run of the program (offscreen,
`-nologo -b`) by MILLISECS, and the same test as a plain Python loop over
ezdxf's entities of the same drawing. Builds given take their turns run by
run; in each run the two filters take turns three times.

    filter_or.py DRAWING [--runs N] BUILD...

Prints each figure's median over the runs (each run's best of three), the
ratio of the OR group to the type and layer filter, and the Python loop's
best of three.
"""
import os
import statistics
import subprocess
import sys
import tempfile
import time

TYPE_AND_LAYER = "'((0 . \"LINE,CIRCLE\") (8 . \"LAYER_0#\"))"
OR_GROUP = ("'((-4 . \"<OR\") (0 . \"LINE\") (-4 . \"<AND\") (0 . \"CIRCLE\") (-4 . \">\") (40 . 10.0) "
            "(-4 . \"AND>\") (-4 . \"OR>\"))")


def script(out):
    timed = ('(setq h106t (getvar "MILLISECS") h106n (sslength (ssget "X" %s)))\n'
             '(write-line (strcat "%s " (itoa (- (getvar "MILLISECS") h106t)) " " (itoa h106n)) h106f)\n')
    body = '(setq h106f (open "%s" "w"))\n(setq h106n (sslength (ssget "X")))\n' % out
    body += (timed % (TYPE_AND_LAYER, "type-and-layer") + timed % (OR_GROUP, "or-group")) * 3
    return body + "(close h106f)\n_EXIT\nN\n"


def run(build, text, drawing, folder):
    env = dict(os.environ)
    for sub, var in (("home", "HOME"), ("config", "XDG_CONFIG_HOME"), ("data", "XDG_DATA_HOME"),
                     ("cache", "XDG_CACHE_HOME"), ("runtime", "XDG_RUNTIME_DIR"), ("tmp", "TMPDIR")):
        os.makedirs(os.path.join(folder, "user", sub), mode=0o700, exist_ok=True)
        env[var] = os.path.join(folder, "user", sub)
    env["QT_QPA_PLATFORM"] = "offscreen"
    env["OMBREL_TEST_LOG"] = os.path.join(folder, "log.txt")
    env.pop("NerithArgs", None)
    path = os.path.join(folder, "run.scr")
    with open(path, "w") as f:
        f.write(text)
    subprocess.run([os.path.join(build, "stage/bin/ombrel"), "-nologo", "-b", path, drawing], env=env,
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=900, check=False)


def python_loop(drawing):
    import ezdxf
    msp = ezdxf.readfile(drawing).modelspace()
    best, count = None, 0
    for _ in range(3):
        start = time.perf_counter()
        count = sum(1 for e in msp if e.dxftype() == "LINE" or (e.dxftype() == "CIRCLE" and e.dxf.radius > 10.0))
        took = time.perf_counter() - start
        best = took if best is None else min(best, took)
    return best * 1000, count


def main():
    args = sys.argv[1:]
    runs = 3
    if "--runs" in args:
        at = args.index("--runs")
        runs = int(args[at + 1])
        del args[at:at + 2]
    if len(args) < 2:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    drawing, builds = os.path.abspath(args[0]), args[1:]
    figures = {build: {} for build in builds}
    load = [os.getloadavg()[0]]
    with tempfile.TemporaryDirectory() as folder:
        out = os.path.join(folder, "figures.txt")
        for _ in range(runs):
            for build in builds:
                if os.path.exists(out):
                    os.remove(out)
                run(build, script(out), drawing, folder)
                best = {}
                with open(out) as f:
                    for line in f:
                        label, ms, count = line.split()
                        best[label] = min(best.get(label, 1e9), int(ms))
                        figures[build]["count " + label] = [int(count)]
                for label, ms in best.items():
                    figures[build].setdefault(label, []).append(ms)
    loop, count = python_loop(drawing)
    load.append(os.getloadavg()[0])
    print("load average %.1f to %.1f, %d runs, medians of each run's best of three, ms" % (load[0], load[1], runs))
    for build in builds:
        f = figures[build]
        tl, og = statistics.median(f["type-and-layer"]), statistics.median(f["or-group"])
        print("%s: type and layer %g (%d entities), OR group %g (%d entities): %.2f times; Python loop %.1f ms "
              "(%d entities): %.2f times it" % (build, tl, f["count type-and-layer"][0], og, f["count or-group"][0],
                                              og / max(tl, 1), loop, count, og / loop))
    return 0


if __name__ == "__main__":
    sys.exit(main())
