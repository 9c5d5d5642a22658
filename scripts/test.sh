#!/usr/bin/env bash
# Installs, builds, checks the layout and the house checks, and runs every test. Without a
# display it starts its own X server (Xvfb) and window manager (openbox) for the tests that
# need a real desktop, and stops them after.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${TAVRIN_BUILD_DIR:-$here/build}"

TAVRIN_CMAKE_ARGS="-DTAVRIN_WERROR=ON ${TAVRIN_CMAKE_ARGS:-}" bash "$here/scripts/build.sh"
# The house layout and the house checks, over the translation units just built.
bash "$here/scripts/lint.sh" "$build"

# The Qt-free core and its tests once more under AddressSanitizer and UBSan.
cmake -S "$here" -B "$build/sanitize" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DTAVRIN_BUILD_GUI=OFF -DTAVRIN_SANITIZE=ON -DTAVRIN_WERROR=ON >/dev/null
cmake --build "$build/sanitize"
(cd "$build/sanitize" && ctest --output-on-failure -j "$(nproc)" -E 'colour_optimisation_levels|shell_save_survives_kills')

pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
}
trap cleanup EXIT

if [ -z "${DISPLAY:-}" ]; then
  display=""
  for n in $(seq 70 99); do
    if [ ! -e "/tmp/.X11-unix/X$n" ] && [ ! -e "/tmp/.X$n-lock" ]; then display=":$n"; break; fi
  done
  [ -n "$display" ] || { echo "no free X display number" >&2; exit 1; }
  Xvfb "$display" -screen 0 1920x1080x24 -nolisten tcp >/dev/null 2>&1 &
  pids+=($!)
  for _ in $(seq 1 100); do
    [ -e "/tmp/.X11-unix/X${display#:}" ] && break
    sleep 0.05
  done
  export DISPLAY="$display"
  # The X tests pick from this X server, not through a Wayland desktop the shell may run in.
  unset WAYLAND_DISPLAY XDG_SESSION_TYPE
  openbox >/dev/null 2>&1 &
  pids+=($!)
  # openbox is ready once it has claimed the screen's window manager selection.
  for _ in $(seq 1 100); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
    sleep 0.05
  done
fi

cd "$build"
ctest --output-on-failure -j "$(nproc)" --timeout 600
