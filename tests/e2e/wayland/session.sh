# A private headless Wayland desktop for an end-to-end test, sourced by the test script: sway
# (wlroots headless back-end, pixman renderer), PipeWire, a private D-Bus session bus with
# xdg-desktop-portal and its wlr back-end activated on demand, XWayland (started by sway at the
# first X client) and a virtual pointer and keyboard.
#
#   wl_session_start FOLDER VINPUT PICTURE [WIDTHxHEIGHT | OUTPUT...]
#       FOLDER: an empty folder right under /tmp, for everything of the session (clients see it
#       at the same path); VINPUT: the built vinput.c; PICTURE: the desktop background. One
#       output of that size at scale 1, or one output for each OUTPUT "WIDTHxHEIGHT X Y SCALE
#       [PICTURE]" (HEADLESS-1, -2, ... at logical place X,Y, each with its own background).
#   wl_as_user CMD...    runs CMD inside the session as its user, with the session's variables
#   wl_in_ns CMD...      runs CMD inside the session's namespaces as root
#   wl_input COMMAND     drives the pointer (see vinput.c); returns once the compositor has it
#   wl_keys KEY...       types the keys (Escape Tab Return space Left Right) into the focused window
#   wl_x_display         prints the X display of the session's XWayland
#   wl_session_logs      prints the session's logs
#   wl_session_stop      ends every process of the session
#
# Why it looks like this:
# - sway refuses to run as root, so the session runs as WL_USER (nobody) with a private
#   XDG_RUNTIME_DIR; the session bus admits only that user, so portal clients run as it too.
# - xdg-desktop-portal-wlr exits at start when no PipeWire daemon runs, even for Screenshot.
# - xdg-desktop-portal offers Screenshot only when some back-end implements Access; the GTK
#   back-end's is taken as the fallback (a screenshot without interaction asks it nothing).
# - xdg-desktop-portal-wlr writes every screenshot to the fixed path /tmp/out.png, and XWayland
#   takes the first free X display: the session has its own mount namespace with a private
#   /tmp (FOLDER bound back into it at its own path) and its own network namespace (X's
#   abstract sockets). It has its own PID namespace as well, so that ending the namespace's
#   first process ends every process started in it, even after a failure.
# - With no input device clients get no pointer or key events at all: vinput gives the seat
#   a pointer and a keyboard for the whole session.
# - The headless output draws the pointer into its frames, so into every screenshot: the
#   session's cursors are all transparent.

WL_USER="${WL_USER:-nobody}"
WL_DIR=""
WL_HOLDER=""
WL_NS_PID=""
WL_ENV=()

# wl_wait SECONDS CMD...: polls CMD until it succeeds; fails after SECONDS.
wl_wait() {
  local deadline=$((SECONDS + $1)); shift
  until "$@" >/dev/null 2>&1; do
    [ "$SECONDS" -lt "$deadline" ] || return 1
    sleep 0.05
  done
}

wl_in_ns() {
  nsenter -t "$WL_NS_PID" -m -n -p --wd="$WL_DIR/home" "$@"
}

wl_as_user() {
  wl_in_ns runuser -u "$WL_USER" -- env -i "${WL_ENV[@]}" "$@"
}

