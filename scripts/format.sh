#!/usr/bin/env bash
# Applies the house layout (.clang-format) to every C and C++ file under src/, tests/ and
# bench/. With --check it changes nothing and fails, naming the places, where a file drifts.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
# Version 14 exactly: another version lays the same code out differently.
format=clang-format-14
command -v "$format" >/dev/null || {
  echo "$format is missing; bash scripts/setup-debian.sh installs it" >&2
  exit 1
}
if [ "${1:-}" = "--check" ]; then
  mode=(--dry-run -Werror)
else
  mode=(-i)
fi

cd "$here"
git ls-files -z -- 'src/*.c' 'src/*.cpp' 'src/*.h' 'tests/*.c' 'tests/*.cpp' 'tests/*.h' \
  'bench/*.c' 'bench/*.cpp' 'bench/*.h' |
  xargs -0 -n 40 -P "$(nproc)" "$format" "${mode[@]}"
