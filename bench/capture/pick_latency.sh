#!/usr/bin/env bash
# The time from "Pick from Screen" until the picker is painted, as the user meets it, at
# 1920x1080 and 3840x2160 on desktops of the script's own. On X11 (Xvfb, openbox, a noise
# picture as the background, so that a wrong picture would show) pick_from_outside clicks the
# button with XTest and times through X DAMAGE, from the click: the picture covering the
# screen, the complete picker (the panel showing the pixels it shows at the end, over the
# picture) and the last drawing of the burst (which ends once the screen has been quiet for
# 300 ms). Each moment with and without HideOnPick, RUNS times: a fresh
# program 0.3 s after its window maps, a fresh program 3 s after its start, a repeat pick
# (picks about 1 s apart) and a fresh program after IDLE seconds of rest (those run in
# parallel, each on a desktop of its own, taking turns to start and to pick). Medians, how many
# runs took longer than one 60 Hz frame, the median in frames and beside one memcpy of a
# screen-sized 32-bit picture. Then the desktop portal on Wayland: picker_bench's medians in a
# headless sway session (needs root, as the Wayland end-to-end test does).
#   bench/capture/pick_latency.sh [BUILD_DIR]
# Environment: TAVRIN_PICK_RUNS (11), TAVRIN_IDLE_SECONDS (60), TAVRIN_PICK_MOMENTS (which of
# "map start repeat idle"), TAVRIN_BENCH_SIZES ("1920x1080 3840x2160"), TAVRIN_BENCH_WAYLAND
# (0 skips the portal). With the defaults it takes about 12 minutes on X11 and 5 more for the
# portal.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
top="$here/../.."
build="$(cd "${1:-$top/build}" && pwd)"
bench="$build/bench/capture/picker_bench"
tool="$build/bench/capture/pick_from_outside"
vinput="$build/tests/e2e/wayland/vinput"
runs="${TAVRIN_PICK_RUNS:-11}"
idle="${TAVRIN_IDLE_SECONDS:-60}"
moments="${TAVRIN_PICK_MOMENTS:-map start repeat idle}"
sizes="${TAVRIN_BENCH_SIZES:-1920x1080 3840x2160}"
frame=16.667
. "$top/tests/support/own_display.sh"
. "$top/tests/e2e/wayland/session.sh"
export QT_XCB_GL_INTEGRATION=none
unset WAYLAND_DISPLAY XDG_SESSION_TYPE

work="$(mktemp -d /tmp/tavrin-pick-latency-XXXXXX)"
session=""
batch=()
cleanup() {
  for pid in "${batch[@]}"; do kill "$pid" 2>/dev/null || true; done
  for pid in "${batch[@]}"; do wait "$pid" 2>/dev/null || true; done
  own_display_stop
  wl_session_stop
  [ -z "$session" ] || rm -rf "$session"
  rm -rf "$work"
}
trap cleanup EXIT

# program_folder NAME HIDE_ON_PICK: a copy of the program folder with those settings.
program_folder() {
  local folder="$work/$1"
  mkdir -p "$folder"
  cp -a "$build/program/." "$folder/"
  rm -f "$folder/Storage.ini"
  printf '[General]\r\nHideOnPick=%s\r\n' "$2" >"$folder/Settings.ini"
  echo "$folder"
}

# desktop SIZE: a desktop of its own with the noise picture of that size as the background.
desktop() {
  own_display_start "${1}x24"
  own_display_manage
  # display leaves the picture as the root's background and exits with 1.
  display -window root "$work/noise-$1.ppm" 2>/dev/null || true
  xprop -root _XSETROOT_ID | grep -q pixmap || { echo "no background on $DISPLAY" >&2; return 1; }
  # A new X server maps fresh memory for its first screen-sized pixmaps (30-45 ms more per
  # pick at 3840x2160 here): the first one it maps, the next it takes by growing its heap, and
  # once more after the first client that used them has gone, as what that client held is
  # freed around them. From then on it reuses them. Two programs picking twice each, not
  # counted, take that cost of the server's own start, which a desktop in use has paid long
  # before.
  local warm
  warm="$(program_folder "warm-$BASHPID" 0)/Tavrin"
  for _ in 1 2; do
    timeout 120 "$tool" --after-map 0.3 --picks 2 --apart 0.2 -- "$warm" >/dev/null 2>>"$work/log" || true
  done
}

