#!/usr/bin/env bash
# Installs, builds and runs every test. Without a display it starts its own X server (Xvfb)
# and window manager (openbox) for the tests that need a real desktop, and stops them after.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${TAVRIN_BUILD_DIR:-$here/build}"

TAVRIN_CMAKE_ARGS="-DTAVRIN_WERROR=ON ${TAVRIN_CMAKE_ARGS:-}" bash "$here/scripts/build.sh"

# The Qt-free core and its tests once more under AddressSanitizer and UBSan.
cmake -S "$here" -B "$build/sanitize" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DTAVRIN_BUILD_GUI=OFF -DTAVRIN_SANITIZE=ON -DTAVRIN_WERROR=ON >/dev/null
cmake --build "$build/sanitize"
(cd "$build/sanitize" && ctest --output-on-failure -j "$(nproc)" -E 'colour_optimisation_levels|shell_save_survives_kills')

. "$here/scripts/x-display.sh"
trap stop_x_display EXIT
[ -n "${DISPLAY:-}" ] || start_x_display

cd "$build"
ctest --output-on-failure -j "$(nproc)" --timeout 600
