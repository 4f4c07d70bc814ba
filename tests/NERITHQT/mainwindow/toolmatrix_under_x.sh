#!/bin/sh
# The tool matrix of the program on an X display (xvfb-run gives one): a first
# start writes the user's profile; the profile then keeps the Draw toolbar in
# the tool matrix and the matrix docked on the left; the second start shows
# Draw inside the matrix (kept as a screenshot), and after its end the profile
# still holds Draw in the matrix.
#   toolmatrix_under_x.sh PROGRAM SCREENSHOT
# Exit 77 (skipped) without xdotool.
set -u
program=$1
screenshot=$2
. "$(dirname "$0")/../program/under_x.sh"
user_of_its_own "$screenshot"
rm -f "$screenshot"
draw="{0a5e1d00-0000-4000-8000-000000000055}"

start() {
  : > "$log"
  start_program -nologo
}

# Ends it with _EXIT; the unchanged drawing asks nothing.
stop() {
  typed "_EXIT"; keys Return
  wait_for_exit
}

start
stop
profile=$(find "$root/config" -path "*Profiles/*/profile.xml" | head -n 1)
[ -n "$profile" ] || { echo "FAILED: no profile written by the first start"; exit 1; }
grep -q "name=\"$draw\"" "$profile" && fail "Draw is in the tool matrix before it was put there"

# The matrix docked on the left and shown; Draw in it, first and unfolded.
# (The attributes of a setting come in any order: whole groups are replaced.)
sed -i \
  -e '/<group name="matrixtoolbarwindow">/,/<\/group>/c\
            <group name="matrixtoolbarwindow">\
                <setting type="int" name="dockpos" value="1"/>\
                <setting type="bool" name="floating" value="false"/>\
                <setting type="int" name="h" value="600"/>\
                <setting type="bool" name="ontop" value="true"/>\
                <setting type="bool" name="visible" value="true"/>\
                <setting type="int" name="w" value="180"/>\
                <setting type="int" name="x" value="0"/>\
                <setting type="int" name="y" value="0"/>\
            </group>' \
  -e 's#<group name="preferences_matrixtoolbar">#&\n        <group name="toolbars">\n            <group name="'"$draw"'">\n                <setting type="int" name="expanded" value="1"/>\n                <setting type="int" name="index" value="0"/>\n                <setting type="int" name="visible" value="1"/>\n            </group>\n        </group>#' \
  "$profile"
grep -q "$draw" "$profile" || { echo "FAILED: the profile could not be prepared"; exit 1; }

start
# A line of output has the screenshot taken with the matrix as it shows.
xdotool type --delay 30 "_LINE"; xdotool key Return
wait_shown "Specify first point" 1 || fail "LINE shows no first-point prompt"
xdotool key Escape
sleep 1.5
grep -q "^frame	tool matrix	.*Draw" "$log" || fail "the tool matrix does not show Draw"
[ -s "$screenshot" ] || fail "no screenshot at $screenshot"
stop
grep -q "name=\"$draw\"" "$profile" || fail "Draw left the tool matrix over the restart"

if [ $failures -gt 0 ]; then
  echo "frame as logged:"
  grep "^frame	" "$log"
  exit 1
fi
echo "tool matrix under X: all steps passed; screenshot $screenshot"
exit 0