# measure FILE ARG...: one run of pick_from_outside, its figures added to FILE ("fail" where
# it failed, its messages in the log).
measure() {
  local file="$1"; shift
  timeout 600 "$tool" "$@" >>"$file" 2>>"$work/log" || echo fail >>"$file"
}

# idle_run SIZE HIDE_ON_PICK FILE: a fresh program on a desktop of its own, picked once after
# the idle. The lock keeps the starts and the picks of parallel runs apart.
idle_run() {
  local folder lock
  pid=""
  trap 'own_display_stop' EXIT
  trap '[ -z "$pid" ] || kill "$pid" 2>/dev/null; exit 1' TERM INT
  folder="$(program_folder "idle-$2-$BASHPID" "$2")"
  exec {lock}>"$work/lock"
  flock "$lock"
  desktop "$1"
  flock -u "$lock"
  exec {lock}>&-
  timeout 900 "$tool" --lock "$work/lock" --after-map "$idle" -- "$folder/Tavrin" >>"$3" 2>>"$work/log" &
  pid=$!
  wait "$pid" || echo fail >>"$3"
}

median() { sort -g | awk '{a[NR]=$1} END {if (NR == 0) print "-"; else print (NR%2 ? a[(NR+1)/2] : (a[NR/2]+a[NR/2+1])/2)}'; }
# field FILE N: the Nth field of the file's pick lines, where measured.
field() { awk -v c="$2" '$1 == "pick" && $c != "-" {print $c}' "$1"; }
over_frame() { awk -v f="$frame" '$1 > f {n++} END {print n+0}'; }

# row LABEL HIDE FILE COPY_MS: the medians of the file's picks, each with how many took longer
# than a frame; the complete picker's median in frames and in memcpys.
row() {
  local file="$3" cells="" n failed complete
  n="$(field "$file" 3 | wc -l)"
  failed="$(grep -c '^fail' "$file" || true)"
  for c in 4 5 3; do
    cells+="$(printf '%9s %2s/%-2s' "$(field "$file" "$c" | median)" \
      "$(field "$file" "$c" | over_frame)" "$(field "$file" "$c" | wc -l)")"
  done
  complete="$(field "$file" 5 | median)"
  printf '%-28s %-4s %s %7s %8s' "$1" "$2" "$cells" \
    "$(awk -v m="$complete" -v f="$frame" 'BEGIN {if (m == "-") print "-"; else printf "%.2f", m / f}')" \
    "$(awk -v m="$complete" -v c="$4" 'BEGIN {if (m == "-") print "-"; else printf "%.1f", m / c}')"
  [ "$failed" -eq 0 ] || printf '  (%s of %s runs failed: %s)' "$failed" "$((n + failed))" "$work/log"
  echo
}

label() {
  case "$1" in
    map) echo "fresh, 0.3 s after the map" ;;
    start) echo "fresh, 3 s after the start" ;;
    repeat) echo "repeat, about 1 s apart" ;;
    idle) echo "fresh, after $idle s idle" ;;
  esac
}

