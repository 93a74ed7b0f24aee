#!/usr/bin/env bash
# Installs the Debian packages TLX needs to build, run and test, only when something is missing.
set -euo pipefail
pkgs=(cmake ninja-build g++ pkg-config qt6-base-dev qt6-serialport-dev libgl-dev
      libpulse-dev libsndfile1-dev libgtest-dev libgmock-dev libbenchmark-dev
      xdg-utils)  # xdg-open: View Error Log opens the log in the desktop's viewer
if [ "${1:-}" = "--test" ]; then
  pkgs+=(clang libclang-rt-14-dev pulseaudio pulseaudio-utils multimon-ng xvfb xauth)
fi
missing=()
for p in "${pkgs[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
echo "Installing: ${missing[*]}"
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
