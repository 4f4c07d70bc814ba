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
  set -- "$1" $(/usr/bin/python3 "$(dirname "$0")/red_box.py" "${2%.pdf}.png")
  if [ "$2" = none ]; then
    fail "$1: nothing red on the page"
  elif [ $((($2 + $4) * 10 - $6 * 10)) -ge "$6" ] || [ $(($6 * 10 - ($2 + $4) * 10)) -ge "$6" ] ||
       [ $((($3 + $5) * 10 - $7 * 10)) -ge "$7" ] || [ $(($7 * 10 - ($3 + $5) * 10)) -ge "$7" ] ||
       [ $((($4 - $2) * 10)) -lt $(($6 * 9)) ] || [ $((($5 - $3) * 100)) -lt $(($7 * 55)) ]; then
    fail "$1: the rectangle covers $2,$3 to $4,$5 of $6 x $7"
  fi
}

start_program -nologo
red_rectangle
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
