#!/usr/bin/env bash
# The Debian package as a desktop user gets it: built by scripts/package.sh, clean for lintian,
# its menu entry and AppStream metadata valid; installed with apt-get, the installed copy
# answers --version, shows its window on the test display and keeps its settings in the user's
# documents folder; purged, it leaves none of its files behind.
# Installing needs root (or sudo without a password); elsewhere the test is skipped.
set -euo pipefail
here="$TAVRIN_SOURCE_DIR"
. "$here/tests/e2e/support/program_folder.sh"

as_root=()
if [ "$(id -u)" -ne 0 ]; then
  sudo -n true 2>/dev/null || { echo "SKIP: installing a package needs root"; exit 77; }
  as_root=(sudo -n)
fi
# Another apt-get on the machine holds the package lock for a while at most.
apt_get() { "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get -y -o DPkg::Lock::Timeout=300 "$@"; }

work="$(mktemp -d /tmp/tavrin-package-XXXXXX)"
cleanup() {
  stop_tavrin
  if dpkg-query -W -f='${Status}' tavrin 2>/dev/null | grep -q 'ok installed'; then
    apt_get purge tavrin >/dev/null 2>&1 || true
  fi
  rm -rf "$work"
}
trap cleanup EXIT

# The build prints a lot; only a failing one is shown.
bash "$here/scripts/package.sh" >"$work/build.log" 2>&1 ||
  { tail -n 60 "$work/build.log" >&2; fail "the package build failed"; }
out="$TAVRIN_BUILD_DIR/package"
version="$(dpkg-parsechangelog -l "$here/debian/changelog" -S Version)"
deb="$out/tavrin_${version}_$(dpkg-architecture -qDEB_HOST_ARCH).deb"
[ -f "$deb" ] || fail "no $deb"
[ -z "$(ls -d "$TAVRIN_BUILD_DIR"/package-work.* 2>/dev/null)" ] || fail "the package build left its scratch folder"

# Lintian: no errors, and no warnings either (the infos and pedantic notes are shown).
lintian --fail-on error,warning --info --pedantic "$out/tavrin_${version}_"*.changes ||
  fail "lintian found errors or warnings"

depends="$(dpkg-deb -f "$deb" Depends)"; recommends="$(dpkg-deb -f "$deb" Recommends)"
# libgettextpo0 is opened only when a translation is read, so the library scan cannot find it.
for p in libqt6widgets6 libqt6gui6 libqt6core6 libgettextpo0 xdg-utils; do
  [[ ", $depends," == *", $p "* || ", $depends," == *", $p,"* ]] || fail "Depends lacks $p: $depends"
done
for p in qt6-wayland xdg-desktop-portal 'xdg-desktop-portal-wlr | xdg-desktop-portal-gnome | xdg-desktop-portal-kde' xclip wl-clipboard; do
  [[ ", $recommends," == *", $p,"* ]] || fail "Recommends lacks $p: $recommends"
done

# The recommended desktop pieces are left out so that the machine keeps what it had.
apt_get install --no-install-recommends "$(readlink -f "$deb")" >"$work/install.log" 2>&1 ||
  { cat "$work/install.log" >&2; fail "apt-get could not install the package"; }
dpkg -L tavrin > "$work/files"
for f in /usr/bin/tavrin /usr/lib/tavrin/Tavrin /usr/lib/tavrin/History.txt /usr/lib/tavrin/Languages/Tavrin.de.po \
         /usr/share/applications/tavrin.desktop /usr/share/metainfo/example.qelvo.Tavrin.metainfo.xml \
         /usr/share/icons/hicolor/scalable/apps/tavrin.svg /usr/share/icons/hicolor/128x128/apps/tavrin.png \
         /usr/share/man/man1/tavrin.1.gz /usr/share/doc/tavrin/copyright /usr/share/doc/tavrin/changelog.gz; do
  grep -qx "$f" "$work/files" && [ -e "$f" ] || fail "the package did not install $f"
done
[ "$(cat /usr/lib/tavrin/Storage.ini)" = "#USER#" ] || fail "the installed Storage.ini does not hold #USER#"
desktop-file-validate /usr/share/applications/tavrin.desktop || fail "the .desktop file is not valid"
appstreamcli validate --no-net /usr/share/metainfo/example.qelvo.Tavrin.metainfo.xml ||
  fail "the AppStream metadata is not valid"

# A user of their own, whose documents folder is not the default ~/Documents.
export HOME="$work/home"
unset XDG_CONFIG_HOME
mkdir -p "$HOME/.config"
echo 'XDG_DOCUMENTS_DIR="$HOME/Papers"' > "$HOME/.config/user-dirs.dirs"

[ "$(DISPLAY= /usr/bin/tavrin --version)" = "Tavrin $version Beta" ] || fail "tavrin --version: $(DISPLAY= /usr/bin/tavrin --version 2>&1)"

start_tavrin_command "$HOME" /usr/bin/tavrin
close_tavrin
grep -q '^\[General\]' "$HOME/Papers/qelvo/Tavrin/Settings.ini" ||
  fail "no settings in the documents folder: $(find "$HOME" -type f)"
[ ! -e /usr/lib/tavrin/Settings.ini ] || fail "the installed copy wrote Settings.ini into its program folder"

apt_get purge tavrin >"$work/purge.log" 2>&1 || { cat "$work/purge.log" >&2; fail "apt-get could not purge the package"; }
! dpkg-query -W -f='${Status}' tavrin 2>/dev/null | grep -q 'ok installed' || fail "tavrin is still installed"
while read -r f; do
  # Folders shared with other packages (/usr/bin, the icon theme) stay; the package's own go.
  [ -d "$f" ] && [ ! -L "$f" ] && continue
  [ ! -e "$f" ] && [ ! -L "$f" ] || fail "$f is left after the purge"
done < "$work/files"
for d in /usr/lib/tavrin /usr/share/doc/tavrin; do
  [ ! -e "$d" ] || fail "$d is left after the purge"
done
echo "Debian package test passed"
