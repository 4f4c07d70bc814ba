#!/bin/sh
# The fixed function keys in a drawing of a window of its own, on an X display:
# with drawings in windows of their own (the fixed profile's "mac_ui" mode),
# F8 pressed in the drawing's window turns ORTHOMODE on, and again off. The
# main window's picture (its menu bar) is kept as a screenshot.
#   top_level_keys_under_x.sh PROGRAM SCREENSHOT
# Exit 77 (skipped) without xdotool.
set -u
program=$1
screenshot=$2
. "$(dirname "$0")/under_x.sh"
user_of_its_own "$screenshot"
rm -f "$screenshot"

stop() {
  keys Escape Escape
  typed "_EXIT"; keys Return
  if wait_shown "Save changes" 1; then typed "N"; keys Return; fi
  wait_for_exit
}

# The first start writes the fixed profile; the mode is set in it.
: > "$log"
start_program -nologo
stop
fixed=$(find "$root/config" -name profile_fixed.xml | head -n 1)
[ -n "$fixed" ] || { echo "FAILED: no fixed profile file"; exit 1; }
sed -i 's#</settings>#<group name="mac_ui"><setting name="top_mode" type="int" value="1"/></group></settings>#' "$fixed"

# The second start: the drawing has a window of its own, the one of the
# program's windows titled after the program that is not its main window.
: > "$log"
start_program -nologo
drawing=""
tries=0
while [ -z "$drawing" ] && [ $tries -lt 100 ]; do
  for candidate in $(xdotool search --onlyvisible --pid "$pid" 2>/dev/null); do
    [ "$candidate" = "$window" ] && continue
    case "$(xdotool getwindowname "$candidate" 2>/dev/null)" in
      Ombrel*) drawing=$candidate ;;
    esac
  done
  tries=$((tries + 1))
  [ -z "$drawing" ] && sleep 0.1
done
[ -n "$drawing" ] || { echo "FAILED: no window of its own for the drawing"; stop; exit 1; }

# ORTHOMODE as the command line reads it back, asked from the drawing's window.
orthomode() { # expected value, what
  xdotool windowactivate --sync "$drawing" 2>/dev/null || xdotool windowfocus --sync "$drawing"
  sleep 0.3
  before=$(shown "Enter new value for ORTHOMODE <$1>")
  typed "ORTHOMODE"; keys Return
  wait_shown "Enter new value for ORTHOMODE <$1>" $((before + 1)) || fail "ORTHOMODE is not $1 $2"
  keys Escape
  sleep 0.3
}

orthomode 0 "at the start"
xdotool windowactivate --sync "$drawing" 2>/dev/null || xdotool windowfocus --sync "$drawing"
sleep 0.3
keys F8
sleep 0.5
orthomode 1 "after F8 in the drawing's window"
keys F8
sleep 0.5
orthomode 0 "after a second F8"
quit_without_saving
finish "function keys in a top-level drawing window: all steps passed"
