#!/usr/bin/env bash
# Installs, builds and starts Tavrin on the current display.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${TAVRIN_BUILD_DIR:-$here/build}"

bash "$here/scripts/build.sh"
# Tavrin draws with the raster engine only; keep Qt from loading the GL stack at start-up.
export QT_XCB_GL_INTEGRATION="${QT_XCB_GL_INTEGRATION:-none}"
exec "$build/program/Tavrin" "$@"
