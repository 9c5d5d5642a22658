#!/bin/sh
# Runs the X11 capture tests on servers of their own with roots unlike the shared display's:
# TrueColor 565 in 16-bit pixels (the odd width pads each row), DirectColor 10-10-10, and a
# PseudoColor root, which is refused. Usage: OtherScreens.sh <capture test executable>
set -eu
. "$(dirname "$0")/../../support/own_display.sh"
trap own_display_stop EXIT
run_on() {  # run_on SCREEN XVFB_OPTIONS TESTS
    own_display_start "$1" $2
    echo "== $1 $2"
    "$test_binary" --gtest_filter="$3"
    own_display_stop
}
test_binary=$1
run_on 641x480x16 "" '*'
run_on 641x480x30 "-cc 5" '*'
run_on 640x480x8 "-cc 3" '*ColourMap*'
