#!/bin/sh
# A new user's first steps on an X display (xvfb-run gives one): OFFSET's
# prompt shows as written; INSERT draws
# the block at the cursor and echoes the clicked point; the F2 window opens
# at the start of its lines, and again with its history after lines written
# while it was hidden; a plain drag of a selection moves it, a
# Ctrl+drag copies it, and the drop's own values stay off the command line;
# NEW's template dialog opens in the template folder with the template
# chosen, OPEN's in the folder last opened from. The saved drawing is read
# with ezdxf; screenshots are kept.
#   first_day_under_x.sh PROGRAM SCREENSHOT-STEM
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
place() { grep "^geometry	$1	" "$log" 2>/dev/null | tail -n 1 | cut -f3; }
region() { /usr/bin/python3 "$here/png_region.py" "$@"; }
light() { set -- $(region shades "$@"); echo "${1:-0}"; }
# The pixels of a 40 by 40 region that are not dark: drawn ones, also dashed grey.
drawn() { set -- $(region shades "$@"); echo $((1600 - ${2:-1600})); }
filedialog() { grep "^filedialog	$1	" "$log" | tail -n 1 | cut -f3,4; }

# A drawing to open, in a folder of its own.
mkdir -p "$root/elsewhere"
/usr/bin/python3 -c 'import ezdxf, sys; d = ezdxf.new("R2018"); d.modelspace().add_line((0, 0), (1, 1)); d.saveas(sys.argv[1])' \
  "$root/elsewhere/other.dxf" || fail "ezdxf wrote no drawing"

start_program -nologo
typed "PICKBOX"; keys Return
wait_shown "Enter new value for PICKBOX" 1 || fail "PICKBOX asks for no value"
typed "10"; keys Return
eval "$(xdotool getwindowgeometry --shell "$window")"
left=$X top=$Y width=$WIDTH height=$HEIGHT
# The middle of the drawing area: the view's centre.
set -- 0 0 "$width" "$height"
drawing=$(place drawing)
[ -n "$drawing" ] && set -- $drawing
cx=$((left + $1 + $3 / 2)) cy=$((top + $2 + $4 / 2))

# 1. The prompts.
typed "LINE"; keys Return; typed "100,100"; keys Return; typed "140,140"; keys Return; keys Return
typed "LINE"; keys Return; typed "100,140"; keys Return; typed "140,100"; keys Return; keys Return
typed "OFFSET"; keys Return
wait_shown "Specify offset distance" 1 || fail "OFFSET asks for no distance"
typed "5"; keys Return
wait_shown "Select object to offset or <exit>: " 1 || fail "OFFSET's object prompt is not shown as written"
keys Escape

# 2. INSERT: the block follows the cursor; the click is echoed.
typed "BLOCK"; keys Return
wait_shown "Enter block name" 1 || fail "BLOCK asks for no name"
typed "CROSS"; keys Return
wait_shown "base point" 1 || fail "BLOCK asks for no base point"
typed "100,100"; keys Return
wait_shown "Specify entities" 1 || fail "BLOCK asks for no objects"
typed "ALL"; keys Return; sleep 0.3; keys Return
wait_shown "Block CROSS defined." 1 || fail "the block was not made"
# A line across the other diagonal makes the extents 0,0 to 200,200: the
# block made from the cross stays at their middle.
typed "LINE"; keys Return; typed "0,200"; keys Return; typed "200,0"; keys Return; keys Return
typed "ZOOM"; keys Return; typed "E"; keys Return
wait_shown "Specify corner of window" 1 || fail "ZOOM did not run"
sleep 0.5
# Upper right of the cursor, off its crosshair: where the block's diagonals run.
px=$((cx + 150)) py=$((cy - 120))
box() { echo "$1" $((px - left + 13)) $((py - top - 53)) 40 40; }
xdotool mousemove --sync "$px" "$py"
keep before-insert
typed "INSERT"; keys Return
wait_shown "Enter block name" 2 || fail "INSERT asks for no block"
typed "CROSS"; keys Return
wait_shown "Specify insertion point" 1 || fail "INSERT asks for no insertion point"
xdotool mousemove --sync $((px - 1)) "$py"; sleep 0.2; xdotool mousemove --sync "$px" "$py"
keep insert-at-cursor
before=$(drawn $(box "$stem-before-insert.png"))
during=$(drawn $(box "$stem-insert-at-cursor.png"))
[ "$during" -gt $((before + 20)) ] || fail "the block is not drawn at the cursor ($before, then $during light pixels)"
xdotool click 1
wait_shown "Enter X scale factor" 1 || fail "the click gave no insertion point"
grep "^commandline	Specify insertion point" "$log" | grep -q "[0-9.-]*,[0-9.-]*,[0-9.-]*$" ||
  fail "the clicked point is not echoed in the history"
