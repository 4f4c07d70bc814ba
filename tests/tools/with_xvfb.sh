#!/bin/sh
# Runs a command on an X display of its own:  with_xvfb.sh WxHxD COMMAND...
# Xvfb picks a free display itself and reports it (-displayfd), so tests run
# one after another never meet a server that is still going down; the server
# is stopped and waited for before this returns the command's exit code.
set -u
command -v Xvfb >/dev/null 2>&1 || { echo "SKIPPED: Xvfb is not installed (apt-get install xvfb)"; exit 77; }
screen=$1; shift
dir=$(mktemp -d)
mkfifo "$dir/display"
Xvfb -displayfd 3 -screen 0 "$screen" -nolisten tcp 3>"$dir/display" 2>"$dir/server.log" &
server=$!
stop() {
  kill "$server" 2>/dev/null
  wait "$server" 2>/dev/null
  rm -rf "$dir"
}
trap stop EXIT
trap 'exit 130' INT TERM
number=""
read -r number <"$dir/display" || true
if [ -z "$number" ]; then
  echo "FAILED: Xvfb did not start"; cat "$dir/server.log"; exit 1
fi
DISPLAY=":$number"
export DISPLAY
unset XAUTHORITY
"$@"
