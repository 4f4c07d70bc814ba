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

start_program -nologo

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

quit_without_saving
[ -s "$screenshot" ] || fail "no screenshot at $screenshot"

finish "menus under X: all steps passed; screenshot $screenshot"
