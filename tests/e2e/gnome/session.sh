# A private headless GNOME Shell session for an end-to-end test, sourced by the test script:
# gnome-shell --headless with one virtual monitor and XWayland, a private session bus (the
# portal, xdg-desktop-portal-gnome and the permission store activated on demand), a private
# "system" bus, PipeWire, a known wallpaper, and a virtual pointer and keyboard (input.py).
#
#   g_session_start FOLDER WALLPAPER [WIDTHxHEIGHT]
#       FOLDER: an empty folder right under /tmp, for everything of the session
#   g_as_user CMD...   runs CMD inside the session as its user, with the session's variables
#   g_input COMMAND    drives the pointer and keyboard (see input.py); returns once done
#   g_shot FILE        a picture of the shell's stage, dialogs included
#   g_permission METHOD ARGS...   calls the portal's permission store
#   g_session_logs, g_session_stop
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

G_USER="${G_USER:-nobody}"
G_DIR=""
G_HOLDER=""
G_NS_PID=""
G_ENV=()
G_X_DISPLAY=""
G_XAUTHORITY=""

g_wait() {
  local deadline=$((SECONDS + $1)); shift
  until "$@" >/dev/null 2>&1; do
    [ "$SECONDS" -lt "$deadline" ] || return 1
    sleep 0.05
  done
}

g_in_ns() {
  nsenter -t "$G_NS_PID" -m -n -p --wd="$G_DIR/home" "$@"
}

g_as_user() {
  g_in_ns runuser -u "$G_USER" -- env -i "${G_ENV[@]}" "$@"
}

g_shell_up() {
  g_as_user gdbus call --session --dest org.gnome.Shell --object-path /org/gnome/Shell \
    --method org.freedesktop.DBus.Properties.Get org.gnome.Shell ShellVersion
}

g_overview_closed() {
  g_as_user gdbus call --session --dest org.gnome.Shell --object-path /org/gnome/Shell \
    --method org.freedesktop.DBus.Properties.Get org.gnome.Shell OverviewActive | grep -q false
}

