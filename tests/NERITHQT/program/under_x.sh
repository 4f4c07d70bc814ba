# Shared by the tests that drive the program on an X display: a user of its
# own, the program's test log and the checks on what the command line showed.
# Sourced after `program` is set; `user_of_its_own SCREENSHOT` sets up the
# user (the program writes its screenshots to SCREENSHOT).
command -v xdotool >/dev/null 2>&1 || { echo "SKIPPED: xdotool is not installed (apt-get install xdotool)"; exit 77; }

user_of_its_own() {
  root=$(mktemp -d)
  trap 'kill "$pid" 2>/dev/null; rm -rf "$root"' EXIT
  for sub in home config data cache runtime; do mkdir -p "$root/$sub"; done
  chmod 700 "$root/runtime"
  log="$root/test.log"
  export HOME="$root/home" XDG_CONFIG_HOME="$root/config" XDG_DATA_HOME="$root/data" \
    XDG_CACHE_HOME="$root/cache" XDG_RUNTIME_DIR="$root/runtime" QT_QPA_PLATFORM=xcb \
    OMBREL_TEST_LOG="$log" OMBREL_TEST_SCREENSHOT="$1"
  unset NerithArgs
}

failures=0
fail() { echo "FAILED: $*"; failures=$((failures + 1)); }

# How often a prompt that contains the text was shown, or, for a text that
# no prompt holds, how many finished command-line lines contain it.
shown() {
  prompts=$(grep "^prompt	" "$log" 2>/dev/null | grep -c -F -- "$1")
  if [ "$prompts" -gt 0 ]; then echo "$prompts"; else grep "^commandline	" "$log" 2>/dev/null | grep -c -F -- "$1"; fi
}

# Waits (up to 40 s) until at least count lines contain the text.
wait_shown() {
  text=$1 count=${2:-1} tries=0
  while [ "$(shown "$text")" -lt "$count" ]; do
    tries=$((tries + 1))
    [ $tries -gt 400 ] && return 1
    sleep 0.1
  done
  return 0
}

keys() { xdotool key --delay 30 "$@"; }
typed() { xdotool type --delay 30 "$1"; }

# Starts the program with the arguments given, waits for its idle loop and
# focuses its window; sets pid and window.
start_program() {
  "$program" "$@" &
  pid=$!
  tries=0
  until grep -q "^idle$" "$log" 2>/dev/null; do
    tries=$((tries + 1))
    [ $tries -gt 600 ] && { echo "FAILED: the program did not come up"; exit 1; }
    sleep 0.1
  done
  program_window || exit 1
  xdotool windowfocus --sync "$window" 2>/dev/null || xdotool windowfocus "$window"
  sleep 0.5
}

# Sets window to a visible window of the program pid, asking again for up to
# 20 s: a search can fail while the program makes and drops windows (a
# window gone between listing and reading its properties ends xdotool).
# Says why when there is none.
program_window() {
  tries=0 window="" said="$root/xdotool-search.err"
  while [ -z "$window" ]; do
    kill -0 "$pid" 2>/dev/null || { echo "FAILED: the program ended before it showed a window"; return 1; }
    tries=$((tries + 1))
    if [ $tries -gt 200 ]; then
      echo "FAILED: no window of the program; the last search said:"
      cat "$said" 2>/dev/null
      return 1
    fi
    window=$(xdotool search --onlyvisible --pid "$pid" 2>"$said" | head -n 1)
    [ -n "$window" ] || sleep 0.1
  done
}

# Waits (up to 20 s) for the program to end after an exit request.
wait_for_exit() {
  tries=0
  while kill -0 "$pid" 2>/dev/null; do
    tries=$((tries + 1))
    [ $tries -gt 200 ] && { fail "the program did not end after _EXIT"; kill "$pid" 2>/dev/null; break; }
    sleep 0.1
  done
  wait "$pid" 2>/dev/null
}

