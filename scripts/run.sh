#!/usr/bin/env bash
# Installs what is needed, builds the app into build/bin/brondel and runs it.
# With a display (DISPLAY or WAYLAND_DISPLAY set) and no arguments, the window opens.
# Without a display and no arguments, a headless demo walks the app and writes
# screenshots into a folder, printed at the end. Arguments are passed to the app (see README).
set -euo pipefail
cd "$(dirname "$0")/.."
root="$(pwd)"
bash scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBRONDEL_TESTS=OFF
cmake --build build --parallel "$(nproc)"
if [[ $# -gt 0 || -n "${DISPLAY:-}" || -n "${WAYLAND_DISPLAY:-}" ]]; then
  exec build/bin/brondel "$@"
fi
pictures="${BRONDEL_DEMO_DIR:-$root/build/demo}"
mkdir -p "$pictures"
echo "No display: running the headless demo"
(cd "$pictures" && "$root/build/bin/brondel" --headless --data-dir "$pictures/data" \
   --script "$root/scripts/demo/walkthrough.txt")
echo "Screenshots are in $pictures:"
ls "$pictures"/*.png
