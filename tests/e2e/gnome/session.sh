# A private headless GNOME Shell session for an end-to-end test, sourced by the test script; it
# sources ../wayland/session.sh for the namespaces, the user and their helpers (wl_wait,
# wl_as_user, wl_in_ns, wl_session_logs, wl_session_stop):
# gnome-shell --headless with one virtual monitor and XWayland, a private session bus (the
# portal, xdg-desktop-portal-gnome and the permission store activated on demand), a private
# "system" bus, PipeWire, a known wallpaper, and a virtual pointer and keyboard (input.py).
#
#   g_session_start FOLDER WALLPAPER [WIDTHxHEIGHT]
#       FOLDER: an empty folder right under /tmp, for everything of the session
#   g_input COMMAND    drives the pointer and keyboard (see input.py); returns once done
#   g_shot FILE        a picture of the shell's stage, dialogs included
#   g_permission METHOD ARGS...   calls the portal's permission store
#
# Why it looks like this:
# - gnome-shell needs a system bus: a second bus whose socket lies in the session's
#   XDG_RUNTIME_DIR, named by DBUS_SYSTEM_BUS_ADDRESS.
# - The session bus must know WAYLAND_DISPLAY before the portal is activated (the shell tells
#   only gnome-session its displays), else xdg-desktop-portal-gnome cannot start and the
#   portal has no Screenshot; DISPLAY likewise for the X clients.
# - XWayland under mutter needs /tmp/.X11-unix made by root with mode 1777; an X client needs
#   XAUTHORITY=$XDG_RUNTIME_DIR/.mutter-Xwaylandauth.*.
# - The shell starts in the overview; the first key through a new RemoteDesktop keyboard is
#   lost (a Shift goes first).
# - Each session has its own mount, network and PID namespace with a private /tmp, as the sway
#   session has, so that ending its first process ends all of it.

. "$(dirname "${BASH_SOURCE[0]}")/../wayland/session.sh"

G_X_DISPLAY=""
G_XAUTHORITY=""

g_shell_up() {
  wl_as_user gdbus call --session --dest org.gnome.Shell --object-path /org/gnome/Shell \
    --method org.freedesktop.DBus.Properties.Get org.gnome.Shell ShellVersion
}

g_overview_closed() {
  wl_as_user gdbus call --session --dest org.gnome.Shell --object-path /org/gnome/Shell \
    --method org.freedesktop.DBus.Properties.Get org.gnome.Shell OverviewActive | grep -q false
}

