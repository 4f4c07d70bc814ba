#!/bin/sh
# Keys bound to commands, pressed while the multi-line text editor has the
# focus, are the editor's: Ctrl+S, Ctrl+N, Ctrl+O, Ctrl+P and F8 run no
# QSAVE, NEW, OPEN, PLOT or ortho switch (no file dialog, no window, no
# ortho line) and the text typed round them is the text made. The same
# Ctrl+O in the main window afterwards does open its file dialog.
#   editor_keys_under_x.sh PROGRAM STEM
# Exit 77 (skipped) without xdotool.
set -u
program=$1
stem=$2
here=$(dirname "$0")
. "$here/under_x.sh"
user_of_its_own "$stem.png"
saved="$root/home/editor-keys.dxf"
# What the bound keys would have run shows as a file dialog, a window other
# than the editor, or the ortho switch's line.
ran() { grep -c -e "^filedialog	" -e "^commandline	.*<Ortho" "$log"; grep "^window	" "$log" | grep -v -c "Multi-line Text"; }
ran_count() { ran | awk '{ n += $1 } END { print n + 0 }'; }

start_program -nologo
typed "MTEXT"; keys Return
wait_shown "Specify first corner" 1 || fail "MTEXT asks for no first corner"
typed "10,10"; keys Return
wait_shown "Specify opposite corner" 1 || fail "MTEXT asks for no opposite corner"
typed "200,80"; keys Return
focus_dialog "Multi-line Text" || fail "MTEXT shows no text dialog"
before=$(ran_count)
if [ -n "$dialog" ]; then
  typed "Keys"; keys ctrl+s ctrl+n ctrl+o ctrl+p F8; typed " typed"
  sleep 1.5
  cp "$stem-dialog.png" "$stem-editor.png" 2>/dev/null || fail "no screenshot of the text dialog"
  [ "$(ran_count)" -eq "$before" ] || fail "a key typed in the editor ran its command: $(grep -e '^filedialog' -e '^window' -e 'Ortho' "$log" | tail -n 3)"
  # OK through the height field, where Return accepts the dialog.
  keys alt+t; keys Return
  sleep 1
fi
xdotool windowfocus --sync "$window" 2>/dev/null || xdotool windowfocus "$window"
save_dxf "$saved"
if [ -s "$saved" ]; then
  /usr/bin/python3 - "$saved" <<'PY' || fail "the text made is not the text typed"
import sys
import ezdxf
texts = ezdxf.readfile(sys.argv[1]).modelspace().query("MTEXT")
assert len(texts) == 1, "%d multi-line texts" % len(texts)
assert texts[0].plain_text() == "Keys typed", repr(texts[0].plain_text())
PY
fi
# The control: in the main window the key runs its command.
typed "FILEDIA"; keys Return; typed "1"; keys Return
sleep 0.3
before=$(ran_count)
keys ctrl+o
tries=0
until [ "$(ran_count)" -gt "$before" ] || [ $tries -gt 50 ]; do tries=$((tries + 1)); sleep 0.1; done
[ "$(ran_count)" -gt "$before" ] || fail "Ctrl+O in the main window shows no file dialog"

typed "_EXIT"; keys Return
wait_for_exit
finish "editor keys under X: all steps passed; screenshots $stem*.png"
