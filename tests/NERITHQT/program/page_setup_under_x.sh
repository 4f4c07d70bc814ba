#!/bin/sh
# A person setting up the model's plot on an X display (xvfb-run gives one):
# a red rectangle drawn, -PAGESETUP typed (A3, landscape, fit, an offset,
# extents) and PLOT; then PAGESETUP's dialog worked from the keyboard (A4,
# upside down, centred) and PLOT again. Each PDF, read back by pdftoppm -r 60,
# has the paper's page size and shows the rectangle over most of the page;
# the saved drawing, read with ezdxf, keeps the model's page settings.
# The screenshots of the window and the dialog are kept.
#   page_setup_under_x.sh PROGRAM STEM
# Exit 77 (skipped) without xdotool or pdftoppm.
set -u
program=$1
stem=$2
here=$(dirname "$0")
command -v pdftoppm >/dev/null 2>&1 || { echo "SKIPPED: pdftoppm is not installed (apt-get install poppler-utils)"; exit 77; }
. "$here/under_x.sh"
user_of_its_own "$stem.png"
saved="$root/home/page.dxf"

# The page in pixels at 60 dpi and the red box on it: the page WIDTH x HEIGHT
# (within 2 pixels), the box across at least 80% of its width.
check_pdf() { # what pdf width height
  pdftoppm -r 60 -png -singlefile "$2" "${2%.pdf}" || { fail "$1: pdftoppm reads no page"; return; }
  what=$1 want_w=$3 want_h=$4
  set -- $(/usr/bin/python3 "$here/red_box.py" "${2%.pdf}.png")
  if [ "$1" = none ]; then
    fail "$what: nothing red on the page"
  elif [ $(($5 - want_w)) -gt 2 ] || [ $((want_w - $5)) -gt 2 ] || [ $(($6 - want_h)) -gt 2 ] || [ $((want_h - $6)) -gt 2 ]; then
    fail "$what: the page is $5 x $6 pixels, not $want_w x $want_h"
  elif [ $((($3 - $1) * 10)) -lt $(($5 * 8)) ]; then
    fail "$what: the rectangle covers $1,$2 to $3,$4 of $5 x $6"
  fi
}

start_program -nologo
red_rectangle

# At the command line: A3 landscape, fitted, 10,10 from the corner, the extents.
typed "_-PAGESETUP"; keys Return
for answer in A3 Landscape Fit Placement 10,10 No Extents; do
  sleep 0.3
  typed "$answer"; keys Return
done
wait_shown "Plot upside down" 1 || fail "-PAGESETUP's Placement asks nothing of upside down"
sleep 0.5
plot 1 "$root/a3.pdf"
check_pdf "A3 from -PAGESETUP" "$root/a3.pdf" 992 702

# The dialog: A4 (the first paper), upside down, centred.
typed "PAGESETUP"; keys Return
focus_dialog "Page Setup - Model" || fail "PAGESETUP shows no page setup dialog"
if [ -n "$dialog" ]; then
  keys alt+p Home alt+u; sleep 0.4; keys alt+c
  sleep 1.5
  cp "$stem-dialog.png" "$stem-page-setup.png" 2>/dev/null || fail "no screenshot of the page setup dialog"
  keys Return
  sleep 1
fi
xdotool windowfocus --sync "$window" 2>/dev/null || xdotool windowfocus "$window"
plot 2 "$root/a4.pdf"
check_pdf "A4 from the dialog" "$root/a4.pdf" 701 496
cp "$stem.png" "$stem-model.png" 2>/dev/null || fail "no screenshot of the main window"

save_dxf "$saved"
if [ -s "$saved" ]; then
  /usr/bin/python3 - "$saved" <<'PY' || fail "the saved drawing does not keep the model's page"
import sys
import ezdxf
doc = ezdxf.readfile(sys.argv[1])
page = doc.modelspace().dxf_layout.dxf
assert sorted((round(page.paper_width, 1), round(page.paper_height, 1))) == [210.0, 297.0], (page.paper_width, page.paper_height)
assert page.plot_rotation == 3, "rotation %s, not landscape upside down" % page.plot_rotation
assert page.plot_layout_flags & 4, "not centred: flags %s" % page.plot_layout_flags
assert page.plot_type == 1, "plot type %s, not the extents" % page.plot_type
PY
fi

typed "_EXIT"; keys Return
wait_for_exit
finish "page setup under X: all steps passed; screenshots $stem-*.png"
