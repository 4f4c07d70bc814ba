#!/bin/sh
# The keyboard and the mouse over a drawing on an X display (xvfb-run gives
# one): Esc empties the selection of a click and clears the typed (or
# recalled) text; the second corner of ZOOM Window and of the Window and
# Crossing selections shows its frame, and the drawn cursor shows over the
# drawing. The screenshots of each step are kept.
#   input_under_x.sh PROGRAM SCREENSHOT-STEM
# Exit 77 (skipped) without xdotool.
set -u
program=$1
stem=$2
here=$(dirname "$0")
. "$here/under_x.sh"
user_of_its_own ""
shot="$root/shot.png"
export OMBREL_TEST_SCREENSHOT="$shot"
# The screenshot of the last state, kept under a name of its own.
keep() { sleep 1; cp "$shot" "$stem-$1.png" 2>/dev/null || fail "no screenshot for $1"; }
count() { /usr/bin/python3 "$here/png_colour_count.py" "$stem-$1.png" $2 $3 $4 ${5:-0}; }
# The cursor moved to the second corner a moment after the first was picked.
second_corner() {
  sleep 0.3
  xdotool mousemove --sync $((left + width / 2)) $((top + height / 2))
  sleep 0.2
  xdotool mousemove --sync $((left + width / 2 + 5)) $((top + height / 2 + 5))
  sleep 0.3
}

start_program -nologo
eval "$(xdotool getwindowgeometry --shell "$window")"
left=$X top=$Y width=$WIDTH height=$HEIGHT

typed "FILEDIA"; keys Return; typed "0"; keys Return
typed "PICKBOX"; keys Return; typed "25"; keys Return
typed "LINE"; keys Return; typed "0,0"; keys Return; typed "1000,0"; keys Return; keys Return
typed "ZOOM"; keys Return; typed "E"; keys Return
wait_shown "Specify corner of window" 1 || fail "ZOOM did not run"

# A click that selects the line, found down the middle column; Esc then
# empties the selection, so ERASE asks for objects.
x=$((left + width / 2))
found=0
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
    found=1
    break
  fi
  y=$((y + 40))
done
[ $found -eq 1 ] || fail "no click selected the line"
typed "LINE"; keys Return; typed "0,0"; keys Return; typed "1000,0"; keys Return; keys Return
sleep 0.5
xdotool mousemove --sync "$x" "$y" click 1
sleep 0.3
keep selected
keys Escape
sleep 0.3
keep after-esc
asked=$(shown "Specify entities")
typed "ERASE"; keys Return
wait_shown "Specify entities" $((asked + 1)) || fail "Esc did not empty the selection"
keys Escape
sleep 0.3

# Esc clears a recalled line: what is typed next stands alone.
keys Up
sleep 0.2
keys Escape
typed "CIRCLE"; keys Return
wait_shown "Specify center point for circle" 1 || fail "the typed text was added to the recalled line"
keys Escape
sleep 0.3

# A click on empty space starts a window; Esc ends it (the next click selects afresh).
xdotool mousemove --sync $((left + width / 3)) $((top + height / 3)) click 1
second_corner
typed "xyz"; keys Return
keep window-started
keys Escape
sleep 0.3
typed "xyz"; keys Return
keep window-ended
[ "$(count window-started 18 27 50 3)" -gt 400 ] || fail "a click on empty space shows no window"
[ "$(count window-ended 18 27 50 3)" -lt 50 ] || fail "Esc did not end the window"

# The drawn crosshair follows the mouse over the drawing.
xdotool mousemove --sync $((left + width / 2 + 37)) $((top + height / 2 - 23))
typed "xyz"; keys Return
keep crosshair
[ "$(count crosshair 230 230 230)" -gt 20 ] || fail "no crosshair is drawn"

# ZOOM Window: a frame from the first corner to the cursor.
typed "ZOOM"; keys Return; typed "W"; keys Return
wait_shown "Specify first corner" 1 || wait_shown "corner" 1
xdotool mousemove --sync $((left + width / 3)) $((top + height / 3)) click 1
second_corner
# A refused answer writes a message: the screenshot shows the frame.
typed "xyz"; keys Return
keep zoom-window
keys Escape
sleep 0.3

# The Window (blue, solid) and Crossing (green, dashed) selections of ERASE.
for method in W C; do
  typed "ERASE"; keys Return
  sleep 0.3
  typed "$method"; keys Return
  sleep 0.3
  xdotool mousemove --sync $((left + width / 3)) $((top + height / 3)) click 1
  second_corner
  typed "xyz"; keys Return
  keep "select-$method"
  keys Escape Escape
  sleep 0.3
done
# The frames' tints over the black drawing: blue for the window, green for the crossing.
[ "$(count select-W 18 27 50 3)" -gt 400 ] || fail "ERASE Window shows no blue frame"
[ "$(count select-C 16 43 16 3)" -gt 400 ] || fail "ERASE Crossing shows no green frame"
[ "$(count select-W 16 43 16 3)" -lt 50 ] || fail "ERASE Window shows a crossing's tint"
# The white frame of ZOOM Window is drawn smoothed: its edges are grey.
[ "$(count zoom-window 128 128 128 40)" -gt $(($(count crosshair 128 128 128 40) + 400)) ] ||
  fail "ZOOM Window shows no frame"

quit_without_saving
finish "input under X: all steps passed; screenshots $stem-*.png"