keys Return; keys Return; keys Return
sleep 0.5

# 3. F2: the text window opens at the start of its lines (the short ones
# above the long one show at its left edge).
typed "(princ \"$(printf 'w%.0s' $(seq 1 300))\")"; keys Return
sleep 0.5
keys F2
sleep 3
text_window="${shot%.png}-window-ckrcommandwindow.png"
if cp "$text_window" "$stem-text-window.png" 2>/dev/null; then
  [ "$(light "$text_window" 0 0 80 100)" -gt 0 ] || fail "the text window does not open at the start of its lines"
else
  fail "F2 showed no text window"
fi
keys F2
sleep 0.5
xdotool windowfocus --sync "$window" 2>/dev/null || xdotool windowfocus "$window"
sleep 0.3
# Opened again after more lines than it holds were written while it was
# hidden: it shows the history down to the last line, not the last line alone.
typed "(repeat 40 (princ \"\\nrow\"))"; keys Return
typed "(princ \"last\")"; keys Return
sleep 0.5
rm -f "$text_window"
keys F2
sleep 3
if cp "$text_window" "$stem-text-window-again.png" 2>/dev/null; then
  [ "$(light "$text_window" 0 120 120 100)" -gt 0 ] || fail "the text window opened again shows only its last line"
else
  fail "F2 showed no text window the second time"
fi
keys F2
sleep 0.5
xdotool windowfocus --sync "$window" 2>/dev/null || xdotool windowfocus "$window"
sleep 0.3

# 4. The block at the middle dragged away, then a copy of it dragged with Ctrl.
drag() { # x0 y0 x1 y1
  xdotool mousemove --sync "$1" "$2"; sleep 0.2
  xdotool click 1; sleep 0.5
  xdotool mousedown 1; sleep 0.2
  for step in 1 2 3 4 5 6 7 8; do
    xdotool mousemove --sync $(($1 + ($3 - $1) * step / 8)) $(($2 + ($4 - $2) * step / 8)); sleep 0.1
  done
  sleep 0.3
  xdotool mouseup 1; sleep 1
  keys Escape; sleep 0.3
}
drag $((cx + 30)) $((cy - 30)) $((cx - 170)) $((cy + 70))
keep dragged
xdotool keydown ctrl
drag $((cx - 170)) $((cy + 70)) $((cx - 170)) $((cy - 130))
xdotool keyup ctrl
keep copied
grep "^commandline	\|^prompt	" "$log" | grep -q "Drop action\|Drop token\|DROPGEOMETRY" &&
  fail "the drop's own values are shown on the command line"

# 5. NEW's template dialog; OPEN's dialog after a drawing was opened from elsewhere.
typed "NEW"; keys Return
sleep 1
set -- $(filedialog "Select template")
[ -n "${2:-}" ] && [ -f "$1/$2" ] && case "$2" in *.dwt) true ;; *) false ;; esac ||
  fail "NEW's dialog does not start in the template folder with the template chosen: ${1:-} ${2:-}"
typed "FILEDIA"; keys Return; typed "0"; keys Return
saved="$root/first-day.dxf"
typed "_SAVEAS"; keys Return; typed "2018"; keys Return; typed "$saved"; keys Return
sleep 1.5
typed "OPEN"; keys Return
wait_shown "Enter name of drawing to open" 1 || fail "OPEN asks for no name"
typed "$root/elsewhere/other.dxf"; keys Return
sleep 2
typed "FILEDIA"; keys Return; typed "1"; keys Return
typed "OPEN"; keys Return
sleep 1
opened_in=$(filedialog "Select File" | cut -f1)
[ "${opened_in%/}" = "$root/elsewhere" ] || fail "OPEN's dialog does not start in the folder last opened from: $opened_in"
typed "_EXIT"; keys Return
sleep 1
wait_for_exit

[ -s "$saved" ] || fail "the drawing was not saved"
summary=$(/usr/bin/python3 - "$saved" <<'PY'
import ezdxf, sys
doc = ezdxf.readfile(sys.argv[1])
refs = sorted((round(e.dxf.insert[0]), round(e.dxf.insert[1])) for e in doc.modelspace() if e.dxftype() == "INSERT")
print(len(refs), sum(1 for x, y in refs if abs(x - 100) < 1 and abs(y - 100) < 1), refs)
PY
)
set -- $summary
[ "${1:-0}" = 3 ] && [ "${2:-1}" = 0 ] ||
  fail "the saved drawing does not hold the clicked, the moved and the copied block (and none left at the middle): $summary"

finish "first day under X: all steps passed; screenshots $stem-*.png"
