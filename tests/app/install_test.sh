#!/usr/bin/env bash
# Installs the build into a scratch prefix and checks the installed layout.
set -euo pipefail
build="$1"
prefix="$(mktemp -d /tmp/tavrin-install-XXXXXX)"
trap 'rm -rf "$prefix"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

cmake --install "$build" --prefix "$prefix" >/dev/null
[ -x "$prefix/lib/tavrin/Tavrin" ] || fail "no lib/tavrin/Tavrin"
[ "$(cat "$prefix/lib/tavrin/Storage.ini")" = "#USER#" ] || fail "Storage.ini must hold exactly #USER#"
[ "$(wc -c < "$prefix/lib/tavrin/Storage.ini")" -eq 6 ] || fail "Storage.ini must have no line break"
[ -f "$prefix/lib/tavrin/History.txt" ] || fail "no History.txt beside the program"
ls "$prefix/lib/tavrin/Languages/"*.po >/dev/null 2>&1 || fail "no translations in lib/tavrin/Languages"
[ -L "$prefix/bin/tavrin" ] || fail "no bin/tavrin link"
[ "$(readlink -f "$prefix/bin/tavrin")" = "$(readlink -f "$prefix/lib/tavrin/Tavrin")" ] || fail "bin/tavrin points elsewhere"
[ -f "$prefix/share/applications/tavrin.desktop" ] || fail "no .desktop file"
grep -q '^Exec=tavrin$' "$prefix/share/applications/tavrin.desktop" || fail ".desktop does not start tavrin"
[ -f "$prefix/share/icons/hicolor/128x128/apps/tavrin.png" ] || fail "no icon"
# The build's own program folder is portable: no Storage.ini there.
[ ! -e "$build/program/Storage.ini" ] || fail "the build's program folder must not hold Storage.ini"
echo "install layout test passed"
