#!/bin/sh
# Runs the picker's two-monitor test on a server of its own: 3840 x 1080, split by RandR into
# the monitors L and R side by side. Usage: ScreenFormTwoMonitors.sh <test executable>
set -eu
test_binary=$1
work=$(mktemp -d)
xvfb_pid= wm_pid=
cleanup() {
    [ -n "$wm_pid" ] && kill "$wm_pid" 2>/dev/null || true
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT INT TERM

# -displayfd picks a free display number and writes it once the server is ready; -noreset
# keeps the monitors when the last client (each xrandr call) disconnects.
Xvfb -displayfd 3 -screen 0 3840x1080x24 -nolisten tcp -noreset 3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 100); do
    [ -s "$work/display" ] && break
    sleep 0.05
done
DISPLAY=:$(head -n1 "$work/display")
export DISPLAY
openbox >"$work/openbox.log" 2>&1 &
wm_pid=$!
xrandr --setmonitor L 1920/508x1080/286+0+0 none
xrandr --setmonitor R 1920/508x1080/286+1920+0 none
sleep 0.3
status=0
"$test_binary" --gtest_filter='*TwoMonitors*' >"$work/test.log" 2>&1 || status=$?
cat "$work/test.log"
! grep -q '\[  SKIPPED \]' "$work/test.log" || { echo "the two monitors were not seen"; exit 1; }
exit $status
