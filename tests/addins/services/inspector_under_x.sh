#!/bin/sh
# The object inspector under X: a line drawn on layer WALLS and selected by
# a window of two clicks; _INSPECTOR shows the tree of the add-in
# interface's objects from the application object and the selected line
# with the properties the object model reads from it; _APIHELP without a
# help collection reports it. The screenshots are
# kept (STEM.png and STEM-window-ominspectorwidget.png).
#   inspector_under_x.sh PROGRAM STEM
# Exit 77 (skipped) without xdotool.
set -u
program=$1
stem=$2
. "$(dirname "$0")/../../NERITHQT/program/under_x.sh"
user_of_its_own "$stem.png"

place() { grep "^geometry	$1	" "$log" 2>/dev/null | tail -n 1 | cut -f3; }
tree() { grep "^tree	omInspectorWidget	" "$log" 2>/dev/null | tail -n 1 | cut -f3-; }
wait_tree() {
  tries=0
  until tree | grep -q -F -- "$1"; do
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
typed "LINE"; keys Return; typed "0,0"; keys Return; typed "100,50"; keys Return; keys Return
typed "ZOOM"; keys Return; typed "E"; keys Return
typed "ZOOM"; keys Return; typed "0.5x"; keys Return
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

typed "_INSPECTOR"; keys Return
wait_tree "omApplication_o" || fail "the inspector shows no application object: $(tree)"
for row in "Selected objects" "omLine_o" "Layer = WALLS" "Color = ByLayer" "First point = 0, 0, 0" \
  "Second point = 100, 50, 0" "Length = 111.803"; do
  tree | grep -q -F -- "$row" || fail "the inspector does not list \"$row\": $(tree)"
done
grep -q "^window	omInspectorWidget	Om Object Inspector$" "$log" || fail "no inspector window was shown"
sleep 3
inspector="$stem-window-ominspectorwidget.png"
[ -s "$inspector" ] || fail "no screenshot of the inspector at $inspector"
keys Escape
sleep 0.3
xdotool windowfocus --sync "$window" 2>/dev/null || xdotool windowfocus "$window"
sleep 0.3
# Without a help collection anywhere, _APIHELP says so and fails.
typed "_APIHELP"; keys Return
wait_shown 'The help file "ombrelapi.qch" was not found.' 1 || fail "_APIHELP does not report the missing help file"
[ -s "$stem.png" ] && cp "$stem.png" "$stem-kept.png"
quit_without_saving
finish "inspector under X: all steps passed; screenshots $stem-kept.png and $inspector"
