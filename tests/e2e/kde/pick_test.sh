#!/usr/bin/env bash
# "tavrin --pick" on KDE Plasma, the picture taken through KWin's own screenshot interface: a
# desktop of four colours with one red device pixel, the program once as a Wayland client and
# once as an X client of KWin's XWayland. The pointer rests on the red pixel as the pick
# starts, so a picture with the cursor drawn in gives the cursor's colour there; the X client's
# picker must get the keys (Enter, Escape, Right), which KWin gives only to an active X window.
# The same keys from the X client's main window, whose picks go to the X clipboard. The
# session's user has no ~/Pictures folder, and no KWin permission check is switched off.
#   pick_test.sh KINPUT SHOW_PICTURE    (the built kinput.c and ShowPicture.cpp)
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
kinput="${1:?usage: pick_test.sh KINPUT SHOW_PICTURE}"
show="${2:?usage: pick_test.sh KINPUT SHOW_PICTURE}"
. "$here/../support/program_folder.sh"
. "$here/../wayland/session.sh"
. "$here/session.sh"

if [ "$(id -u)" -ne 0 ]; then
  echo "skipped: the session's namespaces and its user (nobody) need root"
  exit 77
fi

screen_w=1920 screen_h=1080
red_x=1501 red_y=811     # in the yellow quarter

session="$(mktemp -d /tmp/tavrin-kde-XXXXXX)"
TAVRIN_JOB=""
cleanup() {
  wl_session_stop
  rm -rf "$session"
}
trap cleanup EXIT
trap 'exit 143' TERM INT HUP

fail() {
  echo "FAIL: $*" >&2
  wl_session_logs >&2
  exit 1
}

program="$session/program"
mv "$(new_program_folder)" "$program"
printf '[General]\r\nPickerSpotSize=1\r\n' > "$program/Settings.ini"
chown -R "$WL_USER" "$program"
chmod -R a+rX "$program"
# The package's desktop file with the test's copy as its program: KWin's grant follows it.
sed "s|@TAVRIN_DESKTOP_EXEC@|$program/Tavrin|" "$TAVRIN_SOURCE_DIR/resources/install/tavrin.desktop.in" \
  > "$session/tavrin.desktop"

convert -size 960x540 xc:'#12AB34' \( -size 960x540 xc:'#C83264' \) +append \
  \( -size 960x540 xc:'#3264C8' \( -size 960x540 xc:'#FADC0A' \) +append \) -append \
  -fill '#FF0000' -draw "point $red_x,$red_y" "PNG24:$session/desktop.png"
kde_session_start "$session" "$kinput" "$show" "$session/desktop.png" "$screen_w" "$screen_h" \
  "$session/tavrin.desktop" || fail "the KDE session did not start"
x_display="$(wl_x_display)" || fail "the session has no XWayland display"

# pointer X Y: the pointer to device pixel X,Y (a quarter pixel past its corner).
pointer() {
  wl_input abs $((4 * $1 + 1)) $((4 * $2 + 1)) $((4 * screen_w)) $((4 * screen_h)) || fail "pointer"
}

# picker_up: the picker covers the screen; for a Wayland client its protocol log shows a frame
# after it asked to be full-screen, for an X client an X window of the program covers it.
picker_up() {
  if [ "$platform" = wayland ]; then
    kde_frame_after "$WL_DIR/logs/tavrin-$name.log" set_fullscreen
  else
    local id
    for id in $(wl_as_user env DISPLAY="$x_display" xdotool search --all --onlyvisible --class Tavrin 2>/dev/null); do
      wl_as_user env DISPLAY="$x_display" xdotool getwindowgeometry --shell "$id" | tr '\n' ' ' |
        grep -q "X=0 Y=0 WIDTH=$screen_w HEIGHT=$screen_h " && return 0
    done
    return 1
  fi
}

