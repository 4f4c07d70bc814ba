#!/bin/sh
# Opening a large drawing on an X display shows the status bar's progress
# bar while it is read: the read holds the event loop, so the bar must be
# painted as it goes (from its first percentage, a second into the read).
# The test log's "progress" line says what the bar showed and where it lay,
# and the screen's picture of that moment is kept beside the main window's;
# there the bar's place differs from the same place once the drawing is open.
# The drawing, a million lines in a file of release 12 (read in order), takes
# more than a second to read. A long script run first shows its progress
# the same way.
#   progress_under_x.sh PROGRAM STEM
# Exit 77 (skipped) without xdotool.
set -u
program=$1
stem=$2
here=$(dirname "$0")
. "$here/under_x.sh"
user_of_its_own "$stem.png"
drawing="$root/home/large.dxf"
/usr/bin/python3 - "$drawing" <<'PY' || { echo "FAILED: no drawing made"; exit 1; }
import sys
with open(sys.argv[1], "w") as f:
    f.write("  0\nSECTION\n  2\nENTITIES\n")
    for i in range(1000000):
        x, y = i % 1000, i // 1000
        f.write("  0\nLINE\n  8\n0\n 10\n%d.5\n 20\n%d.5\n 11\n%d.25\n 21\n%d.75\n" % (x, y, x + 1, y + 1))
    f.write("  0\nENDSEC\n  0\nEOF\n")
PY

script="$root/home/long.scr"
/usr/bin/python3 -c 'import sys; open(sys.argv[1], "w").write("".join("_LINE %d,0 %d,1 \n" % (i, i) for i in range(8000)))' \
  "$script" || { echo "FAILED: no script made"; exit 1; }

# Waits (up to 60 s) for the n-th "progress" line.
wait_progress() {
  tries=0
  until [ "$(grep -c "^progress	" "$log" 2>/dev/null)" -ge "$1" ] || [ $tries -gt 600 ]; do tries=$((tries + 1)); sleep 0.1; done
  grep "^progress	" "$log" | sed -n "$1p"
}

start_program -nologo
typed "FILEDIA"; keys Return; typed "0"; keys Return

# A long script: its share run shows the same way.
typed "LOADSCRIPT"; keys Return
wait_shown "Script file" 1 || fail "LOADSCRIPT asks for no file"
typed "$script"; keys Return
line=$(wait_progress 1)
if [ -z "$line" ]; then
  fail "no progress bar was painted while the script ran"
else
  shown=$(echo "$line" | cut -f2)
  [ "$shown" -ge 1 ] 2>/dev/null || fail "the script's bar showed no percentage ($shown)"
  cp "$stem-progress.png" "$stem-script-progress.png" 2>/dev/null || fail "no picture of the script's progress"
fi
wait_shown "Command:" 1
sleep 1

typed "_OPEN"; keys Return
wait_shown "Enter name of drawing to open" 1 || fail "OPEN asks for no file name"
typed "$drawing"; keys Return
line=$(wait_progress 2)
[ -n "$line" ] || fail "no progress bar was painted while the drawing was read"
tries=0
until grep -q "^painted	.*large" "$log" 2>/dev/null || [ $tries -gt 600 ]; do tries=$((tries + 1)); sleep 0.1; done
grep -q "^painted	.*large" "$log" || fail "the drawing was not shown"
sleep 1.5
if [ -n "$line" ]; then
  shown=$(echo "$line" | cut -f2)
  [ "$shown" -ge 1 ] 2>/dev/null || fail "the bar showed no percentage ($shown)"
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

quit_without_saving
finish "progress under X: all steps passed; screenshots $stem*.png"
