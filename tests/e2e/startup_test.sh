#!/usr/bin/env bash
# The real program on a real desktop: its window appears centred, closing it through the
# window manager writes the default Settings.ini byte for byte, a stored colour survives, and
# the end of the session still saves.
set -euo pipefail
. "$(dirname "$0")/support/program_folder.sh"

folder="$(new_program_folder)"
trap 'stop_tavrin; rm -rf "$folder"' EXIT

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

# Centred at the first showing only: moved away, hidden by a pick and shown again, the window
# comes back where the user put it.
printf '[General]\r\nHideOnPick=1\r\n' > "$folder/Settings.ini"
start_tavrin "$folder"
xdotool windowmove --sync "$TAVRIN_WINDOW" 40 50
sleep 0.3
eval "$(xdotool getwindowgeometry --shell "$TAVRIN_WINDOW")"
moved_x=$X; moved_y=$Y
menu=$((HEIGHT - 393))
xdotool mousemove --window "$TAVRIN_WINDOW" 130 $((30 + menu)); sleep 0.2; xdotool click 1
for _ in $(seq 1 100); do
  xdotool search --all --onlyvisible --pid "$TAVRIN_PID" --name '^Tavrin$' >/dev/null 2>&1 || break
  sleep 0.05
done
sleep 0.3
xdotool key Escape
TAVRIN_WINDOW=""
for _ in $(seq 1 100); do
  TAVRIN_WINDOW="$(xdotool search --all --onlyvisible --pid "$TAVRIN_PID" --name '^Tavrin$' 2>/dev/null | head -n1 || true)"
  [ -n "$TAVRIN_WINDOW" ] && break
  sleep 0.05
done
[ -n "$TAVRIN_WINDOW" ] || fail "the main window did not come back after the pick"
sleep 0.3
eval "$(xdotool getwindowgeometry --shell "$TAVRIN_WINDOW")"
[ "$X,$Y" = "$moved_x,$moved_y" ] || fail "after the pick the window is at $X,$Y instead of $moved_x,$moved_y"
close_tavrin

# Ended by the desktop session (SIGTERM), the program still saves its settings.
rm -f "$folder/Settings.ini"
start_tavrin "$folder"
kill -TERM "$TAVRIN_PID"
wait "$TAVRIN_PID" || fail "Tavrin exited with status $? on SIGTERM"
[ -e "$folder/Settings.ini" ] || fail "no Settings.ini after SIGTERM"

echo "startup end-to-end test passed"