# pick NAME PX PY KEYS STATUS OUTPUT: the pointer rests at PX,PY as "tavrin --pick" starts;
# once the picker is up it moves a pixel away and back, KEYS are typed, and the program must
# exit with STATUS having printed OUTPUT.
pick() {
  name="$platform-$1"
  local px="$2" py="$3" keys="$4" status="$5" expected="$6" environment=(QT_QPA_PLATFORM=wayland WAYLAND_DEBUG=1)
  [ "$platform" = wayland ] || environment=(QT_QPA_PLATFORM=xcb DISPLAY="$x_display" QT_XCB_GL_INTEGRATION=none)
  pointer "$px" "$py"
  wl_as_user sh -c 'cd "$0" && exec env "$@" ./Tavrin --pick --format html' "$program" "${environment[@]}" \
    > "$WL_DIR/logs/tavrin-$name.out" 2> "$WL_DIR/logs/tavrin-$name.log" &
  TAVRIN_JOB=$!
  wl_wait 20 picker_up || fail "$name: the picker did not come up"
  pointer $((px + 1)) "$py"
  pointer "$px" "$py"
  sleep 0.3
  # shellcheck disable=SC2086  # one key name a word
  wl_keys $keys || fail "$name: keyboard"
  local deadline=$((SECONDS + 10))
  while kill -0 "$TAVRIN_JOB" 2>/dev/null; do
    [ "$SECONDS" -lt "$deadline" ] || { kill "$TAVRIN_JOB"; fail "$name: the picker is still open after $keys"; }
    sleep 0.05
  done
  local got=0
  wait "$TAVRIN_JOB" || got=$?
  TAVRIN_JOB=""
  local output
  output="$(cat "$WL_DIR/logs/tavrin-$name.out")"
  [ "$got" = "$status" ] && [ "$output" = "$expected" ] ||
    fail "$name: exit status $got and output '$output', expected $status and '$expected'"
  grep -q "the fallback takes it" "$WL_DIR/logs/tavrin-$name.log" &&
    fail "$name: KWin did not take the picture: $(grep 'KWin gave' "$WL_DIR/logs/tavrin-$name.log")"
  echo "ok: $name"
}

# NAME | the resting pointer | keys | exit status | output
cases=(
  "enter-on-the-resting-pointer|$red_x $red_y|Return|0|FF0000"
  "enter-beside-it|$((red_x + 1)) $red_y|Return|0|FADC0A"
  "escape|$red_x $red_y|Escape|1|"
  "right-from-the-pixel-left-of-it|$((red_x - 1)) $red_y|Right Return|0|FF0000"
)

for platform in wayland xcb; do
  for entry in "${cases[@]}"; do
    IFS='|' read -r what point keys status expected <<< "$entry"
    # shellcheck disable=SC2086  # the point is two words
    pick "$what" $point "$keys" "$status" "$expected"
  done
done

# From the X client's main window: Space on "Pick from Screen", which has the focus, then the
# picker's own keys; the accepted colour goes to the X clipboard.
x_clipboard() { wl_as_user env DISPLAY="$x_display" xclip -o -selection clipboard 2>/dev/null; }
x_clipboard_is() { [ "$(x_clipboard)" = "$1" ]; }
picker_gone() { ! picker_up; }
main_window_pick() {
  local keys="$1" expected="$2"
  name="xcb-main-window-$keys"
  wl_as_user env DISPLAY="$x_display" sh -c 'printf none | xclip -selection clipboard'
  pointer 200 900
  wl_keys space || fail "$name: keyboard"
  wl_wait 20 picker_up || fail "$name: the picker did not come up"
  pointer $((red_x + 1)) "$red_y"
  pointer "$red_x" "$red_y"
  sleep 0.3
  wl_keys "$keys" || fail "$name: keyboard"
  wl_wait 10 picker_gone || fail "$name: the picker is still open after $keys"
  wl_wait 10 x_clipboard_is "$expected" ||
    fail "$name: the clipboard holds '$(x_clipboard)', expected '$expected'"
  echo "ok: $name"
}
platform=xcb
printf '[General]\r\nHideOnPick=0\r\nWebColorWithHash=1\r\nColorToClipboard=1\r\nColorToClipboardFormat=2\r\nPickerSpotSize=1\r\n' \
  > "$program/Settings.ini"
chown "$WL_USER" "$program/Settings.ini"
wl_as_user sh -c 'cd "$0" && exec env QT_QPA_PLATFORM=xcb DISPLAY="$1" QT_XCB_GL_INTEGRATION=none ./Tavrin' \
  "$program" "$x_display" > "$WL_DIR/logs/tavrin-main-window.log" 2>&1 &
TAVRIN_JOB=$!
main_window_up() {
  local id
  id="$(wl_as_user env DISPLAY="$x_display" xdotool search --onlyvisible --name '^Tavrin$' | head -n1)"
  [ -n "$id" ] && [ "$(wl_as_user env DISPLAY="$x_display" xdotool getwindowfocus)" = "$id" ]
}
wl_wait 30 main_window_up || fail "the X client's main window did not come up with the keyboard"
main_window_pick Return '#FF0000'
main_window_pick Escape none
kill "$TAVRIN_JOB" 2>/dev/null || true
wait "$TAVRIN_JOB" 2>/dev/null || true
TAVRIN_JOB=""

[ ! -e "$WL_DIR/home/Pictures" ] || fail "something made ~/Pictures"
echo "KDE picker end-to-end test passed"
