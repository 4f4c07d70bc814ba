#!/bin/sh
# A person at the keyboard: the program runs on an X display (xvfb-run gives
# one), the keys are typed into its window with xdotool, and what the command
# line showed is read back from the program's test log.
#   typing_under_x.sh PROGRAM SCREENSHOT
# Exit 77 (skipped) without xdotool.
set -u
program=$1
screenshot=$2
. "$(dirname "$0")/under_x.sh"
user_of_its_own "$screenshot"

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

keys() { xdotool key --delay 30 "$@"; }
typed() { xdotool type --delay 30 "$1"; }

# A command typed letter by letter, its prompts answered with coordinates.
typed "LINE"; keys Return
wait_shown "Specify first point" 1 || fail "LINE shows no first-point prompt"
typed "0,0"; keys Return
typed "100,50"; keys Return
wait_shown "Specify next point" 1 || fail "LINE shows no next-point prompt"
keys Return

# Enter on an empty line repeats the last command.
keys Return
wait_shown "Specify first point" 2 || fail "Enter on an empty line does not repeat LINE"
keys Escape
wait_shown "*Cancel*" 1 || fail "Esc does not cancel the prompt"

# Up recalls the earlier input.
keys Up Return
wait_shown "Specify first point" 3 || fail "Up does not recall LINE"
keys Escape

# Tab completes a command name.
typed "CIRCL"; keys Tab Return
wait_shown "Specify center point for circle" 1 || fail "Tab does not complete CIRCLE"
keys Escape
sleep 0.3

# Out without saving, the question answered at the keyboard.
typed "FILEDIA"; keys Return
wait_shown "Enter new value for FILEDIA" 1 || fail "FILEDIA typed as a command asks for no value"
typed "0"; keys Return
sleep 0.5
typed "_EXIT"; keys Return
wait_shown "Save changes" 1 || fail "_EXIT asks no typed question"
typed "N"; keys Return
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
echo "typing under X: all steps passed; screenshot $screenshot"
exit 0
