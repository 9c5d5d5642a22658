# Sourced by the test command and by tests that need a desktop of their own.
# start_x_display: starts an X server (Xvfb) on a free display number and a window manager
# (openbox) on it, exports DISPLAY and adds both processes to X_DISPLAY_PIDS; stop_x_display
# ends them.
X_DISPLAY_PIDS=()
start_x_display() {
  local display="" n
  for n in $(seq 70 99); do
    if [ ! -e "/tmp/.X11-unix/X$n" ] && [ ! -e "/tmp/.X$n-lock" ]; then display=":$n"; break; fi
  done
  [ -n "$display" ] || { echo "no free X display number" >&2; return 1; }
  Xvfb "$display" -screen 0 1920x1080x24 -nolisten tcp >/dev/null 2>&1 &
  X_DISPLAY_PIDS+=($!)
  for _ in $(seq 1 100); do
    [ -e "/tmp/.X11-unix/X${display#:}" ] && break
    sleep 0.05
  done
  export DISPLAY="$display"
  # The X tests pick from this X server, not through a Wayland desktop the shell may run in.
  unset WAYLAND_DISPLAY XDG_SESSION_TYPE
  openbox >/dev/null 2>&1 &
  X_DISPLAY_PIDS+=($!)
  # openbox is ready once it has claimed the screen's window manager selection.
  for _ in $(seq 1 100); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
    sleep 0.05
  done
}

# stop_x_display: stops the X server and window manager that start_x_display started.
stop_x_display() {
  local pid
  for pid in "${X_DISPLAY_PIDS[@]}"; do
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
  done
  X_DISPLAY_PIDS=()
}
