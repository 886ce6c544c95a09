#!/usr/bin/env bash
# Memory over many calls: the headless app (virtual clock, no ads) takes 200 video calls in
# turn across the cast, every fifth one recorded for 3 s, each ended from its end popup, and
# reports its resident memory before the first call and after the 10th, 100th and 200th.
# The anchor is the memory after 10 calls (goal: after 200 at most 1.15x that).
# Usage: bench/soak_bench.sh [BUILD_DIR] [CALLS]   (default build-bench, a Release build
# with -DBRONDEL_BENCH=ON, made when missing; 200 calls)
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build-bench}"
calls="${2:-200}"
if [[ ! -x "$build/bin/brondel" ]]; then
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBRONDEL_BENCH=ON -DBRONDEL_TESTS=OFF >/dev/null
  cmake --build "$build" --parallel "$(nproc)" --target brondel >/dev/null
fi
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/data"
# The camera granted beforehand: a call never waits on the prompt.
printf '{"granted":["android.permission.CAMERA"],"refusedForGood":[]}\n' >"$work/data/device-permissions.json"
cast=$(python3 -c 'import json,sys; print(len(json.load(open(sys.argv[1]))["dataList"]))' "$build/content/catalogues/ScaryCharacterAsset.json")
{
  echo "wait 8"
  echo "app memory"
  for ((i = 1; i <= calls; i++)); do
    echo "app ring 1 $(((i - 1) % cast)) video"
    echo "wait 1"
    echo "tap CallUI/FacebookUI/btnAccept"
    echo "wait 2"
    if ((i % 5 == 0)); then
      echo "tap ScreenCallingUI/RecordButton"
      echo "wait 3"
    fi
    echo "tap ScreenCallingUI/UIButtonAnim/btnEndCall"
    echo "frames 3"
    echo "tap PopUpEndCall/Card/m_btnEndCall"
    echo "wait 1"
    if ((i == 10 || i == 50 || i == 100 || i == 150 || i == calls)); then echo "app memory"; fi
  done
} >"$work/soak.txt"
started=$(date +%s.%N)
if ! "$(pwd)/$build/bin/brondel" --headless --ads none --script "$work/soak.txt" --data-dir "$work/data" \
    --log-file "$work/log.txt" >"$work/out.txt" 2>&1; then
  tail -5 "$work/out.txt"
  echo "the soak script failed" >&2
  exit 1
fi
seconds=$(echo "$(date +%s.%N) - $started" | bc -l)
mapfile -t rss < <(sed -n 's/.*memory VmRSS:[[:space:]]*\([0-9]*\) kB.*/\1/p' "$work/log.txt")
mapfile -t heap < <(sed -n 's/.*memory heap in use: \([0-9]*\) kB.*/\1/p' "$work/log.txt")
peak=$(sed -n 's/.*memory VmHWM:[[:space:]]*\([0-9]*\) kB.*/\1/p' "$work/log.txt" | tail -1)
recorded=$(grep -c "Recording saved as" "$work/log.txt" || true)
printf '%d calls (%d recorded) in %.1f s (wall clock; the app runs on its virtual clock)\n' "$calls" "$recorded" "$seconds"
points=(0 10 50 100 150 "$calls")
mib() { echo "$1 / 1024" | bc -l; }
for i in "${!rss[@]}"; do
  printf 'after %3d calls: resident %6.1f MiB, heap in use %6.1f MiB%s\n' "${points[$i]}" "$(mib "${rss[$i]}")" \
    "$(mib "${heap[$i]}")" "$([[ $i == 1 ]] && echo "   (the anchor)")"
done
last=$((${#rss[@]} - 1))
printf 'peak resident %.1f MiB\n' "$(mib "$peak")"
printf 'resident after %d / after 10: %.3f (goal <= 1.15); heap in use after %d / after 10: %.3f\n' "$calls" \
  "$(echo "${rss[$last]} / ${rss[1]}" | bc -l)" "$calls" "$(echo "${heap[$last]} / ${heap[1]}" | bc -l)"
