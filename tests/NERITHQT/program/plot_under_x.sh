#!/bin/sh
# A person plotting on an X display (xvfb-run gives one) the drawing the
# program starts with: a red rectangle typed in the model, the sheet made
# current (its first visit makes its viewport), PLOT with Enter for the
# layout (the current one) and a PDF name, from the sheet and from the model.
# Each PDF, read back by pdftoppm, shows the rectangle across the page,
# centred. The screenshots of the model and of the sheet are kept.
#   plot_under_x.sh PROGRAM SCREENSHOT-STEM
# Exit 77 (skipped) without xdotool or pdftoppm.
set -u
program=$1
stem=$2
command -v pdftoppm >/dev/null 2>&1 || { echo "SKIPPED: pdftoppm is not installed (apt-get install poppler-utils)"; exit 77; }
. "$(dirname "$0")/under_x.sh"
user_of_its_own ""
shot="$root/shot.png"
export OMBREL_TEST_SCREENSHOT="$shot"
keep() { sleep 1; cp "$shot" "$stem-$1.png" 2>/dev/null || fail "no screenshot for $1"; }

# The box of the page's red pixels against the page: "OK" when it spans at
# least 90% of the width and 55% of the height about the centre, else why.
check_pdf() { # what pdf
  pdftoppm -r 60 -png -singlefile "$2" "${2%.pdf}" || { fail "$1: pdftoppm reads no page"; return; }
  verdict=$(/usr/bin/python3 - "${2%.pdf}.png" "$(dirname "$0")" <<'PYTHON'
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
if not xs:
    print("nothing red on the page")
else:
    left, right, top, bottom = min(xs), max(xs) + 1, min(ys), max(ys) + 1
    centred = abs((left + right) / 2 - width / 2) < width * 0.05 and abs((top + bottom) / 2 - height / 2) < height * 0.05
    wide = right - left >= width * 0.9 and bottom - top >= height * 0.55
    print("OK" if centred and wide else "the rectangle covers %d,%d to %d,%d of %d x %d" % (left, top, right, bottom, width, height))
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
wait_shown "Specify other corner point" 1 || fail "REC asks for no other corner"
typed "100,50"; keys Return
typed "ZOOM"; keys Return; typed "E"; keys Return
wait_shown "Specify corner of window" 1 || fail "ZOOM did not run"
keep model

typed "TILEMODE"; keys Return
wait_shown "Enter new value for TILEMODE" 1 || fail "TILEMODE asks for no value"
typed "0"; keys Return
sleep 0.5
keep sheet
plot 1 "$root/sheet.pdf"
check_pdf "the sheet" "$root/sheet.pdf"

typed "TILEMODE"; keys Return
wait_shown "Enter new value for TILEMODE" 2 || fail "TILEMODE asks for no value again"
typed "1"; keys Return
plot 2 "$root/model.pdf"
check_pdf "the model" "$root/model.pdf"

quit_without_saving
finish "the sheet and the model plot across their page"
