#!/usr/bin/env bash
# Installs every Debian package that building, playing and testing the game
# needs. Does nothing when everything is already there.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config git
  qt6-base-dev qt6-svg-dev qt6-tools-dev qt6-tools-dev-tools qt6-documentation-tools
  qt6-qpa-plugins libqt6sql6-sqlite libqt6svg6 libgl-dev libvulkan-dev
  libsdl2-dev libsdl2-mixer-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth xdotool x11-utils imagemagick
  libx11-dev libxcb1-dev libxtst-dev libxfixes-dev qt6-wayland fonts-liberation
  openbox xfwm4 xfconf dbus x11-xserver-utils weston
  dpkg-dev file desktop-file-utils appstream lintian
  locales python3
  emscripten node-acorn googletest chromium
  clang libclang-rt-14-dev
)
# The web edition's browser tests are driven from npm; a Node.js from outside
# Debian brings its own npm, and Debian's npm package would fight it.
if ! command -v npm >/dev/null; then packages+=(npm); fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
echo "Installing: ${missing[*]}"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
