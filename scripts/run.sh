#!/usr/bin/env bash
# Installs what is needed, builds the app into build/bin/brondel and runs it.
# Arguments are passed to the app (see README).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBRONDEL_TESTS=OFF
cmake --build build --parallel "$(nproc)"
exec build/bin/brondel "$@"
