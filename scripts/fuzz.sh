#!/usr/bin/env bash
# Fuzzes every outside input of the app (stored user record, my-videos list, each pack
# catalogue, the pack manifest, scenario scripts, pictures) for a chosen time each.
#   scripts/fuzz.sh [SECONDS_PER_TARGET] [TARGET...]
# With clang, each target is a libFuzzer binary (ASan+UBSan) in build-fuzz/, its corpus
# kept in build-fuzz/corpus/<target>/ and any crash in build-fuzz/findings/. Without
# clang, the corpus tests of the test build run with more mutations for about as long.
set -euo pipefail
cd "$(dirname "$0")/.."
SECONDS_PER_TARGET="${1:-60}"
shift || true
ALL=(user_record my_videos catalogue_characters catalogue_conversations catalogue_selfies
     catalogue_guess catalogue_videos catalogue_video_words catalogue_popups catalogue_borders
     catalogue_envelopes pack_manifest scenario picture)
TARGETS=("$@")
[ ${#TARGETS[@]} -eq 0 ] && TARGETS=("${ALL[@]}")

if command -v clang++ >/dev/null && echo 'extern "C" int LLVMFuzzerTestOneInput(const char*, long) { return 0; }' |
     clang++ -x c++ -fsanitize=fuzzer - -o /dev/null 2>/dev/null; then
  BUILD_DIR="${BUILD_DIR:-build-fuzz}"
  cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_C_COMPILER=clang \
        -DCMAKE_CXX_COMPILER=clang++ -DBRONDEL_FUZZ=ON -DBRONDEL_TESTS=OFF >/dev/null
  cmake --build "$BUILD_DIR" --parallel "$(nproc)" --target content_pack \
        $(printf 'fuzz_%s ' "${TARGETS[@]}")
  mkdir -p "$BUILD_DIR/findings"
  status=0
  for target in "${TARGETS[@]}"; do
    corpus="$BUILD_DIR/corpus/$target"
    mkdir -p "$corpus"
    echo "== $target: ${SECONDS_PER_TARGET}s"
    if ! ASAN_OPTIONS=detect_leaks=0 "$BUILD_DIR/bin/fuzz_$target" -max_total_time="$SECONDS_PER_TARGET" \
         -max_len=65536 -timeout=10 -rss_limit_mb=2048 -artifact_prefix="$BUILD_DIR/findings/$target-" \
         -print_final_stats=1 "$corpus" 2>"$BUILD_DIR/$target.log"; then
      echo "   FINDING: see $BUILD_DIR/$target.log and $BUILD_DIR/findings/"
      status=1
    else
      grep -E 'stat::number_of_executed_units' "$BUILD_DIR/$target.log" | sed 's/^/   /' || true
    fi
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
