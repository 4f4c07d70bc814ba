#!/bin/sh
# The menus of a first start on an X display (xvfb-run gives one), as a
# person uses them: the help window lists the registered commands and every
# one of them is named by a menu of the user's customisation file (a few not
# for menus excepted, in menu_commands.py); Draw's Rectangle and
# Dimension's Linear, chosen from the keyboard, draw; the Format, Insert and
# Tools menus show their entries; the new toolbars show with their icons.
# The drawing is saved and read back with ezdxf. Screenshots are kept
# (STEM.png, STEM-menu.png of the last menu opened, STEM-<menu>.png).
#   all_menus_under_x.sh PROGRAM STEM
# Exit 77 (skipped) without xdotool.
set -u
program=$1
stem=$2
here=$(dirname "$0")
. "$here/../program/under_x.sh"
user_of_its_own "$stem.png"
saved="$root/home/menus.dxf"

menus_shown() { grep -c "^menu	" "$log" 2>/dev/null; }
wait_menu() { # count
  tries=0
  while [ "$(menus_shown)" -lt "$1" ]; do
    tries=$((tries + 1))
    [ $tries -gt 100 ] && return 1
    sleep 0.1
  done
  sleep 0.8
  return 0
}
last_menu() { grep "^menu	" "$log" | tail -n 1 | cut -f 2; }
open_menu() { # alt-key count name entries...
  key=$1 count=$2 name=$3
  shift 3
  keys "alt+$key"
  wait_menu "$count" || { fail "Alt+$key opens no menu"; return; }
  cp "$stem-menu.png" "$stem-$name.png" 2>/dev/null || fail "no screenshot of the $name menu"
  for entry in "$@"; do
    last_menu | tr '|' '\n' | grep -q -x -F -- "$entry" || fail "the $name menu has no entry $entry: $(last_menu)"
  done
}

start_program -nologo

# Every registered command is in a menu.
typed "HELP"; keys Return
tries=0
until grep -q "^help	" "$log" 2>/dev/null; do
  tries=$((tries + 1))
  [ $tries -gt 200 ] && break
  sleep 0.1
done
listed=$(grep "^help	" "$log" | head -n 1 | cut -f 2)
[ -n "$listed" ] || fail "HELP lists no commands"
main=$(find "$root" -name application.xml -not -path "*Default Files*" | head -n 1)
[ -n "$main" ] || fail "no main customisation file for the user"
if [ -n "$listed" ] && [ -n "$main" ]; then
  /usr/bin/python3 "$here/menu_commands.py" "$main" "$listed" || fail "commands without a menu (above)"
fi
help=$(xdotool search --onlyvisible --name "^Command Help$" 2>/dev/null | head -n 1)
if [ -n "$help" ]; then
  xdotool windowfocus --sync "$help" 2>/dev/null
  keys Escape
  sleep 0.5
fi
xdotool windowfocus --sync "$window" 2>/dev/null || xdotool windowfocus "$window"
sleep 0.3

# Draw > Rectangle: Line is chosen as the menu opens, Rectangle five entries down.
open_menu d 1 draw "Line" "Rectangle" "Spline" "Ellipse" "Hatch..." "Multiline Text..."
keys Down Down Down Down Down Return
wait_shown "Specify first corner point" 1 || fail "Draw's Rectangle entry shows no first-corner prompt"
typed "0,0"; keys Return
typed "100,50"; keys Return
sleep 0.5

# Dimension > Linear, its first entry.
open_menu n 2 dimension "Linear" "Aligned" "Radius" "Baseline" "Leader" "Dimension Style..."
keys Return
wait_shown "first extension line origin" 1 || fail "Dimension's Linear entry shows no first prompt"
typed "0,0"; keys Return
wait_shown "second extension line origin" 1 || fail "DIMLINEAR asks for no second origin"
typed "100,0"; keys Return
wait_shown "dimension line location" 1 || fail "DIMLINEAR asks for no line location"
typed "50,-15"; keys Return
sleep 0.5

open_menu o 3 format "Layer..." "Line Type..." "Line Weight..." "Text Style..." "Dimension Style..."
keys Escape; sleep 0.3
open_menu i 4 insert "Block..."
keys Escape; sleep 0.3
open_menu m 5 modify "Offset" "Trim" "Extend" "Fillet" "Chamfer" "Explode"
keys Escape; sleep 0.3
open_menu t 6 tools "Distance" "Area" "List" "Add-ins..."
keys Escape; sleep 0.3

# The toolbars of the shipped workspace, the new ones among them, with icons.
typed "_REGEN"; keys Return
sleep 1.5
for bar in Dimension Layers Draw Modify; do
  grep "^frame	toolbar	" "$log" | cut -f 3 | grep -q -x -F "$bar" || fail "no toolbar $bar shows"
done
cp "$stem.png" "$stem-toolbars.png" 2>/dev/null || fail "no screenshot of the main window"
if [ -s "$stem-toolbars.png" ]; then
  blue=$(/usr/bin/python3 "$here/../program/png_colour_count.py" "$stem-toolbars.png" 21 101 192 12 0)
  [ "$blue" -ge 400 ] || fail "the toolbars show few of the icons' blue ($blue pixels)"
fi

# The Dimension toolbar's first button, clicked, runs Linear.
first=$(grep "^frame	toolbar	Dimension	" "$log" | tail -n 1 | cut -f 5)
if [ -n "$first" ]; then
  xdotool mousemove --window "$window" ${first% *} ${first#* } click 1
  wait_shown "first extension line origin" 2 || fail "the Dimension toolbar's first button does not run Linear"
  keys Escape
  sleep 0.5
fi

save_dxf "$saved"
if [ -s "$saved" ]; then
  /usr/bin/python3 - "$saved" <<'PY' || fail "the saved drawing is not what the menus drew"
import sys
import ezdxf
doc = ezdxf.readfile(sys.argv[1])
model = doc.modelspace()
rectangles = model.query("LWPOLYLINE")
assert len(rectangles) == 1, "%d polylines" % len(rectangles)
points = [tuple(round(v, 6) for v in p[:2]) for p in rectangles[0].get_points()]
assert rectangles[0].closed and sorted(points) == [(0, 0), (0, 50), (100, 0), (100, 50)], points
dimensions = model.query("DIMENSION")
assert len(dimensions) == 1, "%d dimensions" % len(dimensions)
assert abs(dimensions[0].get_measurement() - 100) < 1e-6, dimensions[0].get_measurement()
PY
fi

typed "_EXIT"; keys Return
wait_for_exit
finish "all menus under X: all steps passed; screenshots $stem-*.png"
