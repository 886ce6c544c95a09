#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing the app need.
# Runs apt-get as root, through sudo otherwise; does nothing when all are present.
set -euo pipefail

PACKAGES=(
  build-essential cmake ninja-build pkg-config git
  libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev libfontconfig-dev
  libavformat-dev libavcodec-dev libavutil-dev libswscale-dev libswresample-dev ffmpeg
  libcurl4-openssl-dev libssl-dev ca-certificates libsqlite3-dev nlohmann-json3-dev
  libv4l-dev libspdlog-dev libfmt-dev libcli11-dev libsystemd-dev
  libgtest-dev libgmock-dev libbenchmark-dev libcpp-httplib-dev curl
  fonts-dejavu-core fonts-dancingscript fonts-noto-color-emoji espeak-ng xvfb xauth
  dbus-daemon python3-dbusmock desktop-file-utils appstream dpkg-dev groff-base
  clang libclang-rt-dev clang-tidy clang-format
  python3 python3-pil python3-numpy
)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
