#!/usr/bin/env bash
# The whole pick on a real desktop: "Pick from Screen" clicked, the colour taken with Enter, a
# left click and Ctrl+Right, cancelled with Escape and a right click, read back from the
# clipboard; with HideOnPick the capture shows what lies under the main window.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
. "$here/../support/program_folder.sh"

folder="$(new_program_folder)"
work="$(mktemp -d)"
TAVRIN_PID=""
trap '[ -z "$TAVRIN_PID" ] || kill "$TAVRIN_PID" 2>/dev/null || true; rm -rf "$folder" "$work"' EXIT

read -r screen_w screen_h < <(xdotool getdisplaygeometry)
centre_x=$((screen_w / 2)); centre_y=$((screen_h / 2))
# Background 12AB34, with patches C0FFEE at 100..299 and under the centred main window: a
# two-colour bitmap as large as the screen, so its tiling is the picture itself.
convert -size "${screen_w}x${screen_h}" xc:white -fill black -draw 'rectangle 100,100 299,299' \
  -draw "rectangle $((centre_x - 20)),$((centre_y - 20)) $((centre_x + 20)),$((centre_y + 20))" \
  "xbm:$work/desktop.xbm"
xsetroot -bitmap "$work/desktop.xbm" -fg '#C0FFEE' -bg '#12AB34'

settings() {  # settings HIDE_ON_PICK
  printf '[General]\r\nHideOnPick=%s\r\nWebColorWithHash=1\r\nColorToClipboard=1\r\nSelectedColor=0\r\nColorToClipboardFormat=2\r\nPickerSpotSize=1\r\n' \
    "$1" > "$folder/Settings.ini"
}

clipboard() { xclip -o -selection clipboard 2>/dev/null | tr -d '#\r\n' | tr a-f A-F; }

# pick X Y ACTION...: clicks "Pick from Screen" (16,10 232x40 in the client area; y 35 hits it
# with or without a menu bar above), moves the pointer to X,Y once the picker is up and
# finishes with ACTION.
pick() {
  local x="$1" y="$2"; shift 2
  xdotool mousemove --window "$TAVRIN_WINDOW" 132 35 click 1
  sleep 0.6
  xdotool mousemove "$x" "$y"
  sleep 0.2
  xdotool "$@"
  sleep 0.4
}

expect_clipboard() {
  local got; got="$(clipboard)"
  [ "$got" = "$1" ] || fail "$2: clipboard holds '$got', expected '$1'"
}

settings 0
start_tavrin "$folder"
printf 'none' | xclip -selection clipboard

pick 150 150 key Return
expect_clipboard C0FFEE "Enter on the patch"
pick 50 50 click 1
expect_clipboard 12AB34 "left click on the background"
pick 150 150 key Escape
expect_clipboard 12AB34 "Escape cancels"
pick 150 150 click 3
expect_clipboard 12AB34 "right click cancels"
pick 95 150 key ctrl+Right Return
expect_clipboard C0FFEE "Ctrl+Right moves 10 pixels onto the patch"
pick "$centre_x" "$centre_y" key Return
[ "$(clipboard)" != C0FFEE ] || fail "without HideOnPick the main window should be in the picture"
close_tavrin

settings 1
start_tavrin "$folder"
pick "$centre_x" "$centre_y" key Return
expect_clipboard C0FFEE "HideOnPick shows the desktop under the main window"
xdotool search --onlyvisible --pid "$TAVRIN_PID" --name '^Tavrin$' >/dev/null ||
  fail "the main window did not come back after the pick"
close_tavrin

echo "picker end-to-end test passed"