# Waits (up to 10 s) for the dialog of that title to show and focuses it;
# sets dialog to its window, empty when none shows.
focus_dialog() { # title
  tries=0
  until grep -q "^dialog	$1" "$log" 2>/dev/null; do
    tries=$((tries + 1))
    [ $tries -gt 100 ] && break
    sleep 0.1
  done
  dialog=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n 1)
  [ -n "$dialog" ] || return 1
  xdotool windowfocus --sync "$dialog" 2>/dev/null
  sleep 0.3
}

# Saves the drawing as DXF at the command line (FILEDIA 0) and waits (up to
# 10 s) for the file.
save_dxf() { # path
  typed "FILEDIA"; keys Return; typed "0"; keys Return
  typed "_SAVEAS"; keys Return; typed "2018"; keys Return; typed "$1"; keys Return
  tries=0
  while [ ! -s "$1" ] && [ $tries -lt 100 ]; do tries=$((tries + 1)); sleep 0.1; done
  [ -s "$1" ] || fail "no drawing saved as $1"
}

# A red rectangle from 0,0 to 100,50 in the model, zoomed to.
red_rectangle() {
  typed "CECOLOR"; keys Return
  wait_shown "Enter new value for CECOLOR" 1 || fail "CECOLOR asks for no value"
  typed "1"; keys Return
  typed "REC"; keys Return
  wait_shown "Specify first corner point" 1 || fail "REC asks for no corner"
  typed "0,0"; keys Return
  wait_shown "Specify other corner point" 1 || fail "REC asks for no other corner"
  typed "100,50"; keys Return
  typed "ZOOM"; keys Return; typed "E"; keys Return
}

# PLOT of the current layout (Enter) to the PDF named at the command line
# (FILEDIA 0 while it asks, 1 again after); count is how many times PLOT's
# prompts were shown by then.
plot() { # count pdf
  typed "FILEDIA"; keys Return; typed "0"; keys Return
  typed "PLOT"; keys Return
  wait_shown "Layout to plot" "$1" || { fail "PLOT $1 asks for no layout"; return; }
  keys Return
  wait_shown "PDF file name" "$1" || { fail "PLOT $1 asks for no file name"; return; }
  typed "$2"; keys Return
  wait_shown "Plotted to" "$1" || fail "PLOT $1 plotted nothing"
  typed "FILEDIA"; keys Return; typed "1"; keys Return
}

# Out without saving a changed drawing, the question answered at the keyboard.
quit_without_saving() {
  typed "FILEDIA"; keys Return
  wait_shown "Enter new value for FILEDIA" 1 || fail "FILEDIA typed as a command asks for no value"
  typed "0"; keys Return
  sleep 0.5
  typed "_EXIT"; keys Return
  wait_shown "Save changes" 1 || fail "_EXIT asks no question about the changed drawing"
  typed "N"; keys Return
  wait_for_exit
}

# Types SAVEAS of a 2018 DXF file at the path and waits (up to 10 s) for it.
save_as() {
  typed "_SAVEAS"; keys Return; typed "2018"; keys Return; typed "$1"; keys Return
  tries=0
  until [ -s "$1" ] || [ $tries -gt 100 ]; do tries=$((tries + 1)); sleep 0.1; done
  sleep 0.5
}

# Where a part of the main window lies as the last "geometry" line of the
# test log tells it (x y width height); waits up to 20 s for one.
geometry_of() {
  tries=0
  until grep -q "^geometry	$1	" "$log" 2>/dev/null || [ $tries -gt 200 ]; do tries=$((tries + 1)); sleep 0.1; done
  grep "^geometry	$1	" "$log" 2>/dev/null | tail -n 1 | cut -f3
}

# Ends the test: with the command line as shown when a step failed, else with
# the line that says what passed.
finish() {
  if [ $failures -gt 0 ]; then
    echo "command line as shown:"
    grep "^commandline	\|^prompt	" "$log" | tail -n 40
    exit 1
  fi
  echo "$*"
  exit 0
}
