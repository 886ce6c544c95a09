#!/usr/bin/env bash
# Installs what is needed, builds everything with AddressSanitizer and UBSan (warnings are
# errors), and runs every test suite and scenario script; then builds the suites that run
# worker threads (audio, video decoding, web client) with ThreadSanitizer in a folder of
# their own and runs them; last, builds the tree with clang (Release, warnings are errors,
# no tests) with the fuzz targets instrumented, and runs each target a few seconds.
# Exits non-zero when any test fails or any target finds a crash.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
# The include rules of the layers (docs/architecture.md) fail the run before anything builds.
python3 scripts/check_layers.py
# So does code not in the tree's style (scripts/format.sh mends it).
bash scripts/format.sh --check
BUILD_DIR="${BUILD_DIR:-build-test}"
TSAN_BUILD_DIR="${TSAN_BUILD_DIR:-build-tsan}"
TEST_JOBS="${TEST_JOBS:-$(nproc)}"
# Line tables are all a sanitizer's report needs (file and line of each frame); full debug
# information would make every object a third larger and slower to build and link.
DEBUG_INFO="-DCMAKE_CXX_FLAGS_DEBUG=-g1"
# Both sanitized builds compile their sources in batches (cmake/Unity.cmake); the clang
# build compiles file by file and so still catches a file that forgets an include.
cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=Debug "$DEBUG_INFO" -DBRONDEL_UNITY=ON -DBRONDEL_SANITIZE=ON -DBRONDEL_TESTS=ON -DBRONDEL_WERROR=ON
cmake --build "$BUILD_DIR" --parallel "$(nproc)"
# TEST_JOBS caps the tests run at once on a machine shared with other builds (sanitized
# processes beyond its cores and memory time out).
(cd "$BUILD_DIR" && ctest --output-on-failure --parallel "$TEST_JOBS" --timeout 600)

cmake -S . -B "$TSAN_BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=Debug "$DEBUG_INFO" -DBRONDEL_UNITY=ON -DBRONDEL_TSAN=ON -DBRONDEL_TESTS=ON -DBRONDEL_WERROR=ON
cmake --build "$TSAN_BUILD_DIR" --parallel "$(nproc)" --target brondel_thread_tests
(cd "$TSAN_BUILD_DIR" && ctest --output-on-failure --parallel "$TEST_JOBS" --timeout 600)

# The phone toolchains are clang: the tree must build with it as it does with gcc.
BUILD_DIR="${CLANG_BUILD_DIR:-build-clang}" FUZZ_BUILD_TYPE=Release FUZZ_BUILD_ALL=1 FUZZ_CMAKE_ARGS="-DBRONDEL_WERROR=ON" \
  PARALLEL="${PARALLEL:-$(nproc)}" JOBS="${JOBS:-$(nproc)}" bash scripts/fuzz.sh "${FUZZ_SECONDS:-3}"
