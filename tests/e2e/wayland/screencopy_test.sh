#!/usr/bin/env bash
# "Pick from Screen" through the compositor's own copy (wlroots screencopy) on a desktop of
# mixed scales: a 1x output, a 2x one right of it and a 1.5x one right of that, each showing
# noise, so that a neighbouring pixel has another colour (on the 1.5x output blocks of noise:
# sway 1.7 draws it at scale 2 and filters it down, and grim's copy of it is filtered again,
# so only a block's inside is exact in both). The program once as a Wayland client
# and once as an X client of the session's XWayland picks one device pixel on each output, and
# the clipboard must hold that pixel's colour as grim copies it from the output. No file of the
# capture may be left in the session's /tmp or $HOME.
#   screencopy_test.sh VINPUT    (VINPUT: the built virtual pointer and keyboard, vinput.c)
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
vinput="${1:?usage: screencopy_test.sh VINPUT}"
. "$here/../support/program_folder.sh"
. "$here/session.sh"
. "$here/client.sh"

if [ "$(id -u)" -ne 0 ]; then
  echo "skipped: the session's namespaces and its user (nobody) need root"
  exit 77
fi

# NAME MODE X Y SCALE: the outputs, places in logical pixels.
outputs=(
  "HEADLESS-1 1920x1080 0 0 1"
  "HEADLESS-2 3840x2160 1920 0 2"
  "HEADLESS-3 2560x1440 3840 0 1.5"
)
# The layout's logical size (sway makes the 1.5x output 1706 wide) and the grid the pointer is
# placed on: eighths of a logical pixel.
layout_w=5546 layout_h=1080 grid=8
# XWayland's screen: its 1.5x output is 1704 pixels wide.
x_w=5544 x_h=1080
park="200 900"          # where the pointer waits while the picker opens (logical)

session="$(mktemp -d /tmp/tavrin-screencopy-XXXXXX)"
cleanup() {
  wl_session_stop
  rm -rf "$session"
}
trap cleanup EXIT
trap 'exit 143' TERM INT HUP

session_outputs=()
for entry in "${outputs[@]}"; do
  read -r name mode x y scale <<< "$entry"
  if [ "$scale" = 1.5 ]; then
    # 8 pixels a block, which swaybg centres at 2x: 6 device pixels from device x 319.5, y 180.
    convert -size "$(( ${mode%x*} / 8 ))x$(( ${mode#*x} / 8 ))" xc: +noise Random -scale 800% \
      -depth 8 "PNG24:$session/$name.png"
  else
    convert -size "$mode" xc: +noise Random -depth 8 "PNG24:$session/$name.png"
  fi
  session_outputs+=("$mode $x $y $scale $session/$name.png")
done
wl_session_start "$session" "$vinput" "$session/HEADLESS-1.png" "${session_outputs[@]}" ||
  fail "the Wayland session did not start"
shots="$WL_DIR/shots"
mkdir -p "$shots" && chown "$WL_USER" "$shots"

# What each output shows, as grim copies it at the output's own resolution.
outputs_shown() {
  local entry name
  for entry in "${outputs[@]}"; do
    read -r name _ <<< "$entry"
    wl_as_user grim -t ppm -o "$name" "$shots/$name.ppm" || return 1
  done
}
# pixel NAME X Y [COLOUR]: #RRGGBB of device pixel X,Y of the output's copy; with COLOUR, where
# within 3 pixels of it that colour lies instead.
pixel() {
  python3 - "$shots/$1.ppm" "$2" "$3" "${4:-}" <<'EOF'
import re, sys
data = open(sys.argv[1], "rb").read()
header = re.match(rb"P6\s+(\d+)\s+(\d+)\s+255\s", data)
width, height = int(header.group(1)), int(header.group(2))
x, y = int(sys.argv[2]), int(sys.argv[3])
def colour(x, y):
    offset = header.end() + (y * width + x) * 3
    return "#%02X%02X%02X" % tuple(data[offset:offset + 3])
if not sys.argv[4]:
    print(colour(x, y))
else:
    print(" ".join("%+d,%+d" % (dx, dy) for dy in range(-3, 4) for dx in range(-3, 4)
                   if 0 <= x + dx < width and 0 <= y + dy < height
                   and colour(x + dx, y + dy) == sys.argv[4]) or "none")
EOF
}
# The backgrounds are drawn when the 1x output, which shows its picture pixel for pixel, shows
# the picture's pixel and no output shows sway's own grey any more.
backgrounds_shown() {
  local entry name mode
  outputs_shown || return 1
  [ "$(pixel HEADLESS-1 1501 211)" = "$(convert "$session/HEADLESS-1.png" -format '#%[hex:u.p{1501,211}]' info:)" ] || return 1
  for entry in "${outputs[@]}"; do
    read -r name mode _ <<< "$entry"
    [ "$(pixel "$name" $((${mode%x*} / 2)) $((${mode#*x} / 2)))" != "#3F3F3F" ] || return 1
  done
}
wl_wait 20 backgrounds_shown || fail "the outputs do not show their backgrounds"

program="$session/program"
mv "$(new_program_folder)" "$program"

# picker_up: the picker covers every output (on Wayland one window each, at the output's
# logical place and size) and its panel shows by the pointer.
picker_up() {
  if [ "$platform" = wayland ]; then
    local tree
    tree="$(windows)"
    grep -q "^$TAVRIN_PID [01] 0 0 1920 1080$" <<< "$tree" &&
      grep -q "^$TAVRIN_PID [01] 1920 0 1920 1080$" <<< "$tree" &&
      grep -q "^$TAVRIN_PID [01] 3840 0 1706 960$" <<< "$tree"
  else
    [ -n "$(x_covering_windows "$x_w" "$x_h")" ]
  fi
}

