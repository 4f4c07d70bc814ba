#!/bin/sh
# The events add-in under X: a click on the tab of Layout1 switches the
# drawing's sheet, and the add-in hears it from the drawing it follows.
#   sheet_tab_under_x.sh PROGRAM EVENTS_ADDIN
# Exit 77 (skipped) without xdotool.
set -u
program=$1
addin=$(cd "$(dirname "$2")" && pwd)/$(basename "$2")
. "$(dirname "$0")/../../NERITHQT/program/under_x.sh"
user_of_its_own ""
trace="$root/events-trace.txt"
# The screenshots, taken after each burst of output, bring the tabs' places.
export OMBREL_EVENTS_TRACE="$trace" OMBREL_TEST_SCREENSHOT="$root/shot.png"
configs="$root/config/Ombrel Project/Ombrel/addinConfigs"
mkdir -p "$configs"
cat > "$configs/events.xml" <<XML
<addinmanager><ombrel version=""><addin name="Events" startup="1"><button bitmap=""/><cpp pathname="$addin" uuid=""/></addin></ombrel></addinmanager>
XML

start_program -nologo
eval "$(xdotool getwindowgeometry --shell "$window")"
left=$X top=$Y
grep -q "^connected$" "$trace" 2>/dev/null || fail "the add-in did not connect: $(cat "$trace" 2>/dev/null)"
tab=$(geometry_of "tab Layout1")
if [ -n "$tab" ]; then
  set -- $tab
  xdotool mousemove --sync $((left + $1 + $3 / 2)) $((top + $2 + $4 / 2))
  sleep 0.3
  xdotool click 1
  tries=0
  until grep -q "^sheet Layout1$" "$trace" 2>/dev/null; do
    tries=$((tries + 1))
    [ $tries -gt 100 ] && { fail "the click on the tab of Layout1 told the add-in no sheet switch: $(cat "$trace")"; break; }
    sleep 0.1
  done
else
  fail "no tab of Layout1 shows"
fi

xdotool mousemove --sync $((left + 8)) $((top + 8))
# The switch changed the drawing.
quit_without_saving
finish "sheet tab under X: the click on Layout1 reached the add-in"
