#!/bin/sh
# A sheet viewport at a scale on an X display: a plan's 10,000-unit wall on
# the metric template's sheet; the first viewport's custom scale typed in
# the properties palette as 0.01 (1:100); a double click inside the
# viewport enters it (CVPORT 2), the status bar's switch leaves it for the
# sheet (CVPORT 1), and a double click on the desk outside every viewport
# keeps the sheet. The plotted page, rendered by pdftoppm at 254 dpi, shows
# the wall 100 mm long. Screenshots are kept.
#   sheet_viewport_under_x.sh PROGRAM TEMPLATE SCREENSHOT-STEM
# Exit 77 (skipped) without xdotool or pdftoppm.
set -u
program=$1
template=$2
stem=$3
here=$(dirname "$0")
. "$here/under_x.sh"
command -v pdftoppm >/dev/null 2>&1 || { echo "SKIPPED: pdftoppm is not installed"; exit 77; }
user_of_its_own ""
shot="$root/shot.png"
export OMBREL_TEST_SCREENSHOT="$shot"
keep() { sleep 1; cp "$shot" "$stem-$1.png" 2>/dev/null || fail "no screenshot for $1"; }
cvport() { # expected
  typed "(princ (list \"CV\" (getvar \"CVPORT\")))"; keys Return
  sleep 0.5
  got=$(grep "^commandline	(CV " "$log" | tail -n 1)
  [ "$got" = "commandline	(CV $1)" ] || fail "$2: CVPORT is not $1 ($got)"
}

cp "$template" "$root/plan.dxf" && chmod u+w "$root/plan.dxf" || fail "no copy of the template"
start_program -nologo "$root/plan.dxf"
eval "$(xdotool getwindowgeometry --shell "$window")"
left=$X top=$Y

typed "FILEDIA"; keys Return; typed "0"; keys Return
typed "LINE"; keys Return; typed "0,0"; keys Return; typed "10000,0"; keys Return; keys Return
typed "TILEMODE"; keys Return; typed "0"; keys Return
sleep 1
# The sheet's first viewport (the last object made), in the palette.
typed "(sssetfirst (ssadd (entlast)))"; keys Return
typed "PROPERTIES"; keys Return
tries=0
until grep -q "^frame	properties	Viewport" "$log" || [ $tries -gt 100 ]; do tries=$((tries + 1)); sleep 0.1; done
grep -q "^frame	properties	Viewport" "$log" || fail "the palette does not show the viewport: $(grep '^frame	properties' "$log" | tail -n 1)"
sleep 1
set -- $(geometry_of "palette row Custom scale")
[ $# -eq 4 ] || fail "the log tells no place of the palette's Custom scale row"
xdotool mousemove --sync $((left + ${1:-0} + ${3:-0} * 3 / 4)) $((top + ${2:-0} + ${4:-0} / 2)) click --repeat 2 1
sleep 0.5
keys ctrl+a; typed "0.01"; keys Return
sleep 1
keep palette-scale
keys Escape
sleep 0.5

# In and out of the viewport: it lies round the middle of the sheet, which
# the drawing area shows in its middle.
set -- $(geometry_of drawing)
cx=$((left + $1 + $3 / 2)) cy=$((top + $2 + $4 / 2))
xdotool mousemove --sync "$cx" "$cy"; sleep 0.3; xdotool click --repeat 2 --delay 80 1
sleep 1
keep inside-viewport
cvport 2 "a double click inside the viewport"
set -- $(geometry_of "status MODEL")
[ $# -eq 4 ] || fail "the log tells no place of the status bar's MODEL switch"
xdotool mousemove --sync $((left + ${1:-0} + ${3:-0} / 2)) $((top + ${2:-0} + ${4:-0} / 2)); sleep 0.3; xdotool click 1
sleep 1
cvport 1 "the status bar's switch"
xdotool mousemove --sync "$cx" "$cy"; sleep 0.3; xdotool click --repeat 2 --delay 80 1
sleep 1
cvport 2 "a second double click inside the viewport"
set -- $(geometry_of drawing)
xdotool mousemove --sync $((left + $1 + 5)) $((top + $2 + 5)); sleep 0.3; xdotool click --repeat 2 --delay 80 1
sleep 1
cvport 1 "a double click outside every viewport"

typed "PLOT"; keys Return
wait_shown "Layout to plot" 1 || fail "PLOT asks for no layout"
keys Return
wait_shown "PDF file name" 1 || fail "PLOT asks for no file name"
typed "$root/sheet.pdf"; keys Return
wait_shown "Plotted to" 1 || fail "PLOT plotted nothing"
pdftoppm -r 254 -png -singlefile "$root/sheet.pdf" "$root/page" || fail "pdftoppm read no page"
cp "$root/page.png" "$stem-plotted.png" 2>/dev/null
# The wall runs across the middle of the page (2970 by 2100 pixels).
set -- $(/usr/bin/python3 "$here/png_region.py" hline "$root/page.png" 0 600 2970 900)
[ $# -eq 3 ] || fail "no line found on the plotted page"
length=$(( ${2:-0} - ${1:-0} + 1 ))
[ "$length" -ge 992 ] && [ "$length" -le 1008 ] || fail "the 10,000-unit wall is $length tenths of a millimetre on paper, not 1000"
quit_without_saving
finish "sheet viewport under X: all checks passed (the wall $length tenths of a millimetre)"
