#!/bin/sh
# An associative hatch whose island a person changes in the properties
# palette on an X display: a square with a circle inside hatched by a typed
# internal point, the circle selected by a window of two clicks, its radius
# typed in the palette's Radius row. The saved drawing's hatch is still
# associative, names the circle and the square as its sources and has an
# island of the new radius; so again after U and REDO, and with the old
# one after U. A screenshot is kept after the change.
#   hatch_follows_under_x.sh PROGRAM SCREENSHOT-STEM
# Exit 77 (skipped) without xdotool.
set -u
program=$1
stem=$2
. "$(dirname "$0")/under_x.sh"
user_of_its_own ""
shot="$root/shot.png"
export OMBREL_TEST_SCREENSHOT="$shot"
keep() { sleep 1; cp "$shot" "$stem-$1.png" 2>/dev/null || fail "no screenshot for $1"; }

start_program -nologo
eval "$(xdotool getwindowgeometry --shell "$window")"
left=$X top=$Y

typed "FILEDIA"; keys Return; typed "0"; keys Return
typed "RECTANG"; keys Return; typed "100,100"; keys Return; typed "150,150"; keys Return
typed "CIRCLE"; keys Return; typed "125,125"; keys Return; typed "10"; keys Return
typed "HATCH"; keys Return
wait_shown "Pick an internal point" 1 || fail "HATCH asks for no internal point"
typed "P"; keys Return; typed "ANSI31"; keys Return
typed "125,105"; keys Return; keys Return
typed "PROPERTIES"; keys Return
sleep 1
# The view shows 150 units about (125,125) across the drawing area's height
# (wider than high), so that a unit is height / 150 pixels.
typed "ZOOM"; keys Return; typed "W"; keys Return; typed "50,50"; keys Return; typed "200,200"; keys Return
wait_shown "Specify opposite corner" 1 || fail "ZOOM Window asks for no corner"
sleep 1
set -- $(geometry_of drawing)
[ $# -eq 4 ] || fail "the log tells no place of the drawing area"
cx=$((left + $1 + $3 / 2)) cy=$((top + $2 + $4 / 2)) unit=$(( $4 * 1000 / 150 ))
# A window from (112,112) to (138,138) holds the circle alone.
xdotool mousemove --sync $((cx - 13 * unit / 1000)) $((cy + 13 * unit / 1000)) click 1
sleep 0.3
xdotool mousemove --sync $((cx + 13 * unit / 1000)) $((cy - 13 * unit / 1000)) click 1
sleep 0.5
typed "PROPERTIES"; keys Return
tries=0
until grep -q "^frame	properties	Circle" "$log" || [ $tries -gt 100 ]; do tries=$((tries + 1)); sleep 0.1; done
grep -q "^frame	properties	Circle" "$log" || fail "the palette does not show the circle alone"
sleep 1
set -- $(geometry_of "palette row Radius")
[ $# -eq 4 ] || fail "the log tells no place of the palette's Radius row"
xdotool mousemove --sync $((left + $1 + $3 * 3 / 4)) $((top + $2 + $4 / 2)) click --repeat 2 1
sleep 0.5
keys ctrl+a; typed "12"; keys Return
sleep 1
keep after-radius
xdotool mousemove --sync $((cx + 100)) $((cy + 100))
keys Escape
sleep 0.3
save_as "$root/changed.dxf"
# The change taken back and brought again (the save is no step): the
# palette's Return repeats no command, so U takes the change.
typed "U"; keys Return; typed "REDO"; keys Return
save_as "$root/redone.dxf"
typed "U"; keys Return
save_as "$root/undone.dxf"
typed "_EXIT"; keys Return
wait_for_exit

# The hatch's associativity, the handles of its sources, the island's
# radius and the circle's, as "assoc sources island circle".
read_hatch() {
  /usr/bin/python3 - "$1" <<'PY'
import sys, ezdxf
doc = ezdxf.readfile(sys.argv[1])
msp = doc.modelspace()
h = msp.query("HATCH")[0]
circle = msp.query("CIRCLE")[0]
sources = sorted(s for p in h.paths for s in p.source_boundary_objects)
island = [e.radius for p in h.paths if type(p).__name__ == "EdgePath" for e in p.edges]
island += [abs(v[0] - 125) for p in h.paths if type(p).__name__ == "PolylinePath" for v in p.vertices[:1] if abs(v[1] - 125) < 1e-6]
print(h.dxf.associative, len(sources), "%.4f" % island[0] if island else "none", "%.4f" % circle.dxf.radius)
PY
}
for case in "changed 12.0000" "redone 12.0000" "undone 10.0000"; do
  set -- $case
  [ -s "$root/$1.dxf" ] || { fail "$1: the drawing was not saved"; continue; }
  got=$(read_hatch "$root/$1.dxf" 2>&1)
  [ "$got" = "1 2 $2 $2" ] || fail "$1: the hatch reads \"$got\", not associative to 2 sources with island and circle of $2"
done
finish "hatch follows under X: all steps passed; screenshot $stem-after-radius.png"
