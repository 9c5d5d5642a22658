#!/usr/bin/env bash
# Prints the client instructions of one repainted pointer move in the picker (spot 9), counted
# by callgrind over BM_PointerMoveRepaintedSpot9: from the update until the panel is painted
# and the server has it. Needs an X display ($DISPLAY). Usage: callgrind_pointer_move.sh BUILD_DIR
set -euo pipefail

build_dir=${1:?usage: $0 BUILD_DIR}
out=$(mktemp)
trap 'rm -f "$out"' EXIT

# Uncompressed names, so that every call record names its callee.
QT_XCB_GL_INTEGRATION=${QT_XCB_GL_INTEGRATION:-none} \
valgrind --tool=callgrind --compress-strings=no --callgrind-out-file="$out" \
    "$build_dir/bench/capture/picker_bench" \
    --benchmark_filter=BM_PointerMoveRepaintedSpot9 --benchmark_min_time=1 >/dev/null 2>&1

# The caller's record of the call: "calls=N ..." followed by the inclusive cost line. Only the
# function itself: the names of lambdas and templates made inside it contain its name too.
awk '/^cfn=(\(anonymous namespace\)::)?OnePointerMove\(/ { want = 1; next }
     want && /^calls=/ { split($1, c, "="); calls += c[2]; next }
     want { cost += $2; want = 0 }
     END { if (calls == 0) { print "no pointer move recorded" > "/dev/stderr"; exit 1 }
           printf "pointer move (spot 9, repainted): %d moves, %.0f instructions per move\n", calls, cost / calls }' "$out"
