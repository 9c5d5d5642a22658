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
# By its absolute path, which KWin matches with the running program before it grants it its
# screenshot interface.
grep -qx "Exec=$prefix/bin/tavrin" "$prefix/share/applications/tavrin.desktop" || fail ".desktop does not start $prefix/bin/tavrin"
grep -qx 'X-KDE-DBUS-Restricted-Interfaces=org.kde.KWin.ScreenShot2' "$prefix/share/applications/tavrin.desktop" ||
  fail ".desktop does not ask KWin for its screenshot interface"
[ -f "$prefix/share/metainfo/example.qelvo.Tavrin.metainfo.xml" ] || fail "no AppStream metadata"
grep -q '<launchable type="desktop-id">tavrin.desktop</launchable>' \
  "$prefix/share/metainfo/example.qelvo.Tavrin.metainfo.xml" || fail "the metadata does not launch tavrin.desktop"
[ -f "$prefix/share/icons/hicolor/128x128/apps/tavrin.png" ] || fail "no 128 px icon"
[ -f "$prefix/share/icons/hicolor/scalable/apps/tavrin.svg" ] || fail "no scalable icon"
# Bash completion offers the options and, after --format, exactly the names --help lists.
completion="$prefix/share/bash-completion/completions/tavrin"
[ -f "$completion" ] || fail "no bash completion"
completions() {  # completions WORD...: what completing the last word offers, sorted
  bash -c '. "$1"; shift; COMP_WORDS=("$@"); COMP_CWORD=$(($# - 1)); _tavrin; printf "%s\n" "${COMPREPLY[@]}" | sort' _ "$completion" "$@"
}
listed="$("$prefix/lib/tavrin/Tavrin" --help | sed -n '/in any case one of/{n;p}' | tr -d ' ;' | tr ',' '\n' | sort)"
[ -n "$listed" ] && [ "$(completions tavrin --format "")" = "$listed" ] ||
  fail "completion after --format: $(completions tavrin --format "" | tr '\n' ' '), --help lists: $(echo $listed)"
[ "$(completions tavrin -f hex)" = "$(printf 'hex-0x\nhex-dollar')" ] || fail "completion after -f hex: $(completions tavrin -f hex)"
completions tavrin --ch | grep -qx -- --check-picking || fail "completion of --ch: $(completions tavrin --ch)"
man="$prefix/share/man/man1/tavrin.1"
[ -f "$man" ] || fail "no manual page"
# man reports roff mistakes and lines it cannot fit on standard error.
warnings="$(LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z "$man" 2>&1 >/dev/null)"
[ -z "$warnings" ] || fail "the manual page has warnings: $warnings"
# The build's own program folder is portable: no Storage.ini there.
[ ! -e "$build/program/Storage.ini" ] || fail "the build's program folder must not hold Storage.ini"
echo "install layout test passed"
