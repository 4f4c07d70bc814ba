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

# The page in pixels at 60 dpi, and the red box against it: "OK" when the
# page is WIDTH x HEIGHT (within 2 pixels) and the box spans at least 80%
# of its width, else why.
check_pdf() { # what pdf width height
  pdftoppm -r 60 -png -singlefile "$2" "${2%.pdf}" || { fail "$1: pdftoppm reads no page"; return; }
  verdict=$(/usr/bin/python3 - "${2%.pdf}.png" "$here" "$3" "$4" <<'PYTHON'
import sys
sys.path.insert(0, sys.argv[2])
from png_region import rows
xs, ys, width, height = [], [], 0, 0
for y, row in enumerate(rows(sys.argv[1])):
    width, height = len(row), y + 1
    for x, (r, g, b) in enumerate(row):
        if r > 150 and g < 110 and b < 110:
            xs.append(x)
            ys.append(y)
want_w, want_h = int(sys.argv[3]), int(sys.argv[4])
if abs(width - want_w) > 2 or abs(height - want_h) > 2:
    print("the page is %d x %d pixels, not %d x %d" % (width, height, want_w, want_h))
elif not xs:
    print("nothing red on the page")
elif max(xs) + 1 - min(xs) < width * 0.8:
    print("the rectangle covers %d,%d to %d,%d of %d x %d" % (min(xs), min(ys), max(xs) + 1, max(ys) + 1, width, height))
else:
    print("OK")
PYTHON
)
  [ "$verdict" = "OK" ] || fail "$1: $verdict"
}

plot() { # count pdf
  typed "PLOT"; keys Return
  wait_shown "Layout to plot" "$1" || { fail "PLOT $1 asks for no layout"; return; }
  keys Return
  wait_shown "PDF file name" "$1" || { fail "PLOT $1 asks for no file name"; return; }
  typed "$2"; keys Return
  wait_shown "Plotted to" "$1" || fail "PLOT $1 plotted nothing"
}

start_program -nologo
typed "CECOLOR"; keys Return
wait_shown "Enter new value for CECOLOR" 1 || fail "CECOLOR asks for no value"
typed "1"; keys Return
typed "REC"; keys Return
wait_shown "Specify first corner point" 1 || fail "REC asks for no corner"
typed "0,0"; keys Return
typed "100,50"; keys Return
typed "ZOOM"; keys Return; typed "E"; keys Return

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
tries=0
until grep -q "^dialog	Page Setup - Model" "$log" 2>/dev/null; do
  tries=$((tries + 1))
  [ $tries -gt 100 ] && break
  sleep 0.1
done
dialog=$(xdotool search --onlyvisible --name "^Page Setup - Model$" 2>/dev/null | head -n 1)
[ -n "$dialog" ] || fail "PAGESETUP shows no page setup dialog"
if [ -n "$dialog" ]; then
  xdotool windowfocus --sync "$dialog" 2>/dev/null
  sleep 0.3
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

typed "FILEDIA"; keys Return; typed "0"; keys Return
typed "_SAVEAS"; keys Return; typed "2018"; keys Return; typed "$saved"; keys Return
tries=0
while [ ! -s "$saved" ] && [ $tries -lt 100 ]; do tries=$((tries + 1)); sleep 0.1; done
[ -s "$saved" ] || fail "no drawing saved as $saved"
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
