#!/usr/bin/env bash
# How the app scales with its catalogues: packs of 1x, 10x and 100x the sample pack's
# characters, conversations and alphabet levels, and one of 20,000 characters (the character
# catalogue alone), made by content/tool/multiply_pack.py with the media shared. For each:
# start-up to the home screen, a frame of the scrolled character list, teardown and peak
# memory (bench/PackScaleBench.cpp, a process per pack), beside the 1x pack's figures.
# Usage: bench/pack_bench.sh [BUILD_DIR]   (default build-bench, a Release build with
# -DBRONDEL_BENCH=ON; made when missing)
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build-bench}"
if [[ ! -x "$build/bin/pack_scale_bench" ]]; then
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBRONDEL_BENCH=ON -DBRONDEL_TESTS=OFF >/dev/null
  cmake --build "$build" --parallel "$(nproc)" --target pack_scale_bench >/dev/null
fi
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
pack="$(pwd)/$build/content"
python3 content/tool/multiply_pack.py --pack "$pack" --out "$work/x10" --times 10
python3 content/tool/multiply_pack.py --pack "$pack" --out "$work/x100" --times 100
python3 content/tool/multiply_pack.py --pack "$pack" --out "$work/c20000" --characters 20000

run() {  # $1 label, $2 pack: the figures of the best of three runs (least start-up time)
  local best=""
  for _ in 1 2 3; do
    local line
    line=$("$(pwd)/$build/bin/pack_scale_bench" "$2" 2>/dev/null | tail -1)
    if [[ -z "$best" ]] || (( $(echo "$(cut -d' ' -f2 <<<"$line") < $(cut -d' ' -f2 <<<"$best")" | bc -l) )); then best="$line"; fi
  done
  echo "$best"
}
field() { sed -n "s/.*$2 \([0-9.]*\).*/\1/p" <<<"$1"; }
base=$(run 1x "$pack")
printf '%-34s %s\n' "1x (the anchor)" "$base"
for entry in "10x:$work/x10" "100x:$work/x100" "20,000 characters:$work/c20000"; do
  label="${entry%%:*}"
  line=$(run "$label" "${entry#*:}")
  printf '%-34s %s\n' "$label" "$line"
  printf '%-34s start %.2fx, list frame %.2fx, teardown %.2fx, peak %.2fx of the 1x pack\n' "" \
    "$(echo "$(field "$line" start) / $(field "$base" start)" | bc -l)" \
    "$(echo "$(field "$line" "frame") / $(field "$base" "frame")" | bc -l)" \
    "$(echo "$(field "$line" teardown) / $(field "$base" teardown)" | bc -l)" \
    "$(echo "$(field "$line" peak) / $(field "$base" peak)" | bc -l)"
done
echo "goals: start at 100x <= 1.3x the 1x start; 20,000 characters <= 3 s, <= 15x the 1x start, <= 200 MB"
