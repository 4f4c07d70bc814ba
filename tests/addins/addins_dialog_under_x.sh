#!/bin/sh
# The add-in manager under X: one description file names two add-ins that
# start with the program; in "_ADDINS" a click unticks Start Up of the
# second and OK writes only its record; the next start loads only the
# first. The dialog's screenshot is kept as STEM-window-omaddinmangerdlg.png.
#   addins_dialog_under_x.sh PROGRAM SAMPLE_ADDIN SECOND_ADDIN STEM
# Exit 77 (skipped) without xdotool.
set -u
program=$1
sample=$2
second=$3
stem=$4
. "$(dirname "$0")/../NERITHQT/program/under_x.sh"
user_of_its_own "$stem.png"
rm -f "$stem-window-omaddinmangerdlg.png"
folder="$root/config/Ombrel Project/Ombrel/addinConfigs"
mkdir -p "$folder"
description="$folder/pair.xml"
cat >"$description" <<XML
<addinmanager><ombrel version="">
<addin name="Sample" startup="1"><button bitmap=""/><cpp pathname="$sample" uuid=""/></addin>
<addin name="Second" startup="1"><button bitmap=""/><cpp pathname="$second" uuid=""/></addin>
</ombrel></addinmanager>
XML
chmod 644 "$description"
export OMBREL_SAMPLE_TRACE="$root/trace.txt"

start_program -nologo
grep -q "^second connected" "$OMBREL_SAMPLE_TRACE" || fail "the second add-in did not start with the program"

place() { grep "^addins-row	$1	" "$log" 2>/dev/null | tail -n 1 | cut -f"$2"; }
typed "_ADDINS"; keys Return
tries=0
until [ -n "$(place Second 4)" ]; do
  tries=$((tries + 1))
  [ $tries -gt 300 ] && break
  sleep 0.1
done
[ -n "$(place Second 4)" ] || fail "the dialog shows no row of the second add-in"
grep -q "^window	omAddinMangerDlg	Add-ins" "$log" || fail "no window titled Add-ins showed"
# The row's place is taken once the dialog is drawn (its first grab), not
# while it is still being laid out.
tries=0
until [ -s "$stem-window-omaddinmangerdlg.png" ] || [ $tries -gt 300 ]; do
  tries=$((tries + 1))
  sleep 0.1
done
sleep 0.5
# The click on Start Up, again while the row still shows it ticked (a busy
# machine may lose a click while the dialog settles).
for attempt in 1 2 3; do
  xdotool mousemove --sync $(place Second 4) click 1
  tries=0
  until [ "$(place Second 5)" = 0 ] || [ $tries -gt 100 ]; do
    tries=$((tries + 1))
    sleep 0.1
  done
  [ "$(place Second 5)" = 0 ] && break
done
[ "$(place Second 5)" = 0 ] || fail "the click did not untick Start Up of the second add-in"
sleep 1
ok=$(grep "^addins-ok	" "$log" | tail -n 1 | cut -f2)
xdotool mousemove --sync $ok click 1
# The start-up flag of one record (its attributes come in any order).
startup_of() { grep -o '<addin [^>]*>' "$description" | grep "name=\"$1\"" | grep -o 'startup="[01]"'; }
# OK writes the file; a loaded machine may take a while to get there.
tries=0
until [ "$(startup_of Second)" = 'startup="0"' ] || [ $tries -gt 300 ]; do
  tries=$((tries + 1))
  # OK once more if the dialog is still up after ten seconds.
  if [ $tries -eq 100 ] && xdotool search --onlyvisible --name "^Add-ins$" >/dev/null 2>&1; then
    xdotool mousemove --sync $ok click 1
  fi
  sleep 0.1
done

program_window || fail "the program lost its window after the dialog"
xdotool windowfocus --sync "$window" 2>/dev/null || xdotool windowfocus "$window"
[ "$(startup_of Second)" = 'startup="0"' ] || fail "Start Up of the second add-in was not written: $(cat "$description")"
[ "$(startup_of Sample)" = 'startup="1"' ] || fail "the first add-in's record changed: $(cat "$description")"
typed "_EXIT"; keys Return
wait_for_exit
[ -s "$stem-window-omaddinmangerdlg.png" ] || fail "no screenshot of the dialog"

# The next start loads only the first add-in.
: >"$OMBREL_SAMPLE_TRACE"
start_program -nologo
sleep 1
grep -q "^connected" "$OMBREL_SAMPLE_TRACE" || fail "the first add-in did not start again"
grep -q "^second connected" "$OMBREL_SAMPLE_TRACE" && fail "the second add-in started although unticked"
typed "_EXIT"; keys Return
wait_for_exit
finish "add-in manager under X: all steps passed; screenshot $stem-window-omaddinmangerdlg.png"
