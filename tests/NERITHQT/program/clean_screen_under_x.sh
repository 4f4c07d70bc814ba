#!/bin/sh
# Clean screen under X: CLEANSCREENON hides every toolbar and palette but the
# command window and fills the screen, CLEANSCREENSTATE reads 1; CLEANSCREENOFF
# brings back the toolbars where they stood. The screenshots are kept.
#   clean_screen_under_x.sh PROGRAM SCREENSHOT
# Exit 77 (skipped) without xdotool.
set -u
program=$1
screenshot=$2
. "$(dirname "$0")/under_x.sh"
user_of_its_own "$screenshot"

# The toolbar lines of the last logged frame (they follow its "menu bar" line).
bars() {
  awk -F '\t' '$1 == "frame" && $2 == "menu bar" { list = ""; taking = 1; next }
    $1 == "frame" && $2 == "toolbar" && taking { list = list $0 "\n"; next }
    { taking = 0 } END { printf "%s", list }' "$log" 2>/dev/null
}
frames() { grep -c "^frame	menu bar	" "$log" 2>/dev/null; }
# Types a command and waits for the frame to be logged again.
run() {
  logged=$(frames)
  typed "$1"; keys Return
  sleep 0.5
  typed "_REGEN"; keys Return
  tries=0
  while [ "$(frames)" -le "$logged" ] && [ $tries -lt 100 ]; do tries=$((tries + 1)); sleep 0.1; done
  sleep 0.8
}

start_program -nologo
run "_REGEN"
layout=$(bars)
[ -n "$layout" ] || fail "no toolbar shows at the start"
run "CLEANSCREENON"
[ -z "$(bars)" ] || fail "toolbars still show after CLEANSCREENON: $(bars)"
grep "^frame	command window	shown" "$log" >/dev/null || fail "the command window does not show"
typed "CLEANSCREENSTATE"; keys Return
wait_shown "CLEANSCREENSTATE = 1" 1 || fail "CLEANSCREENSTATE does not read 1"
cp "$screenshot" "${screenshot%.png}-on.png" 2>/dev/null
run "CLEANSCREENOFF"
after=$(bars)
[ "$after" = "$layout" ] || fail "the toolbars came back otherwise: before
$layout
after
$after"
typed "CLEANSCREENSTATE"; keys Return
wait_shown "CLEANSCREENSTATE = 0" 1 || fail "CLEANSCREENSTATE does not read 0 again"
cp "$screenshot" "${screenshot%.png}-off.png" 2>/dev/null
typed "_EXIT"; keys Return
wait_for_exit
finish "clean screen hides the toolbars and brings them back"
