#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need (only those missing), then
# configures and builds into build/. Run as root or with sudo available.
set -euo pipefail
cd "$(dirname "$0")/.."

# The graphics surface builds on libpng, libsixel and libchafa (with glib) found by pkg-config and
# reads its fonts from console-data, console-setup-linux and hershey-fonts-data at run time.
# The Debian package (scripts/package.sh) and its test use dpkg-dev, lintian and man-db.
# ncdu loads the JSON exports in the export test. libunistring gives the display widths,
# combining marks and case folding of names in every script.
packages=(g++ cmake make libgtest-dev tmux python3 cups cups-client pkg-config libpng-dev libsixel-dev libchafa-dev libunistring-dev
          libglib2.0-dev console-data console-setup-linux hershey-fonts-data
          dpkg-dev lintian man-db ncdu)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}"
fi

cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$(nproc)"
