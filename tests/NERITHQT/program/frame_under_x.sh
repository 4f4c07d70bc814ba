#!/bin/sh
# Two drawings open under X: the program starts with one, the second is
# opened by a typed OPEN; the frame then shows a tab per drawing, the sheet
# tabs of the active drawing, the command window and the status bar, and a
# click on the other tab goes to that drawing. The screenshots are kept.
#   frame_under_x.sh PROGRAM SHARED_DXF_FOLDER SCREENSHOT
# Exit 77 (skipped) without xdotool.
set -u
program=$1
samples=$2
screenshot=$3
. "$(dirname "$0")/under_x.sh"
user_of_its_own "$screenshot"
mkdir -p "$root/drawings"
cp "$samples/examples/VP4.dxf" "$root/drawings/sheets.dxf"
cp "$samples/examples/colors.dxf" "$root/drawings/colours.dxf"

# The last "frame" line of a kind.
frame() { grep "^frame	$1	" "$log" 2>/dev/null | tail -n 1 | cut -f3-; }
wait_frame() {
  tries=0
  until frame "$1" | grep -q -F -- "$2"; do
    tries=$((tries + 1))
    [ $tries -gt 300 ] && return 1
    sleep 0.1
  done
  return 0
}

start_program -nologo "$root/drawings/sheets.dxf"

typed "FILEDIA"; keys Return
wait_shown "Enter new value for FILEDIA" 1 || fail "FILEDIA typed as a command asks for no value"
typed "0"; keys Return
sleep 0.3
typed "_OPEN"; keys Return
wait_shown "Enter name of drawing to open" 1 || fail "OPEN asks for no drawing name"
typed "$root/drawings/colours.dxf"; keys Return

wait_frame "drawing tabs" "colours" || fail "no tab for the opened drawing: $(frame 'drawing tabs')"
frame "drawing tabs" | grep -q -F "sheets" || fail "no tab for the first drawing: $(frame 'drawing tabs')"
wait_frame "sheet tabs" "Model" || fail "the active drawing shows no Model tab: $(frame 'sheet tabs')"
[ -n "$(frame 'status bar')" ] || fail "no status bar shows"
[ -n "$(frame 'command window')" ] || fail "no command window shows"

wait_frame "active" "colours" || fail "the opened drawing is not the active one: $(frame active)"

# A click on the first drawing's tab goes back to it; its sheet shows
# beside Model.
at=$(grep "^frame	drawing tab	sheets" "$log" | tail -n 1 | cut -f4)
[ -n "$at" ] || fail "the log tells no place of the first drawing's tab"
xdotool mousemove --window "$window" ${at:-180 70} click 1
sleep 0.5
# (the log and the screenshot follow a burst of command-line output)
typed "_REGEN"; keys Return
wait_frame "active" "sheets" || fail "a click on its tab does not go to the first drawing: $(frame active)"
wait_frame "sheet tabs" "Model|" || fail "the first drawing shows no sheet tab: $(frame 'sheet tabs')"
sleep 0.8
cp "$screenshot" "${screenshot%.png}-sheets.png" 2>/dev/null

typed "_EXIT"; keys Return
sleep 1
if kill -0 "$pid" 2>/dev/null && [ "$(shown 'Save changes')" -gt 0 ]; then typed "N"; keys Return; fi
wait_for_exit
[ -s "$screenshot" ] || fail "no screenshot at $screenshot"

if [ $failures -gt 0 ]; then
  echo "frame as logged:"
  grep "^frame	" "$log"
  echo "command line as shown:"
  grep "^commandline	\|^prompt	" "$log" | tail -n 30
  exit 1
fi
echo "frame under X: all steps passed; screenshots $screenshot and ${screenshot%.png}-sheets.png"
exit 0
