#!/bin/sh
# A first start under X as a new user meets it: the command window is
# readable (light text on dark) and three lines high, the option toolbar is
# docked below the menus, the coordinates follow the pointer with no command
# running, a right click opens the default menu and, inside a command, the
# command menu; OPTIONS opens its dialog. The command window's height, once
# dragged, is kept at the next start. The screenshots are kept.
#   first_start_under_x.sh PROGRAM SCREENSHOT
# Exit 77 (skipped) without xdotool.
set -u
program=$1
screenshot=$2
. "$(dirname "$0")/under_x.sh"
user_of_its_own "$screenshot"

# The last "frame" line of a kind, and a wait for one that holds a text.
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
count() { grep -c "^$1	" "$log" 2>/dev/null; }
last() { grep "^$1	" "$log" 2>/dev/null | tail -n 1 | cut -f2-; }
# Some output, so that the log and the screenshot follow the frame.
refresh() { typed "_REGEN"; keys Return; sleep 0.8; }

start_program -nologo
refresh
wait_frame "command window lines" "3" || fail "the command window does not open three lines high: $(frame 'command window lines')"
colours=$(frame "command window colours")
text=${colours%% on *}
background=${colours##* on }
[ -n "$colours" ] && [ "$text" != "$background" ] || fail "the command window's text is not readable: $colours"
case "$text" in "#d"* | "#e"* | "#f"* | "#c"*) ;; *) fail "the text is not light: $colours" ;; esac
wait_frame "option toolbar" "top|below the menus" || fail "the option toolbar is not docked below the menus: $(frame 'option toolbar')"
cp "$screenshot" "${screenshot%.png}-first.png" 2>/dev/null

# The coordinates follow the pointer while no command runs.
xdotool mousemove --window "$window" 300 300
tries=0
first=
while [ -z "$first" ] && [ $tries -lt 10 ]; do
  sleep 0.3
  refresh
  first=$(frame coordinates)
  tries=$((tries + 1))
done
xdotool mousemove --window "$window" 500 350
tries=0
second=$first
while [ "$second" = "$first" ] && [ $tries -lt 10 ]; do
  sleep 0.3
  refresh
  second=$(frame coordinates)
  tries=$((tries + 1))
done
# Right and down: x grows, y falls.
x1=${first%%,*} x2=${second%%,*}
y1=$(echo "$first" | cut -d, -f2) y2=$(echo "$second" | cut -d, -f2)
[ -n "$first" ] && [ -n "$second" ] && awk "BEGIN { exit !($x2 > $x1 && $y2 < $y1) }" ||
  fail "the coordinates do not follow the pointer: '$first' then '$second'"

# A right click with nothing selected opens the default menu.
menus=$(count menu)
xdotool mousemove --window "$window" 450 300 click 3
sleep 0.8
[ "$(count menu)" -gt "$menus" ] && last menu | grep -q "Options..." || fail "a right click opens no default menu: $(last menu)"
keys Escape
sleep 0.3

# Inside a command the right click opens the command menu.
typed "_CIRCLE"; keys Return
wait_shown "Specify center point" 1 || fail "CIRCLE asks for no centre"
menus=$(count menu)
xdotool mousemove --window "$window" 450 300 click 3
sleep 0.8
[ "$(count menu)" -gt "$menus" ] && last menu | grep -q "Enter|Cancel" || fail "a right click in a command opens no command menu: $(last menu)"
keys Escape
sleep 0.3
keys Escape Escape
sleep 0.3

# OPTIONS opens its dialog; Esc closes it.
dialogs=$(count dialog)
sleep 0.5
typed "OPTIONS"; keys Return
tries=0
while [ "$(count dialog)" -le "$dialogs" ] && [ $tries -lt 50 ]; do
  sleep 0.1
  tries=$((tries + 1))
done
[ "$(count dialog)" -gt "$dialogs" ] && last dialog | grep -q "Options" ||
  fail "OPTIONS opens no dialog: $(last dialog); the command line shows $(grep '^prompt	' "$log" | tail -n 1)"
keys Escape
sleep 0.5

# The command window dragged higher keeps that height at the next start.
top=$(frame "command window top")
if [ -n "$top" ]; then
  xdotool mousemove --window "$window" 400 $((top - 2)) mousedown 1
  sleep 0.2
  xdotool mousemove --window "$window" 400 $((top - 120))
  sleep 0.2
  xdotool mouseup 1
  sleep 0.5
fi
tries=0
dragged=3
while [ "${dragged:-0}" -le 3 ] && [ $tries -lt 10 ]; do
  refresh
  dragged=$(frame "command window lines")
  tries=$((tries + 1))
done
[ "${dragged:-0}" -gt 3 ] || fail "the command window did not grow by the drag: $dragged lines"
typed "_EXIT"; keys Return
sleep 1
if kill -0 "$pid" 2>/dev/null && [ "$(shown 'Save changes')" -gt 0 ]; then typed "N"; keys Return; fi
wait_for_exit

# The second start writes a log of its own.
mv "$log" "$log.first"
start_program -nologo
refresh
wait_frame "command window lines" "$dragged" || fail "the next start shows $(frame 'command window lines') lines, not $dragged"
cp "$screenshot" "${screenshot%.png}-second.png" 2>/dev/null
typed "_EXIT"; keys Return
sleep 1
if kill -0 "$pid" 2>/dev/null && [ "$(shown 'Save changes')" -gt 0 ]; then typed "N"; keys Return; fi
wait_for_exit

if [ $failures -gt 0 ]; then
  echo "frame as logged:"
  grep "^frame	\|^menu	\|^dialog	" "$log" | tail -n 40
fi
finish "first start under X: all steps passed; screenshots ${screenshot%.png}-first.png and ${screenshot%.png}-second.png"
