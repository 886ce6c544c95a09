#!/usr/bin/env bash
# The window's cost on a virtual display (Xvfb), beside a minimal SDL program that shows a
# static picture in a window of the same size (bench/MinimalWindow.cpp), from the same run:
#   - the share of one core over 6 s: idle home on a first run (the hint's hand moves, and
#     the idle caller keeps quiet: the camera permission is not yet recorded), the
#     character list, and a video call;
#   - the time from starting the program to its first frame on screen.
# Usage: bench/window_bench.sh [BUILD_DIR]   (default build-bench, a Release build with
# -DBRONDEL_BENCH=ON; made when missing)
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build-bench}"
if [[ ! -x "$build/bin/brondel" || ! -x "$build/bin/minimal_window" ]]; then
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBRONDEL_BENCH=ON -DBRONDEL_TESTS=OFF >/dev/null
  cmake --build "$build" --parallel "$(nproc)" --target brondel minimal_window >/dev/null
fi
app="$(pwd)/$build/bin/brondel"
minimal="$(pwd)/$build/bin/minimal_window"
work="$(mktemp -d)"
exec 3>"$work/display"
Xvfb -displayfd 3 -screen 0 1080x1920x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null; rm -rf "$work"' EXIT
for _ in $(seq 1 100); do [[ -s "$work/display" ]] && break; sleep 0.05; done
export DISPLAY=":$(head -1 "$work/display")"
export SDL_AUDIODRIVER=dummy

ticks=$(getconf CLK_TCK)
cpu() {  # $1 pid: user + system clock ticks so far
  awk '{print $14 + $15}' "/proc/$1/stat"
}
# $1 label, $2 log file to watch for the moment to start measuring, $3 line, then the command.
measure() {
  local label="$1" log="$2" line="$3"
  shift 3
  local started
  started=$(date +%s.%N)
  "$@" >"$log.out" 2>&1 &
  local pid=$!
  local first=""
  for _ in $(seq 1 2000); do
    if [[ -z "$first" ]] && grep -q "First frame shown" "$log" "$log.out" 2>/dev/null; then
      first=$(echo "$(date +%s.%N) - $started" | bc -l)
    fi
    grep -q "$line" "$log" "$log.out" 2>/dev/null && [[ -n "$first" ]] && break
    sleep 0.01
  done
  sleep 1  # the screen settles (fades end)
  local before after
  before=$(cpu "$pid")
  sleep 6
  after=$(cpu "$pid")
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  printf '%-44s %5.1f %% of a core   first frame after %.3f s\n' "$label" \
    "$(echo "($after - $before) * 100 / $ticks / 6" | bc -l)" "${first:-0}"
}

mkdata() { rm -rf "$work/data"; mkdir -p "$work/data"; }
run_app=("$app" --ads none --run-for 60 --data-dir "$work/data" --log-file "$work/app.log")

echo "window 405 x 720 on Xvfb; CPU share over 6 s"
measure "minimal SDL program (static picture)" "$work/min.log" "First frame shown" "$minimal" 30
mkdata; rm -f "$work/app.log"
measure "idle home, first run (hand hint moving)" "$work/app.log" "Scene 'ShowVideo'" "${run_app[@]}"
# The camera granted beforehand: the video-call button opens the list at once.
mkdata; rm -f "$work/app.log"
printf '{"granted":["android.permission.CAMERA"],"refusedForGood":[]}\n' >"$work/data/device-permissions.json"
measure "character list" "$work/app.log" "Self-test click reached the app" "${run_app[@]}" --self-test-click HomeUI/btnVideoCall
mkdata; rm -f "$work/app.log"
printf '{"granted":["android.permission.CAMERA"],"refusedForGood":[]}\n' >"$work/data/device-permissions.json"
measure "in a video call" "$work/app.log" "Self-test press: 'CallUI/FacebookUI/btnAccept'" \
  "${run_app[@]}" --self-test-click "HomeUI/btnVideoCall,Content/ScaryCharacterItem/btnCall,CallUI/FacebookUI/btnAccept"
echo "goal: idle home at most 3 % of a core; first frame at most 1.5x the minimal program's"
