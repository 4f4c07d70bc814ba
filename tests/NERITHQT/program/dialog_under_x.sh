#!/bin/sh
# A dialog of a dialog file by hand: a script run on an X display loads a LISP
# program that shows the dialog; xdotool types a name into its edit box and
# clicks the toggle and OK where the test log says they are (and, in a
# second run, presses Enter in the edit box instead of clicking OK); the command
# line then shows what was typed and chosen and the status of the run, and
# _EXIT is typed at the command line (a script's next line would be read
# while the dialog is still up).
#   dialog_under_x.sh PROGRAM DATA_FOLDER SCREENSHOT_STEM
# Exit 77 (skipped) without xdotool.
set -u
program=$1
data=$2
stem=$3
. "$(dirname "$0")/under_x.sh"
user_of_its_own "$stem.png"
# The dialog shows for real; its window is grabbed as STEM-window-dcl_ask.png.
export OMBREL_TEST_SHOW_BOXES=1
rm -f "$stem-window-dcl_ask.png"

script="$root/ask.scr"
cat >"$script" <<SCRIPT
(load "$data/ask.lsp")
(ask-run "$data/ask.dcl")
SCRIPT

"$program" -nologo -b "$script" &
pid=$!

# The centre of a tile of the shown dialog, from its "dcl-tile" line.
centre() {
  grep "^dcl-tile	ask	$1	" "$log" 2>/dev/null | tail -n 1 | cut -f4 |
    awk '{ printf "%d %d", $1 + $3 / 2, $2 + $4 / 2 }'
}
wait_tile() {
  tries=0
  until [ -n "$(centre "$1")" ]; do
    tries=$((tries + 1))
    [ $tries -gt 600 ] && return 1
    sleep 0.1
  done
}
click() { xdotool mousemove --sync $(centre "$1") click 1; }
# A toggle takes clicks on its box and label only: near its left end.
click_box() {
  at=$(grep "^dcl-tile	ask	$1	" "$log" | tail -n 1 | cut -f4 | awk '{ printf "%d %d", $1 + 8, $2 + $4 / 2 }')
  xdotool mousemove --sync $at click 1
}

wait_tile accept || { fail "the dialog did not show"; kill "$pid"; finish; }
grep -q "^window	dcl_ask	Ask" "$log" || fail "the dialog's window is not titled Ask"
click name
typed "Hello dialog"
click_box keep
sleep 2.5 # the window is grabbed once drawn, and again with what was typed
click accept

wait_shown "ask: typed=[Hello dialog] chosen=[green] keep=[1] status=1" 1 ||
  fail "the command line does not show what was typed and chosen"
program_window || fail "the program lost its window after the dialog"
xdotool windowfocus --sync "$window" 2>/dev/null || xdotool windowfocus "$window"
typed "_EXIT"; keys Return
wait_for_exit
[ -s "$stem-window-dcl_ask.png" ] || fail "no screenshot of the dialog at $stem-window-dcl_ask.png"

# Enter typed in the edit box presses the default button (OK): the dialog
# ends with OK's action.
: >"$log"
"$program" -nologo -b "$script" &
pid=$!
if wait_tile accept; then
  click name
  typed "By Enter"; keys Return
  wait_shown "ask: typed=[By Enter] chosen=[green] keep=[0] status=1" 1 ||
    fail "Enter in the edit box did not end the dialog with OK's action"
  program_window || fail "the program lost its window after the dialog"
  xdotool windowfocus --sync "$window" 2>/dev/null || xdotool windowfocus "$window"
  typed "_EXIT"; keys Return
  wait_for_exit
else
  fail "the dialog did not show for Enter"
  kill "$pid"; wait "$pid" 2>/dev/null
fi

# SIGTERM while the dialog is up: the run ends as by a term and the program
# through its shutdown, with 128 + 15.
: >"$log"
"$program" -nologo -b "$script" &
pid=$!
wait_tile accept || fail "the dialog did not show a second time"
kill -TERM "$pid"
tries=0
while kill -0 "$pid" 2>/dev/null && [ $tries -lt 200 ]; do tries=$((tries + 1)); sleep 0.1; done
if kill -0 "$pid" 2>/dev/null; then
  fail "SIGTERM did not end the program while the dialog was up"
  kill -9 "$pid"
fi
wait "$pid"
code=$?
[ "$code" -eq 143 ] || fail "SIGTERM with the dialog up ended with $code, not 143"
wait_shown "status=-1" 1 || fail "the dialog's run did not end as by a term"

finish "dialog under X: typed, toggled and OK clicked, Enter presses OK, SIGTERM ends it; screenshot $stem-window-dcl_ask.png"