# panel_by POINTER_X POINTER_Y: the picker's panel has been drawn right of and below the
# pointer (logical), where the desktop showed noise before.
panel_by() {
  local region="$(( $1 + 10 )),$(( $2 + 10 )) 40x20"
  wl_as_user grim -t ppm -g "$region" "$shots/panel.ppm" &&
    [ -s "$shots/before.ppm" ] && ! cmp -s "$shots/panel.ppm" "$shots/before.ppm"
}

# pick DESCRIPTION GX GY OUTPUT DX DY: opens the picker with Space, puts the pointer at GX,GY
# (eighths of a logical pixel on the layout), takes the colour with Enter, and expects the
# clipboard to hold device pixel DX,DY of OUTPUT.
pick() {
  local what="$platform: $1" gx="$2" gy="$3" output="$4" dx="$5" dy="$6" expected lx ly
  expected="$(pixel "$output" "$dx" "$dy")"
  lx=$((gx / grid)) ly=$((gy / grid))
  wl_as_user grim -t ppm -g "$((lx + 10)),$((ly + 10)) 40x20" "$shots/before.ppm" || fail "$what: grim"
  wl_as_user wl-copy none
  wait_for 10 "$what: wl-copy did not set the clipboard" clipboard_is none
  # shellcheck disable=SC2086  # two numbers
  set -- $park
  wl_input abs $(($1 * grid)) $(($2 * grid)) $((layout_w * grid)) $((layout_h * grid)) || fail "$what: pointer"
  wl_keys space || fail "$what: keyboard"
  wait_for 20 "$what: the picker did not come up over every output" picker_up
  wl_input abs "$gx" "$gy" $((layout_w * grid)) $((layout_h * grid)) || fail "$what: pointer"
  wait_for 20 "$what: the picker's panel does not show by the pointer" panel_by "$lx" "$ly"
  wl_keys Return || fail "$what: keyboard"
  wl_wait 10 clipboard_is "$expected" && return 0
  local held
  held="$(clipboard)"
  clipboard_miss="$what: the clipboard holds '$held', expected $expected (device pixel $dx,$dy of $output; the held colour lies at $(pixel "$output" "$dx" "$dy" "$held"))"
  return 1
}

# files_left: the files of the session's /tmp and of $HOME, but the session's own folder and
# the clipboard's (wl-copy keeps its text in /tmp/wl-copy-buffer-*).
files_left() {
  wl_in_ns find /tmp -mindepth 1 -maxdepth 1 ! -name "$(basename "$WL_DIR")" ! -name 'wl-copy-buffer-*' | sort
  find "$WL_DIR/home" -mindepth 1 | sort
}

# DESCRIPTION | pointer (eighths of a logical pixel) | output | its device pixel, Wayland | X
# A Wayland client gets the pointer in fractions of a logical pixel and maps it to the device
# pixel it lies in; an X client gets whole logical pixels, each the device pixel at its corner.
# On the 1.5x output the window is 1706 logical pixels for 2560 device pixels (the X screen
# 1704): 798.75 lies in device pixel 1198 either way, in the middle of a block, as is 603.
cases=(
  "the 1x output|$((1501 * grid + 1)) $((211 * grid + 1))|HEADLESS-1|1501 211|1501 211"
  "the 2x output, the odd device pixel past a logical one|$(((1920 + 500) * grid + 5)) $((150 * grid + 5))|HEADLESS-2|1001 301|1000 300"
  "the 1.5x output|$(((3840 + 798) * grid + 6)) $((402 * grid + 1))|HEADLESS-3|1198 603|1198 603"
)

run_cases() {
  local entry what point output wayland x11 device
  for entry in "${cases[@]}"; do
    IFS='|' read -r what point output wayland x11 <<< "$entry"
    if [ "$platform" = wayland ]; then device="$wayland"; else device="$x11"; fi
    # shellcheck disable=SC2086  # the point and the pixel are two words each
    pick "$what" $point "$output" $device && continue
    # sway's XWayland bridge now and then takes the X clipboard back for the Wayland side's old
    # text when the main window gets the focus just after the copy; the copy itself was made.
    [ "$platform" = xcb ] || fail "$clipboard_miss"
    echo "note: $clipboard_miss; once more"
    # shellcheck disable=SC2086
    pick "$what" $point "$output" $device || fail "$clipboard_miss"
  done
}

platform=wayland
start_tavrin_in_session wayland QT_QPA_PLATFORM=wayland
files_before="$(files_left)"
run_cases
stop_tavrin_in_session
[ "$(files_left)" = "$files_before" ] ||
  fail "wayland: the picks left files: $(diff <(echo "$files_before") <(files_left) || true)"

platform=xcb
x_display="$(wl_x_display)" || fail "the session has no XWayland display"
start_tavrin_in_session xcb QT_QPA_PLATFORM=xcb DISPLAY="$x_display" QT_XCB_GL_INTEGRATION=none
files_before="$(files_left)"
run_cases
stop_tavrin_in_session
[ "$(files_left)" = "$files_before" ] ||
  fail "xcb: the picks left files: $(diff <(echo "$files_before") <(files_left) || true)"

echo "Wayland screencopy end-to-end test passed"
