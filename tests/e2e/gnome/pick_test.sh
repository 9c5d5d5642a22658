#!/usr/bin/env bash
# "tavrin --pick" on a headless GNOME Shell through the desktop portal (xdg-desktop-portal with
# its GNOME back-end), on a wallpaper of four coloured quarters: exact picks as a Wayland
# client (the first with the pointer resting on the target from the start, moved 2 px) and as an X client
# of the shell's XWayland (Enter and Escape), the portal's files removed; then the consent the
# shell asks for when the screenshot permission is unset: denied (said in words, and the
# command the words give allows screenshots again), allowed only after the portal's frontend
# gave up on its dialog (25 s), and a portal that never answers, cancelled on the notice.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
. "$here/../support/program_folder.sh"
. "$here/session.sh"

if [ "$(id -u)" -ne 0 ]; then
  echo "skipped: the session's namespaces and its user (nobody) need root"
  exit 77
fi

session="$(mktemp -d /tmp/tavrin-gnome-XXXXXX)"
PORTAL_STOPPED=""
cleanup() {
  [ -z "$PORTAL_STOPPED" ] || wl_in_ns kill -CONT "$PORTAL_STOPPED" 2>/dev/null || true
  wl_session_stop
  rm -rf "$session"
}
trap cleanup EXIT
trap 'exit 143' TERM INT HUP

fail() {
  echo "FAIL: $*" >&2
  if [ -n "$WL_NS_PID" ] && g_shot "$WL_DIR/home/failure.png" 2>/dev/null; then
    cp "$WL_DIR/home/failure.png" "${TMPDIR:-/tmp}/tavrin-gnome-failure-$$.png" &&
      echo "desktop at the failure: ${TMPDIR:-/tmp}/tavrin-gnome-failure-$$.png" >&2
  fi
  wl_session_logs >&2
  cp -r "$WL_DIR/logs" "${TMPDIR:-/tmp}/tavrin-gnome-failure-$$-logs" &&
    echo "the session's logs, the picks' protocol logs among them: ${TMPDIR:-/tmp}/tavrin-gnome-failure-$$-logs" >&2
  exit 1
}

convert -size 960x540 xc:'#12AB34' \( -size 960x540 xc:'#C83264' \) +append \
  \( -size 960x540 xc:'#3264C8' \( -size 960x540 xc:'#FADC0A' \) +append \) -append \
  "PNG24:$session/wallpaper.png"
g_session_start "$session" "$session/wallpaper.png" 1920x1080 || fail "the GNOME session did not start"
program="$session/program"
mv "$(new_program_folder)" "$program"
printf '[General]\r\nHideOnPick=1\r\nWebColorWithHash=0\r\nPickerSpotSize=1\r\n' > "$program/Settings.ini"
chown -R "$WL_USER" "$program"
chmod -R a+rX "$program"
allow_at="1082 636"   # the consent dialog's "Allow" at 1920x1080, over the yellow quarter

# pick_start NAME wayland|xcb: "Tavrin --pick --format html" in the background; the protocol
# log of a Wayland client tells when the picker is up.
pick_start() {
  PICK="$WL_DIR/logs/pick-$1"
  local platform=(QT_QPA_PLATFORM=wayland WAYLAND_DEBUG=1)
  [ "$2" = wayland ] ||
    platform=(QT_QPA_PLATFORM=xcb DISPLAY="$G_X_DISPLAY" XAUTHORITY="$G_XAUTHORITY" QT_XCB_GL_INTEGRATION=none)
  KIND="$2"
  wl_as_user sh -c 'cd "$0" && exec env "$@" ./Tavrin --pick --format html' "$program" "${platform[@]}" \
    > "$PICK.out" 2> "$PICK.err" &
  PICK_JOB=$!
}

# picker_up: the picker's full-screen window was drawn (Wayland: a frame after the attach of
# a screen-sized buffer; X: a mapped window over the whole screen).
picker_up() {
  if [ "$KIND" = wayland ]; then
    awk '/create_buffer\(new id wl_buffer@[0-9]+, 0, 1920, 1080/ { big = 1 }
         big && /-> wl_surface@[0-9]+\.attach/ { att = 1 }
         att && /wl_callback@[0-9]+\.done/ { found = 1; exit } END { exit !found }' "$PICK.err"
  else
    local id
    for id in $(wl_as_user env DISPLAY="$G_X_DISPLAY" XAUTHORITY="$G_XAUTHORITY" xdotool search --all --onlyvisible --class Tavrin 2>/dev/null); do
      wl_as_user env DISPLAY="$G_X_DISPLAY" XAUTHORITY="$G_XAUTHORITY" xdotool getwindowgeometry --shell "$id" |
        tr '\n' ' ' | grep -q "X=0 Y=0 WIDTH=1920 HEIGHT=1080 " && return 0
    done
    return 1
  fi
}

