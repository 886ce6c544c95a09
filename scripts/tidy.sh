#!/usr/bin/env bash
# Runs clang-tidy (.clang-tidy: bugprone, performance, cognitive complexity 25) over the
# app, the engine layer, the host and the tests, or over the files or folders given (say,
# the files a branch changed). Uses the compile commands of build-tidy/ (configured, not
# built, on the first run) or of BUILD_DIR; JOBS=N files at once (default 4). Exits non-zero
# when clang-tidy reports anything. Not part of scripts/test.sh: a whole run costs about
# 3.5 CPU hours (55 minutes at 4 jobs), more than the rest of the tests.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR="${BUILD_DIR:-build-tidy}"
# The test build compiles its sources in batches, so its compile commands do not name each
# file: a configure of its own (no build) gives clang-tidy one command per file.
if [ ! -f "$BUILD_DIR/compile_commands.json" ]; then
  cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DBRONDEL_TESTS=ON -DBRONDEL_BENCH=ON -DBRONDEL_PCH=OFF \
        -DBRONDEL_UNITY=OFF > /dev/null
fi
if ! command -v run-clang-tidy > /dev/null; then
  echo "run-clang-tidy is missing; scripts/install-deps.sh installs clang-tidy." >&2
  exit 2
fi
if [ $# -eq 0 ]; then
  set -- src apps tests
fi
# run-clang-tidy takes regular expressions of file names.
patterns=()
for target in "$@"; do
  patterns+=("$(realpath "$target")")
done
log="$(mktemp)"
commands="$(mktemp -d)"
trap 'rm -rf "$log" "$commands"' EXIT
# The build's precompiled headers are gcc's: clang-tidy reads each file with its own
# includes instead, which is also how a missing include shows.
python3 - "$BUILD_DIR/compile_commands.json" "$commands/compile_commands.json" <<'PY'
import json, re, sys
entries = json.load(open(sys.argv[1]))
for entry in entries:
    entry["command"] = re.sub(r" -Winvalid-pch| -include \S*cmake_pch\.hxx", "", entry["command"])
json.dump(entries, open(sys.argv[2], "w"))
PY
run-clang-tidy -p "$commands" -j "${JOBS:-4}" -quiet "${patterns[@]}" > "$log" 2>&1 || true
findings="$(grep -E '(warning|error): ' "$log" | sed -E 's/\x1b\[[0-9;]*m//g' | sort -u || true)"
if [ -n "$findings" ]; then
  echo "$findings"
  echo "clang-tidy: $(echo "$findings" | wc -l) finding(s)" >&2
  exit 1
fi
echo "clang-tidy: clean"
