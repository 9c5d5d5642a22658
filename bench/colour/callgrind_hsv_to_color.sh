#!/usr/bin/env bash
# Prints the instructions executed per HSVToColor call, counted by callgrind over the
# benchmark's spectrum row. Usage: callgrind_hsv_to_color.sh BUILD_DIR
set -euo pipefail

build_dir=${1:?usage: $0 BUILD_DIR}
out=$(mktemp)
trap 'rm -f "$out"' EXIT

# Uncompressed names, so that every call record names its callee.
valgrind --tool=callgrind --compress-strings=no --callgrind-out-file="$out" \
    "$build_dir/bench/colour/colour_model_bench" \
    --benchmark_filter=BM_HSVToColor --benchmark_min_time=0.05 >/dev/null 2>&1

# The caller's record of the call: "calls=N ..." followed by the inclusive cost line.
awk '/^cfn=.*HSVToColor\(TColorHSV const&\)/ { want = 1; next }
     want && /^calls=/ { split($1, c, "="); calls += c[2]; next }
     want { cost += $2; want = 0 }
     END { if (calls == 0) { print "no call of HSVToColor recorded" > "/dev/stderr"; exit 1 }
           printf "HSVToColor: %d calls, %.1f instructions per call\n", calls, cost / calls }' "$out"
