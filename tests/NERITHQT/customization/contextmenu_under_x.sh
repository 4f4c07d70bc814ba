#!/bin/sh
# The default context menu of a running program on an X display (xvfb-run
# gives one): a first start makes the user's customisation file from the
# shipped defaults, the test gives that file a default context menu of its
# own in place of the shipped ones, and at
# the second start a right click in the drawing opens it; the screen with
# the open menu is kept as a screenshot, and the menu's Line entry, picked
# from the keyboard, starts LINE.
#   contextmenu_under_x.sh PROGRAM GRABBER SCREENSHOT
# Exit 77 (skipped) without xdotool.
set -u
program=$1
grabber=$2
screenshot=$3
. "$(dirname "$0")/../program/under_x.sh"
# The program keeps no window picture of its own here: the screen is grabbed.
user_of_its_own ""
rm -f "$screenshot"

start() {
  : > "$log"
  start_program -nologo
}

stop() {
  keys Escape Escape
  typed "_EXIT"; keys Return
  wait_for_exit
}

# The first start writes the user's main customisation file.
start
stop
main=$(find "$root" -name application.xml -not -path "*Default Files*" | head -n 1)
[ -n "$main" ] || { echo "FAILED: no main customisation file for the user"; exit 1; }
grep -q "<context_menus" "$main" || { echo "FAILED: $main has no context-menu list"; exit 1; }
menu='<context_menus><menu UID="{77777777-0000-4000-8000-000000000001}" name="Default" definition_ref="" type="2"><menu UID="{77777777-0000-4000-8000-000000000002}" name="Line" definition_ref="ID_LINE"/><menu name="" definition_ref=""/><menu UID="{77777777-0000-4000-8000-000000000003}" name="Circle" definition_ref="ID_CIRCLE"/></menu></context_menus>'
# The test's own default menu instead of the shipped ones.
if grep -q "<context_menus/>" "$main"; then
  sed -i "s#<context_menus/>#$menu#" "$main"
else
  sed -i "/<context_menus>/,/<\/context_menus>/c\\$menu" "$main"
fi

# The second start: a right click in the middle of the drawing opens the menu.
start
eval "$(xdotool getwindowgeometry --shell "$window")"
xdotool mousemove --sync $((X + WIDTH / 2)) $((Y + HEIGHT / 2))
sleep 0.3
before=$(xdotool search --onlyvisible --pid "$pid" 2>/dev/null | wc -l)
xdotool click 3
sleep 1
after=$(xdotool search --onlyvisible --pid "$pid" 2>/dev/null | wc -l)
[ "$after" -gt "$before" ] || fail "no menu window came up after the right click ($before windows before, $after after)"
"$grabber" "$screenshot" || fail "no screenshot at $screenshot"

# The first entry, Line, picked from the keyboard.
xdotool key Down
sleep 0.2
xdotool key Return
wait_shown "Specify first point" 1 || fail "the context menu's Line entry shows no first-point prompt"
stop
[ -s "$screenshot" ] || fail "no screenshot at $screenshot"

finish "context menu under X: all steps passed; screenshot $screenshot"
