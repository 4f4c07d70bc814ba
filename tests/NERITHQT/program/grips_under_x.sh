#!/bin/sh
# Grips on an X display: a line picked before a command shows its grips
# (GRIPCOLOR 2, yellow, GRIPSIZE 6); a click on its end grip and a click
# beside it stretch the end there; a click on its start grip, Space (from
# Stretch to Move) and a click move the whole line; U takes back the move
# alone; the start grip, Space twice (Rotate) and a click above it turn
# the line a quarter; the end grip pressed, dragged and released stretches
# the end to the release. The saved drawings are read with ezdxf. Screenshots
# are kept with the grips shown, during the stretch, the move and the drag.
#   grips_under_x.sh PROGRAM SCREENSHOT-STEM
# Exit 77 (skipped) without xdotool.
set -u
program=$1
stem=$2
here=$(dirname "$0")
. "$here/under_x.sh"
user_of_its_own ""
shot="$root/shot.png"
export OMBREL_TEST_SCREENSHOT="$shot"
# The screenshot after a move of the mouse to the pixel, kept under a name.
keep() { xdotool mousemove --sync "$2" "$3"; sleep 1; cp "$shot" "$stem-$1.png" 2>/dev/null || fail "no screenshot for $1"; }
yellow() { /usr/bin/python3 "$here/png_colour_count.py" "$1" 255 255 0 10; }

start_program -nologo
eval "$(xdotool getwindowgeometry --shell "$window")"
left=$X top=$Y

typed "FILEDIA"; keys Return; typed "0"; keys Return
for setting in "GRIPCOLOR 2" "GRIPSIZE 6" "OSMODE 0" "AUTOSNAP 0"; do
  set -- $setting
  typed "$1"; keys Return; typed "$2"; keys Return
done
typed "LINE"; keys Return; typed "100,125"; keys Return; typed "150,125"; keys Return; keys Return
# The view's centre is (125,125), a unit height / 150 pixels.
typed "ZOOM"; keys Return; typed "W"; keys Return; typed "50,50"; keys Return; typed "200,200"; keys Return
wait_shown "Specify opposite corner" 1 || fail "ZOOM Window asks for no corner"
sleep 1
set -- $(geometry_of drawing)
[ $# -eq 4 ] || fail "the log tells no place of the drawing area"
cx=$((left + ${1:-0} + ${3:-0} / 2)) cy=$((top + ${2:-0} + ${4:-0} / 2)) unit=$(( ${4:-150} * 1000 / 150 ))
# The pixel of a drawing point (x, y).
px() { echo $((cx + ($1 - 125) * unit / 1000)); }
py() { echo $((cy - ($1 - 125) * unit / 1000)); }

keep no-grips $(px 130) $(py 140)
[ "$(yellow "$stem-no-grips.png")" -eq 0 ] || fail "grips show before anything is selected"
xdotool mousemove --sync $(px 135) $(py 125) click 1
keep grips $(px 130) $(py 140)
[ "$(yellow "$stem-grips.png")" -gt 50 ] || fail "the selected line shows no grips"

# Stretch: the end grip to (150,150).
asked=$(shown "Specify stretch point")
xdotool mousemove --sync $(px 150) $(py 125) click 1
wait_shown "Specify stretch point" $((asked + 1)) || fail "a click on the end grip starts no grip edit"
keep stretching $(px 150) $(py 145)
xdotool mousemove --sync $(px 150) $(py 150) click 1
sleep 1
save_as "$root/stretched.dxf"

# Move: the start grip, Space, then 50 down.
asked=$(shown "Specify move point")
xdotool mousemove --sync $(px 100) $(py 125) click 1
wait_shown "Specify stretch point" 2 || fail "a click on the start grip starts no grip edit"
keys space
wait_shown "Specify move point" $((asked + 1)) || fail "Space does not go on to Move"
keep moving $(px 100) $(py 90)
xdotool mousemove --sync $(px 100) $(py 75) click 1
sleep 1
save_as "$root/moved.dxf"
typed "U"; keys Return
save_as "$root/undone.dxf"
# Rotate: the start grip, Space twice, a point straight above it (a quarter turn).
asked=$(shown "Specify rotation point")
xdotool mousemove --sync $(px 100) $(py 125) click 1
wait_shown "Specify stretch point" 3 || fail "the start grip starts no grip edit after U"
keys space; sleep 0.3; keys space
wait_shown "Specify rotation point" $((asked + 1)) || fail "Space twice does not go on to Rotate"
xdotool mousemove --sync $(px 100) $(py 175) click 1
sleep 1
save_as "$root/rotated.dxf"
# Drag: the end grip pressed, dragged in steps and released 25 to the left.
asked=$(shown "Specify stretch point")
xdotool mousemove --sync $(px 75) $(py 175) mousedown 1
wait_shown "Specify stretch point" $((asked + 1)) || fail "a press on the end grip starts no grip edit"
for x in 70 65 60 55; do xdotool mousemove --sync $(px $x) $(py 175); sleep 0.1; done
keep dragging $(px 50) $(py 175)
xdotool mouseup 1
sleep 1
save_as "$root/dragged.dxf"
typed "_EXIT"; keys Return
wait_for_exit

# The line's ends, rounded to the unit.
line_of() {
  /usr/bin/python3 - "$1" <<'PY'
import sys, ezdxf
msp = ezdxf.readfile(sys.argv[1]).modelspace()
print(" ".join("%d,%d %d,%d" % (round(l.dxf.start[0]), round(l.dxf.start[1]), round(l.dxf.end[0]), round(l.dxf.end[1]))
               for l in msp.query("LINE")))
PY
}
for case in "stretched 100,125_150,150" "moved 100,75_150,100" "undone 100,125_150,150" "rotated 100,125_75,175" "dragged 100,125_50,175"; do
  set -- $case
  want=$(echo "$2" | tr _ ' ')
  [ -s "$root/$1.dxf" ] || { fail "$1: the drawing was not saved"; continue; }
  got=$(line_of "$root/$1.dxf" 2>&1)
  [ "$got" = "$want" ] || fail "$1: the line runs $got, not $want"
done
finish "grips under X: all steps passed; screenshots $stem-*.png"
