#!/bin/sh
# Opening a large drawing on an X display shows the status bar's progress
# bar while it is read: the read holds the event loop, so the bar must be
# painted as it goes. The test log's "progress" line says where the bar lay
# and the screen's picture of that moment is kept beside the main window's;
# there the bar's place differs from the same place once the drawing is open.
#   progress_under_x.sh PROGRAM DRAWING-MAKER STEM
# Exit 77 (skipped) without xdotool.
set -u
program=$1
maker=$2
stem=$3
here=$(dirname "$0")
. "$here/under_x.sh"
user_of_its_own "$stem.png"
drawing="$root/home/large.dxf"
/usr/bin/python3 "$maker" "$drawing" 60000 >/dev/null || { echo "FAILED: no drawing made"; exit 1; }

start_program -nologo
typed "FILEDIA"; keys Return; typed "0"; keys Return
typed "_OPEN"; keys Return
wait_shown "Enter name of drawing to open" 1 || fail "OPEN asks for no file name"
typed "$drawing"; keys Return
tries=0
until grep -q "^progress	" "$log" 2>/dev/null || [ $tries -gt 300 ]; do tries=$((tries + 1)); sleep 0.1; done
line=$(grep "^progress	" "$log" | head -n 1)
[ -n "$line" ] || fail "no progress bar was painted while the drawing was read"
tries=0
until grep -q "^painted	" "$log" 2>/dev/null || [ $tries -gt 300 ]; do tries=$((tries + 1)); sleep 0.1; done
sleep 1.5
if [ -n "$line" ]; then
  place=$(echo "$line" | cut -f3)
  [ -s "$stem-progress.png" ] || fail "no picture of the screen with the progress bar"
  [ -s "$stem.png" ] || fail "no screenshot of the main window"
  if [ -s "$stem-progress.png" ] && [ -s "$stem.png" ]; then
    /usr/bin/python3 - "$here" "$stem-progress.png" "$stem.png" $place <<'PY' || fail "the screen shows no progress bar"
import sys
sys.path.insert(0, sys.argv[1])
from png_region import rows
x, y, w, h = (int(v) for v in sys.argv[4:8])
assert w > 50 and h > 5, "a bar of %dx%d" % (w, h)
def region(path):
    return [row[x:x + w] for row in list(rows(path))[y:y + h]]
during, after = region(sys.argv[2]), region(sys.argv[3])
changed = sum(1 for a, b in zip(during, after) for p, q in zip(a, b) if sum(abs(i - j) for i, j in zip(p, q)) > 60)
# (at least the length of the frame round the bar)
assert changed >= w + h, "%d of %d pixels of the bar's place differ from the open drawing's" % (changed, w * h)
print("the bar's place: %d of %d pixels differ once the drawing is open" % (changed, w * h))
PY
  fi
fi

typed "_EXIT"; keys Return
wait_for_exit
finish "progress under X: all steps passed; screenshots $stem*.png"
