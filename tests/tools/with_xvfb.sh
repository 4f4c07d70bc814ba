#!/bin/sh
# Runs a command on an X display of its own:  with_xvfb.sh WxHxD COMMAND...
# Xvfb picks a free display itself and reports it (-displayfd), so tests run
# one after another never meet a server that is still going down; the server
# is stopped and waited for before this returns the command's exit code.
# A command that fails because its server went away (the server ended, or a
# client lost its connection) runs once more on a new server; the first
# server's log is shown.
set -u
command -v Xvfb >/dev/null 2>&1 || { echo "SKIPPED: Xvfb is not installed (apt-get install xvfb)"; exit 77; }
screen=$1; shift
dir=$(mktemp -d)
server=""
stop_server() {
  [ -n "$server" ] || return 0
  kill "$server" 2>/dev/null
  wait "$server" 2>/dev/null
  server=""
}
trap 'stop_server; rm -rf "$dir"' EXIT
trap 'cat "$dir/out" 2>/dev/null; exit 130' INT TERM

start_server() {
  rm -f "$dir/display"
  mkfifo "$dir/display"
  Xvfb -displayfd 3 -screen 0 "$screen" -nolisten tcp 3>"$dir/display" 2>"$dir/server.log" &
  server=$!
  number=""
  read -r number <"$dir/display" || true
  if [ -z "$number" ]; then
    echo "FAILED: Xvfb did not start"; cat "$dir/server.log"; exit 1
  fi
  DISPLAY=":$number"
  export DISPLAY
  unset XAUTHORITY
}

# Runs the command with its output kept, then shows it; sets rc. (A file,
# not a pipe: a program the command left running cannot hold the run open.)
run_command() {
  "$@" >"$dir/out" 2>&1
  rc=$?
  cat "$dir/out"
}

# Whether the failure is the server's: it ended, or a client lost it.
server_went_away() {
  ! kill -0 "$server" 2>/dev/null && return 0
  grep -q -e "X11 connection broke" -e "Can't open display" -e "cannot open display" "$dir/out"
}

start_server
run_command "$@"
if [ "$rc" -ne 0 ] && [ "$rc" -ne 77 ] && server_went_away; then
  echo "NOTE: the X server of display $DISPLAY went away during the run; its log:"
  cat "$dir/server.log"
  stop_server
  echo "NOTE: running once more on a new X server"
  start_server
  run_command "$@"
fi
exit "$rc"
