#!/usr/bin/env bash
# The real program on a real desktop: its window appears centred, closing it through the
# window manager writes the default Settings.ini byte for byte, a stored colour survives, and
# the end of the session still saves.
set -euo pipefail
. "$(dirname "$0")/support/program_folder.sh"

folder="$(new_program_folder)"
trap 'rm -rf "$folder"' EXIT

start_tavrin "$folder"
eval "$(xdotool getwindowgeometry --shell "$TAVRIN_WINDOW")"
read -r screen_w screen_h < <(xdotool getdisplaygeometry)
[ "$WIDTH" = 577 ] || fail "client width $WIDTH, expected 577"
# The client area is centred; the frame's title bar may shift it down by its height.
centre_x=$((X + WIDTH / 2)); centre_y=$((Y + HEIGHT / 2))
[ $((centre_x - screen_w / 2)) -ge -2 ] && [ $((centre_x - screen_w / 2)) -le 2 ] ||
  fail "window centre x $centre_x, screen centre $((screen_w / 2))"
[ $((centre_y - screen_h / 2)) -ge -40 ] && [ $((centre_y - screen_h / 2)) -le 40 ] ||
  fail "window centre y $centre_y, screen centre $((screen_h / 2))"
[ ! -e "$folder/Settings.ini" ] || fail "Settings.ini written before the exit"
close_tavrin

expected=$'[General]\r\nHideOnPick=0\r\nWebColorWithHash=1\r\nColorToClipboard=0\r\nSelectedColor=16777215\r\nColorToClipboardFormat=2\r\nLanguageCode=\r\nBiDiCode=\r\nPickerSpotSize=1\r\n'
[ "$(cat "$folder/Settings.ini"; echo x)" = "${expected}x" ] || fail "default Settings.ini differs: $(od -c "$folder/Settings.ini" | head)"

printf '[General]\r\nSelectedColor=33023\r\n' > "$folder/Settings.ini"
start_tavrin "$folder"
close_tavrin
grep -q $'^SelectedColor=33023\r$' "$folder/Settings.ini" || fail "stored colour not written back: $(cat "$folder/Settings.ini")"

# Ended by the desktop session (SIGTERM), the program still saves its settings.
rm -f "$folder/Settings.ini"
start_tavrin "$folder"
kill -TERM "$TAVRIN_PID"
wait "$TAVRIN_PID" || fail "Tavrin exited with status $? on SIGTERM"
[ -e "$folder/Settings.ini" ] || fail "no Settings.ini after SIGTERM"

echo "startup end-to-end test passed"
