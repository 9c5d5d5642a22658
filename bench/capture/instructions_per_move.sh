#!/usr/bin/env bash
# The cost of one real pointer move in the picker (spot 9), at 1920x1080 and 3840x2160 on
# desktops of the script's own (Xvfb, openbox, a noise picture as the background): the built
# Tavrin runs under callgrind with the instrumentation off; pick_from_outside opens the picker
# with "Pick from Screen", makes 5 moves to warm up, then callgrind counts the whole process,
# every thread, over 50 moves made with XTest (3 px across and 2 px up or down each, the next
# once the drawing of the last has landed). Printed: the instructions per move, and the count of
# as long a rest before the moves (the program's idle cost, which should be nothing). Then the
# same moves without valgrind, timed from each move to the last drawing it causes (the burst
# ending after 300 ms of quiet): the median in ms and in 60 Hz frames. About 2 minutes.
#   bench/capture/instructions_per_move.sh [BUILD_DIR]
# Environment: TAVRIN_MOVES (50), TAVRIN_BENCH_SIZES ("1920x1080 3840x2160").
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
top="$here/../.."
build="$(cd "${1:-$top/build}" && pwd)"
tool="$build/bench/capture/pick_from_outside"
moves="${TAVRIN_MOVES:-50}"
sizes="${TAVRIN_BENCH_SIZES:-1920x1080 3840x2160}"
frame=16.667
. "$top/tests/support/own_display.sh"
export QT_XCB_GL_INTEGRATION=none
unset WAYLAND_DISPLAY XDG_SESSION_TYPE

work="$(mktemp -d /tmp/tavrin-moves-XXXXXX)"
trap 'own_display_stop; rm -rf "$work"' EXIT
folder="$work/program"
mkdir "$folder"
cp -a "$build/program/." "$folder/"
rm -f "$folder/Storage.ini"
printf '[General]\r\nPickerSpotSize=9\r\n' >"$folder/Settings.ini"

median() { sort -g | awk '{a[NR]=$1} END {if (NR == 0) print "-"; else print (NR%2 ? a[(NR+1)/2] : (a[NR/2]+a[NR/2+1])/2)}'; }
# summary FILE: the dump's count of instructions (all threads, as callgrind's summary line).
summary() { awk '/^summary:/ {print $2}' "$1"; }

began=$SECONDS
for size in $sizes; do
  own_display_start "${size}x24"
  own_display_manage
  convert -size "$size" -seed 1 xc: +noise Random -depth 8 "PPM:$work/noise.ppm"
  # display leaves the picture as the root's background and exits with 1.
  display -window root "$work/noise.ppm" 2>/dev/null || true

  # Each dump holds what was counted since the last: the first the rest, the second the moves.
  rm -f "$work"/callgrind.out*
  cg='callgrind_control >/dev/null'
  timeout 600 "$tool" --after-start 3 --warm-up 5 --moves "$moves" --quiet-ms 1000 --timeout 180 \
    --on-moves "$cg -i on \$TAVRIN_PID && sleep $((moves / 5)) && $cg -d \$TAVRIN_PID" \
    --off-moves "$cg -d \$TAVRIN_PID && $cg -i off \$TAVRIN_PID" \
    -- valgrind --tool=callgrind --instr-atstart=no --callgrind-out-file="$work/callgrind.out" \
    "$folder/Tavrin" >"$work/valgrind-moves" 2>"$work/valgrind.log" ||
    { cat "$work/valgrind.log" >&2; echo "the run under callgrind failed" >&2; exit 1; }
  rest="$(summary "$work/callgrind.out.1")"
  counted="$(summary "$work/callgrind.out.2")"
  done_moves="$(grep -c '^move ' "$work/valgrind-moves")"

  timeout 300 "$tool" --after-start 3 --warm-up 5 --moves "$moves" -- "$folder/Tavrin" >"$work/moves" 2>"$work/log" ||
    { cat "$work/log" >&2; echo "the run without valgrind failed" >&2; exit 1; }
  own_display_stop
  last="$(awk '$1 == "move" && $3 != "-" {print $3}' "$work/moves" | median)"
  awk -v size="$size" -v n="$done_moves" -v counted="$counted" -v rest="$rest" -v seconds="$((moves / 5))" \
    -v last="$last" -v frame="$frame" -v over="$(awk -v f="$frame" '$1 == "move" && $3 > f {n++} END {print n+0}' "$work/moves")" \
    -v timed="$(grep -c '^move ' "$work/moves")" 'BEGIN {
      printf "%s, spot 9: %d pointer moves, %.0f instructions per move (whole process, all threads; %d in %d s of rest before them)\n", size, n, counted / n, rest, seconds
      printf "%s, spot 9, without valgrind: move to its last drawing %.3f ms median, %.3f frames; %d of %d longer than a frame\n", size, last, last / frame, over, timed
    }'
done
echo "took $((SECONDS - began)) s"
