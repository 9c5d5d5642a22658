#!/usr/bin/env bash
# Installs every Debian 12 package that building, running and testing Tavrin needs.
# Safe to run again: apt-get skips what is already there.
set -euo pipefail

packages=(
  # build
  build-essential cmake ninja-build pkg-config git
  # Qt 6: Widgets, Gui, Test, DBus and the xcb/offscreen platform plugins
  qt6-base-dev qt6-base-dev-tools qt6-qpa-plugins libgl-dev
  # tests and benchmarks
  libgtest-dev libgmock-dev googletest libbenchmark-dev valgrind
  # translations: the gettext PO parser and msgfmt
  libgettextpo-dev gettext
  # desktop capture
  libxcb1-dev libxcb-shm0-dev
  # a real X display for the end-to-end tests
  xvfb openbox xdotool xclip wmctrl x11-apps x11-xserver-utils x11-utils imagemagick
  fonts-dejavu-core
  # a headless Wayland session for the Wayland end-to-end test: sway with XWayland, PipeWire
  # and a session bus for the desktop portal (the wlr back-end takes the screenshots; the GTK
  # one gives the Access interface the portal needs before it offers Screenshot), Qt's Wayland
  # plugin, wl-clipboard, grim; libwayland to build the test's virtual pointer and keyboard
  sway swaybg xwayland pipewire dbus-daemon xdg-desktop-portal xdg-desktop-portal-wlr
  xdg-desktop-portal-gtk qt6-wayland wl-clipboard grim libwayland-dev libwayland-bin
  # fuzzing with sanitizers
  clang libclang-rt-14-dev
  # helper scripts
  python3 procps psmisc
  # opening documents and links on the desktop
  xdg-utils
)

if [ "$(id -u)" -ne 0 ]; then
  SUDO=sudo
else
  SUDO=
fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done

if [ ${#missing[@]} -gt 0 ]; then
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update
  $SUDO apt-get install -y --no-install-recommends "${missing[@]}"
fi
