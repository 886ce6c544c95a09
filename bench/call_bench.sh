#!/usr/bin/env bash
# One minute of a video call in the headless app, against decoding its clip alone.
#
# A 60 s 1280x720 clip at 30 fps with sound is made with the ffmpeg command line and put in
# place of the first character's call clip in a copy of the content pack. The app then runs
# headless (60 frames a second on the virtual clock, every frame drawn by the software
# renderer at 405 x 720, the synthetic 30 fps camera in its window): once up to the accepted
# call and a minute of it, once up to the accepted call only. The difference is the call's
# CPU time, printed beside the CPU time of `ffmpeg -i clip -f null -` decoding the same clip
# to RGBA pictures and float sound, from the same run. Then ten calls in a row print the
# resident memory after each, and the peak.
#
# Usage: bench/call_bench.sh [BUILD_DIR]   (default build-bench, a Release build)
set -euo pipefail
cd "$(dirname "$0")/.."
root="$(pwd)"
build="${1:-build-bench}"
if [[ ! -x "$build/bin/brondel" ]]; then
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBRONDEL_TESTS=OFF >/dev/null
  cmake --build "$build" --parallel "$(nproc)" >/dev/null
fi
app="$root/$build/bin/brondel"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

clip="$work/call720.mp4"
ffmpeg -v error -f lavfi -i "testsrc2=size=1280x720:rate=30" -f lavfi -i "sine=frequency=440:sample_rate=48000" \
  -t 62 -c:v libx264 -preset veryfast -pix_fmt yuv420p -c:a aac -shortest "$clip"

# The pack with the 720p clip as Ivo's call clip.
pack="$work/pack"
cp -rs "$root/$build/content" "$pack"
rm -f "$pack/clips/characters/ivo.mp4"
cp "$clip" "$pack/clips/characters/ivo.mp4"

script() {  # $1: seconds of call
  cat <<SCRIPT
wait 8
tap HomeUI/btnVideoCall
frames 2
permission allow
wait 1
tap Content/ScaryCharacterItem/btnCall
wait 1
tap CallUI/FacebookUI/btnAccept
wait $1
SCRIPT
}
script 60 > "$work/minute.txt"
script 0.1 > "$work/none.txt"

run() {  # $1 script; prints "user sys maxrss_kb"
  rm -rf "$work/data"
  /usr/bin/time -f "%U %S %M" -o "$work/time" "$app" --headless --content-dir "$pack" --data-dir "$work/data" \
    --render-every-frame 405 --script "$1" >/dev/null 2>"$work/err" || { cat "$work/err"; exit 1; }
  cat "$work/time"
}

read -r mu ms mrss < <(run "$work/minute.txt")
read -r nu ns _ < <(run "$work/none.txt")
# The app decodes a 720p clip on one thread: the first anchor does the same, the second is
# the command line's own choice (every core).
decode() {  # $@: decoder options before the input; prints "user+sys"
  local cmd=(ffmpeg -v error "$@" -i "$clip" -map 0:v -pix_fmt rgba -f null - -map 0:a -c:a pcm_f32le -ar 48000 -ac 2 -f null -)
  /usr/bin/time -f "%U %S" -o "$work/ftime" "${cmd[@]}"
  read -r fu fs < "$work/ftime"
  echo "$fu + $fs" | bc -l
}
single=$(decode -threads 1)
multi=$(decode)

call=$(echo "$mu + $ms - $nu - $ns" | bc -l)
printf 'one minute of a call (headless app, 60 fps, software renderer 405x720): %.2f s CPU\n' "$call"
printf 'the same clip decoded alone, one thread (ffmpeg -threads 1 -i clip ... -f null -): %.2f s CPU\n' "$single"
printf 'the same clip decoded alone, default threads (ffmpeg -i clip ... -f null -): %.2f s CPU\n' "$multi"
printf 'ratio against one thread: %.2f (goal: at most 1.10)\n' "$(echo "$call / $single" | bc -l)"
printf 'ratio against the default: %.2f\n' "$(echo "$call / $multi" | bc -l)"
printf 'peak resident memory of the minute run: %d MB\n' "$((mrss / 1024))"

# Ten calls in a row, the resident memory after each. The list offers its rating prompt on
# its second opening (after the first call); one star closes it. A step that misses stops
# the run with the script's own report of the failing line.
{
  echo "wait 8"; echo "tap HomeUI/btnVideoCall"; echo "frames 2"; echo "permission allow"; echo "wait 1"
  for i in $(seq 1 10); do
    echo "tap Content/ScaryCharacterItem/btnCall"; echo "wait 1"; echo "tap CallUI/FacebookUI/btnAccept"; echo "wait 5"
    echo "tap ScreenCallingUI/UIButtonAnim/btnEndCall"; echo "frames 2"; echo "tap PopUpEndCall/Card/m_btnEndCall"; echo "wait 1"
    if [[ $i == 1 ]]; then echo "tap RateUs/Card/Star0"; echo "wait 2"; echo "expect hidden RateUs/Card"; fi
    echo "expect visible OtherCharacterUI/Header"
    echo "app memory"
  done
} > "$work/ten.txt"
rm -rf "$work/data"
if ! "$app" --headless --content-dir "$pack" --data-dir "$work/data" --render-every-frame 405 --script "$work/ten.txt" \
  --log-file "$work/ten.log" >"$work/ten.out" 2>"$work/ten.err"; then
  echo "ten calls in a row FAILED:" >&2
  grep -v '^\[' "$work/ten.err" >&2 || cat "$work/ten.err" >&2
  exit 1
fi
calls=$(grep -c "VmRSS:" "$work/ten.log" || true)
if [[ "$calls" != 10 ]]; then
  echo "ten calls in a row FAILED: $calls memory lines instead of 10" >&2
  exit 1
fi
echo "resident memory after each of ten calls (kB):"
grep -o "VmRSS:.*" "$work/ten.log" | awk '{printf " %s", $2} END {print ""}'
grep -o "VmHWM:.*" "$work/ten.log" | tail -1 | awk '{printf "peak: %d MB\n", $2 / 1024}'
