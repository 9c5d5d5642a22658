#!/usr/bin/env bash
# Prints the median time of a field rebuild for each base channel beside the median of its
# all-double floor, and their ratio. Times depend on the machine's load; run it on a quiet
# machine or read the ratio with care. Usage: field_rebuild_vs_double.sh BUILD_DIR [REPETITIONS]
set -euo pipefail

build_dir=${1:?usage: $0 BUILD_DIR [REPETITIONS]}
repetitions=${2:-15}

QT_QPA_PLATFORM=offscreen "$build_dir/bench/spectrum/spectrum_bench" \
    --benchmark_filter='^FieldRebuild(AllDouble)?/' --benchmark_repetitions="$repetitions" \
    --benchmark_report_aggregates_only=true --benchmark_format=csv 2>/dev/null |
    awk -F, '
        $1 ~ /_median"$/ {
            split($1, part, /[\/_"]/)
            # part[2] is FieldRebuild or FieldRebuildAllDouble, part[3] the base.
            if (part[2] == "FieldRebuild") own[part[3]] = $4; else floor_[part[3]] = $4
            unit = $5
        }
        END {
            split("hue saturation value", name, " ")
            for (base = 0; base <= 2; ++base) {
                if (!(base in own) || !(base in floor_)) { print "missing figures" > "/dev/stderr"; exit 1 }
                printf "field rebuild, %s base: %.3f %s, all-double floor %.3f %s, ratio %.2f\n",
                    name[base + 1], own[base], unit, floor_[base], unit, own[base] / floor_[base]
            }
        }'
