#!/usr/bin/env bash
# Installs what is needed, builds everything with AddressSanitizer and UBSan (warnings are
# errors), and runs every test suite and scenario script; then builds the suites that run
# worker threads (audio, video decoding, web client) with ThreadSanitizer in a folder of
# their own and runs them. Exits non-zero when any test fails.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
# The include rules of the layers (docs/architecture.md) fail the run before anything builds.
python3 scripts/check_layers.py
BUILD_DIR="${BUILD_DIR:-build-test}"
TSAN_BUILD_DIR="${TSAN_BUILD_DIR:-build-tsan}"
cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DBRONDEL_SANITIZE=ON -DBRONDEL_TESTS=ON -DBRONDEL_WERROR=ON
cmake --build "$BUILD_DIR" --parallel "$(nproc)"
(cd "$BUILD_DIR" && ctest --output-on-failure --parallel "$(nproc)" --timeout 600)

cmake -S . -B "$TSAN_BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DBRONDEL_TSAN=ON -DBRONDEL_TESTS=ON -DBRONDEL_WERROR=ON
cmake --build "$TSAN_BUILD_DIR" --parallel "$(nproc)" --target brondel_thread_tests
(cd "$TSAN_BUILD_DIR" && ctest --output-on-failure --parallel "$(nproc)" --timeout 600)
