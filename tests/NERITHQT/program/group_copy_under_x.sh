#!/bin/sh
# A Ctrl+drag copy of a grouped pair under X: the two crossing lines of a
# group are picked and dragged with Ctrl; the saved drawing (ezdxf) holds the
# source group with its two lines as before and a new anonymous group of the
# two copies. The screenshot is kept.
#   group_copy_under_x.sh PROGRAM SCREENSHOT
# Exit 77 (skipped) without xdotool.
set -u
program=$1
screenshot=$2
. "$(dirname "$0")/under_x.sh"
user_of_its_own "$screenshot"
mkdir -p "$root/drawings"
/usr/bin/python3 - "$root/drawings/pair.dxf" <<'PY' || { echo "FAILED: no drawing made"; exit 1; }
import sys, ezdxf
doc = ezdxf.new("R2018")
msp = doc.modelspace()
pair = [msp.add_line((0, 0), (100, 100)), msp.add_line((0, 100), (100, 0))]
doc.groups.new("PAIR").extend(pair)
doc.saveas(sys.argv[1])
PY

start_program -nologo "$root/drawings/pair.dxf"
typed "PICKBOX"; keys Return
wait_shown "Enter new value for PICKBOX" 1 || fail "PICKBOX asks for no value"
typed "6"; keys Return
typed "ZOOM"; keys Return; typed "E"; keys Return
sleep 1
eval "$(xdotool getwindowgeometry --shell "$window")"
left=$X top=$Y
drawing=$(geometry_of drawing)
set -- ${drawing:-0 0 800 600}
cx=$((left + $1 + $3 / 2)) cy=$((top + $2 + $4 / 2))
# Off the middle along each diagonal: one point on each line.
xdotool mousemove --sync $((cx + 40)) $((cy - 40)) click 1; sleep 0.5
xdotool mousemove --sync $((cx + 40)) $((cy + 40)) click 1; sleep 0.5
xdotool keydown ctrl
xdotool mousemove --sync $((cx - 40)) $((cy + 40)); sleep 0.2
xdotool mousedown 1; sleep 0.2
for step in 1 2 3 4 5 6 7 8; do
  xdotool mousemove --sync $((cx - 40)) $((cy + 40 - 25 * step)); sleep 0.1
done
sleep 0.3
xdotool mouseup 1; sleep 1
xdotool keyup ctrl
keys Escape; sleep 0.5
cp "$screenshot" "${screenshot%.png}-copied.png" 2>/dev/null

save_dxf "$root/saved.dxf"
/usr/bin/python3 - "$root/saved.dxf" <<'PY' || fail "the saved groups are not the source pair and a new anonymous pair"
import sys, ezdxf
doc = ezdxf.readfile(sys.argv[1])
lines = [e.dxf.handle for e in doc.modelspace().query("LINE")]
groups = {name: [e.dxf.handle for e in group] for name, group in doc.groups}
print("lines:", lines, "groups:", groups)
source = groups.get("PAIR", [])
others = [(n, members) for n, members in groups.items() if n != "PAIR"]
ok = len(lines) == 4 and len(source) == 2 and len(others) == 1
if ok:
    name, copies = others[0]
    ok = name.startswith("*A") and len(copies) == 2 and not set(copies) & set(source) and set(copies) <= set(lines)
sys.exit(0 if ok else 1)
PY
typed "_EXIT"; keys Return
wait_for_exit
finish "a Ctrl+drag copy of a grouped pair is a new anonymous group of the copies"