g_session_start() {
  local wallpaper="$2" mode="${3:-1920x1080}"
  wl_namespace_start "$1" || return 1
  local xdg="$WL_DIR/xdg" nstmp="$WL_DIR/ns-tmp" logs="$WL_DIR/logs"
  install -m 755 "$(dirname "${BASH_SOURCE[0]}")/input.py" "$(dirname "${BASH_SOURCE[0]}")/shellshot.py" "$WL_DIR/bin/"
  [ "$wallpaper" -ef "$WL_DIR/wallpaper.png" ] || install -m 644 "$wallpaper" "$WL_DIR/wallpaper.png"
  chmod 644 "$WL_DIR/wallpaper.png"

  local display=wayland-tavrin
  WL_ENV=(PATH=/usr/bin:/bin HOME="$WL_DIR/home" XDG_RUNTIME_DIR="$xdg" LANG=C.UTF-8
         XDG_CURRENT_DESKTOP=GNOME XDG_SESSION_TYPE=wayland XDG_SESSION_DESKTOP=gnome
         DBUS_SESSION_BUS_ADDRESS="unix:path=$xdg/bus" DBUS_SYSTEM_BUS_ADDRESS="unix:path=$xdg/sysbus"
         GSETTINGS_BACKEND=dconf)
  wl_as_user dbus-daemon --session --address="unix:path=$xdg/sysbus" --nofork --nopidfile \
    > "$logs/sysbus.log" 2>&1 &
  wl_as_user WAYLAND_DISPLAY="$display" dbus-daemon --session --address="unix:path=$xdg/bus" \
    --nofork --nopidfile > "$logs/dbus.log" 2>&1 &
  wl_wait 20 test -S "$xdg/bus" -a -S "$xdg/sysbus" || { echo "the buses did not start" >&2; return 1; }
  wl_as_user pipewire > "$logs/pipewire.log" 2>&1 &
  wl_wait 20 test -S "$xdg/pipewire-0" || { echo "pipewire did not start" >&2; return 1; }

  wl_as_user gsettings set org.gnome.desktop.background picture-uri "file://$WL_DIR/wallpaper.png"
  wl_as_user gsettings set org.gnome.desktop.background picture-uri-dark "file://$WL_DIR/wallpaper.png"
  wl_as_user gsettings set org.gnome.desktop.background picture-options stretched
  wl_as_user gsettings set org.gnome.desktop.interface enable-animations false
  wl_as_user gsettings set org.gnome.desktop.session idle-delay 0
  wl_as_user gsettings set org.gnome.desktop.screensaver lock-enabled false
  wl_as_user gsettings set org.gnome.desktop.notifications show-banners false

  wl_as_user gnome-shell --headless --wayland --virtual-monitor "$mode" --wayland-display "$display" \
    > "$logs/shell.log" 2>&1 &
  wl_wait 60 g_shell_up || { echo "gnome-shell did not start" >&2; return 1; }
  WL_ENV+=(WAYLAND_DISPLAY="$display")
  wl_wait 20 test -n "$(ls "$nstmp/.X11-unix" 2>/dev/null)" || { echo "XWayland did not start" >&2; return 1; }
  G_X_DISPLAY=":$(ls "$nstmp/.X11-unix" | head -n1 | sed 's/^X//')"
  G_XAUTHORITY="$(ls "$xdg"/.mutter-Xwaylandauth.* | head -n1)"
  wl_as_user gdbus call --session --dest org.freedesktop.DBus --object-path /org/freedesktop/DBus \
    --method org.freedesktop.DBus.UpdateActivationEnvironment "{'DISPLAY': '$G_X_DISPLAY'}" >/dev/null
  # The start-up opens the overview after a moment: closed once it stays closed.
  local closed=0
  for _ in $(seq 40); do
    wl_as_user gdbus call --session --dest org.gnome.Shell --object-path /org/gnome/Shell --method \
      org.freedesktop.DBus.Properties.Set org.gnome.Shell OverviewActive '<false>' >/dev/null
    sleep 0.5
    if g_overview_closed; then closed=$((closed + 1)); else closed=0; fi
    [ "$closed" -lt 3 ] || break
  done
  [ "$closed" -ge 3 ] || { echo "the shell's overview does not stay closed" >&2; return 1; }

  wl_as_user mkfifo "$WL_DIR/home/input.fifo"
  wl_as_user python3 "$WL_DIR/bin/input.py" "$WL_DIR/home/input.fifo" > "$logs/input.log" 2>&1 &
  wl_wait 20 grep -qx ready "$logs/input.log" || { echo "the virtual input devices did not start" >&2; return 1; }
  g_input key Shift_L
}

# g_input COMMAND: one command to input.py; returns once it was sent to the shell.
g_input() {
  local done
  done="$(grep -c '^done' "$WL_DIR/logs/input.log" || true)"
  echo "$*" > "$WL_DIR/home/input.fifo"
  wl_wait 10 grep -qx "done $((done + 1))" "$WL_DIR/logs/input.log" ||
    { echo "the virtual input devices did not take '$*'" >&2; return 1; }
}

g_shot() {
  wl_as_user python3 "$WL_DIR/bin/shellshot.py" "$1"
}

g_permission() {
  wl_as_user gdbus call --session --dest org.freedesktop.impl.portal.PermissionStore \
    --object-path /org/freedesktop/impl/portal/PermissionStore \
    --method "org.freedesktop.impl.portal.PermissionStore.$1" "${@:2}"
}
