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
