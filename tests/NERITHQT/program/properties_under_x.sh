#!/bin/sh
# The properties palette and the properties toolbar on an X display: a
# circle drawn and selected by a window of two clicks shows its properties
# in the palette; the layer control shows the current layer. The screenshot
# is kept.
#   properties_under_x.sh PROGRAM SCREENSHOT
# Exit 77 (skipped) without xdotool.
set -u
program=$1
screenshot=$2
. "$(dirname "$0")/under_x.sh"
user_of_its_own "$screenshot"

# The last "frame" or "geometry" line of a kind.
frame() { grep "^frame	$1	" "$log" 2>/dev/null | tail -n 1 | cut -f3-; }
place() { grep "^geometry	$1	" "$log" 2>/dev/null | tail -n 1 | cut -f3; }
wait_frame() {
  tries=0
  until frame "$1" | grep -q -F -- "$2"; do
    tries=$((tries + 1))
    [ $tries -gt 300 ] && return 1
    sleep 0.1
  done
  return 0
}

start_program -nologo
eval "$(xdotool getwindowgeometry --shell "$window")"
left=$X top=$Y

typed "FILEDIA"; keys Return; typed "0"; keys Return
typed "_-LAYER"; keys Return; typed "M"; keys Return; typed "WALLS"; keys Return; keys Return
typed "CIRCLE"; keys Return; typed "0,0"; keys Return; typed "50"; keys Return
typed "ZOOM"; keys Return; typed "E"; keys Return
typed "ZOOM"; keys Return; typed "0.5x"; keys Return
typed "PROPERTIES"; keys Return
wait_frame "property controls" "LAYER=WALLS" || fail "the layer control does not show WALLS: $(frame 'property controls')"
wait_frame "properties" "No selection" || fail "the palette does not show: $(frame properties)"

# A window from near the top left to near the bottom right corner of the
# drawing area holds the whole circle (read once the palette's dock has
# narrowed the drawing area).
sleep 1
tries=0
until [ -n "$(place drawing)" ] || [ $tries -gt 100 ]; do tries=$((tries + 1)); sleep 0.1; done
set -- $(place drawing)
[ $# -eq 4 ] || fail "the log tells no place of the drawing area"
x0=$((left + ${1:-0} + 15)) y0=$((top + ${2:-0} + 15))
x1=$((left + ${1:-0} + ${3:-400} - 15)) y1=$((top + ${2:-0} + ${4:-300} - 15))
xdotool mousemove --sync "$x0" "$y0" click 1
sleep 0.3
xdotool mousemove --sync "$x1" "$y1" click 1
sleep 0.5
# PROPERTIES keeps the selection; its echo brings the next screenshot.
typed "PROPERTIES"; keys Return
wait_frame "properties" "Circle	General|Geometry" || fail "the palette does not show the circle: $(frame properties)"
frame "property controls" | grep -q -F "LAYER=WALLS" || fail "the layer control does not show the circle's layer"
sleep 1
keys Escape
sleep 0.3
[ -s "$screenshot" ] || fail "no screenshot at $screenshot"
cp "$screenshot" "${screenshot%.png}-kept.png" 2>/dev/null
quit_without_saving
if [ $failures -gt 0 ]; then
  echo "frame as logged:"
  grep "^frame	\|^geometry	" "$log" | tail -n 40
fi
finish "properties under X: all steps passed; screenshot ${screenshot%.png}-kept.png"