x11_size() {  # x11_size SIZE: every moment at that size, then its table
  local size="$1" width="${1%x*}" height="${1#*x}" copy began=$SECONDS
  convert -size "$size" -seed 1 xc: +noise Random -depth 8 "PPM:$work/noise-$size.ppm"
  copy="$("$tool" memcpy "$width" "$height" | awk '{print $2}')"
  for hide in 0 1; do : >"$work/$size-map-$hide"; : >"$work/$size-start-$hide"; : >"$work/$size-repeat-$hide"; : >"$work/$size-idle-$hide"; done

  desktop "$size"
  for hide in 0 1; do
    local folder
    folder="$(program_folder "main-$hide" "$hide")"
    for _ in $(seq "$runs"); do
      case " $moments " in *" map "*) measure "$work/$size-map-$hide" --after-map 0.3 -- "$folder/Tavrin" ;; esac
      case " $moments " in *" start "*) measure "$work/$size-start-$hide" --after-start 3 -- "$folder/Tavrin" ;; esac
    done
    case " $moments " in
      *" repeat "*)
        measure "$work/$size-repeat-all-$hide" --after-start 3 --picks "$((runs + 1))" --apart 1 -- "$folder/Tavrin"
        # The first pick is the fresh program's; the others repeat it.
        grep -v '^pick 1 ' "$work/$size-repeat-all-$hide" >"$work/$size-repeat-$hide" || true ;;
    esac
  done
  own_display_stop

  case " $moments " in
    *" idle "*)
      batch=()
      for hide in 0 1; do
        for r in $(seq "$runs"); do
          idle_run "$size" "$hide" "$work/$size-idle-$hide-$r" &
          batch+=($!)
        done
      done
      for pid in "${batch[@]}"; do wait "$pid" || true; done
      batch=()
      for hide in 0 1; do cat "$work/$size-idle-$hide"-* >"$work/$size-idle-$hide"; done ;;
  esac

  echo "X11 $size: one memcpy of a ${width}x${height} 32-bit picture $copy ms (median of 51);" \
    "a 60 Hz frame $frame ms; medians of $runs runs in ms, each with how many took longer than a frame"
  printf '%-28s %-4s %15s %15s %15s %7s %8s\n' moment hide "picture" "complete" "last drawing" frames memcpys
  for m in map start repeat idle; do
    case " $moments " in *" $m "*) ;; *) continue ;; esac
    for hide in 0 1; do
      row "$(label "$m")" "$([ "$hide" = 1 ] && echo yes || echo no)" "$work/$size-$m-$hide" "$copy"
    done
  done
  echo "took $((SECONDS - began)) s"
  echo
}

# The idle picks are pick_from_outside's on X11; in the Wayland session the quicker moments.
filter='BM_Pick(AtStart|Repeat)|BM_CaptureOnly|BM_PictureMemcpy|BM_PortalScreenshotAnswer'
medians() {  # medians LABEL COMMAND...: the benchmarks' median real times
  "${@:2}" --benchmark_filter="$filter" --benchmark_repetitions=5 --benchmark_report_aggregates_only=true \
    --benchmark_min_time=0.3 2>/dev/null | awk -v label="$1" '/_median/ { sub(/\/.*/, "", $1); printf "%-28s %-28s %10s %s\n", label, $1, $2, $3 }'
}

wayland_size() {  # wayland_size SIZE: picker_bench inside a headless sway session with the portal
  session="$(mktemp -d /tmp/tavrin-bench-XXXXXX)"
  convert -size "$1" xc:'#12AB34' "PNG24:$session/desktop.png"
  wl_session_start "$session" "$vinput" "$session/desktop.png" "$1" >/dev/null
  install -m 755 "$bench" "$WL_DIR/bin/picker_bench"
  medians "Wayland portal $1" wl_as_user env QT_QPA_PLATFORM=wayland "$WL_DIR/bin/picker_bench"
  wl_session_stop
  rm -rf "$session"; session=""
}

start=$SECONDS
for size in $sizes; do x11_size "$size"; done
if [ "${TAVRIN_BENCH_WAYLAND:-1}" != 0 ]; then
  if [ "$(id -u)" -eq 0 ]; then
    printf '%-28s %-28s %13s\n' desktop benchmark median
    for size in $sizes; do wayland_size "$size"; done
  else
    echo "Wayland portal: skipped, its session's namespaces and user need root"
  fi
fi
echo "took $((SECONDS - start)) s"
