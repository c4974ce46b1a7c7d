#!/usr/bin/env bash
# Installs what building, running and testing Vyr Orvane needs on Debian 12,
# asking apt only for what is missing.
set -euo pipefail

packages=(build-essential cmake ninja-build pkg-config libsdl2-dev libpng-dev zlib1g-dev
          console-data googletest libgtest-dev libbenchmark-dev xvfb xdotool x11-apps libx11-dev libxext-dev libxtst-dev
          libxdamage-dev
          clang libclang-rt-14-dev clang-format
          libvterm-dev libncurses-dev dosbox desktop-file-utils dpkg-dev file man-db less)

missing=()
for package in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" \
        || missing+=("$package")
done
if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing: ${missing[*]}"
    sudo_cmd=""
    [ "$(id -u)" -eq 0 ] || sudo_cmd="sudo"
    $sudo_cmd apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get install -y -qq "${missing[@]}"
fi
