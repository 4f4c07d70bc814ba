#!/bin/sh
# Opening from an empty window on an X display: after CLOSE of the last
# drawing, Ctrl+O, File > Open... and the Open button each show the file
# dialog and open the drawing chosen in it (the test driver answers the
# dialog). Screenshots are kept.
#   open_without_drawing_under_x.sh PROGRAM SCREENSHOT-STEM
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

# Three drawings to open, one for each way.
for name in by-key by-menu by-button; do
  /usr/bin/python3 -c 'import ezdxf, sys; d = ezdxf.new("R2018"); d.modelspace().add_line((0, 0), (1, 1)); d.saveas(sys.argv[1])' \
    "$root/$name.dxf" || fail "ezdxf wrote no drawing"
done
export OMBREL_TEST_FILE_ANSWERS="$root/by-key.dxf;$root/by-menu.dxf;$root/by-button.dxf"

# Waits (up to 10 s) for the drawing to be opened.
opened() {
  tries=0
  until grep -q "^document	created	.*/$1.dxf	" "$log" 2>/dev/null; do
    tries=$((tries + 1))
    [ $tries -gt 100 ] && return 1
    sleep 0.1
  done
}
# Waits (up to 10 s) for the window to hold no drawing.
closed() {
  tries=0
  until [ "$(grep -c "^document	created" "$log")" -eq "$(grep -c "^document	destroyed" "$log")" ]; do
    tries=$((tries + 1))
    [ $tries -gt 100 ] && return 1
    sleep 0.1
  done
}
close_drawing() {
  typed "CLOSE"; keys Return
  closed || fail "CLOSE left a drawing open"
  sleep 1
}

start_program -nologo
eval "$(xdotool getwindowgeometry --shell "$window")"
left=$X top=$Y
close_drawing
keep empty

keys ctrl+o
opened by-key || fail "Ctrl+O without a drawing opened nothing: $(grep '^filedialog' "$log" | tail -n 1)"
close_drawing

xdotool key alt+f; sleep 0.5
keep file-menu
keys Down Return
opened by-menu || fail "File > Open... without a drawing opened nothing"
close_drawing

# The Open button of the Start toolbar, right of New.
set -- $(grep "^frame	toolbar	Start	" "$log" | tail -n 1 | cut -f6)
xdotool mousemove --sync $((left + ${1:-0} + 84)) $((top + ${2:-22} + 16)); sleep 0.3
keep before-button
xdotool click 1
opened by-button || fail "the Open button without a drawing opened nothing"
keep opened
[ "$(grep -c '^filedialog	Select File' "$log")" -eq 3 ] || fail "not every way showed the file dialog"

typed "_EXIT"; keys Return
wait_for_exit
[ "$failures" -eq 0 ] || { grep "^filedialog\|^document\|^commandline" "$log" | tail -n 30; exit 1; }
echo "open without a drawing: all checks passed"
