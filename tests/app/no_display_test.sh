#!/usr/bin/env bash
# The command line is answered before any display is opened: each case runs the real program
# without a display (or with one that cannot be opened) and expects its exit status, one line
# or the usage on standard error, nothing raw from the arguments, and never Qt's abort.
#   no_display_test.sh PROGRAM
set -euo pipefail
program="${1:?usage: no_display_test.sh PROGRAM}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
failed=0

esc=$'\e'
# case NAME STATUS KIND ARGS...: KIND "usage" (a reason line, then the usage) or "line" (one
# line only).
case_() {
  local name="$1" expected="$2" kind="$3"; shift 3
  local status=0
  env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$program" "$@" >"$work/out" 2>"$work/err" || status=$?
  local problem=""
  [ "$status" = "$expected" ] || problem="exit status $status, expected $expected"
  [ -s "$work/out" ] && problem="$problem; printed on standard output"
  if [ "$kind" = usage ]; then
    sed -n 2p "$work/err" | grep -q '^Usage:' || problem="$problem; no usage"
  else
    [ "$(wc -l < "$work/err")" = 1 ] || problem="$problem; $(wc -l < "$work/err") lines"
  fi
  head -n1 "$work/err" | grep -q '^tavrin: ' || problem="$problem; the first line is not the program's"
  ! LC_ALL=C grep -q "[$esc"$'\a\x9b'"]" "$work/err" || problem="$problem; a raw control character"
  if [ -n "$problem" ]; then
    echo "FAIL: $name: $problem"; cat -A "$work/err" | head -5
    failed=1
  else
    echo "ok: $name: $(head -n1 "$work/err" | cat -A)"
  fi
}

case_ "an unknown option"              2 usage --bogus
case_ "an unknown option with --pick"  2 usage --pick --bogus
case_ "an empty format"                2 usage --pick --format=
case_ "an escape sequence in an option" 2 usage "--${esc}[31mred"
case_ "an escape sequence in a format" 2 usage --pick "--format=${esc}]0;title"$'\a'
case_ "a C1 control in an operand"     2 usage $'\xc2\x9b31m'
case_ "a Qt option before a wrong one" 2 usage -platform offscreen --bogus
case_ "a pick without a display"       3 line --pick
case_ "the window without a display"   3 line
case_ "a platform that does not exist" 3 line -platform nosuch
case_ "--platform that does not exist" 3 line --platform nosuch --pick
case_ "a display that does not answer" 3 line -display :999
case_ "a pick on such a display"       3 line --pick --copy -display :999
case_ "an escape sequence in -display" 3 line -display ":9${esc}]0;x"$'\a'
exit "$failed"
