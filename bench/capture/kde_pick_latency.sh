#!/usr/bin/env bash
# KDE Plasma: "Pick from Screen" until the picker is complete on the screen, beside KWin's bare
# ScreenShot2 of the same screens with its pixels read, in the same run: picker_bench's medians
# in a headless KWin session of the script's own (tests/e2e/kde/session.sh), once as a Wayland
# client and once as an X client of KWin's XWayland, at each size; then each pick's median over
# the bare call's (target: at most 1.2). Needs root, as the KDE end-to-end test does; about a
# minute per size.
#   bench/capture/kde_pick_latency.sh [BUILD_DIR]
# Environment: TAVRIN_BENCH_SIZES ("1920x1080 3840x2160").
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
top="$here/../.."
build="$(cd "${1:-$top/build}" && pwd)"
sizes="${TAVRIN_BENCH_SIZES:-1920x1080 3840x2160}"
. "$top/tests/e2e/wayland/session.sh"
. "$top/tests/e2e/kde/session.sh"
[ "$(id -u)" -eq 0 ] || { echo "kde_pick_latency.sh: the session's namespaces and user need root" >&2; exit 1; }

session=""
cleanup() {
  wl_session_stop
  [ -z "$session" ] || rm -rf "$session"
}
trap cleanup EXIT

filter='BM_Pick(AtStart|Repeat)/|BM_CaptureOnly|BM_KWinScreenShotAlone'
# medians LABEL VARIABLE=VALUE...: "LABEL BENCHMARK MEDIAN_MS" for each benchmark of picker_bench
# run in the session with the variables; a run that hangs ends after 10 minutes
medians() {
  wl_as_user env "${@:2}" timeout 600 "$session/program/picker_bench" --benchmark_filter="$filter" --benchmark_repetitions=5 --benchmark_report_aggregates_only=true \
    --benchmark_min_time=0.3 2>/dev/null | awk -v label="$1" '/_median/ { sub(/\/.*/, "", $1); sub(/_median$/, "", $1); print label, $1, $2 }'
}

kde_size() {
  local size="$1" width="${1%x*}" height="${1#*x}"
  session="$(mktemp -d /tmp/tavrin-kde-bench-XXXXXX)"
  install -m 755 -D "$build/bench/capture/picker_bench" "$session/program/picker_bench"
  # KWin grants its screenshot interface to the benchmark as to the program.
  sed "s|@TAVRIN_DESKTOP_EXEC@|$session/program/picker_bench|" "$top/resources/install/tavrin.desktop.in" \
    > "$session/tavrin.desktop"
  convert -size "$size" xc:'#12AB34' "PNG24:$session/desktop.png"
  kde_session_start "$session" "$build/tests/e2e/kde/kinput" "$build/tests/e2e/kde/show_picture" \
    "$session/desktop.png" "$width" "$height" "$session/tavrin.desktop" >/dev/null
  local x_display
  x_display="$(wl_x_display)"
  medians "Wayland-$size" QT_QPA_PLATFORM=wayland || true
  medians "X-client-$size" QT_QPA_PLATFORM=xcb DISPLAY="$x_display" QT_XCB_GL_INTEGRATION=none || true
  wl_session_stop
  rm -rf "$session"; session=""
}

start=$SECONDS
for size in $sizes; do kde_size "$size"; done | awk '
  { ms[$1, $2] = $3; if (!($1 in seen)) { seen[$1] = 1; order[++n] = $1 } }
  END {
    printf "%-22s %-24s %12s %18s\n", "KDE", "benchmark", "median ms", "over bare call"
    for (i = 1; i <= n; ++i) {
      d = order[i]; bare = ms[d, "BM_KWinScreenShotAlone"]
      split("BM_KWinScreenShotAlone BM_CaptureOnly BM_PickAtStart BM_PickRepeat", names, " ")
      for (j = 1; j <= 4; ++j) {
        if (!((d, names[j]) in ms)) continue
        printf "%-22s %-24s %12.1f %18s\n", d, names[j], ms[d, names[j]],
          (bare > 0 ? sprintf("%.2fx", ms[d, names[j]] / bare) : "-")
      }
    }
  }'
echo "took $((SECONDS - start)) s"
