#!/usr/bin/env bash
# When the X server goes away under the running program (a log-out, a crash of the display),
# Qt ends the process from inside its event loop ("The X11 connection broke") with exit(1); the
# settings must still be saved, and a save that fails then, or after SIGTERM, is told on
# standard error. The program runs on a private X server of this test's own,
# which the test kills.
set -euo pipefail
. "$(dirname "$0")/support/program_folder.sh"

folder="$(new_program_folder)"
xvfb_pid=""
number=""
remove_server() {
  [ -z "$xvfb_pid" ] || kill -KILL "$xvfb_pid" 2>/dev/null || true
  [ -z "$xvfb_pid" ] || wait "$xvfb_pid" 2>/dev/null || true
  # A killed server leaves its lock and socket behind.
  [ -z "$number" ] || rm -f "/tmp/.X$number-lock" "/tmp/.X11-unix/X$number"
  xvfb_pid=""
}
trap 'stop_tavrin; remove_server; rm -rf "$folder"' EXIT

# start_server: a new X server; -displayfd gives its number once it is ready.
start_server() {
  rm -f "$folder/display"
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$folder/display" >/dev/null 2>&1 &
  xvfb_pid=$!
  for _ in $(seq 1 200); do [ -s "$folder/display" ] && break; sleep 0.05; done
  number="$(head -n1 "$folder/display")"
  [ -n "$number" ] || { echo "the X server did not start" >&2; exit 1; }
  export DISPLAY=":$number"
}

# start_keeping_stderr: starts the program with its standard error in $folder/stderr.
start_keeping_stderr() {
  start_tavrin_command "$folder" bash -c 'exec ./Tavrin 2>"$0"' "$folder/stderr"
}

# run_until_the_display_goes: starts the program on a server of its own, removes the server
# and sets STATUS.
run_until_the_display_goes() {
  start_server
  start_keeping_stderr
  remove_server
  for _ in $(seq 1 200); do
    kill -0 "$TAVRIN_PID" 2>/dev/null || break
    sleep 0.05
  done
  kill -0 "$TAVRIN_PID" 2>/dev/null && fail "Tavrin still runs after its X server went away"
  status=0
  wait "$TAVRIN_PID" || status=$?
  TAVRIN_PID=""
}

# Settings in a form of the user's own (LF line ends, two keys): only a save writes them in the
# program's form, with every key.
printf '[General]\nSelectedColor=33023\nBiDiCode=  x y  \n' > "$folder/Settings.ini"
run_until_the_display_goes

expected=$'[General]\r\nHideOnPick=0\r\nWebColorWithHash=1\r\nColorToClipboard=0\r\nSelectedColor=33023\r\nColorToClipboardFormat=2\r\nLanguageCode=\r\nBiDiCode=  x y  \r\nPickerSpotSize=1\r\n'
[ "$(cat "$folder/Settings.ini"; echo x)" = "${expected}x" ] ||
  fail "settings not saved when the X server went away: $(od -c "$folder/Settings.ini" | head)"

# A save that fails with no display left to show a box says so on standard error, once.
rm "$folder/Settings.ini"; mkfifo "$folder/Settings.ini"
run_until_the_display_goes
[ -p "$folder/Settings.ini" ] || fail "the FIFO in place of Settings.ini was replaced"
[ "$(grep -c "^tavrin: Could not save the settings: $folder/Settings.ini: " "$folder/stderr")" = 1 ] ||
  fail "no one line about the failed save on standard error: $(cat "$folder/stderr")"
# Nor is there anyone to read a box when a termination signal (a session that ends) stops it.
start_server
start_keeping_stderr
kill -TERM "$TAVRIN_PID"
for _ in $(seq 1 100); do kill -0 "$TAVRIN_PID" 2>/dev/null || break; sleep 0.05; done
kill -0 "$TAVRIN_PID" 2>/dev/null && fail "Tavrin waits after SIGTERM although its save failed"
wait "$TAVRIN_PID" || fail "Tavrin exited with status $? after SIGTERM"
TAVRIN_PID=""
remove_server
[ "$(grep -c "^tavrin: Could not save the settings: $folder/Settings.ini: " "$folder/stderr")" = 1 ] ||
  fail "no one line about the failed save after SIGTERM: $(cat "$folder/stderr")"
echo "display loss end-to-end test passed (the program ended with status $status)"
