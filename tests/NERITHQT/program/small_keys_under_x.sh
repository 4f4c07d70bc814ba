#!/bin/sh
# Small things a person meets on an X display: the Delete key erases the
# selection (a line and a circle selected with a window, Delete, the drawing
# saved holds neither), and the File menu numbers its recent files from 1
# (a drawing opened, the menu shown with Alt+F). Screenshots are kept.
#   small_keys_under_x.sh PROGRAM STEM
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

printf '0\nSECTION\n2\nENTITIES\n0\nENDSEC\n0\nEOF\n' > "$root/home/first.dxf"
start_program -nologo "$root/home/first.dxf"
eval "$(xdotool getwindowgeometry --shell "$window")"
left=$X top=$Y
typed "LINE"; keys Return; typed "0,0"; keys Return; typed "100,50"; keys Return; keys Return
typed "CIRCLE"; keys Return; typed "50,25"; keys Return; typed "10"; keys Return
typed "ZOOM"; keys Return; typed "E"; keys Return
typed "ZOOM"; keys Return; typed "0.5X"; keys Return
sleep 0.5
# Both selected by a window over the whole drawing area (two clicks on its
# empty corners), then Delete.
set -- $(geometry_of drawing)
xdotool mousemove --sync $((left + $1 + 4)) $((top + $2 + $4 - 4)); sleep 0.3; xdotool click 1; sleep 0.3
xdotool mousemove --sync $((left + $1 + $3 - 4)) $((top + $2 + 4)); sleep 0.3; xdotool click 1
sleep 0.5
keep selected
keys Delete
sleep 1
keep deleted
save_dxf "$root/home/after.dxf"
if [ -s "$root/home/after.dxf" ]; then
  left=$(/usr/bin/python3 -c "import ezdxf, sys; print(len(ezdxf.readfile(sys.argv[1]).modelspace()))" "$root/home/after.dxf")
  [ "$left" = 0 ] || fail "Delete left $left objects of the selection"
fi

# The recent files: the drawing saved last comes first, numbered 1.
keys alt+f
sleep 1.5
keep file-menu
keys Escape
grep "^menu	" "$log" | grep "after.dxf" | tail -n 1 | grep -q "|&1 [^|]*after.dxf|" ||
  fail "the File menu does not number the last file 1: $(grep '^menu	' "$log" | grep after.dxf | tail -n 1)"
typed "_EXIT"; keys Return
wait_for_exit
finish "small keys under X: all checks passed"
