#!/usr/bin/env bash
# Renders the 128 px icon from the scalable one, so that both show the same picture.
# Needs rsvg-convert (Debian's librsvg2-bin).
set -euo pipefail
cd "$(dirname "$0")"
rsvg-convert --width 128 --height 128 --output tavrin.png tavrin.svg
