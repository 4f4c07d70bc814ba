#!/bin/sh
# The question after an add-in crashed a start, on an X display where a
# person may answer: the crashed start ran offscreen with a script; the
# library is then mended. The next start asks whether to load the add-in
# again: Return alone answers No, its default; "No" keeps it out (and named
# on the command line), the start after asks again and "Yes" loads it, and
# the one after that asks nothing.
#   addin_again_under_x.sh PROGRAM CRASHING_ADDIN SOUND_ADDIN
# Exit 77 (skipped) without xdotool.
set -u
program=$1
crashing=$2
sound=$3
. "$(dirname "$0")/../NERITHQT/program/under_x.sh"
user_of_its_own "$(mktemp -u).png"
unset OMBREL_TEST_SCREENSHOT
library="$root/libraries/omFaulty.so"
mkdir -p "$root/libraries"
cp "$crashing" "$library"
folder="$root/config/Ombrel Project/Ombrel/addinConfigs"
mkdir -p "$folder"
cat >"$folder/faulty.xml" <<XML
<addinmanager><ombrel version=""><addin name="Mended" startup="1"><button bitmap=""/><cpp pathname="$library" uuid=""/></addin></ombrel></addinmanager>
XML
export OMBREL_SAMPLE_TRACE="$root/trace.txt"
printf '_EXIT\n' >"$root/exit.scr"
QT_QPA_PLATFORM=offscreen "$program" -nologo -b "$root/exit.scr" >/dev/null 2>&1 && fail "the crashing add-in did not end the start"
rm -f "$library" && cp "$sound" "$library"
: >"$log"

asked() { grep "^messagebox	" "$log" | grep -c "Mended ($library) did not finish loading"; }

# Return at the question as it shows, nobody's answer queued: the default, No.
"$program" -nologo &
pid=$!
tries=0
until [ "$(asked)" = 1 ]; do
  tries=$((tries + 1))
  [ $tries -gt 600 ] && { fail "Return: the start did not ask about the add-in"; break; }
  sleep 0.1
done
box=$(xdotool search --onlyvisible --name "^Add-ins\$" 2>/dev/null | head -n 1)
[ -n "$box" ] && xdotool windowfocus --sync "$box" 2>/dev/null
sleep 0.3
keys Return
tries=0
until grep -q "^idle$" "$log" 2>/dev/null; do
  tries=$((tries + 1))
  [ $tries -gt 600 ] && break
  sleep 0.1
done
if program_window; then
  xdotool windowfocus --sync "$window" 2>/dev/null
  sleep 0.5
  typed "_EXIT"; keys Return
fi
wait_for_exit
grep -q "faulty-none connected" "$OMBREL_SAMPLE_TRACE" 2>/dev/null && fail "Return loaded the add-in again"
grep "^commandline	" "$log" | grep -q "did not finish loading" || fail "Return: the add-in is not named as not loaded"
for answer in No Yes; do
  : >"$log"
  OMBREL_TEST_ANSWERS=$answer start_program -nologo
  [ "$(asked)" = 1 ] || fail "$answer: the start did not ask about the add-in once: $(grep '^messagebox' "$log")"
  typed "_EXIT"; keys Return
  wait_for_exit
done
[ "$(grep -c "faulty-none connected" "$OMBREL_SAMPLE_TRACE")" = 1 ] || fail "not loaded exactly once, after Yes: $(cat "$OMBREL_SAMPLE_TRACE")"
grep "^commandline	" "$log" | grep -q "did not finish loading" && fail "Yes: the add-in is still named as not loaded"

: >"$log"
start_program -nologo
[ "$(asked)" = 0 ] || fail "the start after Yes asked again"
typed "_EXIT"; keys Return
wait_for_exit
[ "$(grep -c "faulty-none connected" "$OMBREL_SAMPLE_TRACE")" = 2 ] || fail "the add-in did not start with the program again"
finish "add-in loaded again under X: all steps passed"
