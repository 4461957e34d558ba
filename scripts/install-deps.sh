#!/usr/bin/env bash
# Installs every Debian package Sideways builds, runs and tests with. Safe to run again:
# apt-get skips what is already there, and the package list is refreshed only when it is stale.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config git
  libsqlite3-dev sqlite3
  nlohmann-json3-dev libfmt-dev libstb-dev
  libcurl4-openssl-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  libbullet-dev
  libenet-dev
  nats-server libnats-dev libssl-dev
  libsdl2-dev libgl-dev libglx-dev libegl-dev
  libimgui-dev
  libopenal-dev libasound2-dev
  xvfb xauth mesa-utils libgl1-mesa-dri
)

sudo=""
if [ "$(id -u)" != 0 ]; then sudo="sudo"; fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

if [ "${#missing[@]}" -eq 0 ]; then
  echo "install-deps: all ${#packages[@]} packages present"
  exit 0
fi

echo "install-deps: installing ${missing[*]}"
lists=/var/lib/apt/lists
if [ -z "$(find "$lists" -maxdepth 1 -name '*Packages*' -mmin -1440 2>/dev/null | head -1)" ]; then
  $sudo apt-get update -qq
fi
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
