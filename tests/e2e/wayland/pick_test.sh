#!/usr/bin/env bash
# "Pick from Screen" through the desktop portal on a Wayland desktop, opened from the keyboard
# (screencopy_test.sh takes the compositor's own copy): a green desktop with one
# red device pixel, the program once as a Wayland client and once as an X client of the
# session's XWayland. Enter takes the pixel under the pointer (at a quarter and at three
# quarters of a device pixel past its corner: positions are mapped to pixels by floor), Escape
# leaves the clipboard alone, and Right moves the picked point one pixel (on Wayland a point of
# the picker's own, since a Wayland client cannot move the pointer). Each pick starts with a
# Wayland program's text on the clipboard; the clipboard is read back with wl-paste. The X
# client's last colour stays on the clipboard after it exits, from the main window and from
# "--pick --copy".
#   pick_test.sh VINPUT    (VINPUT: the built virtual pointer and keyboard, vinput.c)
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
vinput="${1:?usage: pick_test.sh VINPUT}"
. "$here/../support/program_folder.sh"
. "$here/session.sh"
. "$here/client.sh"

if [ "$(id -u)" -ne 0 ]; then
  echo "skipped: the session's namespaces and its user (nobody) need root"
  exit 77
fi

screen_w=1920 screen_h=1080
red_x=1501 red_y=211     # the red pixel: away from the centred main window (x 669 to 1250)
park_x=200 park_y=900    # where the pointer waits while the picker opens
# Around the red pixel, clear of the main window: where the picker's panel shows it magnified.
near_red="$((red_x - 240)),0 480x$((red_y + 240))"
sentinel=none            # the clipboard's text before each pick

session="$(mktemp -d /tmp/tavrin-wayland-XXXXXX)"
TAVRIN_JOB=""
cleanup() {
  wl_session_stop
  rm -rf "$session"
}
trap cleanup EXIT
trap 'exit 143' TERM INT HUP

convert -size "${screen_w}x${screen_h}" xc:'#12AB34' -fill '#FF0000' -draw "point $red_x,$red_y" \
  "PNG24:$session/desktop.png"
wl_session_start "$session" "$vinput" "$session/desktop.png" "${screen_w}x${screen_h}" ||
  fail "the Wayland session did not start"

# The red pixel and its eight neighbours as the compositor shows them, row by row.
desktop_shown() {
  wl_as_user grim -g "$((red_x - 1)),$((red_y - 1)) 3x3" "$WL_DIR/home/corner.png" &&
    [ "$(convert "$WL_DIR/home/corner.png" -depth 8 txt:- | grep -o '#[0-9A-F]\{6\}' | tr '\n' ' ')" = \
      "#12AB34 #12AB34 #12AB34 #12AB34 #FF0000 #12AB34 #12AB34 #12AB34 #12AB34 " ]
}
wl_wait 20 desktop_shown || fail "the desktop does not show one red pixel at $red_x,$red_y on green"

program="$session/program"
mv "$(new_program_folder)" "$program"

# picker_up: the picker covers the screen (on Wayland with the keyboard focus; under XWayland
# it grabs the keyboard, and the focus it takes may be handed back to the main window).
picker_up() {
  if [ "$platform" = wayland ]; then
    windows | grep -q "^$TAVRIN_PID 1 0 0 $screen_w $screen_h$"
  else
    [ -n "$(x_covering_windows "$screen_w" "$screen_h")" ]
  fi
}

# picker_magnifies_red: the picker's panel shows the red pixel (its magnifier, and its swatch
# when the red pixel is the one under the point). The picker follows the pointer, so it is
# shown and has the keyboard, which it takes at its first expose.
picker_magnifies_red() {
  local count
  wl_as_user grim -g "$near_red" "$WL_DIR/home/near-red.png" &&
    count="$(convert "$WL_DIR/home/near-red.png" -format %c histogram:info:- |
      sed -n 's/^ *\([0-9]*\):.*#FF0000.*/\1/p')" &&
    [ "${count:-0}" -ge 9 ]
}

# picker_gone: nothing of the program covers the screen and the main window has the keyboard.
picker_gone() {
  if [ "$platform" = wayland ]; then
    ! windows | grep -q "^$TAVRIN_PID [01] 0 0 $screen_w $screen_h$" && main_window_focused
  else
    [ -z "$(x_covering_windows "$screen_w" "$screen_h")" ] && main_window_focused &&
      [ "$(wl_as_user env DISPLAY="$x_display" xdotool getwindowfocus 2>/dev/null)" = "$main_x_window" ]
  fi
}

