#!/bin/sh
# A person writing a multi-line text on an X display (xvfb-run gives one):
# MTEXT's two corners, then in its dialog the words typed and formatted with
# the buttons' keys (Bold, a colour, a size for the selection), the text
# height given and Return for OK. The editor shows the formatting (the red word is red in the
# dialog's screenshot, no code shows), the view draws it (red in the
# window's screenshot), and the saved drawing, read with ezdxf, holds the
# text at the height given with the codes of each format (bold alone where
# the style draws with a font file).
#   mtext_under_x.sh PROGRAM STEM
# Exit 77 (skipped) without xdotool.
set -u
program=$1
stem=$2
here=$(dirname "$0")
. "$here/under_x.sh"
user_of_its_own "$stem.png"
saved="$root/home/mtext.dxf"
red() { /usr/bin/python3 "$here/png_colour_count.py" "$1" 255 0 0 60; }
dark_red() { /usr/bin/python3 - "$1" "$here" <<'PY'
import sys
sys.path.insert(0, sys.argv[2])
from png_region import rows
print(sum(1 for row in rows(sys.argv[1]) for (r, g, b) in row if r > 150 and g < 90 and b < 90))
PY
}

start_program -nologo
typed "MTEXT"; keys Return
wait_shown "Specify first corner" 1 || fail "MTEXT asks for no first corner"
typed "10,10"; keys Return
wait_shown "Specify opposite corner" 1 || fail "MTEXT asks for no opposite corner"
typed "200,80"; keys Return
focus_dialog "Multi-line Text" || fail "MTEXT shows no text dialog"
if [ -n "$dialog" ]; then
  # The words first, then each selected from the keyboard and formatted: a
  # size for the last (its field, then Height), a click back into the text,
  # the colour for the one before, Bold for the one before that. A button's
  # key clicks it a moment later, so the selection stays till then.
  typed "Plain Bold Red Big"; keys ctrl+shift+Left alt+z ctrl+a
  typed "10"; keys alt+g; sleep 0.5
  eval "$(xdotool getwindowgeometry --shell "$dialog")"
  xdotool mousemove --window "$dialog" $((WIDTH / 2)) $((HEIGHT - 80)) click 1
  sleep 0.3
  # The colour button shows the colour picker on the field's colour (red);
  # Return takes it.
  keys ctrl+End ctrl+Left Left ctrl+shift+Left alt+c; sleep 1
  grep -q "^dialog	" "$log" && grep "^dialog	" "$log" | tail -n 1 | grep -qv "Multi-line Text" ||
    fail "the colour button shows no colour picker"
  keys Return; sleep 0.5
  xdotool windowfocus --sync "$dialog" 2>/dev/null; sleep 0.3
  keys ctrl+End ctrl+Left ctrl+Left Left ctrl+shift+Left alt+b; sleep 0.5
  keys alt+t ctrl+a
  typed "5"
  sleep 1.5
  cp "$stem-dialog.png" "$stem-editor.png" 2>/dev/null || fail "no screenshot of the text dialog"
  if [ -s "$stem-editor.png" ]; then
    shown=$(dark_red "$stem-editor.png")
    [ "$shown" -ge 15 ] || fail "the editor does not show the red word red ($shown pixels)"
  fi
  keys Return
  sleep 1
fi
xdotool windowfocus --sync "$window" 2>/dev/null || xdotool windowfocus "$window"
typed "ZOOM"; keys Return; typed "E"; keys Return
sleep 1.5
cp "$stem.png" "$stem-drawn.png" 2>/dev/null || fail "no screenshot of the main window"
if [ -s "$stem-drawn.png" ]; then
  drawn=$(dark_red "$stem-drawn.png")
  [ "$drawn" -ge 30 ] || fail "the view does not draw the red word red ($drawn pixels)"
fi

save_dxf "$saved"
if [ -s "$saved" ]; then
  /usr/bin/python3 - "$saved" <<'PY' || fail "the saved text is not what was written"
import re
import sys
import ezdxf
doc = ezdxf.readfile(sys.argv[1])
texts = doc.modelspace().query("MTEXT")
assert len(texts) == 1, "%d multi-line texts" % len(texts)
text = texts[0]
assert abs(text.dxf.char_height - 5) < 1e-9, "made at height %s, not the 5 given" % text.dxf.char_height
contents = text.text
assert contents.startswith("Plain "), contents
assert re.search(r"\{\\f[^|;]*\|b1;Bold\}", contents), "no bold Bold: " + contents
# The style draws with a font file: the bold code names no family (a file's
# name is none a reader finds), only bold.
style = doc.styles.get(text.dxf.style)
assert style.dxf.get("font", "").lower().endswith(".ttf") or "{\\f|b1;Bold}" in contents, "bold names a font: " + contents
assert "{\\C1;Red}" in contents, "no red Red: " + contents
assert "{\\H10;Big}" in contents, "no Big at 10: " + contents
assert text.plain_text() == "Plain Bold Red Big", text.plain_text()
PY
fi

typed "_EXIT"; keys Return
wait_for_exit
finish "MTEXT under X: all steps passed; screenshots $stem-*.png"
