#!/usr/bin/env bash
# "Pick from Screen" on a wlroots desktop through the compositor's own copy, beside grim's raw
# copy of the same output: a headless sway session of the script's own (as the Wayland
# end-to-end tests start it; needs root) with one output showing noise, at 1920x1080 and
# 3840x2160. picker_bench's medians as a native Wayland client, from the click on the button
# (where a key starts the pick too) until the picker and its panel are shown, at start and
# repeated, and the capture alone, through the screen copy and through the desktop portal;
# then grim -t ppm to standard output (thrown away), each run a process of its own, as a user
# would run it. The repeated pick's and the capture's medians over grim's are the figures.
#   bench/capture/screencopy_latency.sh [BUILD_DIR]
# Environment: TAVRIN_BENCH_SIZES ("1920x1080 3840x2160"), TAVRIN_GRIM_RUNS (21). About a
# minute a size.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
top="$here/../.."
build="$(cd "${1:-$top/build}" && pwd)"
bench="$build/bench/capture/picker_bench"
vinput="$build/tests/e2e/wayland/vinput"
sizes="${TAVRIN_BENCH_SIZES:-1920x1080 3840x2160}"
grim_runs="${TAVRIN_GRIM_RUNS:-21}"
. "$top/tests/e2e/wayland/session.sh"

if [ "$(id -u)" -ne 0 ]; then
  echo "skipped: the session's namespaces and its user (nobody) need root"
  exit 0
fi

session=""
cleanup() {
  wl_session_stop
  [ -z "$session" ] || rm -rf "$session"
}
trap cleanup EXIT

filter='BM_Pick(AtStart|Repeat)/|BM_CaptureOnly'
# medians LABEL PLATFORM: picker_bench's median real times with TAVRIN_PICK_PLATFORM=PLATFORM.
medians() {
  wl_as_user env QT_QPA_PLATFORM=wayland TAVRIN_PICK_PLATFORM="$2" "$WL_DIR/bin/picker_bench" \
    --benchmark_filter="$filter" --benchmark_repetitions=5 --benchmark_report_aggregates_only=true \
    --benchmark_min_time=0.3 2>/dev/null |
    awk -v label="$1" '/_median/ { sub(/\/.*/, "", $1); sub(/_median$/, "", $1); printf "%-26s %-16s %10s %s\n", label, $1, $2, $3 }'
}

# grim_median: the median of grim_runs whole runs of grim -t ppm in ms.
grim_median() {
  wl_as_user bash -c '
    for i in $(seq "$0"); do
      start=$(date +%s%N); grim -t ppm - > /dev/null; end=$(date +%s%N)
      echo $(( (end - start) / 1000 ))
    done' "$grim_runs" | sort -n | awk '{ t[NR] = $1 } END { printf "%.1f\n", t[int((NR + 1) / 2)] / 1000 }'
}

printf '%-26s %-16s %13s\n' desktop benchmark median
for size in $sizes; do
  session="$(mktemp -d /tmp/tavrin-screencopy-bench-XXXXXX)"
  convert -size "$size" xc: +noise Random -depth 8 "PNG24:$session/desktop.png"
  wl_session_start "$session" "$vinput" "$session/desktop.png" "$size" >/dev/null
  install -m 755 "$bench" "$WL_DIR/bin/picker_bench"
  # The background is drawn before anything is timed.
  sleep 1
  results="$(medians "sway $size screencopy" screencopy)"
  echo "$results"
  medians "sway $size portal" portal
  grim="$(grim_median)"
  printf '%-26s %-16s %10s ms\n' "sway $size grim" "grim -t ppm" "$grim"
  # Rows: sway SIZE screencopy BENCHMARK MEDIAN ms.
  for benchmark in BM_PickRepeat BM_CaptureOnly; do
    awk -v b="$benchmark" -v g="$grim" -v s="$size" '$4 == b {
      printf "sway %s: %s through the screen copy takes %.2fx grim\n", s, b, $5 / g }' <<< "$results"
  done
  wl_session_stop
  rm -rf "$session"; session=""
done