# pick DESCRIPTION QX QY KEYS EXPECTED: opens "Pick from Screen" with Space (the button has
# the focus), puts the pointer at QX,QY in quarter device pixels, types KEYS and expects the
# clipboard to hold EXPECTED.
pick() {
  local what="$platform: $1" qx="$2" qy="$3" keys="$4" expected="$5"
  wl_as_user wl-copy "$sentinel"
  wait_for 10 "$what: wl-copy did not set the clipboard" clipboard_is "$sentinel"
  wl_input abs $((4 * park_x + 1)) $((4 * park_y + 1)) $((4 * screen_w)) $((4 * screen_h)) || fail "$what: pointer"
  wl_keys space || fail "$what: keyboard"
  wait_for 20 "$what: the picker did not come up over the whole screen" picker_up
  wl_input abs "$qx" "$qy" $((4 * screen_w)) $((4 * screen_h)) || fail "$what: pointer"
  wait_for 20 "$what: the picker's magnifier does not show the red pixel" picker_magnifies_red
  # shellcheck disable=SC2086  # one key name a word
  wl_keys $keys || fail "$what: keyboard"
  wait_for 20 "$what: the picker did not close after $keys, or the main window did not get the keyboard back" picker_gone
  if [ "$expected" = "$sentinel" ]; then
    clipboard_is "$sentinel" || fail "$what: the clipboard holds '$(clipboard)', expected it unchanged"
  else
    wl_wait 10 clipboard_is "$expected" && return 0
    clipboard_miss="$what: the clipboard holds '$(clipboard)', expected '$expected'"
    return 1
  fi
}

# DESCRIPTION | pointer in quarter device pixels | keys | clipboard afterwards
cases=(
  "Enter a quarter past the red pixel's corner|$((4 * red_x + 1)) $((4 * red_y + 1))|Return|#FF0000"
  "Enter three quarters past it (rounding would take the next pixel)|$((4 * red_x + 3)) $((4 * red_y + 3))|Return|#FF0000"
  "Escape cancels|$((4 * red_x + 1)) $((4 * red_y + 1))|Escape|$sentinel"
  "Right from the pixel left of it, then Enter|$((4 * red_x - 3)) $((4 * red_y + 1))|Right Return|#FF0000"
)

run_cases() {
  local entry what point keys expected
  for entry in "${cases[@]}"; do
    IFS='|' read -r what point keys expected <<< "$entry"
    # shellcheck disable=SC2086  # the point is two words
    pick "$what" $point "$keys" "$expected" && continue
    # sway's XWayland bridge now and then takes the X clipboard back for the Wayland side's old
    # text when the main window gets the focus just after the copy (seen about once in six
    # runs); the copy itself was made. A second miss is a fault.
    [ "$platform" = xcb ] || fail "$clipboard_miss"
    echo "note: $clipboard_miss; once more"
    # shellcheck disable=SC2086
    pick "$what" $point "$keys" "$expected" || fail "$clipboard_miss"
  done
}

platform=wayland
start_tavrin_in_session wayland QT_QPA_PLATFORM=wayland TAVRIN_PICK_PLATFORM=portal
run_cases
stop_tavrin_in_session

platform=xcb
x_display="$(wl_x_display)" || fail "the session has no XWayland display"
start_tavrin_in_session xcb QT_QPA_PLATFORM=xcb TAVRIN_PICK_PLATFORM=portal DISPLAY="$x_display" QT_XCB_GL_INTEGRATION=none
main_x_window="$(wl_as_user env DISPLAY="$x_display" xdotool search --all --onlyvisible --pid "$TAVRIN_PID" --name '^Tavrin$' | head -n1)"
[ -n "$main_x_window" ] || fail "xcb: no X window of the program"
run_cases
# The last pick's colour stays on the clipboard after the exit, though XWayland's window manager
# owns the clipboard manager's selection and keeps nothing.
stop_tavrin_in_session
wl_wait 5 clipboard_is "#FF0000" && sleep 1 && clipboard_is "#FF0000" ||
  fail "xcb: after the main window's exit the clipboard holds '$(clipboard)', expected '#FF0000'"

# A command-line pick with --copy from an X client: the colour is printed and stays on the
# clipboard after the program has exited.
wl_as_user wl-copy "$sentinel"
wl_input abs $((4 * red_x + 1)) $((4 * red_y + 1)) $((4 * screen_w)) $((4 * screen_h)) || fail "xcb --pick: pointer"
rm -f "$WL_DIR/home/tavrin.pid"
wl_as_user sh -c 'echo $$ > "$0"; cd "$1" && exec env QT_QPA_PLATFORM=xcb DISPLAY="$2" QT_XCB_GL_INTEGRATION=none ./Tavrin --pick --copy' \
  "$WL_DIR/home/tavrin.pid" "$program" "$x_display" > "$WL_DIR/logs/tavrin-pick-copy.log" 2>&1 &
TAVRIN_JOB=$!
wait_for 20 "xcb --pick: Tavrin did not start" test -s "$WL_DIR/home/tavrin.pid"
TAVRIN_PID="$(cat "$WL_DIR/home/tavrin.pid")"
wait_for 20 "xcb --pick: the picker did not come up over the whole screen" picker_up
wait_for 20 "xcb --pick: the picker's magnifier does not show the red pixel" picker_magnifies_red
wl_keys Return || fail "xcb --pick: keyboard"
status=0
wait "$TAVRIN_JOB" || status=$?
TAVRIN_JOB=""
[ "$status" = 0 ] && [ "$(cat "$WL_DIR/logs/tavrin-pick-copy.log")" = "#FF0000" ] ||
  fail "xcb --pick --copy: status $status, printed '$(cat "$WL_DIR/logs/tavrin-pick-copy.log")'"
wl_wait 5 clipboard_is "#FF0000" && sleep 1 && clipboard_is "#FF0000" ||
  fail "xcb --pick --copy: after the exit the clipboard holds '$(clipboard)', expected '#FF0000'"

echo "Wayland picker end-to-end test passed"
