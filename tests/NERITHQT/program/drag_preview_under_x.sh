#!/bin/sh
# A drag of selected geometry under X shows the dragged objects at the
# pointer: a picked line pressed on and dragged aside (the button held)
# draws its outline where the pointer is, which the screenshot taken before
# the drag did not have there; with DRAGMODE 0 the same drag draws nothing.
# Each drag is given up with Esc. The screenshots are kept.
#   drag_preview_under_x.sh PROGRAM SCREENSHOT-STEM
# Exit 77 (skipped) without xdotool.
set -u
program=$1
stem=$2
here=$(dirname "$0")
. "$here/under_x.sh"
user_of_its_own ""
shot="$root/shot.png"
export OMBREL_TEST_SCREENSHOT="$shot"
mkdir -p "$root/drawings"
/usr/bin/python3 - "$root/drawings/line.dxf" <<'PY' || { echo "FAILED: no drawing made"; exit 1; }
import sys, ezdxf
doc = ezdxf.new("R2018")
doc.modelspace().add_line((0, 50), (100, 50))
doc.modelspace().add_point((0, 0))
doc.modelspace().add_point((100, 100))
doc.saveas(sys.argv[1])
PY

keep() { sleep 1.2; cp "$shot" "$stem-$1.png" 2>/dev/null || fail "no screenshot for $1"; }
# The pixels of the region (x y w h) that differ between two screenshots.
changed() {
  /usr/bin/python3 - "$here" "$@" <<'PY'
import sys
sys.path.insert(0, sys.argv[1])
from png_region import rows
a, b = list(rows(sys.argv[2])), list(rows(sys.argv[3]))
x, y, w, h = (int(v) for v in sys.argv[4:8])
print(sum(1 for j in range(y, y + h) for i in range(x, x + w) if a[j][i][:3] != b[j][i][:3]))
PY
}

# Picks the line, presses on it between its grips and drags it by dy
# pixels, holding the button; the screenshot is kept as NAME. Esc gives the
# drag up.
drag_and_hold() { # name dy
  xdotool mousemove --sync $((cx + 40)) "$cy" click 1; sleep 0.6
  px=$((cx + dw / 8))
  xdotool mousemove --sync "$px" "$cy"; sleep 0.2
  xdotool mousedown 1; sleep 0.2
  for step in 1 2 3 4 5 6 7 8; do
    xdotool mousemove --sync "$px" $((cy + $2 * step / 8)); sleep 0.1
  done
  xdotool mousemove --sync $((px + 1)) $((cy + $2)); sleep 0.2
  keep "$1"
  keys Escape; sleep 0.3
  xdotool mouseup 1; sleep 0.5
  keys Escape; sleep 0.5
}

start_program -nologo "$root/drawings/line.dxf"
typed "PICKBOX"; keys Return
wait_shown "Enter new value for PICKBOX" 1 || fail "PICKBOX asks for no value"
typed "6"; keys Return
typed "ZOOM"; keys Return; typed "E"; keys Return
sleep 1
eval "$(xdotool getwindowgeometry --shell "$window")"
left=$X top=$Y
drawing=$(geometry_of drawing)
set -- ${drawing:-0 0 800 600}
dx=$1 dy=$2 dw=$3 dh=$4
# The line runs across the middle of the view.
cx=$((left + dx + dw / 2)) cy=$((top + dy + dh / 2))
xdotool mousemove --sync $((left + dx + 8)) $((top + dy + 8)); sleep 0.8
keep before

# A band below the line where the dragged outline lands, clear of the cursor's cross.
offset=$((dh / 4))
band_x=$((dx + dw / 2 - dw / 6)) band_y=$((dy + dh / 2 + offset - 4))
drag_and_hold dragged "$offset"
n=$(changed "$stem-before.png" "$stem-dragged.png" "$band_x" "$band_y" $((dw / 12)) 9)
[ "$n" -gt 10 ] || fail "the drag shows nothing at the pointer ($n pixels changed)"

typed "DRAGMODE"; keys Return
wait_shown "Enter new value for DRAGMODE" 1 || fail "DRAGMODE asks for no value"
typed "0"; keys Return; sleep 0.3
xdotool mousemove --sync $((left + dx + 8)) $((top + dy + 8)); sleep 0.8
keep before-off
drag_and_hold dragged-off "$offset"
n=$(changed "$stem-before-off.png" "$stem-dragged-off.png" "$band_x" "$band_y" $((dw / 12)) 9)
[ "$n" -le 10 ] || fail "with DRAGMODE 0 the drag still shows the objects ($n pixels changed)"

save_dxf "$root/saved.dxf"
lines=$(/usr/bin/python3 -c 'import ezdxf,sys; print([tuple(round(v) for v in e.dxf.start)[:2] for e in ezdxf.readfile(sys.argv[1]).modelspace().query("LINE")])' "$root/saved.dxf" 2>&1)
[ "$lines" = "[(0, 50)]" ] || fail "a drag given up moved or copied the line: $lines"
typed "_EXIT"; keys Return
wait_for_exit
finish "a drag shows its preview at the pointer under DRAGMODE 2 and none under 0; screenshots $stem-*.png"
