#!/bin/sh
# The toolbars with their icons and the help window under X, for a user of
# its own: the first screenshot shows the shipped toolbars drawn with icons
# (the icons' blue, the New button's green and the eraser's pink show in it), HELP typed at the command line
# opens the help window listing LINE and CIRCLE, Esc closes it, and F1 opens
# it again. The screenshots are kept (STEM-toolbars.png, STEM-help.png).
#   help_under_x.sh PROGRAM STEM
# Exit 77 (skipped) without xdotool.
set -u
program=$1
stem=$2
here=$(dirname "$0")
. "$here/under_x.sh"
user_of_its_own "$stem.png"

count() { /usr/bin/python3 "$here/png_colour_count.py" "$1" $2 $3 $4 ${5:-0}; }
help_lines() { grep -c "^help	" "$log" 2>/dev/null; }
wait_help() {
  tries=0
  while [ "$(help_lines)" -lt "$1" ]; do
    tries=$((tries + 1))
    [ $tries -gt 200 ] && return 1
    sleep 0.1
  done
  return 0
}
listed() { grep "^help	" "$log" | sed -n "${1}p" | grep -q -F -- "|$2|"; }

start_program -nologo
typed "_REGEN"; keys Return
sleep 1.2
cp "$stem.png" "$stem-toolbars.png" 2>/dev/null || fail "no screenshot of the main window"
if [ -s "$stem-toolbars.png" ]; then
  blue=$(count "$stem-toolbars.png" 21 101 192 12)
  green=$(count "$stem-toolbars.png" 46 125 50 12)
  pink=$(count "$stem-toolbars.png" 239 154 154 12)
  [ "$blue" -ge 40 ] || fail "the toolbars show almost none of the icons' blue ($blue pixels)"
  [ "$green" -ge 4 ] || fail "the New button shows no green plus ($green pixels)"
  [ "$pink" -ge 4 ] || fail "the Erase button shows no eraser ($pink pixels)"
fi

typed "HELP"; keys Return
wait_help 1 || fail "HELP opens no help window"
listed 1 LINE || fail "the help window opened by HELP does not list LINE"
listed 1 CIRCLE || fail "the help window opened by HELP does not list CIRCLE"
sleep 1
[ -s "$stem-help.png" ] || fail "no screenshot of the help window"
help=$(xdotool search --onlyvisible --name "^Command Help$" 2>/dev/null | head -n 1)
[ -n "$help" ] || fail "no window titled Command Help shows"
if [ -n "$help" ]; then
  xdotool windowfocus --sync "$help" 2>/dev/null
  keys Escape
  sleep 0.5
  [ -z "$(xdotool search --onlyvisible --name '^Command Help$' 2>/dev/null)" ] || fail "Esc does not close the help window"
fi

xdotool windowfocus --sync "$window" 2>/dev/null || xdotool windowfocus "$window"
sleep 0.3
keys F1
wait_help 2 || fail "F1 opens no help window"
listed 2 LINE || fail "the help window opened by F1 does not list LINE"
listed 2 CIRCLE || fail "the help window opened by F1 does not list CIRCLE"
sleep 0.8

xdotool windowfocus --sync "$window" 2>/dev/null
typed "_EXIT"; keys Return
sleep 1
if kill -0 "$pid" 2>/dev/null && [ "$(shown 'Save changes')" -gt 0 ]; then typed "N"; keys Return; fi
wait_for_exit
finish "help under X: all steps passed; screenshots $stem-toolbars.png and $stem-help.png"
