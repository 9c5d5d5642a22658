#!/usr/bin/env bash
# On a headless GNOME Shell of its own (the GNOME end-to-end test's session, as root): the time
# from the Space key on "Pick from Screen" in the real main window (a Wayland client) until the
# picker's first full-screen frame, from the program's protocol log, with and without
# HideOnPick, beside the portal's own answer to the same Screenshot (portal_answer.py),
# interleaved; medians of TAVRIN_PICK_RUNS (6) at 1920x1080 and 3840x2160.
#   gnome_pick_latency.sh [BUILD]
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
build="${1:-$here/../../build}"
runs="${TAVRIN_PICK_RUNS:-6}"
[ "$(id -u)" -eq 0 ] || { echo "needs root (the session's namespaces)" >&2; exit 1; }
. "$here/../../tests/e2e/gnome/session.sh"

median() {
  sort -n | awk '{ a[NR] = $1 } END { if (NR) printf "%.0f ms (%s to %s, %d runs)", (NR % 2 ? a[(NR + 1) / 2] : (a[NR / 2] + a[NR / 2 + 1]) / 2), a[1], a[NR], NR }'
}

# key_to_picker LOG: ms from the first key press the program got to the compositor's frame
# callback after it attached its first screen-sized buffer.
key_to_picker() {
  awk -v w="$2" -v h="$3" '
    { gsub(/^\[|\]$/, "", $1) }
    /wl_keyboard@[0-9]+\.key\(.*, 1\)$/ && !k { k = $1 }
    k && $0 ~ "create_buffer\\(new id wl_buffer@[0-9]+, 0, " w ", " h && !big { big = 1 }
    big && /-> wl_surface@[0-9]+\.attach/ && !att { att = 1 }
    att && /wl_callback@[0-9]+\.done/ { printf "%.1f\n", $1 - k; exit }' "$1"
}

session=""
cleanup() { wl_session_stop; [ -z "$session" ] || rm -rf "$session"; }
trap cleanup EXIT

for mode in 1920x1080 3840x2160; do
  w="${mode%x*}" h="${mode#*x}"
  session="$(mktemp -d /tmp/tavrin-gnome-bench-XXXXXX)"
  convert -size "$((w / 2))x$((h / 2))" xc:'#12AB34' \( -size "$((w / 2))x$((h / 2))" xc:'#C83264' \) +append \
    \( -size "$((w / 2))x$((h / 2))" xc:'#3264C8' \( -size "$((w / 2))x$((h / 2))" xc:'#FADC0A' \) +append \) -append \
    "PNG24:$session/wallpaper.png"
  g_session_start "$session" "$session/wallpaper.png" "$mode"
  g_permission SetPermission screenshot true screenshot '' "['yes']" > /dev/null
  install -m 755 "$here/portal_answer.py" "$WL_DIR/bin/"
  cp -a "$build/program" "$session/program"
  chown -R "$WL_USER" "$session/program"; chmod -R a+rX "$session/program"
  wl_as_user python3 "$WL_DIR/bin/portal_answer.py" 2 > /dev/null   # the portal started
  for hide in 1 0; do
    : > "$session/portal.txt"; : > "$session/pick.txt"
    printf '[General]\r\nHideOnPick=%s\r\n' "$hide" > "$session/program/Settings.ini"
    chown "$WL_USER" "$session/program/Settings.ini"
    for run in $(seq "$runs"); do
      wl_as_user python3 "$WL_DIR/bin/portal_answer.py" 1 >> "$session/portal.txt"
      log="$WL_DIR/logs/main-$hide-$run.log"
      rm -f "$WL_DIR/home/tavrin.pid"
      wl_as_user sh -c 'echo $$ > "$0/../home/tavrin.pid"; cd "$0" && exec env QT_QPA_PLATFORM=wayland WAYLAND_DEBUG=1 ./Tavrin' \
        "$session/program" > /dev/null 2> "$log" &
      job=$!
      sleep 2.5
      g_input key space
      for _ in $(seq 100); do [ -n "$(key_to_picker "$log" "$w" "$h")" ] && break; sleep 0.1; done
      key_to_picker "$log" "$w" "$h" >> "$session/pick.txt"
      g_input key Escape; sleep 0.5
      wl_in_ns kill -KILL "$(cat "$WL_DIR/home/tavrin.pid")" 2>/dev/null || true
      wait "$job" 2>/dev/null || true
    done
    echo "$mode HideOnPick=$hide: Space -> picker shown $(median < "$session/pick.txt"); portal's answer alone $(median < "$session/portal.txt")"
  done
  wl_session_stop
  rm -rf "$session"; session=""
done
