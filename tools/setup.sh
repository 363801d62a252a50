#!/usr/bin/env bash
# Installs the Debian packages the game, the server and their tests need.
# Safe to run any number of times: apt-get skips what is already there.
set -euo pipefail
PKGS=(
  build-essential cmake pkg-config git
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev
  libcurl4-openssl-dev nlohmann-json3-dev libssl-dev
  libsqlite3-dev zlib1g-dev libpq-dev libpqxx-dev postgresql
  librestinio-dev libasio-dev libfmt-dev libhttp-parser-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  fonts-dejavu-core xvfb wrk
  # a live window manager for the window test under Xvfb, and input and
  # window grabs for measuring the game's window there
  openbox x11-utils xdotool x11-apps
)
missing=()
for p in "${PKGS[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  $SUDO apt-get update
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y --no-install-recommends "${missing[@]}"
fi
