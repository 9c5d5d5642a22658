#!/usr/bin/env bash
# Builds the fuzz targets of tests/fuzz with clang (libFuzzer, ASan, UBSan) and runs each for a
# bounded time. (Every ordinary build replays their seeds, tests/fuzz/corpus, as tests.)
# Usage: run_fuzz.sh [seconds] [work folder] [target...]
# Targets: colour_text (the integer rule and the colour texts), ini (Settings.ini), po_header
# (the catalogue's header reader), storage (Storage.ini), user_dirs (user-dirs.dirs); all when
# none is named. Each keeps its corpus in WORK/TARGET/ between runs and its log in
# WORK/TARGET.log; the closing statistics give executions and the slowest unit.
set -euo pipefail

seconds=${1:-60}
repo=$(cd "$(dirname "$0")/../.." && pwd)
work=${2:-$repo/build-fuzz}
shift $(($# < 2 ? $# : 2))
mkdir -p "$work"
work=$(cd "$work" && pwd)
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(colour_text ini po_header storage user_dirs)

declare -A max_len
max_len=([colour_text]=300 [ini]=1048576 [po_header]=1048576 [storage]=1048576 [user_dirs]=1048576)
for target in "${targets[@]}"; do
    [ -n "${max_len[$target]:-}" ] || { echo "unknown target $target" >&2; exit 2; }
done

# The build's own fuzz targets, in a clang build of the Qt-free layers with coverage for them.
cmake -S "$repo" -B "$work/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_C_COMPILER=clang-14 -DCMAKE_CXX_COMPILER=clang++-14 -DTAVRIN_BUILD_GUI=OFF \
    -DTAVRIN_FUZZ=ON >/dev/null
cmake --build "$work/build" --target "${targets[@]/%/_fuzz}"

# The seeds kept with the tests, and one of nearly 1 MB each, so that the largest inputs are
# there from the start; the corpus grows from them between runs.
for target in "${targets[@]}"; do
    mkdir -p "$work/$target"
    cp "$repo/tests/fuzz/corpus/$target/"* "$work/$target/"
done
big=$((1000 * 1000))
for target in "${targets[@]}"; do
    case "$target" in
    ini) seq -f 'Key%g=value' 1 64000 | sed 's/$/\r/' | { printf '[General]\r\n'; cat; } ;;
    po_header) printf 'msgid ""\nmsgstr ""\n"X-Language-Name: '; head -c $big /dev/zero | tr '\0' 'x'; printf '\\n"\n' ;;
    storage) printf '/data/'; head -c $big /dev/zero | tr '\0' 'd' ;;
    user_dirs) printf 'XDG_DOCUMENTS_DIR="$HOME/'; head -c $big /dev/zero | tr '\0' 'd'; printf '"\n' ;;
    *) continue ;;
    esac > "$work/$target/seed-big"
done
for target in "${targets[@]}"; do
    cp "$work/build/tests/fuzz/${target}_fuzz" "$work/${target}_fuzz"
done
# The targets run side by side; any that finds a fault fails the run.
pids=()
for target in "${targets[@]}"; do
    "$work/${target}_fuzz" -max_total_time="$seconds" -max_len="${max_len[$target]}" -print_final_stats=1 \
        -artifact_prefix="$work/$target-" "$work/$target" > "$work/$target.log" 2>&1 &
    pids+=($!)
done
status=0
for pid in "${pids[@]}"; do wait "$pid" || status=1; done
for target in "${targets[@]}"; do
    echo "== $target"
    grep -E 'stat::number_of_executed_units|stat::slowest_unit_time_sec|stat::peak_rss_mb|ERROR|SUMMARY' "$work/$target.log" || tail -n 5 "$work/$target.log"
    # libFuzzer counts the slowest unit in whole seconds; the corpus run again, unit by unit,
    # gives milliseconds.
    find "$work/$target" -type f -print0 | xargs -0 -n 500 "$work/${target}_fuzz" 2>&1 |
        awk '/^Executed .* in [0-9]+ ms/ {n++; if ($(NF-1) + 0 >= max) {max = $(NF-1) + 0; unit = $2}}
             END {printf "corpus units: %d, slowest: %d ms (%s)\n", n, max, unit}'
done
exit "$status"
