#!/bin/sh
# The rubber frames and the cursor of a selection prompt on an X display
# (xvfb-run gives one): ERASE's crossing polygon shows its points and the
# cursor as a dashed polygon over a green tint, asked with a crosshair across
# the whole view, and erases the line it crosses; a fence shows an open
# dashed line and no tint. The two screens are kept as screenshots.
#   selection_frames_under_x.sh PROGRAM GRABBER SCREENSHOT_PREFIX
# Exit 77 (skipped) without xdotool.
set -u
program=$1
grabber=$2
prefix=$3
. "$(dirname "$0")/../program/under_x.sh"
user_of_its_own ""
rm -f "$prefix-polygon.png" "$prefix-fence.png"

# What the screenshot shows at points of the screen: "green" (a crossing's
# line), "tint" (its fill over the black background), "white", "black" or
# "other", one word per point.
looks() { # file x,y ...
  /usr/bin/python3 - "$@" <<'PY'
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
bpp = {2: 3, 6: 4}[colour]
raw, stride = zlib.decompress(idat), width * bpp
rows, previous, pos = [], bytearray(stride), 0
for y in range(height):
    kind, line = raw[pos], bytearray(raw[pos + 1:pos + 1 + stride])
    pos += 1 + stride
    for i in range(stride):
        a = line[i - bpp] if i >= bpp else 0
        b, c = previous[i], previous[i - bpp] if i >= bpp else 0
        if kind == 1: line[i] = (line[i] + a) & 255
        elif kind == 2: line[i] = (line[i] + b) & 255
        elif kind == 3: line[i] = (line[i] + (a + b) // 2) & 255
        elif kind == 4:
            p = a + b - c
            pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
            line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
    rows.append(line)
    previous = line
words = []
for point in sys.argv[2:]:
    x, y = (int(v) for v in point.split(","))
    r, g, b = rows[y][x * bpp:x * bpp + 3]
    # Lines are drawn smoothed: a line between two rows is lighter on each.
    if min(r, g, b) > 90 and max(r, g, b) - min(r, g, b) < 30: words.append("white")
    elif g > 90 and g > r + 40 and g > b + 40: words.append("green")
    elif g > r + 8 and g > b + 8: words.append("tint")
    elif r < 8 and g < 8 and b < 8: words.append("black")
    else: words.append("other")
print(" ".join(words))
PY
}

# The share (percent) of the points from x0 to x1 that look so, on the row
# y or the row above or below it that has the most (a pick lands within a
# pixel of where it was made).
share_of() { # look file y x0 x1
  best=0
  for row in $(($3 - 1)) "$3" $(($3 + 1)); do
    points=""
    x=$4
    while [ "$x" -le "$5" ]; do points="$points $x,$row"; x=$((x + 1)); done
    # shellcheck disable=SC2086
    share=$(looks "$2" $points | tr ' ' '\n' | awk -v look="$1" '{ n++; if ($1 == look) k++ } END { printf "%d", 100 * k / n }')
    [ "$share" -gt "$best" ] && best=$share
  done
  echo "$best"
}

start_program -nologo
eval "$(xdotool getwindowgeometry --shell "$window")"
cx=$((X + WIDTH / 2)) cy=$((Y + HEIGHT / 2))
click_at() { xdotool mousemove --sync "$1" "$2"; sleep 0.2; xdotool click 1; sleep 0.3; }
move_to() { xdotool mousemove --sync $(($1 - 5)) $(($2 - 5)); sleep 0.2; xdotool mousemove --sync "$1" "$2"; sleep 0.8; }

# A line across the middle of the view.
typed "LINE"; keys Return
wait_shown "Specify first point" 1 || fail "LINE asks for no first point"
click_at $((cx - 150)) "$cy"
click_at $((cx + 150)) "$cy"
keys Return

# ERASE with a crossing polygon: two points, the cursor below them.
typed "ERASE"; keys Return
wait_shown "Specify entities" 1 || fail "ERASE asks for no selection"
typed "CP"; keys Return
wait_shown "First polygon point" 1 || fail "CP asks for no first point"
click_at $((cx - 50)) $((cy - 100))
wait_shown "Specify next point" 1 || fail "the polygon asks for no next point"
click_at $((cx + 50)) $((cy - 100))
move_to "$cx" $((cy + 60))
"$grabber" "$prefix-polygon.png" || fail "no screenshot at $prefix-polygon.png"
if [ -s "$prefix-polygon.png" ]; then
  # Beside the crosshair's vertical line, which runs through the cursor.
  inside=$(looks "$prefix-polygon.png" "$((cx + 15)),$((cy - 60))")
  [ "$inside" = "tint" ] || fail "inside the crossing polygon: $inside, not the green tint"
  share=$(share_of green "$prefix-polygon.png" $((cy - 100)) $((cx - 45)) $((cx - 5)))
  [ "$share" -gt 15 ] && [ "$share" -lt 90 ] || fail "the polygon's first edge is $share % green, not dashed"
  ends=$(looks "$prefix-polygon.png" "$((cx - 300)),$((cy + 60))" "$((cx + 300)),$((cy + 60))")
  [ "$ends" = "white white" ] || fail "the crosshair does not cross the view ($ends 300 pixels either side)"
fi
# The cursor's place becomes the third point: the polygon crosses the line.
xdotool click 1
sleep 0.3
keys Return
keys Return
wait_shown "1 found" 1 || fail "the crossing polygon found no line"

# A fence: an open dashed line, no tint.
typed "ERASE"; keys Return
wait_shown "Specify entities" 2 || fail "the second ERASE asks for no selection"
typed "F"; keys Return
wait_shown "Specify crossline start point" 1 || fail "F asks for no start point"
click_at $((cx - 50)) $((cy - 100))
wait_shown "Specify next crossline point" 1 || fail "the fence asks for no next point"
click_at $((cx + 50)) $((cy - 100))
move_to "$cx" $((cy + 60))
"$grabber" "$prefix-fence.png" || fail "no screenshot at $prefix-fence.png"
if [ -s "$prefix-fence.png" ]; then
  inside=$(looks "$prefix-fence.png" "$((cx + 15)),$((cy - 60))")
  [ "$inside" = "black" ] || fail "inside the fence's points: $inside, not the background"
  share=$(share_of white "$prefix-fence.png" $((cy - 100)) $((cx - 45)) $((cx - 5)))
  [ "$share" -gt 15 ] && [ "$share" -lt 90 ] || fail "the fence's first segment is $share % white, not dashed"
fi
keys Escape Escape
quit_without_saving
finish "selection frames under X: all steps passed; screenshots $prefix-polygon.png, $prefix-fence.png"
