#!/bin/sh
# Picks that follow the prompt on an X display: a square hatched round a
# circle (the hatch's edge runs along the circle) and a block inside the
# hatch. DIMRADIUS's click on the circle takes the circle, not the hatch
# drawn over it; one idle click on the block's edge selects the block alone.
# Screenshots are kept.
#   pick_kinds_under_x.sh PROGRAM SCREENSHOT-STEM
# Exit 77 (skipped) without xdotool.
set -u
program=$1
stem=$2
here=$(dirname "$0")
. "$here/under_x.sh"
user_of_its_own ""
shot="$root/shot.png"
export OMBREL_TEST_SCREENSHOT="$shot"
keep() { sleep 1; cp "$shot" "$stem-$1.png" 2>/dev/null || fail "no screenshot for $1"; }

start_program -nologo
eval "$(xdotool getwindowgeometry --shell "$window")"
left=$X top=$Y

typed "FILEDIA"; keys Return; typed "0"; keys Return
typed "RECTANG"; keys Return; typed "100,100"; keys Return; typed "200,200"; keys Return
typed "CIRCLE"; keys Return; typed "150,150"; keys Return; typed "20"; keys Return
typed "RECTANG"; keys Return; typed "300,300"; keys Return; typed "310,310"; keys Return
typed "BLOCK"; keys Return; typed "TABLE"; keys Return; typed "300,300"; keys Return
typed "L"; keys Return; keys Return
wait_shown "Block TABLE defined." 1 || fail "the block was not made"
typed "INSERT"; keys Return; typed "TABLE"; keys Return; typed "110,160"; keys Return
keys Return; keys Return; keys Return
typed "HATCH"; keys Return
wait_shown "Pick an internal point" 1 || fail "HATCH asks for no internal point"
typed "P"; keys Return; typed "ANSI31"; keys Return
typed "105,105"; keys Return; keys Return
# The view shows 150 units about (150,150) across the drawing area's height.
typed "ZOOM"; keys Return; typed "W"; keys Return; typed "75,75"; keys Return; typed "225,225"; keys Return
wait_shown "Specify opposite corner" 1 || fail "ZOOM Window asks for no corner"
sleep 1
set -- $(geometry_of drawing)
[ $# -eq 4 ] || fail "the log tells no place of the drawing area"
cx=$((left + $1 + $3 / 2)) cy=$((top + $2 + $4 / 2)) unit=$(( $4 * 1000 / 150 ))
at() { echo $((cx + ($1 - 150) * unit / 1000)) $((cy - ($2 - 150) * unit / 1000)); }

# DIMRADIUS: a click on the circle's right edge, then the line's place.
typed "DIMRADIUS"; keys Return
wait_shown "Select arc or circle" 1 || fail "DIMRADIUS asks for no circle"
xdotool mousemove --sync $(at 170 150); sleep 0.3; xdotool click 1
sleep 0.5
keep dimradius-pick
[ "$(shown 'not a circle or an arc')" -eq 0 ] || fail "the click on the circle took the hatch"
typed "185,165"; keys Return
sleep 0.5
typed '(princ (list "DIMS" (sslength (ssget "X" (quote ((0 . "DIMENSION")))))))'; keys Return
wait_shown "(DIMS 1)" 1 || fail "DIMRADIUS made no dimension"

# One idle click on the block's bottom edge (inside the hatch).
xdotool mousemove --sync $(at 115 160); sleep 0.3; xdotool click 1
sleep 0.5
keep block-pick
typed '(princ (list "PICKED" (sslength (cadr (ssgetfirst))) (cdr (assoc 0 (entget (ssname (cadr (ssgetfirst)) 0))))))'
keys Return
wait_shown '(PICKED 1 INSERT)' 1 || fail "one click on the block did not select it alone: $(grep '^commandline	(PICKED' "$log" | tail -n 1)"
keys Escape
quit_without_saving
finish "pick kinds under X: all checks passed"