# wl_namespace_start FOLDER: the session's folders and its namespaces, as root; sets WL_DIR and
# WL_NS_PID. Shared with the other desktops' sessions.
wl_namespace_start() {
  WL_DIR="$1"
  [ "$(dirname "$WL_DIR")" = /tmp ] || { echo "wl_namespace_start: $WL_DIR is not right under /tmp" >&2; return 1; }
  local xdg="$WL_DIR/xdg" nstmp="$WL_DIR/ns-tmp" logs="$WL_DIR/logs"
  mkdir -p "$xdg" "$WL_DIR/home" "$logs" "$nstmp/${WL_DIR#/tmp/}" "$nstmp/.X11-unix" "$WL_DIR/bin"
  chown "$WL_USER" "$xdg" "$WL_DIR/home"
  chmod 700 "$xdg"
  chmod 755 "$WL_DIR" "$WL_DIR/bin"
  chmod 1777 "$nstmp" "$nstmp/.X11-unix"

  # The namespaces' first process: mounts the private /tmp and sleeps. It dies with unshare
  # (--kill-child), unshare dies with this shell (--pdeathsig), even one killed outright, and
  # the kernel then ends everything else in the PID namespace.
  setpriv --pdeathsig KILL \
    unshare --mount --net --pid --kill-child --mount-proc --propagation private bash -c "
    mount --rbind '$WL_DIR' '$nstmp/${WL_DIR#/tmp/}' && mount --rbind '$nstmp' /tmp &&
    touch '$WL_DIR/ns.ready' && exec sleep infinity" > "$logs/namespace.log" 2>&1 &
  WL_HOLDER=$!
  wl_wait 10 test -f "$WL_DIR/ns.ready" || { echo "the session's namespaces did not come up" >&2; return 1; }
  WL_NS_PID="$(cat "/proc/$WL_HOLDER/task/$WL_HOLDER/children")"
  WL_NS_PID="${WL_NS_PID%% *}"
}

wl_session_start() {
  local vinput="$2" picture="$3"
  local outputs=("${@:4}")
  [ "${#outputs[@]}" -gt 0 ] || outputs=(1920x1080)
  [ "${#outputs[@]}" -gt 1 ] || [ "${outputs[0]// /}" != "${outputs[0]}" ] || outputs=("${outputs[0]} 0 0 1")
  wl_namespace_start "$1" || return 1
  local xdg="$WL_DIR/xdg" logs="$WL_DIR/logs"
  # The build tree need not be readable by the session's user.
  install -m 755 "$vinput" "$WL_DIR/bin/vinput"

  # A transparent cursor under every name the session's programs ask for.
  local theme="$WL_DIR/cursors/tavrin-empty/cursors"
  mkdir -p "$theme"
  convert -size 24x24 xc:none "PNG32:$WL_DIR/cursors/empty.png"
  echo "24 0 0 $WL_DIR/cursors/empty.png" > "$WL_DIR/cursors/empty.cfg"
  xcursorgen "$WL_DIR/cursors/empty.cfg" "$theme/left_ptr"
  local name
  for name in default arrow crosshair cross tcross text xterm hand1 hand2 pointer watch wait \
              left_side right_side top_side bottom_side; do
    ln -sf left_ptr "$theme/$name"
  done
  chmod -R a+rX "$WL_DIR/cursors"

  cat > "$WL_DIR/sway.config" <<EOF
xwayland enable
default_border none
focus_follows_mouse no
seat seat0 xcursor_theme tavrin-empty 24
EOF
  local i mode x y scale background
  for i in "${!outputs[@]}"; do
    read -r mode x y scale background <<< "${outputs[$i]}"
    cp "${background:-$picture}" "$WL_DIR/background-$((i + 1)).png"
    chmod 644 "$WL_DIR/background-$((i + 1)).png"
    echo "output HEADLESS-$((i + 1)) mode $mode position $x $y scale $scale bg $WL_DIR/background-$((i + 1)).png center #000000" \
      >> "$WL_DIR/sway.config"
  done
  chmod 644 "$WL_DIR/sway.config"

  # NO_AT_BRIDGE: the GTK portal back-end would start an accessibility bus of its own.
  WL_ENV=(PATH=/usr/bin:/bin HOME="$WL_DIR/home" XDG_RUNTIME_DIR="$xdg" LANG=C.UTF-8 NO_AT_BRIDGE=1
          XCURSOR_PATH="$WL_DIR/cursors" XCURSOR_THEME=tavrin-empty XCURSOR_SIZE=24)
  wl_as_user WLR_BACKENDS=headless WLR_LIBINPUT_NO_DEVICES=1 WLR_RENDERER=pixman WLR_HEADLESS_OUTPUTS="${#outputs[@]}" \
    sway -c "$WL_DIR/sway.config" > "$logs/sway.log" 2>&1 &
  wl_wait 20 wl_sway_sockets || { echo "sway did not start" >&2; return 1; }
  local socket swaysock
  socket="$(basename "$(ls "$xdg"/wayland-[0-9] | head -n1)")"
  swaysock="$(ls "$xdg"/sway-ipc.*.sock | head -n1)"
  WL_ENV+=(WAYLAND_DISPLAY="$socket" SWAYSOCK="$swaysock" XDG_CURRENT_DESKTOP=sway
           XDG_SESSION_TYPE=wayland DBUS_SESSION_BUS_ADDRESS="unix:path=$xdg/bus")

  # The portals started on demand inherit the bus's environment: the compositor's socket and
  # XDG_CURRENT_DESKTOP, which picks the wlr back-end.
  wl_as_user dbus-daemon --session --address="unix:path=$xdg/bus" --nofork --nopidfile \
    > "$logs/dbus.log" 2>&1 &
  wl_wait 20 test -S "$xdg/bus" || { echo "the session bus did not start" >&2; return 1; }
  wl_as_user pipewire > "$logs/pipewire.log" 2>&1 &
  wl_wait 20 test -S "$xdg/pipewire-0" || { echo "pipewire did not start" >&2; return 1; }

  wl_as_user mkfifo "$WL_DIR/home/vinput.fifo"
  wl_as_user "$WL_DIR/bin/vinput" "$WL_DIR/home/vinput.fifo" > "$logs/vinput.log" 2>&1 &
  wl_wait 20 grep -q '^vinput: ready' "$logs/vinput.log" || { echo "the virtual input devices did not start" >&2; return 1; }
  wl_wait 20 wl_has_input virtual_pointer || { echo "the seat has no pointer" >&2; return 1; }
  wl_wait 20 wl_has_input virtual_keyboard || { echo "the seat has no keyboard" >&2; return 1; }
}

