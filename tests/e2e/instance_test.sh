#!/usr/bin/env bash
# One main window per desktop session, over a session bus of the test's own: a second plain
# start brings the running main window forward and exits 0; "--pick" still runs on its own;
# a program on another display starts a main window of its own.
set -euo pipefail
. "$(dirname "$0")/support/program_folder.sh"
. "$(dirname "$0")/../support/own_display.sh"

folder="$(new_program_folder)"
bus_pid=""
other=""
cleanup() {
  stop_tavrin
  [ -z "$other" ] || { kill "$other" 2>/dev/null || true; wait "$other" 2>/dev/null || true; }
  own_display_stop
  [ -z "$bus_pid" ] || kill "$bus_pid" 2>/dev/null || true
  rm -rf "$folder"
}
trap cleanup EXIT

bus="$(dbus-daemon --session --fork --print-address=1 --print-pid=1)"
DBUS_SESSION_BUS_ADDRESS="$(echo "$bus" | head -n1)"
bus_pid="$(echo "$bus" | sed -n 2p)"
export DBUS_SESSION_BUS_ADDRESS

main_windows() { xdotool search --onlyvisible --name '^Tavrin$' 2>/dev/null | wc -l; }

start_tavrin "$folder"
first_pid="$TAVRIN_PID" first_window="$TAVRIN_WINDOW"
# Another window takes the focus, so that the hand-over has something to do.
xdotool windowminimize --sync "$first_window" 2>/dev/null || xdotool windowunmap --sync "$first_window"

started=$(date +%s%N)
status=0
(cd "$folder" && timeout 20 ./Tavrin) || status=$?
took=$((($(date +%s%N) - started) / 1000000))
[ "$status" = 0 ] || fail "the second start exited with status $status"
echo "the second start handed over and ended in $took ms" >&2
kill -0 "$first_pid" || fail "the running program ended"
for _ in $(seq 1 100); do
  [ "$(xdotool getwindowfocus 2>/dev/null)" = "$first_window" ] && break
  sleep 0.05
done
[ "$(xdotool getwindowfocus 2>/dev/null)" = "$first_window" ] || fail "the running main window did not come forward with the focus"
[ "$(main_windows)" = 1 ] || fail "$(main_windows) main windows after the second start"

# A command-line pick is a program of its own: its picker opens, Escape cancels it.
(cd "$folder" && exec ./Tavrin --pick) >/dev/null 2>&1 &
pick_pid=$!
picker=""
for _ in $(seq 1 100); do
  focus="$(xdotool getwindowfocus 2>/dev/null || true)"
  if xdotool search --all --onlyvisible --pid "$pick_pid" --class Tavrin 2>/dev/null | grep -qx "$focus"; then picker="$focus"; break; fi
  sleep 0.05
done
[ -n "$picker" ] || { kill "$pick_pid"; fail "--pick did not open its picker while a main window runs"; }
xdotool key Escape
status=0; wait "$pick_pid" || status=$?
[ "$status" = 1 ] || fail "--pick ended with status $status after Escape, expected 1"

# On another display the same session bus does not join them.
shared_display="$DISPLAY"
own_display_start 800x600x24
(cd "$folder" && exec ./Tavrin) >/dev/null 2>&1 &
other=$!
found=""
for _ in $(seq 1 200); do
  found="$(xdotool search --all --onlyvisible --pid "$other" --name '^Tavrin$' 2>/dev/null | head -n1 || true)"
  [ -n "$found" ] && break
  kill -0 "$other" 2>/dev/null || fail "the program on the other display ended (handed over across displays?)"
  sleep 0.05
done
[ -n "$found" ] || fail "no main window on the other display"
DISPLAY="$shared_display"
[ "$(main_windows)" = 1 ] || fail "$(main_windows) main windows on the shared display"

echo "single-instance end-to-end test passed"
