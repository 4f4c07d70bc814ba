#!/bin/sh
# The sample add-in's user interface under X: at start-up it adds a menu
# "Sample" at the second place of the menu bar and a toolbar "Sample" whose
# button runs its command; the toolbar is dragged to the left edge, and after
# a restart it stands there again, read from "omApiToolbarsPosition.xml".
# The screenshots are kept.
#   ui_under_x.sh PROGRAM SAMPLE_ADDIN SCREENSHOT
# Exit 77 (skipped) without xdotool.
set -u
program=$1
addin=$(cd "$(dirname "$2")" && pwd)/$(basename "$2")
screenshot=$3
. "$(dirname "$0")/../NERITHQT/program/under_x.sh"
user_of_its_own "$screenshot"
trace="$root/sample-trace.txt"
export OMBREL_SAMPLE_TRACE="$trace"
configs="$root/config/Ombrel Project/Ombrel/addinConfigs"
mkdir -p "$configs"
cat > "$configs/sample.xml" <<XML
<addinmanager><ombrel version=""><addin name="Sample" startup="1"><button bitmap=""/><cpp pathname="$addin" uuid=""/></addin></ombrel></addinmanager>
XML
chmod 600 "$configs/sample.xml"

frame() { grep "^frame	$1	" "$log" 2>/dev/null | tail -n 1 | cut -f3-; }
wait_frame() {
  tries=0
  until frame "$1" | grep -q -F -- "$2"; do
    tries=$((tries + 1))
    [ $tries -gt 300 ] && return 1
    sleep 0.1
  done
  return 0
}
# The last logged line of the toolbar "Sample": area, button centre, place.
sample_bar() { grep "^frame	toolbar	Sample	" "$log" 2>/dev/null | tail -n 1 | cut -f4-; }
wait_bar_area() {
  tries=0
  until sample_bar | cut -f1 | grep -q -x -- "$1"; do
    tries=$((tries + 1))
    [ $tries -gt 300 ] && return 1
    sleep 0.1
  done
  return 0
}

start_program -nologo
wait_frame "menu bar" "Sample" || fail "no menu Sample in the menu bar: $(frame 'menu bar')"
second=$(frame "menu bar" | cut -d'|' -f2)
[ "$second" = "Sample" ] || fail "the menu Sample is not the second menu: $(frame 'menu bar')"
wait_bar_area top || fail "no toolbar Sample shows at the top: $(sample_bar)"
button=$(sample_bar | cut -f2)
[ "$button" != "-1 -1" ] || fail "the toolbar Sample shows no button"
xdotool mousemove --window "$window" ${button:-0 0} click 1
tries=0
until grep -q "OMSAMPLE drew" "$trace" 2>/dev/null; do
  tries=$((tries + 1))
  [ $tries -gt 100 ] && { fail "the button does not run the add-in's command"; break; }
  sleep 0.1
done
sleep 1
cp "$screenshot" "${screenshot%.png}-menu-and-toolbar.png" 2>/dev/null

# Dragged by its handle, in small steps, to the window's left edge; the
# typed REGEN makes the program log its frame again.
set -- $(sample_bar | cut -f3)
hx=$((${1:-0} + 5)) hy=$((${2:-0} + ${4:-0} / 2))
xdotool mousemove --window "$window" $hx $hy
sleep 0.3
xdotool mousedown 1
sleep 0.3
for at in "$((hx + 2)) $((hy + 3))" "$((hx + 5)) $((hy + 7))" "$((hx + 9)) $((hy + 13))" "40 150" "30 250" \
  "12 350" "6 400" "4 420"; do
  xdotool mousemove --window "$window" $at
  sleep 0.15
done
sleep 0.3
xdotool mouseup 1
sleep 0.5
typed "_REGEN"; keys Return
wait_bar_area left || fail "the toolbar Sample was not docked at the left: $(sample_bar)"
sleep 1
cp "$screenshot" "${screenshot%.png}-docked-left.png" 2>/dev/null
quit_without_saving
positions="$root/config/Ombrel Project/Ombrel/omApiToolbarsPosition.xml"
[ -s "$positions" ] || positions=$(find "$root" -name omApiToolbarsPosition.xml | head -n 1)
grep -q 'orientation="1"' "$positions" 2>/dev/null || fail "the positions file holds no left place: $(cat "$positions" 2>/dev/null)"

: > "$log"
start_program -nologo
typed "_REGEN"; keys Return
wait_bar_area left || fail "after a restart the toolbar Sample is not at the left: $(sample_bar)"
sleep 1
cp "$screenshot" "${screenshot%.png}-after-restart.png" 2>/dev/null
typed "_EXIT"; keys Return
sleep 1
if kill -0 "$pid" 2>/dev/null && [ "$(shown 'Save changes')" -gt 0 ]; then typed "N"; keys Return; fi
wait_for_exit
finish "sample add-in UI under X: all steps passed; screenshots ${screenshot%.png}-*.png"
