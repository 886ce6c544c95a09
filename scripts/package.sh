#!/usr/bin/env bash
# Builds the release and its Debian package: installs what building needs, builds in
# build-release/, takes the metainfo's screenshots with the headless app, and runs CPack.
# The package lands in build-release/ (brondel_VERSION_ARCH.deb).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
BUILD_DIR="${BUILD_DIR:-build-release}"
cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBRONDEL_TESTS=OFF
cmake --build "$BUILD_DIR" --parallel "$(nproc)"
cmake --build "$BUILD_DIR" --target app_screenshots
(cd "$BUILD_DIR" && cpack -G DEB)
ls "$BUILD_DIR"/*.deb
