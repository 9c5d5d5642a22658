#!/usr/bin/env bash
# The real program in other languages: "--lang de" translates every window, Hebrew mirrors the
# main window, and a language chosen in the menu is announced and used from the next start.
set -euo pipefail
. "$(dirname "$0")/support/program_folder.sh"

folder="$(new_program_folder)"
trap 'stop_tavrin; rm -rf "$folder"' EXIT
# No language from the environment; a UTF-8 locale, so that xdotool matches non-ASCII titles.
export LANG=C.UTF-8

click_menu() {  # click_menu X: opens the menu bar entry at X pixels from the window's left;
               # no item is active until a key moves into the menu
  # The click itself activates the window; a press right after an explicit activation may be
  # lost. The pointer rests first: a press that comes with the move may reach the wrong control.
  xdotool mousemove --window "$TAVRIN_WINDOW" "$1" 10
  sleep 0.2
  xdotool click 1
  sleep 0.3
}
pixel() {  # pixel WINDOW X Y: "r g b" of the window's pixel
  import -window "$1" -crop "1x1+$2+$3" -depth 8 txt:- | awk 'NR==2 {gsub(/[()]/," ",$2); split($2,c,","); print c[1]+0, c[2]+0, c[3]+0}'
}
red_at() {  # red_at WINDOW X Y: the window's pixel there is pure red, give or take
  local r g b
  read -r r g b < <(pixel "$1" "$2" "$3")
  [ "$r" -gt 200 ] && [ "$g" -lt 60 ] && [ "$b" -lt 60 ]
}

# German: the windows are translated when they are created.
start_tavrin "$folder" --lang de
click_menu 15
xdotool key Down Return
wait_window Einstellungen >/dev/null
xdotool key Escape
sleep 0.2
activate_window "$TAVRIN_WINDOW"
xdotool key shift+F1
wait_window "Über" >/dev/null
close_tavrin

# Hebrew: right to left, so the spectrum field sits at the right of the window. At white, the
# field's top-right corner is pure red; in the left-to-right layout that place is background,
# and the corner lies 232 pixels further left (the field's panel at x 16 instead of 248). Each
# waits for the window's paint.
start_tavrin "$folder" --lang he
wait_until 5 red_at "$TAVRIN_WINDOW" 553 95 ||
  fail "Hebrew window not mirrored: pixel $(pixel "$TAVRIN_WINDOW" 553 95)"
close_tavrin
start_tavrin "$folder"
wait_until 5 red_at "$TAVRIN_WINDOW" 321 95 ||
  fail "English window: its field's corner is not at 321,95: pixel $(pixel "$TAVRIN_WINDOW" 321 95)"
! red_at "$TAVRIN_WINDOW" 553 95 || fail "English window mirrored"
close_tavrin

# Choosing German in the Language menu: Original (English), Autodetect, a separator, German.
rm -f "$folder/Settings.ini"
start_tavrin "$folder"
click_menu 75
xdotool key Down Down Down Return
wait_window Information >/dev/null
xdotool key Return
sleep 0.2
close_tavrin
grep -q $'^LanguageCode=de\r$' "$folder/Settings.ini" || fail "LanguageCode not stored: $(cat "$folder/Settings.ini")"
start_tavrin "$folder"
click_menu 15
xdotool key Down Return
wait_window Einstellungen >/dev/null
xdotool key Escape
close_tavrin

echo "languages end-to-end test passed"
