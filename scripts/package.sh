#!/usr/bin/env bash
# Builds the Debian package build/package/tavrin_<version>_<arch>.deb (below $TAVRIN_BUILD_DIR
# when set), installing the package's build dependencies first.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${TAVRIN_BUILD_DIR:-$here/build}"
out="$build/package"

bash "$here/scripts/setup-debian.sh" dpkg-dev
if ! dpkg-checkbuilddeps "$here/debian/control" >/dev/null 2>&1; then
  as_root=()
  [ "$(id -u)" -eq 0 ] || as_root=(sudo)
  "${as_root[@]}" apt-get update
  "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get build-dep -y --no-install-recommends "$here"
fi

# dpkg-buildpackage writes its results beside the source tree, so it builds a copy in a scratch
# folder below the build folder, without the build folders (build*/ and $TAVRIN_BUILD_DIR) and
# the Git data.
mkdir -p "$out"
work="$(mktemp -d "$build/package-work.XXXXXX")"
trap 'rm -rf "$work"' EXIT
excludes=(--exclude='./build*' --exclude=./.git)
case "$build" in "$here"/*) excludes+=(--exclude="./${build#"$here"/}") ;; esac
tar -C "$here" "${excludes[@]}" -cf - . | (mkdir "$work/tavrin" && tar -C "$work/tavrin" -xf -)
(cd "$work/tavrin" && dpkg-buildpackage -b -us -uc -jauto)

rm -f "$out"/tavrin_*
mv "$work"/tavrin_* "$out/"
ls "$out"/tavrin_*.deb
