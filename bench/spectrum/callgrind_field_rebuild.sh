#!/usr/bin/env bash
# Prints the instructions executed per pixel of a field rebuild, for each base channel, counted
# by callgrind over the spectrum benchmark's 311 x 311 field. The count does not depend on the
# machine's load. Usage: callgrind_field_rebuild.sh BUILD_DIR
set -euo pipefail

build_dir=${1:?usage: $0 BUILD_DIR}
out=$(mktemp)
trap 'rm -f "$out"' EXIT
pixels=$((311 * 311))

for base in 0 1 2; do
    # Uncompressed names, so that every call record names its callee.
    QT_QPA_PLATFORM=offscreen valgrind --tool=callgrind --compress-strings=no \
        --callgrind-out-file="$out" "$build_dir/bench/spectrum/spectrum_bench" \
        --benchmark_filter="^FieldRebuild/$base\$" --benchmark_min_time=0.01 >/dev/null 2>&1

    # The caller's record of the call: "calls=N ..." followed by the inclusive cost line.
    awk -v base="$base" -v pixels="$pixels" '
        /^cfn=.*TSpectrum::PaintPicture\(QImage&\)/ { want = 1; next }
        want && /^calls=/ { split($1, c, "="); calls += c[2]; next }
        want { cost += $2; want = 0 }
        END {
            if (calls == 0) { print "no field rebuild recorded" > "/dev/stderr"; exit 1 }
            name = base == 0 ? "hue" : base == 1 ? "saturation" : "value"
            printf "field rebuild, %s base: %d rebuilds, %.1f instructions per pixel\n",
                name, calls, cost / calls / pixels
        }' "$out"
done
