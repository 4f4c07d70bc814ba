#!/bin/sh
# The style controls and the undo button of the toolbars under X: the text
# style control lists the drawing's styles and a pick of TS1 makes it current
# (the saved drawing's $TEXTSTYLE); the undo button cannot be picked until a
# LINE gave something to undo. The screenshot is kept.
#   toolbar_controls_under_x.sh PROGRAM SCREENSHOT
# Exit 77 (skipped) without xdotool.
set -u
program=$1
screenshot=$2
. "$(dirname "$0")/under_x.sh"
user_of_its_own "$screenshot"
mkdir -p "$root/drawings"
/usr/bin/python3 - "$root/drawings/styles.dxf" <<'PY' || { echo "FAILED: no drawing made"; exit 1; }
import sys, ezdxf
doc = ezdxf.new("R2018")
doc.styles.new("TS1", dxfattribs={"font": "txt"})
doc.saveas(sys.argv[1])
PY

frame() { grep "^frame	$1	" "$log" 2>/dev/null | tail -n 1 | cut -f3-; }
wait_frame() {
  tries=0
  until frame "$1" | grep -q -- "$2"; do
    tries=$((tries + 1))
    [ $tries -gt 300 ] && return 1
    sleep 0.1
  done
  return 0
}
regen() { typed "_REGEN"; keys Return; sleep 0.5; }
# A mouse move logs the frame again once no command runs.
settled() { sleep 1; xdotool mousemove --window "$window" 600 500; sleep 0.3; xdotool mousemove --window "$window" 610 505; sleep 1; }

start_program -nologo "$root/drawings/styles.dxf"
settled
control=$(grep "^frame	property control	TEXTSTYLE	" "$log" | tail -n 1)
[ -n "$control" ] || fail "no text style control shows: $(grep '^frame	property control	' "$log" | tail -n 9)"
entries=$(echo "$control" | cut -f5)
echo "$entries" | tr '|' '\n' | grep -q -x "Standard" || fail "the text style control lacks Standard: $entries"
echo "$entries" | tr '|' '\n' | grep -q -x "TS1" || fail "the text style control lacks TS1: $entries"
frame "disabled buttons" | tr '|' '\n' | grep -q -x "Undo" || fail "the undo button can be picked at the start: $(frame 'disabled buttons')"

# The list opens with a click; the entry after Standard is TS1.
at=$(echo "$control" | cut -f4)
xdotool mousemove --window "$window" ${at:-0 0} click 1
sleep 0.8
keys Down Return
sleep 0.8
xdotool windowfocus --sync "$window" 2>/dev/null
regen
wait_frame "property controls" "TEXTSTYLE=TS1" || fail "the pick did not make TS1 current: $(frame 'property controls')"

typed "_LINE"; keys Return
wait_shown "Specify first point" 1 || fail "LINE asks for no point"
typed "0,0"; keys Return; typed "10,10"; keys Return; keys Return
settled
frame "disabled buttons" | tr '|' '\n' | grep -q -x "Undo" && fail "the undo button cannot be picked after LINE: $(frame 'disabled buttons')"
cp "$screenshot" "${screenshot%.png}-picked.png" 2>/dev/null

save_dxf "$root/saved.dxf"
/usr/bin/python3 - "$root/saved.dxf" <<'PY' || fail "the saved drawing's TEXTSTYLE is not TS1"
import sys, ezdxf
style = ezdxf.readfile(sys.argv[1]).header.get("$TEXTSTYLE")
print("saved $TEXTSTYLE:", style)
sys.exit(0 if style == "TS1" else 1)
PY
typed "_EXIT"; keys Return
wait_for_exit
finish "the text style control picks TS1 and the undo button follows the drawing"
