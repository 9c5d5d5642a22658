#!/usr/bin/env bash
# The pick under an X11 compositing manager (xcompmgr, the server compositing the redirected
# windows), on a server of its own with a noise picture as the background: the frozen picture
# equals what was on the screen outside the panel, with HideOnPick the desktop itself and without
# it the screen as it was before the click outside the main window; picks at several points give
# the exact pixel with spot 1 and the rounded mean of the 9 x 9 square with spot 9.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
. "$here/../support/program_folder.sh"
. "$here/../../support/own_display.sh"

folder="$(new_program_folder)"
work="$(mktemp -d)"
TAVRIN_PID=""
compositor=""
trap 'stop_tavrin; [ -z "$compositor" ] || { kill "$compositor" 2>/dev/null; wait "$compositor" 2>/dev/null || true; }; own_display_stop; rm -rf "$folder" "$work"' EXIT

width=1920 height=1080
own_display_start "${width}x${height}x24"
own_display_manage
xcompmgr -a 2>"$work/xcompmgr.log" &
compositor=$!
for _ in $(seq 100); do
  xdotool search --name '^xcompmgr$' >/dev/null 2>&1 && break
  kill -0 "$compositor" 2>/dev/null || { cat "$work/xcompmgr.log" >&2; fail "xcompmgr did not start"; }
  sleep 0.05
done
xdotool search --name '^xcompmgr$' >/dev/null 2>&1 || fail "xcompmgr did not take the screen"

convert -size "${width}x${height}" -seed 7 xc: +noise Random -depth 8 "PPM:$work/desktop.ppm"
# display leaves the picture as the root's background and exits with 1.
display -window root "$work/desktop.ppm" 2>/dev/null || true

# shot FILE: the screen as a PPM.
shot() { import -window root -depth 8 "PPM:$1"; }

# differing A B [RECT...]: how many pixels differ between the two pictures outside the
# rectangles (x0,y0,x1,y1 inclusive), which are blacked out in both.
differing() {
  local a="$1" b="$2" draw=() rect
  shift 2
  for rect in "$@"; do draw+=(-draw "rectangle ${rect//,/ }"); done
  convert "$a" -fill black "${draw[@]}" "PPM:$work/a.ppm"
  convert "$b" -fill black "${draw[@]}" "PPM:$work/b.ppm"
  compare -metric AE "$work/a.ppm" "$work/b.ppm" null: 2>&1 || true
}

shot "$work/screen.ppm"
[ "$(differing "$work/screen.ppm" "$work/desktop.ppm")" = 0 ] ||
  fail "the composited screen does not show the background picture"

settings() {  # settings HIDE_ON_PICK SPOT
  printf '[General]\r\nHideOnPick=%s\r\nWebColorWithHash=1\r\nColorToClipboard=1\r\nSelectedColor=0\r\nColorToClipboardFormat=2\r\nPickerSpotSize=%s\r\n' \
    "$1" "$2" >"$folder/Settings.ini"
}

clipboard() { xclip -o -selection clipboard 2>/dev/null | tr -d '#\r\n' | tr a-f A-F; }

# open_picker: clicks "Pick from Screen" (y 35 hits it with or without a menu bar above), waits
# for the picker and its panel and sets PANEL to the panel's rectangle (x0,y0,x1,y1).
open_picker() {
  xdotool mousemove --window "$TAVRIN_WINDOW" 132 35 click 1
  PANEL=""
  for _ in $(seq 100); do
    for window in $(xdotool search --all --onlyvisible --pid "$TAVRIN_PID" --class . 2>/dev/null || true); do
      eval "$(xdotool getwindowgeometry --shell "$window" 2>/dev/null || echo X=0 Y=0 WIDTH=0 HEIGHT=0)"
      [ "$WIDTH" = 185 ] && [ "$HEIGHT" = 163 ] && PANEL="$X,$Y,$((X + WIDTH - 1)),$((Y + HEIGHT - 1))"
    done
    [ -n "$PANEL" ] && break
    sleep 0.05
  done
  [ -n "$PANEL" ] || fail "the picker's panel did not appear"
  # The picture and the panel are put on the screen once the panel is mapped; give them time.
  sleep 0.5
}

# expected X Y SPOT: the colour the desktop picture holds there, as RRGGBB: the pixel, or the
# mean of the SPOT x SPOT square around it rounded to the nearest (never a halfway case: the
# square's count is odd).
expected() {
  local half=$(($3 / 2))
  convert "$work/desktop.ppm" -crop "${3}x${3}+$(($1 - half))+$(($2 - half))" +repage -depth 8 rgb:- |
    od -An -v -tu1 | awk '{for (i = 1; i <= NF; i++) sum[n++ % 3] += $i}
      END {n /= 3; printf "%02X%02X%02X\n", int(sum[0] / n + 0.5), int(sum[1] / n + 0.5), int(sum[2] / n + 0.5)}'
}

# pick_at X Y: opens the picker, moves the pointer to X,Y, takes the colour with a left click
# (queued behind the move, as Enter would not be) and sets PICKED to what reaches the clipboard.
pick_at() {
  printf -- '-' | xclip -selection clipboard
  open_picker
  xdotool mousemove "$1" "$2" click 1
  for _ in $(seq 100); do
    PICKED="$(clipboard)"
    [ "$PICKED" != - ] && break
    sleep 0.05
  done
}

# With HideOnPick the picture is the desktop itself.
settings 1 1
start_tavrin "$folder"
open_picker
shot "$work/frozen.ppm"
n="$(differing "$work/frozen.ppm" "$work/desktop.ppm" "$PANEL")"
[ "$n" = 0 ] || fail "with HideOnPick $n pixels of the frozen picture outside the panel ($PANEL) differ from the desktop"
xdotool key Escape
sleep 0.3

points=("200,150" "961,540" "1700,900" "37,1040" "1333,77")
for spot in 1 9; do
  # The program writes its settings as it ends.
  close_tavrin
  settings 1 "$spot"
  start_tavrin "$folder"
  for point in "${points[@]}"; do
    x="${point%,*}" y="${point#*,}"
    want="$(expected "$x" "$y" "$spot")"
    pick_at "$x" "$y"
    [ "$PICKED" = "$want" ] || fail "spot $spot at $x,$y gave '$PICKED', expected '$want'"
  done
done
close_tavrin

# Without it the picture is the screen as it was, the main window in it; its button changes as
# it is pressed, so the window's frame is left out of the comparison.
settings 0 1
start_tavrin "$folder"
eval "$(xdotool getwindowgeometry --shell "$TAVRIN_WINDOW")"
main="$((X - 30)),$((Y - 60)),$((X + WIDTH + 30)),$((Y + HEIGHT + 30))"
xdotool mousemove --window "$TAVRIN_WINDOW" 132 35
sleep 0.3
shot "$work/before.ppm"
open_picker
shot "$work/frozen.ppm"
n="$(differing "$work/frozen.ppm" "$work/before.ppm" "$PANEL" "$main")"
[ "$n" = 0 ] || fail "without HideOnPick $n pixels of the frozen picture outside the panel and the main window differ from the screen before"
xdotool key Escape
sleep 0.3
close_tavrin

echo "picker test under a compositing manager passed"
