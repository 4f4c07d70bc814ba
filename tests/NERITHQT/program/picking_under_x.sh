#!/bin/sh
# The mouse over a drawing on an X display (xvfb-run gives one): a click on a
# drawn line selects it before a command, ERASE takes it, and the saved
# drawing has no line left; the wheel zooms about the cursor and the middle
# button pans, with a screenshot kept before and after each.
#   picking_under_x.sh PROGRAM DXF-CHECK SCREENSHOT-STEM
# Exit 77 (skipped) without xdotool.
set -u
program=$1
dxfcheck=$2
stem=$3
. "$(dirname "$0")/under_x.sh"
user_of_its_own ""
shot="$root/shot.png"
export OMBREL_TEST_SCREENSHOT="$shot"
# The screenshot of the last state, kept under a name of its own.
keep() { sleep 1; cp "$shot" "$stem-$1.png" 2>/dev/null || fail "no screenshot for $1"; }

start_program -nologo
eval "$(xdotool getwindowgeometry --shell "$window")"
left=$X top=$Y width=$WIDTH height=$HEIGHT

typed "FILEDIA"; keys Return; typed "0"; keys Return
# A wide pick box, then one horizontal line across the whole view.
typed "PICKBOX"; keys Return; typed "25"; keys Return
typed "LINE"; keys Return; typed "0,0"; keys Return; typed "1000,0"; keys Return; keys Return
typed "ZOOM"; keys Return; typed "E"; keys Return
wait_shown "Specify corner of window" 1 || fail "ZOOM did not run"
keep before-pick

# Clicks down the middle column until one selects the line: ERASE then
# takes it without asking for objects.
x=$((left + width / 2))
erased=0
y=$((top + 60))
while [ $y -lt $((top + height - 60)) ]; do
  xdotool mousemove --sync "$x" "$y" click 1
  sleep 0.2
  asked=$(shown "Specify entities")
  typed "ERASE"; keys Return
  sleep 0.6
  if [ "$(shown "Specify entities")" -gt "$asked" ]; then
    keys Escape
    sleep 0.3
  else
    erased=1
    break
  fi
  y=$((y + 40))
done
[ $erased -eq 1 ] || fail "no click selected the line"
keep after-erase

# The wheel about the cursor and a pan with the middle button.
typed "LINE"; keys Return; typed "0,0"; keys Return; typed "100,50"; keys Return; keys Return
keep before-zoom
xdotool mousemove --sync $((left + width / 3)) $((top + height / 3))
xdotool click 4 click 4 click 4
typed "REGEN"; keys Return
keep after-zoom
cmp -s "$stem-before-zoom.png" "$stem-after-zoom.png" && fail "the wheel did not change the view"
xdotool mousemove --sync $((left + width / 2)) $((top + height / 2)) mousedown 2
xdotool mousemove --sync $((left + width / 2 + 120)) $((top + height / 2 + 40))
xdotool mouseup 2
typed "REGEN"; keys Return
keep after-pan
cmp -s "$stem-after-zoom.png" "$stem-after-pan.png" && fail "the middle button did not pan"

saved="$root/picked.dxf"
typed "_SAVEAS"; keys Return; typed "2018"; keys Return; typed "$saved"; keys Return
sleep 1.5
typed "_EXIT"; keys Return
wait_for_exit
[ -s "$saved" ] || fail "the drawing was not saved"
# One line is left: the one drawn after the erase.
lines=$("$dxfcheck" "$saved" | python3 -c 'import json,sys; print(json.load(sys.stdin)["layouts"]["Model"].get("LINE", 0))')
[ "$lines" = "1" ] || fail "the saved drawing holds $lines lines, not 1"

finish "picking under X: all steps passed; screenshots $stem-*.png"
