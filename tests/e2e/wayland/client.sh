# The program as a client of the headless session of session.sh, sourced by the test scripts
# after it: started and stopped inside the session, its windows as the compositor manages
# them, the clipboard. The script sets program (the private program folder) and may read
# TAVRIN_PID and TAVRIN_JOB.

TAVRIN_JOB=""
TAVRIN_PID=""

# fail MESSAGE: ends the test with the session's logs and a picture of its desktop.
fail() {
  local shot="${TMPDIR:-/tmp}/tavrin-wayland-failure-$$.png"
  echo "FAIL: $*" >&2
  if [ -n "$WL_NS_PID" ] && wl_as_user grim "$WL_DIR/home/failure.png" 2>/dev/null; then
    cp "$WL_DIR/home/failure.png" "$shot" && echo "desktop at the failure: $shot" >&2
  fi
  wl_session_logs >&2
  exit 1
}

# wait_for SECONDS MESSAGE CMD...: polls CMD; fails with MESSAGE after SECONDS, or at once
# when the program has exited.
wait_for() {
  local deadline=$((SECONDS + $1)) message="$2"; shift 2
  until "$@" >/dev/null 2>&1; do
    if [ -n "$TAVRIN_JOB" ] && ! kill -0 "$TAVRIN_JOB" 2>/dev/null; then
      local status=0
      wait "$TAVRIN_JOB" || status=$?
      TAVRIN_JOB=""
      fail "$message: Tavrin exited with status $status"
    fi
    [ "$SECONDS" -lt "$deadline" ] || fail "$message"
    sleep 0.05
  done
}

clipboard() { wl_as_user wl-paste --no-newline 2>/dev/null; }
clipboard_is() { [ "$(clipboard)" = "$1" ]; }

# windows: "PID FOCUSED X Y WIDTH HEIGHT" for each window the compositor manages.
windows() {
  wl_as_user swaymsg -r -t get_tree | python3 -c '
import json, sys
def walk(node):
    if node.get("pid"):
        r = node["rect"]
        print(node["pid"], int(node.get("focused", False)), r["x"], r["y"], r["width"], r["height"])
    for child in node.get("nodes", []) + node.get("floating_nodes", []):
        walk(child)
walk(json.load(sys.stdin))'
}

main_window_focused() { windows | grep -q "^$TAVRIN_PID 1 "; }

# x_covering_windows WIDTH HEIGHT: X windows of the program covering the X screen of that
# size from 0,0 (x_display): the picker under XWayland, which is not one of the compositor's
# managed windows.
x_covering_windows() {
  local id
  for id in $(wl_as_user env DISPLAY="$x_display" xdotool search --all --onlyvisible --pid "$TAVRIN_PID" 2>/dev/null); do
    wl_as_user env DISPLAY="$x_display" xdotool getwindowgeometry --shell "$id" | tr '\n' ' ' |
      grep -q "X=0 Y=0 WIDTH=$1 HEIGHT=$2 " && echo "$id"
  done
  return 0
}

# start_tavrin_in_session NAME VARIABLE=VALUE...: starts the private copy inside the session
# with every accepted pick copied to the clipboard as #RRGGBB; waits for its focused main window.
start_tavrin_in_session() {
  local name="$1"; shift
  printf '[General]\r\nHideOnPick=0\r\nWebColorWithHash=1\r\nColorToClipboard=1\r\nSelectedColor=0\r\nColorToClipboardFormat=2\r\nPickerSpotSize=1\r\n' \
    > "$program/Settings.ini"
  chown -R "$WL_USER" "$program"
  chmod -R a+rX "$program"
  rm -f "$WL_DIR/home/tavrin.pid"
  # The shell's PID inside the session is the program's: it goes on with exec.
  wl_as_user sh -c 'echo $$ > "$0"; cd "$1" && shift 2 && exec env "$@" ./Tavrin' \
    "$WL_DIR/home/tavrin.pid" "$program" _ "$@" > "$WL_DIR/logs/tavrin-$name.log" 2>&1 &
  TAVRIN_JOB=$!
  wait_for 20 "$name: Tavrin did not start" test -s "$WL_DIR/home/tavrin.pid"
  TAVRIN_PID="$(cat "$WL_DIR/home/tavrin.pid")"
  wait_for 30 "$name: the main window did not appear with the focus" main_window_focused
}

stop_tavrin_in_session() {
  wl_in_ns kill "$TAVRIN_PID" 2>/dev/null || true
  wait "$TAVRIN_JOB" 2>/dev/null || true
  TAVRIN_JOB=""
}
