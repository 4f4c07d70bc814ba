# Fixtures and checks of drawings opened and saved by the built program,
# read with an independent reader (ezdxf).
#   make NAME OUT        writes the fixture NAME to OUT
#   check NAME SRC OUT   prints "ok" or what the saved OUT lost of SRC
import sys
import ezdxf
from ezdxf import recover


def make_r12_dimstyle(out):
    doc = ezdxf.new("R12")
    doc.blocks.new("ARR").add_line((0, 0), (1, 1))
    style = doc.dimstyles.new("S")
    for attr in ("dimblk", "dimblk1", "dimblk2"):
        style.dxf.set(attr, "ARR")
    doc.modelspace().add_line((0, 0), (5, 5))
    doc.saveas(out)


def make_low_seed(out):
    doc = ezdxf.new("R2000")
    msp = doc.modelspace()
    for i in range(40):
        msp.add_circle((i, 0), 0.5)
    doc.saveas(out)
    lines = open(out).read().split("\n")
    at = lines.index("$HANDSEED")
    lines[at + 2] = "20"
    open(out, "w").write("\n".join(lines))


def make_r12_nameless(out):
    # a block without a name whose own groups are damaged (an x without its y)
    body = ["0", "SECTION", "2", "HEADER", "9", "$ACADVER", "1", "AC1009", "0", "ENDSEC",
            "0", "SECTION", "2", "BLOCKS", "0", "BLOCK", "8", "0", "70", "0", "10", "0.0", "1", "X",
            "0", "LINE", "8", "0", "10", "0.0", "20", "0.0", "30", "0.0", "11", "1.0", "21", "1.0", "31", "0.0",
            "0", "CIRCLE", "8", "0", "10", "0.0", "20", "0.0", "30", "0.0", "40", "2.0",
            "0", "ENDBLK", "8", "0", "0", "ENDSEC", "0", "SECTION", "2", "ENTITIES", "0", "ENDSEC", "0", "EOF"]
    open(out, "w").write("\n".join(body) + "\n")


def mtext_directions(src, out):
    saved = {e.dxf.handle: e for e in out.modelspace().query("MTEXT")}
    wrong = []
    for e in src.modelspace().query("MTEXT"):
        copy = saved.get(e.dxf.handle)
        if copy is None or not copy.ucs().ux.isclose(e.ucs().ux, abs_tol=1e-6):
            wrong.append(e.dxf.handle)
    return "MTEXT turned or lost: %s" % wrong if wrong else None


def radii(src, out):
    kinds = "CIRCLE ARC"
    radii = [e.dxf.radius for e in out.modelspace().query(kinds)]
    if len(radii) != len(src.modelspace().query(kinds)):
        return "circles and arcs lost"
    return "a radius below 0 kept" if any(r < 0 for r in radii) else None


def proxies(src, out):
    count = lambda doc: len(doc.objects.query("VISUALSTYLE"))
    errors = len(out.audit().errors)
    return "%d audit errors, %d of %d visual styles" % (errors, count(out), count(src)) \
        if errors or count(out) != count(src) else None


def arrowheads(src, out):
    style = out.dimstyles.get("S")
    names = [style.dxf.get(attr) for attr in ("dimblk", "dimblk1", "dimblk2")] if style else []
    return None if names == ["ARR"] * 3 else "arrowheads %s" % names


def handles(src, out):
    kept = lambda doc: sorted(e.dxf.handle for e in doc.modelspace())
    return None if kept(src) == kept(out) else "handles changed: %s" % kept(out)[:5]


def nameless(src, out):
    blocks = [b for b in out.blocks if not b.is_any_layout]
    counts = [len(b) for b in blocks]
    return None if counts == [2] and all(b.name for b in blocks) else "blocks %s" % counts


MAKERS = {"r12-dimstyle": make_r12_dimstyle, "low-seed": make_low_seed, "r12-nameless": make_r12_nameless}
CHECKS = {"mtext-direction": mtext_directions, "radii": radii, "proxies": proxies, "arrowheads": arrowheads,
          "handles": handles, "nameless": nameless}

if sys.argv[1] == "make":
    MAKERS[sys.argv[2]](sys.argv[3])
else:
    try:
        saved = ezdxf.readfile(sys.argv[4])
    except Exception as error:
        print("the saved file needs recovery: %s" % error)
        sys.exit(0)
    try:
        source, _ = recover.readfile(sys.argv[3])
    except Exception:
        source = None  # a fixture that only the program recovers
    print(CHECKS[sys.argv[2]](source, saved) or "ok")
