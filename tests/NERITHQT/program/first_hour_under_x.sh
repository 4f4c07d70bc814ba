#!/bin/sh
# A new user's first hour on an X display, on an account of its own (a fresh
# home and configuration): a line by its alias L with the prompts readable in
# the command window, a circle by its alias C, the circle moved from its
# centre (CEN, clicked on its edge) to the line's end (END, clicked near it),
# Esc to deselect, the print preview of Layout1, and QSAVE into the Save As
# dialog as a DXF, its name typed into the dialog; the saved file read back
# with ezdxf holds the line and the circle centred on the line's end. A
# screenshot of each step is kept (STEM-*.png).
#   first_hour_under_x.sh PROGRAM STEM
# Exit 77 (skipped) without xdotool.
set -u
program=$1
stem=$2
here=$(dirname "$0")
. "$here/under_x.sh"
user_of_its_own ""
shot="$root/shot.png"
# Dialogs and boxes show for real: the Save As dialog is answered by typing.
export OMBREL_TEST_SCREENSHOT="$shot" OMBREL_TEST_SHOW_BOXES=1
saved="$root/drawings/first-hour.dxf"
mkdir -p "$root/drawings"

# The screenshot of the last state, kept under a name of its own.
keep() { sleep 1; cp "$shot" "$stem-$1.png" 2>/dev/null || fail "no screenshot for $1"; }
region() { /usr/bin/python3 "$here/png_region.py" "$@"; }
# The last logged place of a part of the main window: x y width height.
place() { grep "^geometry	$1	" "$log" 2>/dev/null | tail -n 1 | cut -f3; }
windows_shown() { grep -c "^window	$1" "$log" 2>/dev/null; }
wait_window() {
  tries=0
  while [ "$(windows_shown "$1")" -lt "$2" ]; do
    tries=$((tries + 1))
    [ $tries -gt 150 ] && return 1
    sleep 0.1
  done
  return 0
}
# Moves the pointer off the drawing, so that no crosshair shows in a screenshot.
away() { xdotool mousemove --sync $((left + 8)) $((top + 8)); }
click_at() { xdotool mousemove --sync $((left + $1)) $((top + $2)); sleep 0.3; xdotool click 1; sleep 0.4; }
focus_main() { xdotool windowfocus --sync "$window" 2>/dev/null || xdotool windowfocus "$window"; sleep 0.3; }
# Waits (up to 5 s) like wait_shown.
asks() {
  text=$1 count=${2:-1} tries=0
  while [ "$(shown "$text")" -lt "$count" ]; do
    tries=$((tries + 1))
    [ $tries -gt 50 ] && return 1
    sleep 0.1
  done
  return 0
}
# A failed step may have opened the help window (an Enter on an empty line):
# it is closed, so that the next keys reach the main window.
close_help() {
  help=$(xdotool search --onlyvisible --name "^Command Help$" 2>/dev/null | head -n 1)
  if [ -n "$help" ]; then xdotool windowfocus --sync "$help" 2>/dev/null; keys Escape; sleep 0.3; fi
  focus_main
}
# Starts a command by its alias; when the alias does not start it, the step
# fails and the full name goes on with the test.
by_alias() {
  typed "$1"; keys Return
  if ! asks "$3" 1; then
    fail "$1 does not start $2"
    close_help
    keys Escape
    typed "$2"; keys Return
    asks "$3" 1 || fail "$2 does not start either"
  fi
}

start_program -nologo
eval "$(xdotool getwindowgeometry --shell "$window")"
left=$X top=$Y

# 1. A line by its alias, the prompts shown in the command window.
by_alias L LINE "Specify first point"
typed "0,0"; keys Return
typed "100,0"; keys Return
wait_shown "Specify next point" 1 || fail "LINE asks for no next point"
keep line-prompts
keys Return
commands=$(place "command window")
if [ -n "$commands" ] && [ -s "$stem-line-prompts.png" ]; then
  set -- $(region shades "$stem-line-prompts.png" $commands)
  [ "$1" -gt 150 ] && [ "$2" -gt 150 ] ||
    fail "the command window does not show its prompts as light and dark pixels ($1 light, $2 dark)"
else
  fail "the command window's place is not known"
fi

# 2. A circle by its alias.
by_alias C CIRCLE "Specify center point for circle"
typed "50,0"; keys Return
wait_shown "radius" 1 || fail "CIRCLE asks for no radius"
typed "10"; keys Return
typed "ZOOM"; keys Return; typed "E"; keys Return
away
sleep 0.5
typed "REGEN"; keys Return
keep drawn

# Where the line shows: its ends give the scale of the view.
drawing=$(place drawing)
set -- -1 -1 -1
[ -n "$drawing" ] && set -- $(region hline "$stem-drawn.png" $drawing)
x0=$1 x1=$2 row=$3
[ "$x0" -ge 0 ] && [ $((x1 - x0)) -gt 100 ] || fail "the line does not show across the view ($x0 to $x1)"

