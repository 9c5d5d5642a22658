#!/usr/bin/env bash
# The command line of the real program: a one-shot pick printed on standard output (Enter, a
# format, Escape, SIGTERM and SIGINT, a capture that fails), --help, --version and a wrong option; Settings.ini is
# read and never written by a pick. Then the clipboard after the exit: kept by a holder where
# no clipboard manager runs, taken over by the manager (xclipboard) where one does, and kept
# by a holder after a bounded wait where a manager never answers.
#   commandline_test.sh SILENT_MANAGER   (the built silent_clipboard_manager.c)
set -euo pipefail
silent_manager="${1:?usage: commandline_test.sh SILENT_MANAGER}"
. "$(dirname "$0")/support/program_folder.sh"

folder="$(new_program_folder)"
work="$(mktemp -d)"
manager=""
cleanup() {
  stop_tavrin
  [ -z "$manager" ] || kill "$manager" 2>/dev/null || true
  pkill -x xclip 2>/dev/null || true
  rm -rf "$folder" "$work"
}
trap cleanup EXIT

xsetroot -solid '#C0FFEE'
printf '[General]\r\nHideOnPick=0\r\nWebColorWithHash=0\r\nColorToClipboard=1\r\nSelectedColor=4227327\r\nColorToClipboardFormat=2\r\nPickerSpotSize=3\r\n' \
  > "$folder/Settings.ini"
settings_before="$(sha256sum < "$folder/Settings.ini")"

# pick KEY ARGS...: runs a command-line pick, presses KEY (or sends the signal SIGTERM or
# SIGINT) once the picker has the keyboard and sets STATUS, OUT and ERR.
pick() {
  local key="$1"; shift
  ( cd "$folder" && exec ./Tavrin --pick "$@" ) >"$work/out" 2>"$work/err" &
  TAVRIN_PID=$!
  local picker=""
  for _ in $(seq 1 100); do
    picker="$(xdotool search --all --onlyvisible --pid "$TAVRIN_PID" --class Tavrin 2>/dev/null | head -n1 || true)"
    [ -n "$picker" ] && [ "$(xdotool getwindowfocus 2>/dev/null)" = "$picker" ] && break
    kill -0 "$TAVRIN_PID" 2>/dev/null || break
    sleep 0.05
  done
  xdotool mousemove 400 300
  sleep 0.2
  case "$key" in
    "") ;;
    SIG*) kill -s "${key#SIG}" "$TAVRIN_PID" ;;
    *) xdotool key "$key" ;;
  esac
  STATUS=0; wait "$TAVRIN_PID" || STATUS=$?
  TAVRIN_PID=""
  OUT="$(cat "$work/out")"; ERR="$(cat "$work/err")"
}

expect() {  # expect NAME STATUS OUT
  [ "$STATUS" = "$2" ] || fail "$1: exit status $STATUS, expected $2 (stderr: $ERR)"
  [ "$OUT" = "$3" ] || fail "$1: printed '$OUT', expected '$3'"
}

pick Return;                      expect "Enter in the stored format" 0 '#C0FFEE'
pick Return --format rgb;         expect "--format rgb" 0 'rgb(192,255,238)'
pick Return --format=cmyk;        expect "--format=cmyk" 0 '25,0,7,0'
pick Escape;                      expect "Escape cancels" 1 ''
pick SIGTERM;                     expect "SIGTERM ends the pick" 1 ''
pick SIGINT;                      expect "SIGINT (Ctrl+C) ends the pick" 1 ''
TAVRIN_PICK_PLATFORM=fixed:/nonexistent.png pick ""
expect "a capture that fails" 3 ''
[ "$(printf '%s\n' "$ERR" | grep -c '^tavrin: Cannot read the picture /nonexistent.png$')" = 1 ] ||
  fail "the reason is not one line: $ERR"
[ "$(sha256sum < "$folder/Settings.ini")" = "$settings_before" ] || fail "a command-line pick wrote Settings.ini"

run() { STATUS=0; (cd "$folder" && ./Tavrin "$@") >"$work/out" 2>"$work/err" || STATUS=$?; OUT="$(cat "$work/out")"; ERR="$(cat "$work/err")"; }
run --help
[ "$STATUS" = 0 ] && grep -q -- '--pick' "$work/out" || fail "--help: status $STATUS, $OUT"
run --version;  expect "--version" 0 'Tavrin 2.1.0.3 Beta'
DISPLAY= run --version; expect "--version without a display" 0 'Tavrin 2.1.0.3 Beta'
run --colour
[ "$STATUS" = 2 ] && [ -z "$OUT" ] && grep -q "unknown option '--colour'" "$work/err" && grep -q '^Usage:' "$work/err" ||
  fail "an unknown option: status $STATUS, stdout '$OUT', stderr '$ERR'"

# The main window copies its restored colour (#FF8040, stored 4227327) at the start.
clipboard_after_close() {  # the clipboard's text once the program that copied it has exited
  printf 'none' | xclip -selection clipboard
  start_tavrin "$folder"
  for _ in $(seq 1 40); do
    [ "$(xclip -o -selection clipboard 2>/dev/null)" = '#FF8040' ] && break
    sleep 0.05
  done
  local started; started=$(date +%s%N)
  close_tavrin
  local closing=$((($(date +%s%N) - started) / 1000000))
  echo "$closing" > "$work/closing_ms"
  echo "closing took $closing ms" >&2
  xclip -o -selection clipboard 2>/dev/null
}
# The program's holder reads the text from its standard input (-in); the priming xclip does not.
holder() { pgrep -f 'xclip -selection clipboard -in$'; }
pkill -x xclip 2>/dev/null || true
[ "$(clipboard_after_close)" = '#FF8040' ] || fail "without a clipboard manager the text is gone after the exit"
holder >/dev/null || fail "no holder keeps the text"
pkill -x xclip

xclipboard >/dev/null 2>&1 &
manager=$!
sleep 0.5
[ "$(clipboard_after_close)" = '#FF8040' ] || fail "the clipboard manager did not keep the text"
! holder >/dev/null || fail "a holder was started although a clipboard manager runs"
kill "$manager"; wait "$manager" 2>/dev/null || true

# Qt alone would wait five seconds for a manager that never answers; Tavrin waits one and then
# leaves the text with a holder. Four seconds tell the two apart on any machine.
"$silent_manager" &
manager=$!
sleep 0.3
text="$(clipboard_after_close)"
[ "$text" = '#FF8040' ] || fail "after a manager that never answers the text is gone: '$text'"
[ "$(cat "$work/closing_ms")" -lt 4000 ] || fail "closing waited $(cat "$work/closing_ms") ms for a manager that never answers"
holder >/dev/null || fail "no holder keeps the text after a manager that never answers"

echo "command-line end-to-end test passed"
