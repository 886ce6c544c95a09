#!/usr/bin/env bash
# Thirty seconds of a recorded call in the headless app, against encoding the same pictures
# and sound alone with the ffmpeg command line at the same settings.
#
# A 32 s 360x640 clip at 20 fps with sound, made with the ffmpeg command line, takes the place
# of the first character's call clip in a copy of the content pack. The app runs headless (60
# frames a second on the virtual clock, every frame drawn by the software renderer at
# 405 x 720, the synthetic camera in its window) twice: a 30 s call with the record control
# pressed as it starts, and the same call without. The difference of the two CPU times is what
# recording costs; it is printed beside the CPU time of the ffmpeg command line encoding the
# recording's own pictures (decoded to raw RGBA beforehand, not counted) with libx264 at the
# recorder's preset and quality and AAC at its bit rate, from the same run.
#
# Headless runs let no picture drop (the virtual clock outruns any encoder); the frames the
# window's recorder would have dropped are shown by the in-app figure "dropped" (0 here).
#
# Usage: bench/recording_bench.sh [BUILD_DIR]   (default build-bench, a Release build)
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

clip="$work/call.mp4"
ffmpeg -v error -f lavfi -i "testsrc2=size=360x640:rate=20" -f lavfi -i "sine=frequency=440:sample_rate=44100" \
  -t 32 -c:v libx264 -preset veryfast -pix_fmt yuv420p -c:a aac -shortest "$clip"
pack="$work/pack"
cp -rs "$root/$build/content" "$pack"
rm -f "$pack/clips/characters/ivo.mp4"
cp "$clip" "$pack/clips/characters/ivo.mp4"

script() {  # $1: "record" or "" — the call is the same either way
  cat <<SCRIPT
wait 8
tap HomeUI/btnVideoCall
frames 2
permission allow
wait 1
tap Content/ScaryCharacterItem/btnCall
wait 1
tap CallUI/FacebookUI/btnAccept
wait 1
SCRIPT
  [[ "$1" == record ]] && echo "tap ScreenCallingUI/RecordButton"
  echo "wait 30"
  echo "tap ScreenCallingUI/UIButtonAnim/btnEndCall"
  echo "frames 3"
}
script record > "$work/record.txt"
script "" > "$work/plain.txt"

run() {  # $1 script; prints "user sys wall"
  rm -rf "$work/data"
  /usr/bin/time -f "%U %S %e" -o "$work/time" "$app" --headless --content-dir "$pack" --data-dir "$work/data" \
    --render-every-frame 405 --script "$1" --log-file "$work/log.txt" >/dev/null 2>"$work/err" || { cat "$work/err"; exit 1; }
  cat "$work/time"
}

read -r ru rs rw < <(run "$work/record.txt")
recorded=$(grep -o "Recording saved as [^ ]*" "$work/log.txt" | awk '{print $4}')
saved_line=$(grep -o "Recording saved as .*" "$work/log.txt")
cp "$recorded" "$work/recorded.mp4"
size=$(ffprobe -v error -select_streams v:0 -show_entries stream=width,height -of csv=p=0:s=x "$work/recorded.mp4")
read -r pu ps pw < <(run "$work/plain.txt")

# The recording's own pictures and sound, raw, for the command line to encode again.
ffmpeg -v error -i "$work/recorded.mp4" -map 0:v -pix_fmt rgba -f rawvideo "$work/frames.rgba" \
  -map 0:a -c:a pcm_f32le -ar 48000 -ac 2 -f f32le "$work/sound.raw"
encode_cmd=(ffmpeg -v error -y -f rawvideo -pix_fmt rgba -s "$size" -r 30 -i "$work/frames.rgba"
            -f f32le -ar 48000 -ac 2 -i "$work/sound.raw"
            -c:v libx264 -preset veryfast -crf 23 -g 60 -pix_fmt yuv420p -c:a aac -b:a 128k "$work/again.mp4")
/usr/bin/time -f "%U %S" -o "$work/ftime" "${encode_cmd[@]}"
read -r fu fs < "$work/ftime"

cost=$(echo "$ru + $rs - $pu - $ps" | bc -l)
bare=$(echo "$fu + $fs" | bc -l)
printf 'a 30 s call with recording: %.2f s CPU (%.1f s wall); without: %.2f s CPU (%.1f s wall)\n' \
  "$(echo "$ru + $rs" | bc -l)" "$rw" "$(echo "$pu + $ps" | bc -l)" "$pw"
printf 'recording adds: %.2f s CPU   (%s)\n' "$cost" "$saved_line"
printf 'the same %s pictures and sound encoded alone: %.2f s CPU   (%s)\n' "$size" "$bare" "${encode_cmd[*]}"
printf 'ratio: %.2f (goal: at most 1.5)\n' "$(echo "$cost / $bare" | bc -l)"
