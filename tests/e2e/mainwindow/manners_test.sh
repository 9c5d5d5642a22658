#!/usr/bin/env bash
# Keyboard, focus and dialogs of the real program on a real desktop: the main window comes up
# centred; a pending edit stays pending while the menu bar has the keyboard (Alt alone, a menu
# closed with Escape); Alt+F then Enter opens Settings, where Space changes nothing; Settings
# is centred on the main window also after that has moved; the warning of a failing link stands
# above the stay-on-top About window.
set -euo pipefail
. "$(dirname "$0")/../support/program_folder.sh"

folder="$(new_program_folder)"
bin="$(mktemp -d /tmp/tavrin-e2e-bin-XXXXXX)"
trap 'kill "${TAVRIN_PID:-}" 2>/dev/null || true; rm -rf "$folder" "$bin"' EXIT

# A desktop that has no tool for the link: xdg-open reports status 3.
printf '#!/bin/sh\nexit 3\n' > "$bin/xdg-open"
chmod +x "$bin/xdg-open"
export PATH="$bin:$PATH"

# frame_centre ID: "X Y" of the centre of a window's whole frame, title bar included; "none"
# before the window manager has framed it. xwininfo, since xdotool's window position counts
# the frame's offset twice under a reparenting window manager.
frame_centre() {
  local x y w h left right top bottom
  x="$(xwininfo -id "$1" | sed -n 's/.*Absolute upper-left X: *//p')"
  y="$(xwininfo -id "$1" | sed -n 's/.*Absolute upper-left Y: *//p')"
  w="$(xwininfo -id "$1" | sed -n 's/.*Width: *//p')"
  h="$(xwininfo -id "$1" | sed -n 's/.*Height: *//p')"
  read -r left right top bottom < <(xprop -id "$1" _NET_FRAME_EXTENTS 2>/dev/null |
    sed -n 's/.*= *\([0-9]*\), *\([0-9]*\), *\([0-9]*\), *\([0-9]*\)/\1 \2 \3 \4/p')
  [ -n "${bottom:-}" ] || { echo "none"; return; }
  echo $(((x - left) + (w + left + right) / 2)) $(((y - top) + (h + top + bottom) / 2))
}

# expect_centred ID ON_X ON_Y WHAT: waits until the frame of ID is centred on the point, within
# two pixels.
expect_centred() {
  local centre=""
  for _ in $(seq 1 60); do
    centre="$(frame_centre "$1")"
    if [ "$centre" != none ]; then
      set -- "$1" "$2" "$3" "$4" $centre
      local dx=$(($5 - $2)) dy=$(($6 - $3))
      [ "${dx#-}" -le 2 ] && [ "${dy#-}" -le 2 ] && return 0
    fi
    sleep 0.05
  done
  fail "$4: frame centre $centre, expected $2 $3"
}

# expect_clipboard_stays TEXT: nothing has a reason to write the clipboard, so give a write
# that should not come a moment to come.
expect_clipboard_stays() {
  sleep 0.5
  local text
  text="$(xclip -o -selection clipboard 2>/dev/null || true)"
  [ "$text" = "$1" ] || fail "clipboard holds '$text', expected it to stay '$1'"
}

# open_settings WHAT: File > Settings by Alt+F and Enter; the dialog, centred on the main
# window, has the keyboard, and the main window's frame centre is in main_x, main_y.
open_settings() {
  xdotool key alt+f
  sleep 0.3
  xdotool key Return
  dialog="$(wait_window Settings)"
  read -r main_x main_y < <(frame_centre "$TAVRIN_WINDOW")
  expect_centred "$dialog" "$main_x" "$main_y" "$1"
  activate_window "$dialog"
}

ini_value() { sed -n "s/^$1=\(.*\)\r$/\1/p" "$folder/Settings.ini"; }

# R,G,B format (7), automatic copy on, white.
printf '[General]\r\nColorToClipboard=1\r\nColorToClipboardFormat=7\r\nSelectedColor=16777215\r\n' > "$folder/Settings.ini"
start_tavrin "$folder"
eval "$(xdotool getwindowgeometry --shell "$TAVRIN_WINDOW")"
MENU=$((HEIGHT - 393))
read -r screen_w screen_h < <(xdotool getdisplaygeometry)
expect_centred "$TAVRIN_WINDOW" $((screen_w / 2)) $((screen_h / 2)) "main window"
expect_clipboard "255,255,255"

# 99 typed into R and left pending while the menu bar has the keyboard.
click_in "$TAVRIN_WINDOW" $((424 + 20)) $((137 + 12 + MENU))
xdotool key --delay 20 ctrl+a
xdotool type --delay 20 99
xdotool key alt
expect_clipboard_stays "255,255,255"
xdotool key Escape
click_in "$TAVRIN_WINDOW" 15 $((MENU / 2))
sleep 0.3
xdotool key Escape
expect_clipboard_stays "255,255,255"
xdotool key Escape
# The keyboard is back in R with 99 still there: Enter applies it.
xdotool key Return
expect_clipboard "99,255,255"

# Alt+F, Enter: Settings. Space on its focused control changes nothing.
open_settings "Settings"
xdotool key space
sleep 0.2
xdotool key Escape
wait_gone Settings

# The main window moved: Settings comes up centred on its new place.
xdotool windowmove "$TAVRIN_WINDOW" 100 80
for _ in $(seq 1 40); do
  [ "$(frame_centre "$TAVRIN_WINDOW")" != "$main_x $main_y" ] && break
  sleep 0.05
done
[ "$(frame_centre "$TAVRIN_WINDOW")" != "$main_x $main_y" ] || fail "the main window did not move"
activate_window "$TAVRIN_WINDOW"
open_settings "Settings after the main window moved"
xdotool key Escape
wait_gone Settings

# About, then its website link, which fails: the warning stands above About.
activate_window "$TAVRIN_WINDOW"
xdotool key shift+F1
about="$(wait_window About)"
read -r main_x main_y < <(frame_centre "$TAVRIN_WINDOW")
expect_centred "$about" "$main_x" "$main_y" "About"
click_in "$about" 140 168
warning="$(wait_window Warning)"
stacking=""
for _ in $(seq 1 40); do
  stacking="$(xprop -root _NET_CLIENT_LIST_STACKING | sed 's/.*# //; s/,//g')"
  below=""
  for id in $stacking; do
    [ $((id)) -eq "$about" ] && below=about
    [ $((id)) -eq "$warning" ] && { [ "$below" = about ] && below=ok || below=warning; }
  done
  [ "$below" = ok ] && break
  sleep 0.05
done
[ "$below" = ok ] || fail "the warning ($warning) is not above About ($about) in: $stacking"
activate_window "$warning"
xdotool key Return
wait_gone Warning
activate_window "$about"
xdotool key Escape

close_tavrin
[ "$(ini_value ColorToClipboardFormat)" = 7 ] || fail "ColorToClipboardFormat=$(ini_value ColorToClipboardFormat), expected 7"
[ "$(ini_value SelectedColor)" = $((0xFFFF63)) ] || fail "SelectedColor=$(ini_value SelectedColor), expected $((0xFFFF63))"

echo "desktop manners end-to-end test passed"