# pick_end STATUS OUTPUT WHAT: waits for the pick's end and checks its exit status and output.
pick_end() {
  local status=0 deadline=$((SECONDS + 20))
  while kill -0 "$PICK_JOB" 2>/dev/null; do
    [ "$SECONDS" -lt "$deadline" ] || fail "$3: the pick did not end"
    sleep 0.05
  done
  wait "$PICK_JOB" || status=$?
  grep -v '^\[' "$PICK.err" > "$PICK.msg" || true
  [ "$status" = "$1" ] || fail "$3: exit status $status, expected $1"
  [ "$(cat "$PICK.out")" = "$2" ] || fail "$3: printed '$(cat "$PICK.out")', expected '$2'"
  echo "ok: $3"
}

# point X Y: the pointer to X,Y and one pixel on (the first event on a new window is an enter).
point() {
  g_input abs "$1" "$2" && g_input abs $(($1 + 1)) $(($2 + 1))
}

# dialog_up: the shell's consent dialog covers "Allow"'s place, which shows yellow without it.
dialog_up() {
  g_shot "$WL_DIR/home/dialog.png" &&
    [ "$(convert "$WL_DIR/home/dialog.png" -format '%[hex:p{'"${allow_at% *}"','"${allow_at#* }"'}]' info:)" != FADC0A ]
}

click_allow() {
  # shellcheck disable=SC2086
  point $allow_at && sleep 0.2 && g_input click
}

g_permission SetPermission screenshot true screenshot '' "['yes']" > /dev/null ||
  fail "the permission store did not take the screenshot permission"

# The pointer rests on the target from before the start; one small move over the picker is
# the first event its window gets, an enter (mutter tells a window that maps under a resting
# pointer nothing until the pointer moves).
g_input abs 1500 300
pick_start resting wayland
wl_wait 30 picker_up || fail "Wayland, resting pointer: the picker did not come up"
g_input abs 1502 302
sleep 0.3
g_input key Return
pick_end 0 C83264 "Wayland client, the pointer resting on the target"

for target in "400 300 12AB34" "400 800 3264C8"; do
  set -- $target
  pick_start "wayland-$3" wayland
  wl_wait 20 picker_up || fail "Wayland: the picker did not come up"
  point "$1" "$2"; sleep 0.3; g_input key Return
  pick_end 0 "$3" "Wayland client at $1,$2"
done

# The X picker's keyboard grab follows its map: a key too soon after it goes to the shell.
pick_start x-enter xcb
wl_wait 20 picker_up || fail "X client: the picker did not come up"
point 1500 800; sleep 1; g_input key Return
pick_end 0 FADC0A "X client, Enter"
pick_start x-escape xcb
wl_wait 20 picker_up || fail "X client: the picker did not come up"
point 400 300; sleep 1; g_input key Escape
pick_end 1 "" "X client, Escape"

left="$(ls "$WL_DIR/home" | grep -i '^screenshot' || true)"
[ -z "$left" ] || fail "the portal's pictures were left behind: $left"
echo "ok: every portal picture removed"

# The main window with HideOnPick: the picture under it is taken once it is gone, with no
# fixed wait. Space on "Pick from Screen" (it has the focus), Enter at the window's centre;
# the colour picked is the one in Settings.ini after SIGTERM, which ends the program as the
# session's end does.
PICK="$WL_DIR/logs/main-window" KIND=wayland
wl_as_user sh -c 'echo $$ > "$0/../home/tavrin.pid"; cd "$0" && exec env QT_QPA_PLATFORM=wayland WAYLAND_DEBUG=1 ./Tavrin' \
  "$program" > "$PICK.out" 2> "$PICK.err" &
main_job=$!
window_shown() {
  g_shot "$WL_DIR/home/main.png" &&
    window="$(convert "$WL_DIR/home/main.png" "$session/wallpaper.png" -compose difference -composite \
      -crop 1920x980+0+60 +repage -threshold 1% -trim -format '%w %h %X %Y' info:)" &&
    [ "${window%% *}" -gt 200 ]
}
wl_wait 20 window_shown || fail "main window: it does not show"
read -r ww wh wx wy <<< "$window"
cx=$((${wx#+} + ww / 2)) cy=$((${wy#+} + 60 + wh / 2))
[ "$(convert "$WL_DIR/home/main.png" -format "%[hex:p{$cx,$cy}]" info:)" != "$(convert "$session/wallpaper.png" -format "%[hex:p{$cx,$cy}]" info:)" ] ||
  fail "main window: its centre $cx,$cy shows the wallpaper"
expected="$(convert "$session/wallpaper.png" -format "%[hex:p{$cx,$cy}]" info:)"
g_input key space
wl_wait 20 picker_up || fail "main window: the picker did not come up"
point "$cx" "$cy"; sleep 0.3; g_input key Return; sleep 0.5
wl_in_ns kill -TERM "$(cat "$WL_DIR/home/tavrin.pid")"
wait "$main_job" || fail "main window: exit status $? after SIGTERM"
picked="$(sed -n 's/^SelectedColor=\([0-9]*\).*/\1/p' "$program/Settings.ini")"
# SelectedColor is a TColor: 0x00BBGGRR.
picked="$(printf '%02X%02X%02X' $((picked & 255)) $(((picked >> 8) & 255)) $(((picked >> 16) & 255)))"
[ "$picked" = "$expected" ] || fail "main window with HideOnPick: picked $picked at $cx,$cy, expected $expected under the window"
echo "ok: main window with HideOnPick, the colour under it"

# Denied: Return answers "Deny", the dialog's focused button. The refusal is said with the
# command that allows screenshots again, and that command works.
g_permission DeletePermission screenshot screenshot '' > /dev/null
pick_start denied wayland
wl_wait 20 dialog_up || fail "denied: no consent dialog"
g_input key Return
pick_end 3 "" "denied: the pick ends with a reason"
grep -q "refused Tavrin its picture" "$PICK.msg" || fail "denied: the reason is not a refusal: $(cat "$PICK.msg")"
advice="$(sed -n 's/.*To allow them, run: //p' "$PICK.msg")"
[ -n "$advice" ] || fail "denied: no command to allow screenshots"
wl_as_user sh -c "$advice" > /dev/null || fail "denied: the advice failed: $advice"
pick_start after-advice wayland
wl_wait 20 picker_up || fail "after the advice: the picker did not come up"
point 400 300; sleep 0.3; g_input key Return
pick_end 0 12AB34 "after the advice the pick works without a dialog"

# Allowed after 25 s: the frontend has dropped the request by then and the click on its
# dialog's "Allow" is lost; the pick asks again, which brings a fresh dialog once the stale
# one is gone. No fallback to the shell's own colour pick meanwhile.
g_permission DeletePermission screenshot screenshot '' > /dev/null
started=$SECONDS
pick_start allowed-late wayland
wl_wait 20 dialog_up || fail "allowed late: no consent dialog"
sleep $((started + 27 - SECONDS))
kill -0 "$PICK_JOB" 2>/dev/null || fail "allowed late: the pick ended while the dialog was up"
click_allow
sleep 1
wl_wait 10 dialog_up || fail "allowed late: no fresh dialog after the stale one"
click_allow
wl_wait 20 picker_up || fail "allowed late: the picker did not come up after Allow"
point 1500 300; sleep 0.3; g_input key Return
pick_end 0 C83264 "allowed after 25 s"

# A portal that never answers (its GNOME back-end stopped), cancelled on the notice, which has
# the keyboard: Space presses its only button.
PORTAL_STOPPED="$(wl_in_ns pgrep -f xdg-desktop-portal-gnome | head -n1)"
[ -n "$PORTAL_STOPPED" ] || fail "no xdg-desktop-portal-gnome to stop"
wl_in_ns kill -STOP "$PORTAL_STOPPED"
pick_start cancelled wayland
sleep 4
kill -0 "$PICK_JOB" 2>/dev/null || fail "cancelled: the pick ended while the portal was silent"
g_input key space
pick_end 1 "" "a silent portal, cancelled on the notice"
wl_in_ns kill -CONT "$PORTAL_STOPPED"
PORTAL_STOPPED=""

echo "GNOME picker end-to-end test passed"
