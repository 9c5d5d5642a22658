#!/usr/bin/env bash
# The time from the click on "Pick from Screen" until the picker is complete on the screen,
# through the X server and through the desktop portal, at 1920x1080 and 3840x2160: soon after
# the start, repeated, and after the program idled, with and without hiding the main window,
# beside the capture alone, one memcpy of the picture and the portal's own answer to a
# screenshot (medians of picker_bench's runs). Each desktop is one of the script's own: an Xvfb
# with openbox, and a headless sway session with the portal (needs root, as the Wayland
# end-to-end test does). The picks after idling take the most time: TAVRIN_BENCH_IDLE_SECONDS
# (60) times TAVRIN_BENCH_IDLE_PICKS (2), for each of the five runs, both kinds and every
# desktop, 80 minutes in all unless set lower.
#   bench/capture/pick_latency.sh [BUILD_DIR]
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
top="$here/../.."
build="${1:-$top/build}"
bench="$build/bench/capture/picker_bench"
vinput="$build/tests/e2e/wayland/vinput"
. "$top/tests/support/own_display.sh"
. "$top/tests/e2e/wayland/session.sh"

filter='BM_Pick|BM_CaptureOnly|BM_PictureMemcpy|BM_PortalScreenshotAnswer'
medians() {  # medians LABEL COMMAND...: the benchmarks' median real times
  "${@:2}" --benchmark_filter="$filter" --benchmark_repetitions=5 --benchmark_report_aggregates_only=true \
    --benchmark_min_time=0.3 2>/dev/null | awk -v label="$1" '/_median/ { sub(/\/.*/, "", $1); printf "%-28s %-28s %10s %s\n", label, $1, $2, $3 }'
}
idle=(TAVRIN_BENCH_IDLE_SECONDS="${TAVRIN_BENCH_IDLE_SECONDS:-60}" TAVRIN_BENCH_IDLE_PICKS="${TAVRIN_BENCH_IDLE_PICKS:-2}")

session=""
trap 'own_display_stop; wl_session_stop; [ -z "$session" ] || rm -rf "$session"' EXIT
printf '%-28s %-28s %13s\n' desktop benchmark median
for size in 1920x1080 3840x2160; do
  own_display_start "${size}x24"
  own_display_manage
  medians "X11 $size" env "${idle[@]}" QT_XCB_GL_INTEGRATION=none "$bench"
  own_display_stop

  session="$(mktemp -d /tmp/tavrin-bench-XXXXXX)"
  convert -size "$size" xc:'#12AB34' "PNG24:$session/desktop.png"
  wl_session_start "$session" "$vinput" "$session/desktop.png" "$size" >/dev/null
  install -m 755 "$bench" "$WL_DIR/bin/picker_bench"
  medians "Wayland portal $size" wl_as_user env "${idle[@]}" QT_QPA_PLATFORM=wayland "$WL_DIR/bin/picker_bench"
  wl_session_stop
  rm -rf "$session"; session=""
done
