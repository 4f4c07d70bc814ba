#!/bin/sh
# Two rectangles that share an edge, picked there on an X display: the first
# click takes the one drawn last, a second click at the spot the other one,
# which ERASE then takes; after U a click and Shift+Space do the same, before
# ERASE and at its prompt. The saved drawings hold the rectangle drawn last
# only. Screenshots are kept after the second click and after Shift+Space.
#   pick_cycle_under_x.sh PROGRAM SCREENSHOT-STEM
# Exit 77 (skipped) without xdotool.
set -u
program=$1
stem=$2
. "$(dirname "$0")/under_x.sh"
user_of_its_own ""
shot="$root/shot.png"
export OMBREL_TEST_SCREENSHOT="$shot"
# A move of the mouse brings a new screenshot.
keep() { xdotool mousemove --sync $((cx + 60)) $((cy + 60)); sleep 1; cp "$shot" "$stem-$1.png" 2>/dev/null || fail "no screenshot for $1"; }

start_program -nologo
eval "$(xdotool getwindowgeometry --shell "$window")"
left=$X top=$Y

typed "FILEDIA"; keys Return; typed "0"; keys Return
typed "PICKBOX"; keys Return; typed "6"; keys Return
typed "RECTANG"; keys Return; typed "100,100"; keys Return; typed "125,150"; keys Return
typed "RECTANG"; keys Return; typed "125,100"; keys Return; typed "150,150"; keys Return
# The view's centre is (125,125), on the shared edge.
typed "ZOOM"; keys Return; typed "W"; keys Return; typed "50,50"; keys Return; typed "200,200"; keys Return
wait_shown "Specify opposite corner" 1 || fail "ZOOM Window asks for no corner"
sleep 1
set -- $(geometry_of drawing)
[ $# -eq 4 ] || fail "the log tells no place of the drawing area"
cx=$((left + ${1:-0} + ${3:-0} / 2)) cy=$((top + ${2:-0} + ${4:-0} / 2))

erase_picked() {
  asked=$(shown "Specify entities")
  typed "ERASE"; keys Return
  sleep 0.6
  [ "$(shown "Specify entities")" -gt "$asked" ] && { fail "$1: nothing was selected for ERASE"; keys Escape; }
}

xdotool mousemove --sync "$cx" "$cy" click 1
sleep 0.5
xdotool mousemove --sync "$cx" "$cy" click 1
keep second-click
erase_picked "second click"
save_as "$root/clicked.dxf"
typed "U"; keys Return
sleep 0.5
xdotool mousemove --sync "$cx" "$cy" click 1
sleep 0.5
keys shift+space
keep shift-space
erase_picked "Shift+Space"
save_as "$root/cycled.dxf"
# At ERASE's own prompt: a click, Shift+Space, Enter.
typed "U"; keys Return
asked=$(shown "Specify entities")
typed "ERASE"; keys Return
wait_shown "Specify entities" $((asked + 1)) || fail "ERASE asks for no objects"
xdotool mousemove --sync "$cx" "$cy" click 1
sleep 0.5
keys shift+space
keep prompt-shift-space
keys Return
sleep 0.5
save_as "$root/prompted.dxf"
typed "_EXIT"; keys Return
wait_for_exit

# The rectangles left, by their smallest x.
left_over() {
  /usr/bin/python3 - "$1" <<'PY'
import sys, ezdxf
msp = ezdxf.readfile(sys.argv[1]).modelspace()
print(" ".join("%g" % min(p[0] for p in e.get_points()) for e in msp.query("LWPOLYLINE")))
PY
}
for name in clicked cycled prompted; do
  [ -s "$root/$name.dxf" ] || { fail "$name: the drawing was not saved"; continue; }
  got=$(left_over "$root/$name.dxf" 2>&1)
  [ "$got" = "125" ] || fail "$name: the rectangles left start at x \"$got\", not the one drawn last alone (125)"
done
finish "pick cycle under X: all steps passed; screenshots $stem-*.png"