g_session_start() {
  G_DIR="$1"
  local wallpaper="$2" mode="${3:-1920x1080}"
  [ "$(dirname "$G_DIR")" = /tmp ] || { echo "g_session_start: $G_DIR is not right under /tmp" >&2; return 1; }
  local xdg="$G_DIR/xdg" nstmp="$G_DIR/ns-tmp" logs="$G_DIR/logs"
  mkdir -p "$xdg" "$G_DIR/home" "$logs" "$nstmp/${G_DIR#/tmp/}" "$nstmp/.X11-unix" "$G_DIR/bin"
  chown "$G_USER" "$xdg" "$G_DIR/home"
  chmod 700 "$xdg"
  chmod 755 "$G_DIR" "$G_DIR/bin"
  chmod 1777 "$nstmp" "$nstmp/.X11-unix"
  install -m 755 "$(dirname "${BASH_SOURCE[0]}")/input.py" "$(dirname "${BASH_SOURCE[0]}")/shellshot.py" "$G_DIR/bin/"
  [ "$wallpaper" -ef "$G_DIR/wallpaper.png" ] || install -m 644 "$wallpaper" "$G_DIR/wallpaper.png"
  chmod 644 "$G_DIR/wallpaper.png"

  setpriv --pdeathsig KILL \
    unshare --mount --net --pid --kill-child --mount-proc --propagation private bash -c "
    mount --rbind '$G_DIR' '$nstmp/${G_DIR#/tmp/}' && mount --rbind '$nstmp' /tmp &&
    touch '$G_DIR/ns.ready' && exec sleep infinity" > "$logs/namespace.log" 2>&1 &
  G_HOLDER=$!
  g_wait 10 test -f "$G_DIR/ns.ready" || { echo "the session's namespaces did not come up" >&2; return 1; }
  G_NS_PID="$(cat "/proc/$G_HOLDER/task/$G_HOLDER/children")"
  G_NS_PID="${G_NS_PID%% *}"

  local display=wayland-tavrin
  G_ENV=(PATH=/usr/bin:/bin HOME="$G_DIR/home" XDG_RUNTIME_DIR="$xdg" LANG=C.UTF-8
         XDG_CURRENT_DESKTOP=GNOME XDG_SESSION_TYPE=wayland XDG_SESSION_DESKTOP=gnome
         DBUS_SESSION_BUS_ADDRESS="unix:path=$xdg/bus" DBUS_SYSTEM_BUS_ADDRESS="unix:path=$xdg/sysbus"
         GSETTINGS_BACKEND=dconf)
  g_as_user dbus-daemon --session --address="unix:path=$xdg/sysbus" --nofork --nopidfile \
    > "$logs/sysbus.log" 2>&1 &
  g_as_user WAYLAND_DISPLAY="$display" dbus-daemon --session --address="unix:path=$xdg/bus" \
    --nofork --nopidfile > "$logs/dbus.log" 2>&1 &
  g_wait 20 test -S "$xdg/bus" -a -S "$xdg/sysbus" || { echo "the buses did not start" >&2; return 1; }
  g_as_user pipewire > "$logs/pipewire.log" 2>&1 &
  g_wait 20 test -S "$xdg/pipewire-0" || { echo "pipewire did not start" >&2; return 1; }

  g_as_user gsettings set org.gnome.desktop.background picture-uri "file://$G_DIR/wallpaper.png"
  g_as_user gsettings set org.gnome.desktop.background picture-uri-dark "file://$G_DIR/wallpaper.png"
  g_as_user gsettings set org.gnome.desktop.background picture-options stretched
  g_as_user gsettings set org.gnome.desktop.interface enable-animations false
  g_as_user gsettings set org.gnome.desktop.session idle-delay 0
  g_as_user gsettings set org.gnome.desktop.screensaver lock-enabled false
  g_as_user gsettings set org.gnome.desktop.notifications show-banners false

  g_as_user gnome-shell --headless --wayland --virtual-monitor "$mode" --wayland-display "$display" \
    > "$logs/shell.log" 2>&1 &
  g_wait 60 g_shell_up || { echo "gnome-shell did not start" >&2; return 1; }
  G_ENV+=(WAYLAND_DISPLAY="$display")
  g_wait 20 test -n "$(ls "$nstmp/.X11-unix" 2>/dev/null)" || { echo "XWayland did not start" >&2; return 1; }
  G_X_DISPLAY=":$(ls "$nstmp/.X11-unix" | head -n1 | sed 's/^X//')"
  G_XAUTHORITY="$(ls "$xdg"/.mutter-Xwaylandauth.* | head -n1)"
  g_as_user gdbus call --session --dest org.freedesktop.DBus --object-path /org/freedesktop/DBus \
    --method org.freedesktop.DBus.UpdateActivationEnvironment "{'DISPLAY': '$G_X_DISPLAY'}" >/dev/null
  # The start-up opens the overview after a moment: closed once it stays closed.
  local closed=0
  for _ in $(seq 40); do
    g_as_user gdbus call --session --dest org.gnome.Shell --object-path /org/gnome/Shell --method \
      org.freedesktop.DBus.Properties.Set org.gnome.Shell OverviewActive '<false>' >/dev/null
    sleep 0.5
    if g_overview_closed; then closed=$((closed + 1)); else closed=0; fi
    [ "$closed" -lt 3 ] || break
  done
  [ "$closed" -ge 3 ] || { echo "the shell's overview does not stay closed" >&2; return 1; }

  g_as_user mkfifo "$G_DIR/home/input.fifo"
  g_as_user python3 "$G_DIR/bin/input.py" "$G_DIR/home/input.fifo" > "$logs/input.log" 2>&1 &
  g_wait 20 grep -qx ready "$logs/input.log" || { echo "the virtual input devices did not start" >&2; return 1; }
  g_input key Shift_L
}

# g_input COMMAND: one command to input.py; returns once it was sent to the shell.
g_input() {
  local done
  done="$(grep -c '^done' "$G_DIR/logs/input.log" || true)"
  echo "$*" > "$G_DIR/home/input.fifo"
  g_wait 10 grep -qx "done $((done + 1))" "$G_DIR/logs/input.log" ||
    { echo "the virtual input devices did not take '$*'" >&2; return 1; }
}

g_shot() {
  g_as_user python3 "$G_DIR/bin/shellshot.py" "$1"
}

g_permission() {
  g_as_user gdbus call --session --dest org.freedesktop.impl.portal.PermissionStore \
    --object-path /org/freedesktop/impl/portal/PermissionStore \
    --method "org.freedesktop.impl.portal.PermissionStore.$1" "${@:2}"
}

g_session_logs() {
  local log
  for log in "$G_DIR"/logs/*.log; do
    [ -s "$log" ] || continue
    echo "----- $(basename "$log") (last 30 lines)"
    tail -n 30 "$log"
  done
}

g_session_stop() {
  [ -n "$G_HOLDER" ] || return 0
  [ -z "$G_NS_PID" ] || kill -KILL "$G_NS_PID" 2>/dev/null || true
  kill -KILL "$G_HOLDER" 2>/dev/null || true
  wait 2>/dev/null || true
  G_HOLDER=""
}
