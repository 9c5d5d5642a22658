#!/usr/bin/env bash
# Builds the colour text fuzz target with clang (libFuzzer, ASan, UBSan) and runs it for a
# bounded time. Usage: run_fuzz.sh [seconds] [work folder]
set -euo pipefail

seconds=${1:-60}
repo=$(cd "$(dirname "$0")/../.." && pwd)
work=${2:-$repo/build-fuzz}
mkdir -p "$work/corpus"

clang++-14 -std=c++20 -g -O1 -ffp-contract=off -fno-fast-math \
    -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined \
    -I "$repo/src" \
    "$repo/tests/fuzz/ColourTextFuzz.cpp" \
    "$repo/src/colour/ColorText.cpp" "$repo/src/colour/MyColorModel.cpp" \
    "$repo/src/colour/ColorClamping.cpp" "$repo/src/shell/IntegerText.cpp" \
    -o "$work/colour_text_fuzz"

# A few seeds in the shapes the readers know; the corpus grows from there between runs.
seed=0
for text in '#FF8000' 'ff8000' '0080FF' '255,128,0' ' 1, -2,$3' '%101,&17,0x1F' \
            '-2147483648' '$FFFFFFFF' '2147483647,x7f,X80'; do
    printf '%s' "$text" > "$work/corpus/seed-$seed"
    seed=$((seed + 1))
done

"$work/colour_text_fuzz" -max_total_time="$seconds" -max_len=300 -print_final_stats=1 \
    -artifact_prefix="$work/" "$work/corpus" 2>&1 | tee "$work/last_run.log" | tail -n 15
