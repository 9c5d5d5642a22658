# A private headless KDE Plasma desktop for an end-to-end test, sourced by the test script after
# ../wayland/session.sh, whose namespaces, user and helpers (wl_as_user, wl_input, wl_keys,
# wl_x_display, wl_session_logs, wl_session_stop) it shares: kwin_wayland --virtual with
# XWayland, a private D-Bus session bus, KWin's fake input driven through kinput.c, and a
# full-screen window showing the known desktop.
#
#   kde_session_start FOLDER KINPUT SHOW_PICTURE PICTURE WIDTH HEIGHT [DESKTOP_FILE...]
#       FOLDER: a folder right under /tmp; KINPUT and SHOW_PICTURE: the built tools; PICTURE:
#       what the desktop shows; DESKTOP_FILEs: installed where KWin looks for the programs it
#       grants its restricted interfaces to.
#   kde_frame_after LOG WORD   true once a Wayland client's protocol log (WAYLAND_DEBUG) shows
#                              a frame drawn after its request WORD (set_fullscreen)
#
# Why it looks like this:
# - /usr/bin/kwin_wayland carries the file capability cap_sys_resource, which a container's
#   bounding set may lack (exec fails with EPERM): the session runs a copy without it.
# - KWin loads its screenshot interface only when it composites with OpenGL (KWIN_COMPOSE=O2;
#   llvmpipe is fine); with QPainter the session bus has no org.kde.KWin.ScreenShot2.
# - KWin grants its fake input and its screenshot interface only to programs whose installed
#   desktop file names them (X-KDE-Wayland-Interfaces, X-KDE-DBUS-Restricted-Interfaces) and
#   whose Exec is the absolute path of the running executable: both are installed below
#   ~/.local/share/applications, so no permission check is switched off.
# - KWin draws no background of its own: a full-screen window shows the known picture.
# - KWin reads the desktop files through a cache that may miss a file added in the second the
#   cache was made: every one is installed before KWin starts.
# - The session has no ~/Pictures: KWin's own interface writes no file.

kde_session_start() {
  local kinput="$2" show="$3" picture="$4" width="$5" height="$6"
  wl_namespace_start "$1" || return 1
  shift 6
  local xdg="$WL_DIR/xdg" logs="$WL_DIR/logs"
  install -m 755 "$kinput" "$WL_DIR/bin/kinput"
  install -m 755 "$show" "$WL_DIR/bin/show_picture"
  install -m 755 "$(command -v kwin_wayland)" "$WL_DIR/bin/kwin_wayland"
  install -m 644 "$picture" "$WL_DIR/shown.png"
  printf '[Desktop Entry]\nType=Application\nName=kinput\nExec=%s\nX-KDE-Wayland-Interfaces=org_kde_kwin_fake_input\n' \
    "$WL_DIR/bin/kinput" > "$WL_DIR/kinput.desktop"
  local allowed
  for allowed in "$WL_DIR/kinput.desktop" "$@"; do
    install -D -m 644 "$allowed" "$WL_DIR/home/.local/share/applications/$(basename "$allowed")"
  done
  chown -R "$WL_USER" "$WL_DIR/home"

  local socket=wayland-kde
  WL_ENV=(PATH=/usr/bin:/bin HOME="$WL_DIR/home" XDG_RUNTIME_DIR="$xdg" LANG=C.UTF-8
          DBUS_SESSION_BUS_ADDRESS="unix:path=$xdg/bus" XDG_CURRENT_DESKTOP=KDE
          XDG_SESSION_TYPE=wayland KDE_FULL_SESSION=true KDE_SESSION_VERSION=5)
  wl_as_user dbus-daemon --session --address="unix:path=$xdg/bus" --nofork --nopidfile \
    > "$logs/dbus.log" 2>&1 &
  wl_wait 20 test -S "$xdg/bus" || { echo "the session bus did not start" >&2; return 1; }
  wl_as_user KWIN_COMPOSE=O2 "$WL_DIR/bin/kwin_wayland" --virtual --width "$width" --height "$height" \
    --xwayland --socket "$socket" > "$logs/kwin.log" 2>&1 &
  wl_wait 30 test -S "$xdg/$socket" || { echo "kwin_wayland did not start" >&2; return 1; }
  WL_ENV+=(WAYLAND_DISPLAY="$socket")
  wl_wait 30 wl_x_display || { echo "KWin started no XWayland" >&2; return 1; }
  wl_wait 60 kde_x_answers || { echo "KWin's XWayland does not answer" >&2; return 1; }
  wl_wait 30 kde_offers_screenshots || { echo "KWin offers no org.kde.KWin.ScreenShot2" >&2; return 1; }

  wl_as_user mkfifo "$WL_DIR/home/vinput.fifo"
  wl_as_user "$WL_DIR/bin/kinput" "$WL_DIR/home/vinput.fifo" "$width" "$height" > "$logs/vinput.log" 2>&1 &
  wl_wait 20 grep -q '^vinput: ready' "$logs/vinput.log" || { echo "KWin's fake input did not start" >&2; return 1; }

  wl_as_user QT_QPA_PLATFORM=wayland WAYLAND_DEBUG=1 "$WL_DIR/bin/show_picture" "$WL_DIR/shown.png" \
    > "$logs/show.log" 2> "$logs/show-protocol.log" &
  wl_wait 20 kde_frame_after "$logs/show-protocol.log" set_fullscreen ||
    { echo "the known picture did not show" >&2; return 1; }
}

# An X client may connect before XWayland is ready and then wait for it without end: each try
# has a limit of its own.
kde_x_answers() {
  wl_as_user env DISPLAY="$(wl_x_display)" timeout 3 xdpyinfo
}

kde_offers_screenshots() {
  wl_as_user dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
    org.freedesktop.DBus.NameHasOwner string:org.kde.KWin.ScreenShot2 | grep -q 'boolean true'
}

kde_frame_after() {
  awk -v word="$2" 'index($0, word) { seen = 1 } seen && /wl_callback@[0-9]+\.done/ { found = 1; exit }
    END { exit !found }' "$1"
}
