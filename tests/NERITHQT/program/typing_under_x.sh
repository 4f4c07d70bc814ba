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

start_program -nologo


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

quit_without_saving
[ -s "$screenshot" ] || fail "no screenshot at $screenshot"

finish "typing under X: all steps passed; screenshot $screenshot"
