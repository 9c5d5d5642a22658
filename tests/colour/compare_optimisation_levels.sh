#!/usr/bin/env bash
# Builds the Qt-free core and the cube digest tool twice, at -O0 and at -O2, and checks that
# both builds derive exactly the same values from every colour of the RGB cube.
# Usage: compare_optimisation_levels.sh SOURCE_DIR WORK_DIR
set -euo pipefail

source_dir=${1:?usage: $0 SOURCE_DIR WORK_DIR}
work_dir=${2:?usage: $0 SOURCE_DIR WORK_DIR}

digest_at() {
    local level=$1 build_type=$2
    local build_dir="$work_dir/$level"
    cmake -S "$source_dir" -B "$build_dir" -G Ninja \
        -DTAVRIN_BUILD_GUI=OFF -DBUILD_TESTING=ON \
        -DCMAKE_BUILD_TYPE="$build_type" \
        "-DCMAKE_CXX_FLAGS_DEBUG=-O0 -g" "-DCMAKE_CXX_FLAGS_RELEASE=-O2 -DNDEBUG" >/dev/null
    ninja -C "$build_dir" -j8 tavrin_cube_digest >/dev/null
    "$build_dir/tests/colour/tavrin_cube_digest"
}

o0=$(digest_at O0 Debug)
o2=$(digest_at O2 Release)
echo "cube digest at -O0: $o0"
echo "cube digest at -O2: $o2"
if [ "$o0" != "$o2" ]; then
    echo "the optimisation level changes the colour model's results" >&2
    exit 1
fi