# 3. MOVE the circle from its centre to the line's end.
if [ "$x0" -ge 0 ]; then
  radius=$(( (x1 - x0) / 10 ))
  centre=$(( x0 + (x1 - x0) / 2 ))
  edge_x=$(( centre + radius * 7 / 10 )) edge_y=$(( row - radius * 7 / 10 ))
  typed "MOVE"; keys Return
  sleep 0.5
  click_at $edge_x $edge_y
  keys Return
  wait_shown "base point" 1 || fail "MOVE asks for no base point"
  typed "CEN"; keys Return
  sleep 0.3
  click_at $edge_x $edge_y
  wait_shown "second point" 1 || fail "MOVE asks for no second point"
  typed "END"; keys Return
  sleep 0.3
  click_at $((x1 - 4)) $((row - 3))
  away
  keep moved
fi

# 4. Esc deselects.
keys Escape
sleep 0.3
keep deselected

# 5. The print preview of Layout1: a page with the drawing.
tab=$(place "tab Layout1")
if [ -n "$tab" ]; then
  set -- $tab
  click_at $(($1 + $3 / 2)) $(($2 + $4 / 2))
else
  fail "no tab of Layout1 shows"
fi
away
sleep 1
keep layout
typed "PREVIEW"; keys Return
if wait_window ckrdlgplotpreview 1; then
  sleep 3.5
  cp "$root/shot-window-ckrdlgplotpreview.png" "$stem-preview.png" 2>/dev/null || fail "no screenshot of the print preview"
  if [ -s "$stem-preview.png" ]; then
    size=$(/usr/bin/python3 -c "import struct,sys; d=open(sys.argv[1],'rb').read(24); print(*struct.unpack('>II', d[16:24]))" "$stem-preview.png")
    set -- $size
    set -- $(region page "$stem-preview.png" 0 40 $1 $(($2 - 110)))
    [ "$3" -gt 100 ] && [ "$4" -gt 100 ] || fail "the preview shows no page"
    [ "$5" -gt 50 ] || fail "the preview's page shows no drawing ($5 dark pixels on it)"
  fi
  preview=$(xdotool search --onlyvisible --name "^Print Preview$" 2>/dev/null | head -n 1)
  [ -n "$preview" ] && xdotool windowfocus --sync "$preview" 2>/dev/null
  keys Escape
  sleep 0.8
else
  fail "PREVIEW shows no print preview"
fi
focus_main

# 6. QSAVE into the Save As dialog, the name typed into it.
before=$(windows_shown "")
typed "QSAVE"; keys Return
if wait_window "" $((before + 1)) && sleep 1.5 && [ "$(grep -c '^window	.*Save' "$log")" -gt 0 ]; then
  dialog=$(grep '^window	.*Save' "$log" | tail -n 1 | cut -f2 | tr 'A-Z' 'a-z')
  cp "$root/shot-window-$dialog.png" "$stem-save-as.png" 2>/dev/null
  keys ctrl+a
  typed "$saved"
  keys Return
  sleep 2
  [ "$(shown 'Save changes')" -gt 0 ] && keys Return
else
  fail "QSAVE opens no Save As dialog"
  # The rest goes on with the name typed at the command line.
  close_help
  keys Escape
  typed "FILEDIA"; keys Return; typed "0"; keys Return
  typed "_SAVEAS"; keys Return; typed "2018"; keys Return; typed "$saved"; keys Return
  sleep 2
fi
focus_main
keep saved
[ -s "$saved" ] || fail "no drawing saved as $saved"

# 7. The saved file: the line, and the circle centred on the line's end.
if [ -s "$saved" ]; then
  /usr/bin/python3 - "$saved" <<'PY' || fail "the saved drawing is not what was drawn"
import sys
import ezdxf
doc = ezdxf.readfile(sys.argv[1])
model = doc.modelspace()
lines, circles = model.query("LINE"), model.query("CIRCLE")
assert len(lines) == 1, "%d lines" % len(lines)
assert len(circles) == 1, "%d circles" % len(circles)
line, circle = lines[0], circles[0]
ends = sorted([tuple(round(v, 6) for v in line.dxf.start)[:2], tuple(round(v, 6) for v in line.dxf.end)[:2]])
assert ends == [(0, 0), (100, 0)], "the line runs %s" % ends
centre = circle.dxf.center
assert abs(centre.x - 100) < 1e-6 and abs(centre.y) < 1e-6, "the circle's centre is %s" % (centre,)
assert abs(circle.dxf.radius - 10) < 1e-6, "the circle's radius is %s" % circle.dxf.radius
PY
fi

typed "_EXIT"; keys Return
sleep 1.5
if kill -0 "$pid" 2>/dev/null; then keys n; sleep 0.5; fi
wait_for_exit
finish "first hour under X: all steps passed; screenshots $stem-*.png"
