#!/bin/sh
# A person rounding a corner with the mouse on an X display (xvfb-run gives
# one): FILLET's radius typed, then the two lines clicked in the window (a
# click beside them says so and asks again); the saved drawing holds the arc
# of radius 5 and the trimmed lines. A screenshot is kept before and after.
#   modify_under_x.sh PROGRAM SCREENSHOT-STEM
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
left=$X top=$Y width=$WIDTH height=$HEIGHT

typed "FILEDIA"; keys Return
wait_shown "Enter new value for FILEDIA" 1 || fail "FILEDIA asks for no value"
typed "0"; keys Return
typed "PICKBOX"; keys Return
wait_shown "Enter new value for PICKBOX" 1 || fail "PICKBOX asks for no value"
typed "25"; keys Return
# A corner whose lines run across the middle of the view.
line() { # count x0,y0 x1,y1
  typed "LINE"; keys Return
  wait_shown "Specify first point" "$1" || fail "LINE $1 shows no first-point prompt"
  typed "$2"; keys Return
  wait_shown "Specify next point" "$1" || fail "LINE $1 shows no next-point prompt"
  typed "$3"; keys Return; keys Return
}
line 1 "0,500" "1000,500"
line 2 "500,0" "500,1000"
typed "ZOOM"; keys Return; typed "E"; keys Return
wait_shown "Specify corner of window" 1 || fail "ZOOM did not run"
keep before-fillet

typed "FILLET"; keys Return
wait_shown "Select first object" 1 || fail "FILLET shows no first-object prompt"
typed "R"; keys Return
wait_shown "Specify fillet radius" 1 || fail "R does not ask for the radius"
typed "5"; keys Return
wait_shown "Select first object" 2 || fail "FILLET does not ask again after the radius"

# Clicks along a column right of the middle until one takes the horizontal
# line, then along a row above the middle for the vertical one: each on the
# part that stays. A click beside a line asks again.
pick() { # prompt next-prompt x y dx dy: true when a click took an object
  prompt=$1 next=$2 x=$3 y=$4 n=0
  while [ $n -lt 21 ]; do
    asked=$(shown "$prompt")
    xdotool mousemove --sync "$x" "$y" click 1
    # A miss asks again; a hit shows the next prompt, or (the last pick) nothing more within 3 s.
    tries=0
    while [ $tries -lt 30 ]; do
      [ -n "$next" ] && [ "$(shown "$next")" -gt 0 ] && return 0
      [ "$(shown "$prompt")" -gt "$asked" ] && break
      tries=$((tries + 1))
      sleep 0.1
    done
    [ $tries -ge 30 ] && return 0
    x=$((x + $5)) y=$((y + $6)) n=$((n + 1))
  done
  return 1
}
cx=$((left + width / 2)) cy=$((top + height / 2))
pick "Select first object" "Select second object" $((cx + 150)) $((cy - 200)) 0 20 || fail "no click took the horizontal line"
wait_shown "Select second object" 1 || fail "FILLET asks for no second object"
pick "Select second object" "" $((cx - 200)) $((cy - 150)) 20 0 || fail "no click took the vertical line"
sleep 1
typed "REGEN"; keys Return
keep after-fillet

saved="$root/fillet.dxf"
typed "_SAVEAS"; keys Return; typed "2018"; keys Return; typed "$saved"; keys Return
sleep 1.5
typed "_EXIT"; keys Return
wait_for_exit
[ -s "$saved" ] || fail "the drawing was not saved"
summary=$(/usr/bin/python3 - "$saved" <<'PY'
import ezdxf, sys
doc = ezdxf.readfile(sys.argv[1])
arcs = [e for e in doc.modelspace() if e.dxftype() == "ARC"]
lines = sorted((round(e.dxf.start[0], 6), round(e.dxf.start[1], 6), round(e.dxf.end[0], 6), round(e.dxf.end[1], 6))
               for e in doc.modelspace() if e.dxftype() == "LINE")
arc = arcs[0] if len(arcs) == 1 else None
print(len(arcs), arc and round(arc.dxf.radius, 6), arc and (round(arc.dxf.center[0], 6), round(arc.dxf.center[1], 6)), lines)
PY
)
[ "$summary" = "1 5.0 (505.0, 505.0) [(500.0, 505.0, 500.0, 1000.0), (505.0, 500.0, 1000.0, 500.0)]" ] ||
  fail "the saved drawing is not the rounded corner: $summary"

finish "fillet under X: all steps passed; screenshots $stem-*.png"
