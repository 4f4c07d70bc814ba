#!/bin/sh
# The 200,000-entity drawing opened in the program on an X display (xvfb-run
# gives one): the window shows it, and the screenshot the program takes is
# kept. REGEN typed at the command line regenerates the view and makes the
# program take the screenshot again.
#   drawing_under_x.sh PROGRAM DRAWING SCREENSHOT MAKE_DRAWING
# Exit 77 (skipped) without xdotool or without a way to write the drawing.
set -u
program=$1
drawing=$2
screenshot=$3
make_drawing=$4
. "$(dirname "$0")/../../../NERITHQT/program/under_x.sh"
if [ ! -s "$drawing" ]; then
  mkdir -p "$(dirname "$drawing")"
  /usr/bin/python3 "$make_drawing" "$drawing" >/dev/null 2>&1 ||
    { echo "SKIPPED: no $drawing and python3-ezdxf cannot write it"; exit 77; }
fi

root=$(mktemp -d)
trap 'kill "$pid" 2>/dev/null; rm -rf "$root"' EXIT
for sub in home config data cache runtime; do mkdir -p "$root/$sub"; done
chmod 700 "$root/runtime"
log="$root/test.log"
rm -f "$screenshot"
export HOME="$root/home" XDG_CONFIG_HOME="$root/config" XDG_DATA_HOME="$root/data" \
  XDG_CACHE_HOME="$root/cache" XDG_RUNTIME_DIR="$root/runtime" QT_QPA_PLATFORM=xcb \
  OMBREL_TEST_LOG="$log" OMBREL_TEST_SCREENSHOT="$screenshot"
unset NerithArgs

started=$(date +%s.%N)
"$program" -nologo "$drawing" &
pid=$!
tries=0
until grep -q "^idle$" "$log" 2>/dev/null; do
  tries=$((tries + 1))
  [ $tries -gt 1200 ] && { echo "FAILED: the program did not come up"; exit 1; }
  sleep 0.1
done
idle=$(date +%s.%N)
echo "the drawing was open and the program idle after $(echo "$idle - $started" | bc 2>/dev/null || echo '?') s"
program_window || exit 1
xdotool windowfocus --sync "$window" 2>/dev/null || xdotool windowfocus "$window"
sleep 0.5

xdotool type --delay 30 "REGEN"
xdotool key --delay 30 Return
tries=0
until [ -s "$screenshot" ]; do
  tries=$((tries + 1))
  [ $tries -gt 300 ] && break
  sleep 0.1
done
sleep 1
[ -s "$screenshot" ] || fail "no screenshot at $screenshot"

# The middle of the window is the drawing area: the drawing's ten layer
# colours on the background, not one flat colour.
if [ -s "$screenshot" ]; then
  colours=$(/usr/bin/python3 - "$screenshot" <<'PY'
import struct, sys, zlib
data = open(sys.argv[1], "rb").read()
at, idat = 8, b""
while at < len(data):
    size, kind = struct.unpack(">I4s", data[at:at + 8])
    chunk = data[at + 8:at + 8 + size]
    if kind == b"IHDR":
        width, height, depth, colour = struct.unpack(">IIBB", chunk[:10])
    elif kind == b"IDAT":
        idat += chunk
    at += 12 + size
bpp = {2: 3, 6: 4}.get(colour, 0)
if depth != 8 or not bpp:
    print(99)
    sys.exit(0)
raw, stride, seen = zlib.decompress(idat), width * bpp, set()
previous, pos = bytearray(stride), 0
for y in range(height):
    kind, line = raw[pos], bytearray(raw[pos + 1:pos + 1 + stride])
    pos += 1 + stride
    for x in range(stride):
        a = line[x - bpp] if x >= bpp else 0
        b, c = previous[x], previous[x - bpp] if x >= bpp else 0
        if kind == 1: line[x] = (line[x] + a) & 255
        elif kind == 2: line[x] = (line[x] + b) & 255
        elif kind == 3: line[x] = (line[x] + (a + b) // 2) & 255
        elif kind == 4:
            pa, pb, pc = abs(b - c), abs(a - c), abs(a + b - 2 * c)
            line[x] = (line[x] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
    previous = line
    if 0.3 * height <= y < 0.7 * height:
        for x in range(int(0.3 * width), int(0.7 * width)):
            seen.add(bytes(line[x * bpp:x * bpp + 3]))
print(len(seen))
PY
)
  [ "${colours:-0}" -ge 5 ] || fail "the drawing area shows ${colours:-no} colours, not the drawing"
  echo "the middle of the window shows ${colours:-?} colours"
fi

xdotool type --delay 30 "FILEDIA"
xdotool key --delay 30 Return
xdotool type --delay 30 "0"
xdotool key --delay 30 Return
sleep 0.3
xdotool type --delay 30 "_EXIT"
xdotool key --delay 30 Return
sleep 0.5
xdotool type --delay 30 "N"
xdotool key --delay 30 Return
tries=0
while kill -0 "$pid" 2>/dev/null; do
  tries=$((tries + 1))
  [ $tries -gt 200 ] && { fail "the program did not end after _EXIT"; kill "$pid"; break; }
  sleep 0.1
done
wait "$pid" 2>/dev/null

if [ $failures -gt 0 ]; then
  grep "^commandline	\|^prompt	" "$log" | tail -20
  exit 1
fi
echo "drawing under X: shown; screenshot $screenshot"
exit 0
