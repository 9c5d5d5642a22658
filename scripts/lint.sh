#!/usr/bin/env bash
# Checks the house layout (.clang-format) of every C and C++ file under src/, tests/ and bench/,
# and runs the house checks (.clang-tidy) over every translation unit of those folders in the
# build's compile_commands.json. Fails on any drift or finding.
# Usage: scripts/lint.sh [BUILD_FOLDER]   (default: $TAVRIN_BUILD_DIR, else build/)
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$(cd "${1:-${TAVRIN_BUILD_DIR:-$here/build}}" && pwd)"
jobs="${TAVRIN_LINT_JOBS:-$(nproc)}"
# Version 14, as .clang-tidy's checks and options are chosen for it.
tidy=clang-tidy-14
start=$SECONDS
command -v "$tidy" >/dev/null || {
  echo "lint: $tidy is missing; bash scripts/setup-debian.sh installs it" >&2
  exit 1
}

cd "$here"
if ! bash scripts/format.sh --check; then
  echo "lint: the files above are not in the house layout; apply it with" \
    "'bash scripts/format.sh' (clang-format -i) and commit the result" >&2
  exit 1
fi

[ -f "$build/compile_commands.json" ] || {
  echo "lint: $build/compile_commands.json is missing; configure the build first" >&2
  exit 1
}
# The translation units are the tracked sources the build compiles: never moc_, qrc_ or
# anything else the build generates.
mapfile -t units < <(
  python3 -c '
import json, os, sys
for entry in json.load(open(sys.argv[1])):
    print(os.path.relpath(os.path.join(entry["directory"], entry["file"]), sys.argv[2]))
' "$build/compile_commands.json" "$here" | grep -Fx -f <(git ls-files -- src tests bench) | sort
)
[ ${#units[@]} -gt 0 ] || { echo "lint: the build compiles none of the sources" >&2; exit 1; }

logs="$(mktemp -d)"
trap 'rm -rf "$logs"' EXIT
# One log a unit, so that parallel runs do not mix their findings.
export build logs tidy
printf '%s\0' "${units[@]}" | xargs -0 -n 1 -P "$jobs" bash -c '
  log="$logs/$(printf %s "$1" | tr / _).log"
  "$tidy" -p "$build" --quiet "$1" >"$log" 2>&1 || touch "$log.failed"' _ || true

failed=("$logs"/*.failed)
if [ -e "${failed[0]}" ]; then
  for marker in "${failed[@]}"; do cat "${marker%.failed}"; done >&2
  echo "lint: clang-tidy found the faults above in ${#failed[@]} of ${#units[@]} translation" \
    "units; fix the code, or where a check is wrong for one line, end it with" \
    "'// NOLINT(check-name): why' (the checks and their reasons are in .clang-tidy)" >&2
  exit 1
fi
echo "lint: the layout and ${#units[@]} translation units are clean ($((SECONDS - start)) s)"
