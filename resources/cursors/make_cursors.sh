#!/usr/bin/env bash
# Draws the three cursor pictures with ImageMagick. Each is a black shape with a white halo so
# that it shows on any background. The hot spots are set in src/colour/MyCursors.cpp:
# crosshair and ring (15,15), pipette tip (1,30).
set -euo pipefail
cd "$(dirname "$0")"

common=(-size 32x32 xc:none +antialias)

# Crosshair with an open centre, so the picked pixel itself stays visible.
convert "${common[@]}" \
    -fill white -draw "rectangle 14,0 16,12" -draw "rectangle 14,18 16,31" \
    -draw "rectangle 0,14 12,16" -draw "rectangle 18,14 31,16" \
    -fill black -draw "rectangle 15,1 15,11" -draw "rectangle 15,19 15,30" \
    -draw "rectangle 1,15 11,15" -draw "rectangle 19,15 30,15" \
    -strip blended_crosshair.png

# A small ring around the selected point.
convert "${common[@]}" -fill none \
    -stroke white -strokewidth 4 -draw "circle 15,15 15,9" \
    -stroke black -strokewidth 1 -draw "circle 15,15 15,9" \
    -strip round_selector.png

# A pipette lying from its tip at the bottom left to the bulb at the top right.
convert "${common[@]}" \
    -stroke white -strokewidth 5 -draw "line 2,29 20,11" -fill white -draw "circle 24,7 24,1" \
    -stroke black -strokewidth 1 -fill white -draw "polygon 1,30 3,25 18,10 21,13 6,28" \
    -fill black -draw "circle 24,7 24,3" -draw "line 17,9 22,14" \
    -strip color_picker.png