wl_has_input() {
  wl_as_user swaymsg -t get_inputs | grep -q "\"identifier\": \"[0-9]*:[0-9]*:$1\""
}

wl_sway_sockets() {
  ls "$WL_DIR/xdg"/wayland-[0-9] && ls "$WL_DIR/xdg"/sway-ipc.*.sock
}

# wl_input COMMAND: one command to vinput; returns once the compositor has it.
wl_input() {
  local done
  done="$(grep -c '^vinput: done' "$WL_DIR/logs/vinput.log" || true)"
  echo "$*" > "$WL_DIR/home/vinput.fifo"
  wl_wait 10 grep -qx "vinput: done $((done + 1))" "$WL_DIR/logs/vinput.log" ||
    { echo "the virtual input devices did not take '$*'" >&2; return 1; }
}

wl_keys() {
  local key code
  for key in "$@"; do
    case "$key" in
      Escape) code=1 ;; Tab) code=15 ;; Return) code=28 ;; space) code=57 ;;
      Left) code=105 ;; Right) code=106 ;;
      *) echo "wl_keys: no key $key in vinput's keymap" >&2; return 1 ;;
    esac
    wl_input key "$code" || return 1
  done
}

wl_x_display() {
  local socket
  socket="$(ls "$WL_DIR/ns-tmp/.X11-unix" 2>/dev/null | head -n1)"
  [ -n "$socket" ] && echo ":${socket#X}"
}

wl_session_logs() {
  local log
  for log in "$WL_DIR"/logs/*.log; do
    [ -s "$log" ] || continue
    echo "----- $(basename "$log") (last 40 lines)"
    tail -n 40 "$log"
  done
}

wl_session_stop() {
  [ -n "$WL_HOLDER" ] || return 0
  # unshare ignores SIGTERM while it waits. Once the namespace's first process is gone the
  # kernel kills everything else in the namespace, and unshare ends.
  [ -z "$WL_NS_PID" ] || kill -KILL "$WL_NS_PID" 2>/dev/null || true
  kill -KILL "$WL_HOLDER" 2>/dev/null || true
  # The jobs that started the session's processes end with them.
  wait 2>/dev/null || true
  WL_HOLDER=""
}
