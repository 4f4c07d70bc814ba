#!/bin/sh
# Geometry dragged from one running program into another under X: a grouped
# pair of lines is picked in the first program's drawing and dragged onto
# the second program's drawing; the second saves a drawing (ezdxf) that
# holds the two dropped lines as one group of its own, and the first keeps
# its pair. The screenshots are kept.
#   drag_between_instances_under_x.sh PROGRAM SCREENSHOT-STEM
# Exit 77 (skipped) without xdotool.
set -u
program=$1
stem=$2
here=$(dirname "$0")
. "$here/under_x.sh"
user_of_its_own "$stem-source.png"
mkdir -p "$root/drawings"
/usr/bin/python3 - "$root/drawings/pair.dxf" "$root/drawings/empty.dxf" <<'PY' || { echo "FAILED: no drawings made"; exit 1; }
import sys, ezdxf
doc = ezdxf.new("R2018")
msp = doc.modelspace()
pair = [msp.add_line((0, 0), (100, 100)), msp.add_line((0, 100), (100, 0))]
doc.groups.new("PAIR").extend(pair)
doc.saveas(sys.argv[1])
other = ezdxf.new("R2018")
other.modelspace().add_point((0, 0))
other.modelspace().add_point((100, 100))
other.saveas(sys.argv[2])
PY

# The first program, the source, on the left half of the screen.
start_program -nologo "$root/drawings/pair.dxf"
source_pid=$pid source_window=$window source_log=$log
xdotool windowmove --sync "$source_window" 0 0 2>/dev/null; xdotool windowsize --sync "$source_window" 640 900 2>/dev/null
sleep 1
typed "PICKBOX"; keys Return; typed "6"; keys Return
typed "ZOOM"; keys Return; typed "E"; keys Return
sleep 1

# The second, a user of its own, on the right half.
first_root=$root
user_of_its_own "$stem-target.png"
trap 'kill "$source_pid" "$pid" 2>/dev/null; rm -rf "$root" "$first_root"' EXIT
start_program -nologo "$root/../$(basename "$first_root")/drawings/empty.dxf"
target_pid=$pid target_window=$window target_log=$log
xdotool windowmove --sync "$target_window" 640 0 2>/dev/null; xdotool windowsize --sync "$target_window" 640 900 2>/dev/null
sleep 1
typed "ZOOM"; keys Return; typed "E"; keys Return
sleep 1

middle_of() { # window log -> x y of the drawing's middle on the screen
  eval "$(xdotool getwindowgeometry --shell "$1")"
  part=$(grep "^geometry	drawing	" "$2" 2>/dev/null | tail -n 1 | cut -f3)
  set -- ${part:-0 0 600 500}
  echo $((X + $1 + $3 / 2)) $((Y + $2 + $4 / 2))
}
set -- $(middle_of "$source_window" "$source_log"); sx=$1 sy=$2
set -- $(middle_of "$target_window" "$target_log"); tx=$1 ty=$2

xdotool windowfocus --sync "$source_window" 2>/dev/null
# One point on each line of the pair, then a press on the first and the drag across.
xdotool mousemove --sync $((sx + 40)) $((sy - 40)) click 1; sleep 0.5
xdotool mousemove --sync $((sx + 40)) $((sy + 40)) click 1; sleep 0.5
xdotool mousemove --sync $((sx - 30)) $((sy + 30)); sleep 0.2
xdotool mousedown 1; sleep 0.2
for step in 1 2 3 4 5 6 7 8 9 10; do
  xdotool mousemove --sync $((sx - 30 + (tx - sx) * step / 10)) $((sy + 30 + (ty - sy) * step / 10)); sleep 0.15
done
sleep 0.5
xdotool mouseup 1; sleep 2

xdotool windowfocus --sync "$target_window" 2>/dev/null
log=$target_log pid=$target_pid
save_dxf "$root/dropped.dxf"
/usr/bin/python3 - "$root/dropped.dxf" <<'PY' || fail "the second drawing does not hold the two dropped lines as one group"
import sys, ezdxf
doc = ezdxf.readfile(sys.argv[1])
lines = [e.dxf.handle for e in doc.modelspace().query("LINE")]
groups = {name: [e.dxf.handle for e in group] for name, group in doc.groups}
print("lines:", lines, "groups:", groups)
sys.exit(0 if len(lines) == 2 and len(groups) == 1 and sorted(list(groups.values())[0]) == sorted(lines) else 1)
PY
typed "_EXIT"; keys Return
wait_for_exit

log=$source_log pid=$source_pid
xdotool windowfocus --sync "$source_window" 2>/dev/null
keys Escape
save_dxf "$first_root/kept.dxf"
/usr/bin/python3 - "$first_root/kept.dxf" <<'PY' || fail "the first drawing lost its pair"
import sys, ezdxf
doc = ezdxf.readfile(sys.argv[1])
groups = {name: len(group) for name, group in doc.groups}
sys.exit(0 if len(doc.modelspace().query("LINE")) == 2 and groups == {"PAIR": 2} else 1)
PY
typed "_EXIT"; keys Return
wait_for_exit
finish "a grouped pair dragged into another program is one group there"
