#!/usr/bin/env bash
# Fuzzes every outside input of the app (stored user record, my-videos list, each pack
# catalogue, the pack manifest, scenario scripts, pictures) for a chosen time each.
#   scripts/fuzz.sh [SECONDS_PER_TARGET] [TARGET...]
# With clang, each target is a libFuzzer binary (ASan+UBSan) in build-fuzz/, its corpus
# kept in build-fuzz/corpus/<target>/ and any crash in build-fuzz/findings/; a crash once
# fixed is kept in tests/fuzz/corpus/<target>/ and replayed by every run and by the corpus
# tests. PARALLEL=N fuzzes N targets at once, JOBS=N caps the build (default 4). Without
# clang, the corpus tests of the test build run with more mutations for about as long.
set -euo pipefail
cd "$(dirname "$0")/.."
SECONDS_PER_TARGET="${1:-60}"
shift || true
ALL=(user_record my_videos catalogue_characters catalogue_conversations catalogue_selfies
     catalogue_guess catalogue_videos catalogue_video_words catalogue_popups catalogue_borders
     catalogue_envelopes pack_manifest scenario picture string_table notifications)
TARGETS=("$@")
[ ${#TARGETS[@]} -eq 0 ] && TARGETS=("${ALL[@]}")

if command -v clang++ >/dev/null && echo 'extern "C" int LLVMFuzzerTestOneInput(const char*, long) { return 0; }' |
     clang++ -x c++ -fsanitize=fuzzer - -o /dev/null 2>/dev/null; then
  BUILD_DIR="${BUILD_DIR:-build-fuzz}"
  # clang does not go through the machine's compiler slots: its own cap keeps it polite.
  JOBS="${JOBS:-4}"
  # Targets fuzzed at once, each on one core.
  PARALLEL="${PARALLEL:-1}"
  cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE="${FUZZ_BUILD_TYPE:-RelWithDebInfo}" -DCMAKE_C_COMPILER=clang \
        -DCMAKE_CXX_COMPILER=clang++ -DBRONDEL_FUZZ=ON -DBRONDEL_TESTS=OFF ${FUZZ_CMAKE_ARGS:-} >/dev/null
  if [ -n "${FUZZ_BUILD_ALL:-}" ]; then
    nice cmake --build "$BUILD_DIR" --parallel "$JOBS"
  else
    nice cmake --build "$BUILD_DIR" --parallel "$JOBS" --target content_pack $(printf 'fuzz_%s ' "${TARGETS[@]}")
  fi
  mkdir -p "$BUILD_DIR/findings"
  # One target: its corpus grows in the build folder; inputs kept in the repository (each a
  # crash that was fixed) are replayed first. A fresh corpus starts from the target's seeds.
  fuzz_one() {
    local target="$1" corpus="$BUILD_DIR/corpus/$1" kept="tests/fuzz/corpus/$1"
    mkdir -p "$corpus"
    local dirs=("$corpus")
    [ -d "$kept" ] && dirs+=("$kept")
    local seeds=""
    [ -z "$(ls -A "$corpus")" ] && seeds="$corpus"
    if BRONDEL_FUZZ_SEEDS="$seeds" ASAN_OPTIONS=detect_leaks=0 nice "$BUILD_DIR/bin/fuzz_$target" \
         -max_total_time="$SECONDS_PER_TARGET" -max_len=65536 -timeout=10 -rss_limit_mb=2048 \
         -artifact_prefix="$BUILD_DIR/findings/$target-" -print_final_stats=1 "${dirs[@]}" >"$BUILD_DIR/$target.log" 2>&1; then
      echo "== $target: ${SECONDS_PER_TARGET}s, $(grep -oE 'stat::number_of_executed_units: *[0-9]+' "$BUILD_DIR/$target.log" |
        grep -oE '[0-9]+$' || echo '?') executions, no finding"
    else
      echo "== $target: FINDING: see $BUILD_DIR/$target.log and $BUILD_DIR/findings/"
      return 1
    fi
  }
  status=0
  running=0
  for target in "${TARGETS[@]}"; do
    if [ "$running" -ge "$PARALLEL" ]; then
      wait -n || status=1
      running=$((running - 1))
    fi
    fuzz_one "$target" &
    running=$((running + 1))
  done
  while [ "$running" -gt 0 ]; do
    wait -n || status=1
    running=$((running - 1))
  done
  exit $status
fi

echo "clang with libFuzzer not found; running the corpus tests with more mutations instead"
BUILD_DIR="${BUILD_DIR:-build-test}"
[ -x "$BUILD_DIR/bin/brondel_tests" ] || bash scripts/test.sh
status=0
for target in "${TARGETS[@]}"; do
  echo "== $target: about ${SECONDS_PER_TARGET}s"
  set +e
  BRONDEL_FUZZ_RUNS=100000000 timeout "$SECONDS_PER_TARGET" \
    "$BUILD_DIR/bin/brondel_tests" --gtest_filter="Inputs/FuzzCorpusTest.*/$target" >"$BUILD_DIR/fuzz-$target.log" 2>&1
  rc=$?
  set -e
  # 124: the time ran out with nothing found.
  if [ $rc -ne 124 ] && [ $rc -ne 0 ]; then echo "   FINDING: see $BUILD_DIR/fuzz-$target.log"; status=1; fi
done
exit $status
