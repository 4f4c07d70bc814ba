#!/bin/sh
# The menus and toolbars of a first start on an X display (xvfb-run gives
# one): the user's customisation files come from the shipped defaults, the
# Draw menu opened from the keyboard runs LINE, which draws, and the window
# with its menu bar and toolbars is kept as a screenshot.
#   menus_under_x.sh PROGRAM SCREENSHOT
# Exit 77 (skipped) without xdotool.
set -u
program=$1
screenshot=$2
. "$(dirname "$0")/../program/under_x.sh"
user_of_its_own "$screenshot"
rm -f "$screenshot"

"$program" -nologo &
pid=$!
tries=0
until grep -q "^idle$" "$log" 2>/dev/null; do
  tries=$((tries + 1))
  [ $tries -gt 600 ] && { echo "FAILED: the program did not come up"; exit 1; }
  sleep 0.1
done
window=$(xdotool search --sync --onlyvisible --pid "$pid" 2>/dev/null | head -n 1)
[ -n "$window" ] || { echo "FAILED: no window of the program"; exit 1; }
xdotool windowfocus --sync "$window" 2>/dev/null || xdotool windowfocus "$window"
sleep 0.5

# The first start: the main file with its two copies, and the workspaces.
main=$(find "$root" -name application.xml -not -path "*Default Files*" | head -n 1)
[ -n "$main" ] || fail "no main customisation file for the user"
stem=${main%.xml}
[ -n "$main" ] && { [ -f "$stem.bak" ] || fail "no $stem.bak"; [ -f "$stem.original" ] || fail "no $stem.original"; }
for workspace in Drafting.xml Minimal.xml; do
  [ -n "$(find "$root" -name "$workspace")" ] || fail "no workspace file $workspace"
done

# Alt+D opens the Draw menu with its first entry, Line, chosen; Return runs it.
xdotool key --delay 100 alt+d
sleep 0.5
xdotool key Return
wait_shown "Specify first point" 1 || fail "the Draw menu's Line entry shows no first-point prompt"
xdotool type --delay 30 "0,0"; xdotool key Return
xdotool type --delay 30 "100,50"; xdotool key Return
wait_shown "Specify next point" 1 || fail "LINE from the menu shows no next-point prompt"
xdotool key Return
sleep 1

# Out without saving, the question answered at the keyboard.
xdotool type --delay 30 "FILEDIA"; xdotool key Return
wait_shown "Enter new value for FILEDIA" 1 || fail "FILEDIA asks for no value"
xdotool type --delay 30 "0"; xdotool key Return
sleep 0.5
xdotool type --delay 30 "_EXIT"; xdotool key Return
wait_shown "Save changes" 1 || fail "_EXIT asks no question after the line was drawn"
xdotool type --delay 30 "N"; xdotool key Return
tries=0
while kill -0 "$pid" 2>/dev/null; do
  tries=$((tries + 1))
  [ $tries -gt 200 ] && { fail "the program did not end after _EXIT"; break; }
  sleep 0.1
done
wait "$pid" 2>/dev/null
[ -s "$screenshot" ] || fail "no screenshot at $screenshot"

if [ $failures -gt 0 ]; then
  echo "command line as shown:"
  grep "^commandline	\|^prompt	" "$log" | cut -f1,2-
  exit 1
fi
echo "menus under X: all steps passed; screenshot $screenshot"
exit 0
