#!/bin/sh
# A dimension placed by hand on an X display (xvfb-run gives one): DIMLINEAR
# typed, both origins picked with the END snap on a line's ends, the
# dimension line placed with a click above it; the screenshot shows the
# dimension's lines and text where there were none, and the saved drawing
# holds a dimension of 100 (read with ezdxf).
#   dimlinear_under_x.sh PROGRAM SCREENSHOT-STEM
# Exit 77 (skipped) without xdotool.
set -u
program=$1
stem=$2
here=$(dirname "$0")
. "$here/under_x.sh"
user_of_its_own ""
shot="$root/shot.png"
export OMBREL_TEST_SCREENSHOT="$shot"
saved="$root/dimensioned.dxf"

keep() { sleep 1; cp "$shot" "$stem-$1.png" 2>/dev/null || fail "no screenshot for $1"; }
region() { /usr/bin/python3 "$here/png_region.py" "$@"; }
place() { grep "^geometry	$1	" "$log" 2>/dev/null | tail -n 1 | cut -f3; }
away() { xdotool mousemove --sync $((left + 8)) $((top + 8)); }
click_at() { xdotool mousemove --sync $((left + $1)) $((top + $2)); sleep 0.3; xdotool click 1; sleep 0.4; }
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

start_program -nologo
eval "$(xdotool getwindowgeometry --shell "$window")"
left=$X top=$Y

typed "FILEDIA"; keys Return; typed "0"; keys Return
typed "LINE"; keys Return; typed "20,60"; keys Return; typed "120,60"; keys Return; keys Return
typed "ZOOM"; keys Return; typed "W"; keys Return; typed "0,0"; keys Return; typed "140,120"; keys Return
away
sleep 0.5
typed "REGEN"; keys Return
keep line

# Where the line shows.
drawing=$(place drawing)
set -- -1 -1 -1
[ -n "$drawing" ] && set -- $(region hline "$stem-line.png" $drawing)
x0=$1 x1=$2 row=$3
[ "$x0" -ge 0 ] && [ $((x1 - x0)) -gt 100 ] || fail "the line does not show across the view ($x0 to $x1)"

if [ "$x0" -ge 0 ]; then
  typed "DIMLINEAR"; keys Return
  wait_shown "Specify first extension line origin" 1 || fail "DIMLINEAR asks for no first origin"
  typed "END"; keys Return
  sleep 0.3
  click_at $((x0 + 4)) $((row - 2))
  wait_shown "Specify second extension line origin" 1 || fail "DIMLINEAR asks for no second origin"
  typed "END"; keys Return
  sleep 0.3
  click_at $((x1 - 4)) $((row - 2))
  wait_shown "Specify dimension line location" 1 || fail "DIMLINEAR asks for no line location"
  rise=$(( (x1 - x0) / 5 ))
  click_at $(( (x0 + x1) / 2 )) $((row - rise))
  wait_shown "Dimension text = 100" 1 || fail "the dimension does not measure 100"
  away
  sleep 0.5
  typed "REGEN"; keys Return
  keep dimensioned
  # Between the line and a little above the dimension line: its lines, arrows and text.
  band_top=$((row - rise - rise / 2))
  [ "$band_top" -lt 0 ] && band_top=0
  n=$(changed "$stem-line.png" "$stem-dimensioned.png" "$x0" "$band_top" $((x1 - x0 + 1)) $((row - band_top - 1)))
  [ "$n" -gt 60 ] || fail "the screenshot shows no dimension above the line ($n pixels changed)"
fi

typed "_SAVEAS"; keys Return; typed "2018"; keys Return; typed "$saved"; keys Return
sleep 1.5
typed "_EXIT"; keys Return
wait_for_exit
[ -s "$saved" ] || fail "the drawing was not saved"
measured=$(/usr/bin/python3 -c 'import ezdxf,sys; d=ezdxf.readfile(sys.argv[1]).modelspace().query("DIMENSION"); print(round(d[0].get_measurement(), 6) if len(d) == 1 else len(d))' "$saved" 2>&1)
[ "$measured" = "100.0" ] || fail "the saved drawing's dimension measures $measured, not 100"

finish "DIMLINEAR under X: all steps passed; screenshots $stem-*.png"
