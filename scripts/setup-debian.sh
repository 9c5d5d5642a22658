#!/usr/bin/env bash
# Installs every Debian 12 package that building, running, testing and packaging Tavrin needs,
# or with package names as arguments those alone. Safe to run again: it installs only what is
# missing.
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
  libxcb1-dev libxcb-damage0-dev
  # a real X display for the end-to-end tests
  xvfb openbox xdotool xclip wmctrl x11-apps x11-xserver-utils x11-utils imagemagick
  fonts-dejavu-core
  # an X11 compositing manager for the picker's test under compositing
  xcompmgr
  # the benchmarks that drive the program from outside: XTest's pointer and keys; libspng for
  # the benchmark that compares its PNG decoding with Qt's
  libxcb-xtest0-dev libspng-dev
  # the house layout and checks (scripts/lint.sh, scripts/format.sh)
  clang-format-14 clang-tidy-14
  # fuzzing with sanitizers
  clang libclang-rt-14-dev
  # helper scripts
  python3 procps psmisc
  # opening documents and links on the desktop
  xdg-utils
  # Wayland: Qt's platform, the desktop portal for the picture, a private bus for its tests;
  # libwayland and its scanner for the wlroots screen copy (and the tests' virtual devices)
  qt6-wayland xdg-desktop-portal dbus-daemon libwayland-dev libwayland-bin
  # the clipboard after the exit where no clipboard manager runs
  xclip wl-clipboard
  # the Wayland end-to-end test's own headless session: sway with XWayland, PipeWire (the
  # portal's wlr back-end, which takes the screenshots, needs it), the GTK back-end (its Access
  # interface, without which the portal offers no Screenshot), grim (the screen copy test's
  # reference and its benchmark's yardstick)
  sway swaybg xwayland pipewire xdg-desktop-portal-wlr xdg-desktop-portal-gtk grim
  # the GNOME end-to-end test's own headless GNOME Shell (mutter, XWayland) with the portal's
  # GNOME back-end; its input driver and shell pictures through D-Bus from Python
  gnome-shell xdg-desktop-portal-gnome dconf-gsettings-backend python3-dbus python3-gi
  # the KDE end-to-end test's own headless session: KWin (XWayland as above), which takes its
  # screenshots only when it composites with OpenGL, here Mesa's software renderer
  kwin-wayland libgl1-mesa-dri
  # the Debian package: its build, its checks and the icon's rendering
  dpkg-dev debhelper lintian desktop-file-utils appstream man-db librsvg2-bin
)
if [ $# -gt 0 ]; then
  packages=("$@")
fi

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
