#!/bin/sh
# The drawing tab's preview on an X display: the pointer rests on the tab
# (the preview shows), then leaves it (the preview hides); the program
# writes nothing about it on its error output. A screenshot is kept.
#   tab_preview_quiet_under_x.sh PROGRAM SCREENSHOT
# Exit 77 (skipped) without xdotool.
set -u
program=$1
screenshot=$2
here=$(dirname "$0")
. "$here/under_x.sh"
user_of_its_own "$screenshot"

"$program" -nologo 2>"$root/stderr" &
pid=$!
tries=0
until grep -q "^idle$" "$log" 2>/dev/null; do
  tries=$((tries + 1))
  [ $tries -gt 600 ] && { echo "FAILED: the program did not come up"; exit 1; }
  sleep 0.1
done
program_window || exit 1
eval "$(xdotool getwindowgeometry --shell "$window")"
tries=0
until grep -q "^frame	drawing tab	" "$log" || [ $tries -gt 100 ]; do tries=$((tries + 1)); sleep 0.1; done
set -- $(grep "^frame	drawing tab	" "$log" | tail -n 1 | cut -f4)
[ $# -eq 2 ] || fail "the log tells no place of the drawing tab"
xdotool mousemove --sync $((X + ${1:-0})) $((Y + ${2:-0})); sleep 3
cp "$screenshot" "${screenshot%.png}-kept.png" 2>/dev/null
xdotool mousemove --sync $((X + 500)) $((Y + 400)); sleep 3
if grep -q "Outside\|Inside" "$root/stderr"; then
  fail "the preview's hiding is written on the error output: $(grep 'Outside\|Inside' "$root/stderr" | head -n 1)"
fi
xdotool windowfocus --sync "$window" 2>/dev/null || xdotool windowfocus "$window"
typed "_EXIT"; keys Return
wait_for_exit
finish "the drawing tab's preview under X: nothing on the error output"
