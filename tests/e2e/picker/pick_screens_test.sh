#!/usr/bin/env bash
# The pick through the real program on X screens unlike the shared test display, each on a
# server of its own: 10-bit channels (depth 30), 565 (depth 16), and a wide root whose only
# monitor is its right half, the left output being off.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
. "$here/../support/program_folder.sh"
. "$here/../../support/own_display.sh"

folder="$(new_program_folder)"
work="$(mktemp -d)"
TAVRIN_PID=""
trap 'stop_tavrin; own_display_stop; rm -rf "$folder" "$work"' EXIT

printf '[General]\r\nHideOnPick=1\r\nWebColorWithHash=1\r\nColorToClipboard=1\r\nSelectedColor=0\r\nColorToClipboardFormat=2\r\nPickerSpotSize=1\r\n' \
  > "$folder/Settings.ini"

clipboard() { xclip -o -selection clipboard 2>/dev/null | tr -d '#\r\n' | tr a-f A-F; }

# pick_at X Y: clicks "Pick from Screen", moves the pointer to X,Y once the picker has replaced
# the main window, takes the colour with a left click and sets PICKED to what reaches the
# clipboard. The picker queues the click behind the move; Enter is taken at once and could
# overtake a move still queued.
pick_at() {
  printf '-' | xclip -selection clipboard
  xdotool mousemove --window "$TAVRIN_WINDOW" 132 35 click 1
  local picker=""
  for _ in $(seq 1 100); do
    # The picker has no title; it is the program's other visible window.
    picker="$(xdotool search --all --onlyvisible --pid "$TAVRIN_PID" --class . 2>/dev/null |
      grep -vx "$TAVRIN_WINDOW" || true)"
    [ -n "$picker" ] && break
    sleep 0.05
  done
  [ -n "$picker" ] || fail "$DISPLAY: the picker did not appear"
  xdotool mousemove "$1" "$2" click 1
  for _ in $(seq 1 100); do
    PICKED="$(clipboard)"
    [ "$PICKED" != - ] && break
    sleep 0.05
  done
}

# check_screen NAME SCREEN MONITOR BACKGROUND PATCH RECT PATCH_AT BACKGROUND_AT EXPECTED_PATCH
#   EXPECTED_BACKGROUND: on a server with SCREEN (WxHxD) and, unless MONITOR is -, that RandR
#   monitor in place of the output's, a desktop of BACKGROUND with PATCH over RECT
#   (x0,y0,x1,y1 inclusive); picks at PATCH_AT and BACKGROUND_AT (x,y).
check_screen() {
  local name="$1" screen="$2" monitor="$3" background="$4" patch="$5" rect="$6"
  local width="${screen%%x*}" rest="${screen#*x}"
  local height="${rest%%x*}"
  own_display_start "$screen"
  own_display_manage
  [ "$monitor" = - ] || xrandr --setmonitor $monitor >/dev/null
  convert -size "${width}x${height}" xc:white -fill black -draw "rectangle ${rect//,/ }" "xbm:$work/desktop.xbm"
  xsetroot -bitmap "$work/desktop.xbm" -fg "$patch" -bg "$background"
  start_tavrin "$folder"
  pick_at "${7%,*}" "${7#*,}"
  [ "$PICKED" = "$9" ] || fail "$name: the patch at $7 gave '$PICKED', expected '$9'"
  pick_at "${8%,*}" "${8#*,}"
  [ "$PICKED" = "${10}" ] || fail "$name: the background at $8 gave '$PICKED', expected '${10}'"
  close_tavrin
  TAVRIN_PID=""
  own_display_stop
}

# "rgb:" colours are scaled to the server's channels, so a 10-bit channel holds the 8-bit
# value's bits twice; "#RRGGBB" would give only the top bits (#C0FFEE is 0x300, 0x3FC, 0x3B8
# at depth 30, which is BFFEED). FF0000 and 00FF00 are exact in 565. A picture of the root's
# left half, as the monitor's once was, would give the colour of 580,500 for the pick at
# 2500,500: the background.
check_screen "depth 30" 800x600x30 - rgb:12/ab/34 rgb:c0/ff/ee 100,100,299,299 150,150 50,50 C0FFEE 12AB34
check_screen "depth 16" 800x600x16 - '#00FF00' '#FF0000' 100,100,299,299 150,150 50,50 FF0000 00FF00
check_screen "right monitor only" 3840x1080x24 "ONLY 1920/508x1080/286+1920+0 screen" rgb:12/ab/34 rgb:c0/ff/ee \
  2400,400,2599,599 2500,500 2000,100 C0FFEE 12AB34

echo "picker end-to-end test on other screens passed"
