#!/bin/sh
# A viewport a person has entered, navigated with the mouse on an X display:
# a 10,000-unit wall on the metric template's sheet, MSPACE typed; the
# status bar's switch reads MODEL inside the viewport and SHEET outside it;
# a wheel step over the viewport changes the viewport's view height (group
# 45 of its record) and not the sheet's view (VIEWSIZE and VIEWCTR after
# PSPACE); a middle drag moves the viewport's view centre (group 12); a
# click on the status bar's scale shows the menu of the scale list.
# Screenshots are kept.
#   viewport_navigation_under_x.sh PROGRAM TEMPLATE SCREENSHOT-STEM
# Exit 77 (skipped) without xdotool.
set -u
program=$1
template=$2
stem=$3
here=$(dirname "$0")
. "$here/under_x.sh"
user_of_its_own ""
shot="$root/shot.png"
export OMBREL_TEST_SCREENSHOT="$shot"
keep() { sleep 1; cp "$shot" "$stem-$1.png" 2>/dev/null || fail "no screenshot for $1"; }
# What a LISP expression prints, as the last line tagged with the word.
asked() { # word expression
  typed "(princ (list \"$1\" $2))"; keys Return
  sleep 0.6
  grep "^commandline	($1 " "$log" | tail -n 1 | sed "s/^commandline	($1 //; s/)\$//"
}
switch_reads() { grep "^switch	" "$log" | tail -n 1 | cut -f2; }
viewport_record() { asked VP "(list (cdr (assoc 45 (entget vp))) (cdr (assoc 12 (entget vp))))"; }
sheet_view() { asked SV "(list (getvar \"VIEWSIZE\") (getvar \"VIEWCTR\"))"; }

cp "$template" "$root/plan.dxf" && chmod u+w "$root/plan.dxf" || fail "no copy of the template"
start_program -nologo "$root/plan.dxf"
eval "$(xdotool getwindowgeometry --shell "$window")"
left=$X top=$Y

typed "LINE"; keys Return; typed "0,0"; keys Return; typed "10000,0"; keys Return; keys Return
typed "TILEMODE"; keys Return; typed "0"; keys Return
sleep 1
typed "(setq vp (entlast))"; keys Return
sleep 0.5
[ "$(switch_reads)" = SHEET ] || fail "on the sheet the switch reads '$(switch_reads)'"
sheet_before=$(sheet_view)
typed "MSPACE"; keys Return
sleep 1
[ "$(switch_reads)" = MODEL ] || fail "inside the viewport the switch reads '$(switch_reads)', not MODEL"
keep entered
view_before=$(viewport_record)

# A wheel step over the middle of the drawing area (inside the viewport).
set -- $(geometry_of drawing)
cx=$((left + $1 + $3 / 2)) cy=$((top + $2 + $4 / 2))
xdotool mousemove --sync "$cx" "$cy"; sleep 0.3; xdotool click 4
sleep 1
view_wheeled=$(viewport_record)
[ "$view_wheeled" != "$view_before" ] || fail "a wheel step left the viewport's view as it was ($view_before)"
keep wheeled
# A middle drag across the viewport.
xdotool mousemove --sync "$cx" "$cy" mousedown 2; sleep 0.2
xdotool mousemove --sync $((cx + 60)) $((cy + 30)); sleep 0.2
xdotool mousemove --sync $((cx + 120)) $((cy + 40)) mouseup 2
sleep 1
view_dragged=$(viewport_record)
[ "$(echo "$view_dragged" | cut -d' ' -f2-)" != "$(echo "$view_wheeled" | cut -d' ' -f2-)" ] ||
  fail "a middle drag left the viewport's view centre as it was ($view_wheeled)"

# The status bar's scale offers the list of scales.
set -- $(geometry_of "status scale")
if [ $# -eq 4 ]; then
  menus=$(grep -c "^menu	" "$log")
  xdotool mousemove --sync $((left + $1 + $3 / 2)) $((top + $2 + $4 / 2)); sleep 0.3; xdotool click 1
  sleep 1
  keep scale-list
  [ "$(grep -c "^menu	" "$log")" -gt "$menus" ] && grep "^menu	" "$log" | tail -n 1 | grep -q "Scale list" ||
    fail "a click on the scale shows no list of scales: $(grep '^menu	' "$log" | tail -n 1)"
  keys Escape
else
  fail "the log tells no place of the status bar's scale"
fi

typed "PSPACE"; keys Return
sleep 1
[ "$(switch_reads)" = SHEET ] || fail "back on the sheet the switch reads '$(switch_reads)'"
[ "$(sheet_view)" = "$sheet_before" ] || fail "the sheet's view changed: $sheet_before, then $(sheet_view)"
quit_without_saving
finish "viewport navigation under X: all checks passed ($view_before, $view_wheeled, $view_dragged)"
