# Shared by the end-to-end scripts: a private copy of the program folder, started and stopped.
# Needs TAVRIN_PROGRAM_DIR and DISPLAY.

# fail MESSAGE: ends the test; a picture of the desktop at that moment is kept for a look.
fail() {
  local shot="${TMPDIR:-/tmp}/tavrin-e2e-failure-$$.png"
  import -window root "$shot" 2>/dev/null && echo "desktop at the failure: $shot" >&2
  echo "FAIL: $*" >&2
  stop_tavrin
  exit 1
}

# stop_tavrin: ends a program still running (it saves its settings on the way out) and waits
# for it, since one left running would disturb the next test on the shared display.
stop_tavrin() {
  [ -n "${TAVRIN_PID:-}" ] || return 0
  kill "$TAVRIN_PID" 2>/dev/null || true
  wait "$TAVRIN_PID" 2>/dev/null || true
}

# new_program_folder: prints a fresh folder holding a copy of the built program folder.
new_program_folder() {
  local folder
  folder="$(mktemp -d /tmp/tavrin-e2e-XXXXXX)"
  cp -a "$TAVRIN_PROGRAM_DIR/." "$folder/"
  rm -f "$folder/Settings.ini" "$folder/Storage.ini"
  echo "$folder"
}

# start_tavrin FOLDER [ARGS...]: starts the program of that folder, waits until its main window
# is mapped and sets TAVRIN_PID and TAVRIN_WINDOW.
start_tavrin() {
  local folder="$1"; shift
  start_tavrin_command "$folder" ./Tavrin "$@"
}

# start_tavrin_command FOLDER COMMAND [ARGS...]: the same for any command that starts the
# program (an installed copy), run in FOLDER.
start_tavrin_command() {
  local folder="$1"; shift
  # A modifier left pressed by an earlier test would turn typed digits into symbols.
  xdotool keyup Shift_L Shift_R Control_L Control_R Alt_L Alt_R 2>/dev/null || true
  ( cd "$folder" && exec "$@" ) &
  TAVRIN_PID=$!
  TAVRIN_WINDOW=""
  for _ in $(seq 1 200); do
    TAVRIN_WINDOW="$(xdotool search --all --onlyvisible --pid "$TAVRIN_PID" --name '^Tavrin$' 2>/dev/null | head -n1 || true)"
    [ -n "$TAVRIN_WINDOW" ] && break
    kill -0 "$TAVRIN_PID" 2>/dev/null || fail "Tavrin exited before showing its window"
    sleep 0.05
  done
  [ -n "$TAVRIN_WINDOW" ] || fail "the main window did not appear"
}

# close_tavrin: asks the window manager to close the main window and waits for the exit.
close_tavrin() {
  wmctrl -i -c "$TAVRIN_WINDOW"
  for _ in $(seq 1 200); do
    kill -0 "$TAVRIN_PID" 2>/dev/null || break
    sleep 0.05
  done
  if kill -0 "$TAVRIN_PID" 2>/dev/null; then
    kill "$TAVRIN_PID"
    fail "Tavrin did not exit when its window was closed"
  fi
  wait "$TAVRIN_PID" || fail "Tavrin exited with status $?"
}

# activate_window ID: gives the window the keyboard focus and waits until it has it, so that
# keys sent next reach it (after a dialog closes the window manager may focus nothing at all).
activate_window() {
  for _ in $(seq 1 50); do
    xdotool windowactivate --sync "$1" >/dev/null 2>&1 || xdotool windowfocus --sync "$1" >/dev/null 2>&1 || true
    [ "$(xdotool getwindowfocus 2>/dev/null)" = "$1" ] && return 0
    sleep 0.1
  done
  fail "window $1 did not get the keyboard focus"
}

# wait_until SECONDS CMD...: runs CMD every 50 ms until it succeeds; status 1 once SECONDS have
# passed without.
wait_until() {
  local deadline=$((SECONDS + $1))
  shift
  until "$@" >/dev/null 2>&1; do
    [ "$SECONDS" -lt "$deadline" ] || return 1
    sleep 0.05
  done
}

# wait_window TITLE: prints the id of the program's visible window with that title. Without
# --all, xdotool matches the title alone and ignores --pid, so another program's window of the
# same title would do.
wait_window() {
  local id=""
  for _ in $(seq 1 100); do
    id="$(xdotool search --all --onlyvisible --pid "$TAVRIN_PID" --name "^$1\$" 2>/dev/null | head -n1 || true)"
    [ -n "$id" ] && { echo "$id"; return 0; }
    sleep 0.05
  done
  fail "no window '$1' appeared"
}

# wait_gone TITLE: waits until the program has no visible window with that title.
wait_gone() {
  for _ in $(seq 1 100); do
    xdotool search --all --onlyvisible --pid "$TAVRIN_PID" --name "^$1\$" >/dev/null 2>&1 || return 0
    sleep 0.05
  done
  fail "window '$1' did not close"
}

# click_in WINDOW X Y: a left click at a position inside WINDOW. The pointer rests there first:
# a press that arrives with the move can reach the widget the pointer came from.
click_in() {
  xdotool mousemove --window "$1" "$2" "$3"
  sleep 0.2
  xdotool click 1
}

# expect_clipboard TEXT: waits a little for the program to answer the clipboard request.
expect_clipboard() {
  local text=""
  for _ in $(seq 1 40); do
    text="$(xclip -o -selection clipboard 2>/dev/null || true)"
    [ "$text" = "$1" ] && return 0
    sleep 0.05
  done
  fail "clipboard holds '$text', expected '$1'"
}
