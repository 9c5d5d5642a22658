#!/usr/bin/env bash
# The main window of the real program on a real desktop, with the program's icon: a value typed
# into an editor reaches the clipboard in the chosen format and Settings.ini at the exit; a
# format chosen in the settings dialog is used by the next copy; Shift+F1 opens About; File >
# Exit saves, and so does SIGTERM while the picker is open.
set -euo pipefail
. "$(dirname "$0")/../support/program_folder.sh"

folder="$(new_program_folder)"
# A failed step leaves the program running; it must not stay on the shared display.
trap 'kill "${TAVRIN_PID:-}" 2>/dev/null || true; rm -rf "$folder"' EXIT

# The control positions are client-area positions; the menu bar lies above the client area.
menu_height() {
  eval "$(xdotool getwindowgeometry --shell "$TAVRIN_WINDOW")"
  echo $((HEIGHT - 393))
}

# click_client X Y: a left click at a client-area position of the main window.
click_client() {
  click_in "$TAVRIN_WINDOW" "$1" $(($2 + MENU))
}

# type_into X Y TEXT: replaces an editor's text and presses Enter.
type_into() {
  click_client "$1" "$2"
  xdotool key --delay 20 ctrl+a
  xdotool type --delay 20 "$3"
  xdotool key Return
}

# open_file_menu ENTRY: opens "File" and chooses its ENTRY-th item by keyboard.
open_file_menu() {
  click_in "$TAVRIN_WINDOW" 15 $((MENU / 2))
  sleep 0.3
  for _ in $(seq 1 "$1"); do xdotool key Down; done
  xdotool key Return
}

ini_value() { sed -n "s/^$1=\(.*\)\r$/\1/p" "$folder/Settings.ini"; }

# Run 1: R,G,B format, automatic copy on; R := 40 by the keyboard, then the close button.
printf '[General]\r\nColorToClipboard=1\r\nColorToClipboardFormat=7\r\nSelectedColor=16777215\r\n' > "$folder/Settings.ini"
start_tavrin "$folder"
MENU="$(menu_height)"
[ "$MENU" -gt 0 ] || fail "no room for the menu bar: window height $((MENU + 393))"
# The window carries the program's icon, for task bars and window lists.
has_icon() { xprop -id "$TAVRIN_WINDOW" _NET_WM_ICON | grep -q '= 64, 64,\|Icon (64 x 64)'; }
for _ in $(seq 1 40); do has_icon && break; sleep 0.05; done
has_icon || fail "the main window has no 64x64 _NET_WM_ICON: $(xprop -id "$TAVRIN_WINDOW" _NET_WM_ICON | head -c 200)"
expect_clipboard "255,255,255"
type_into $((424 + 20)) $((137 + 12)) 40
expect_clipboard "40,255,255"
close_tavrin
[ "$(ini_value SelectedColor)" = $((0xFFFF28)) ] || fail "SelectedColor=$(ini_value SelectedColor), expected $((0xFFFF28))"

# Run 2: File > Settings, choose H,S,V, close with Escape; the next change copies H,S,V.
start_tavrin "$folder"
MENU="$(menu_height)"
open_file_menu 1
dialog="$(wait_window Settings)"
# The dialog places itself when shown; wait until the window manager has it there.
sleep 0.5
# The radio button "H,S,V" of the dialog.
click_in "$dialog" 178 61
sleep 0.2
xdotool key Escape
wait_gone Settings
type_into $((424 + 20)) $((183 + 12)) 0
expect_clipboard "111,100,100"

# Shift+F1 opens About beside the main window.
activate_window "$TAVRIN_WINDOW"
xdotool key shift+F1
about="$(wait_window About)"
sleep 0.2
xdotool key Escape

# File > Exit ends the program and saves.
activate_window "$TAVRIN_WINDOW"
open_file_menu 2
for _ in $(seq 1 100); do
  kill -0 "$TAVRIN_PID" 2>/dev/null || break
  sleep 0.05
done
kill -0 "$TAVRIN_PID" 2>/dev/null && { kill "$TAVRIN_PID"; fail "File > Exit did not end the program"; }
wait "$TAVRIN_PID" || fail "Tavrin exited with status $?"
[ "$(ini_value ColorToClipboardFormat)" = 8 ] || fail "ColorToClipboardFormat=$(ini_value ColorToClipboardFormat), expected 8"
[ "$(ini_value SelectedColor)" = $((0x00FF28)) ] || fail "SelectedColor=$(ini_value SelectedColor), expected $((0x00FF28))"

# Run 3: SIGTERM while the picker is open ends the pick and the program, which saves as at
# any other exit.
start_tavrin "$folder"
MENU="$(menu_height)"
type_into $((424 + 20)) $((137 + 12)) 12
click_client 132 30
# The picker has the keyboard once it is up.
picker=""
for _ in $(seq 1 100); do
  focus="$(xdotool getwindowfocus 2>/dev/null || true)"
  if [ "$focus" != "$TAVRIN_WINDOW" ] &&
    xdotool search --all --onlyvisible --pid "$TAVRIN_PID" --class Tavrin 2>/dev/null | grep -qx "$focus"; then
    picker="$focus"; break
  fi
  sleep 0.05
done
[ -n "$picker" ] || fail "the picker did not open"
kill -TERM "$TAVRIN_PID"
for _ in $(seq 1 100); do
  kill -0 "$TAVRIN_PID" 2>/dev/null || break
  sleep 0.05
done
kill -0 "$TAVRIN_PID" 2>/dev/null && { kill -9 "$TAVRIN_PID"; fail "SIGTERM during a pick did not end the program"; }
wait "$TAVRIN_PID" || fail "Tavrin exited with status $? after SIGTERM"
[ "$(ini_value SelectedColor)" = $((0x00FF0C)) ] || fail "SelectedColor=$(ini_value SelectedColor) after SIGTERM, expected $((0x00FF0C))"

echo "main window end-to-end test passed"
