#!/usr/bin/env bash
# Builds the fuzz targets with clang (libFuzzer, ASan, UBSan) and runs each for a bounded time.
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
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(colour_text ini po_header storage user_dirs)
mkdir -p "$work"

src="$repo/src"
shell_sources=("$src/base/IntegerText.cpp" "$src/base/FileBytes.cpp" "$src/shell/FileSave.cpp"
               "$src/shell/IniFile.cpp" "$src/shell/MyFolders.cpp" "$src/shell/MySettings.cpp"
               "$src/base/TextCase.cpp")
declare -A sources max_len
sources[colour_text]="ColourTextFuzz.cpp $src/colour/ColorText.cpp $src/colour/MyColorModel.cpp $src/colour/ColorClamping.cpp $src/base/IntegerText.cpp"
sources[ini]="IniFuzz.cpp ${shell_sources[*]}"
sources[po_header]="POHeaderFuzz.cpp $src/languages/POHeader.cpp $src/languages/LanguageCatalogue.cpp $src/languages/LanguagePaths.cpp $src/base/TextCase.cpp $src/base/FileBytes.cpp"
sources[storage]="StorageFuzz.cpp ${shell_sources[*]}"
sources[user_dirs]="UserDirsFuzz.cpp ${shell_sources[*]}"
max_len=([colour_text]=300 [ini]=1048576 [po_header]=1048576 [storage]=1048576 [user_dirs]=1048576)

# seed TARGET TEXT...: a few seeds in the shapes each reader knows; the corpus grows from there
# between runs.
seed() {
    local target="$1" i=0 text
    shift
    mkdir -p "$work/$target"
    for text in "$@"; do printf '%s' "$text" > "$work/$target/seed-$i"; i=$((i + 1)); done
}
seed colour_text '#FF8000' 'ff8000' '0080FF' '255,128,0' ' 1, -2,$3' '%101,&17,0x1F' \
    '-2147483648' '$FFFFFFFF' '2147483647,x7f,X80'
seed ini $'[General]\r\nHideOnPick=0\r\nSelectedColor=$FF \r\nBiDiCode=  x y  \r\nPickerSpotSize= 9\r\n' \
    $'\xEF\xBB\xBF[general]\nlanguagecode=de\n; note\n[Other]\nKey=1\n[GENERAL]\nHideOnPick=1\n'
seed po_header $'msgid ""\nmsgstr ""\n"Content-Type: text/plain; charset=UTF-8\\n"\n"X-Language-Name: German\\n"\n"X-Country: DE\\n"\n\nmsgid "a"\nmsgstr "b"\n' \
    $'msgid ""\rmsgstr "X-Language-Name: \\"q\\" \\\\ \\t"\r\n"'
seed storage '#USER#' '#all#' '/data/colours' 'Data/' $'/data/nul/target.ini\0junk'
seed user_dirs $'# comment\nXDG_DESKTOP_DIR="$HOME/Desktop"\nXDG_DOCUMENTS_DIR="$HOME/Dokumente"\n' \
    'XDG_DOCUMENTS_DIR="/srv/docs"'
# And one of nearly 1 MB each, so that the largest inputs are there from the start.
big=$((1000 * 1000))
seq -f 'Key%g=value' 1 64000 | sed 's/$/\r/' | { printf '[General]\r\n'; cat; } > "$work/ini/seed-big"
{ printf 'msgid ""\nmsgstr ""\n"X-Language-Name: '; head -c $big /dev/zero | tr '\0' 'x'; printf '\\n"\n'; } > "$work/po_header/seed-big"
{ printf '/data/'; head -c $big /dev/zero | tr '\0' 'd'; } > "$work/storage/seed-big"
{ printf 'XDG_DOCUMENTS_DIR="$HOME/'; head -c $big /dev/zero | tr '\0' 'd'; printf '"\n'; } > "$work/user_dirs/seed-big"

for target in "${targets[@]}"; do
    [ -n "${sources[$target]:-}" ] || { echo "unknown target $target" >&2; exit 2; }
    files=()
    for f in ${sources[$target]}; do
        case "$f" in /*) files+=("$f") ;; *) files+=("$repo/tests/fuzz/$f") ;; esac
    done
    clang++-14 -std=c++20 -g -O1 -ffp-contract=off -fno-fast-math \
        -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined \
        -I "$src" "${files[@]}" -o "$work/${target}_fuzz"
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
