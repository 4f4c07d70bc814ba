#!/bin/sh
# PLOT and PREVIEW as a person uses them on an X display, FILEDIA 1: PLOT
# opens its dialog; its Browse... button's file dialog starts beside the
# drawing with its name and ".pdf" (the test driver answers it with another
# file), its Preview... shows the plot, and OK plots to the file chosen;
# PREVIEW of the model opens the print preview. Screenshots are kept.
#   plot_file_dialog_under_x.sh PROGRAM SCREENSHOT-STEM
# Exit 77 (skipped) without xdotool.
set -u
program=$1
stem=$2
here=$(dirname "$0")
. "$here/under_x.sh"
user_of_its_own ""
shot="$root/shot.png"
export OMBREL_TEST_SCREENSHOT="$shot"
keep() { sleep 1; cp "$shot" "$stem-$1.png" 2>/dev/null || fail "no screenshot for $1"; }

mkdir -p "$root/plans"
/usr/bin/python3 -c 'import ezdxf, sys; d = ezdxf.new("R2018"); d.modelspace().add_line((0, 0), (100, 50)); d.saveas(sys.argv[1])' \
  "$root/plans/ground floor.dxf" || fail "ezdxf wrote no drawing"
export OMBREL_TEST_FILE_ANSWERS="$root/chosen.pdf"
start_program -nologo "$root/plans/ground floor.dxf"

typed "PLOT"; keys Return
focus_dialog "Plot - Model" || fail "PLOT shows no dialog"
sleep 1; cp "${shot%.png}-dialog.png" "$stem-plot-dialog.png" 2>/dev/null || fail "no screenshot of the plot dialog"
# Browse...: the file dialog starts beside the drawing with its name.
keys alt+b; sleep 1
offered=$(grep "^filedialog	Plot to File	" "$log" | tail -n 1 | cut -f3,4)
[ "$offered" = "$root/plans	ground floor.pdf" ] || fail "the dialog does not offer the PDF beside the drawing: $offered"
# Preview...: the plot as the dialog's settings have it.
keys alt+v
tries=0
until grep -q "^dialog	Print Preview" "$log" || [ $tries -gt 100 ]; do tries=$((tries + 1)); sleep 0.1; done
grep -q "^dialog	Print Preview" "$log" || fail "the plot dialog's preview does not show"
sleep 1
cp "${shot%.png}-dialog.png" "$stem-plot-preview.png" 2>/dev/null
keys Escape; sleep 0.5
focus_dialog "Plot - Model" || fail "the plot dialog did not come back after its preview"
keys Return
wait_shown "Plotted to" 1 || fail "the plot dialog plotted nothing"
[ -s "$root/chosen.pdf" ] || fail "the file chosen in the file dialog was not written"

typed "PREVIEW"; keys Return
tries=0
until grep -q "^dialog	Print Preview" "$log" || [ $tries -gt 100 ]; do tries=$((tries + 1)); sleep 0.1; done
grep -q "^dialog	Print Preview" "$log" || fail "PREVIEW of the model shows no preview: $(grep '^commandline' "$log" | tail -n 2)"
sleep 1
cp "${shot%.png}-dialog.png" "$stem-preview.png" 2>/dev/null
keys Escape
sleep 0.5
xdotool windowfocus --sync "$window" 2>/dev/null || xdotool windowfocus "$window"
typed "_EXIT"; keys Return
wait_for_exit
finish "PLOT's file dialog and PREVIEW of the model under X: all checks passed"
