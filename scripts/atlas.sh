#!/usr/bin/env bash
# Runs the screen atlas (tests/scenarios/atlas/*.txt) in every language and window size
# with the layout check reporting instead of failing, then makes one contact sheet per
# language and size and a list of every layout fault.
#
#   bash scripts/atlas.sh [BUILD_DIR] [OUT_DIR]
#
# BUILD_DIR: a configured build with the brondel binary (default build-test; built here if
# needed). OUT_DIR (default BUILD_DIR/atlas-report) receives LANG-SIZE/ folders with each
# visit's screenshot, sheets/LANG-SIZE.png, faults.txt and faults-by-screen.md (each fault
# once, with where it shows, and the lines for tests/scenarios/atlas/pending.txt). LANGUAGES, SIZES and TOURS
# (names without .txt) narrow the run, e.g. LANGUAGES="fr xx" SIZES=405x720 TOURS=home.
set -euo pipefail
cd "$(dirname "$0")/.."
ROOT=$(pwd)
BUILD_DIR="${1:-build-test}"
OUT_DIR="${2:-$BUILD_DIR/atlas-report}"
LANGUAGES="${LANGUAGES:-en fr es xx}"
SIZES="${SIZES:-405x720 1080x1920 800x700}"
JOBS="${JOBS:-$(( $(nproc) / 2 > 0 ? $(nproc) / 2 : 1 ))}"
if [ ! -x "$BUILD_DIR/bin/brondel" ]; then
  cmake --build "$BUILD_DIR" --target brondel content_pack
fi
BRONDEL=$(cd "$BUILD_DIR" && pwd)/bin/brondel
# The system's Python has the picture library the content tool uses as well.
PYTHON="${PYTHON:-$( [ -x /usr/bin/python3 ] && echo /usr/bin/python3 || echo python3 )}"
mkdir -p "$OUT_DIR"
OUT_DIR=$(cd "$OUT_DIR" && pwd)
if [ -z "${TOURS:-}" ]; then
  TOURS=$(for f in "$ROOT"/tests/scenarios/atlas/*.txt; do n=$(basename "$f" .txt); [ "$n" = pending ] || echo "$n"; done)
fi

jobs_file=$(mktemp)
trap 'rm -f "$jobs_file"' EXIT
for language in $LANGUAGES; do
  for size in $SIZES; do
    dir="$OUT_DIR/$language-$size"
    mkdir -p "$dir"
    rm -f "$dir"/*.png "$dir"/faults.txt "$dir"/*.log
    for tour in $TOURS; do
      echo "$language $size $tour" >> "$jobs_file"
    done
  done
done

run_one() {
  local language=$1 size=$2 tour=$3
  local script="$ROOT/tests/scenarios/atlas/$tour.txt"
  local dir="$OUT_DIR/$language-$size"
  local flags
  flags=$(sed -n 's/^# flags: //p' "$script")
  # The tour's own flags are written as on a command line.
  eval "set -- $flags"
  # Every fault is reported, listed ones too: an empty list of pending visits.
  if ! sh "$ROOT/tests/scenarios/atlas/run.sh" "$dir" "$dir/$tour-data" /dev/null "$language" "$size" "$BRONDEL" --headless \
      --script "$script" --data-dir "$dir/$tour-data" --screen-size "$size" --locale "$language" "$@" > "$dir/$tour.log" 2>&1; then
    grep -q "passed$" "$dir/$tour.log" || echo "atlas: $tour in $language at $size stopped early (see $dir/$tour.log)" >&2
  fi
}
export -f run_one
export ROOT OUT_DIR BRONDEL
xargs -P "$JOBS" -L 1 bash -c 'run_one "$@"' _ < "$jobs_file"

: > "$OUT_DIR/faults.txt"
for language in $LANGUAGES; do
  for size in $SIZES; do
    dir="$OUT_DIR/$language-$size"
    for tour in $TOURS; do
      if [ -s "$dir/faults-$tour.txt" ]; then
        { echo "### $tour $language $size"; cat "$dir/faults-$tour.txt"; echo; } >> "$OUT_DIR/faults.txt"
      fi
    done
  done
done
"$PYTHON" "$ROOT/scripts/contact_sheets.py" "$OUT_DIR"
"$PYTHON" "$ROOT/scripts/atlas_faults.py" "$OUT_DIR" > "$OUT_DIR/faults-by-screen.md"
echo "atlas: sheets in $OUT_DIR/sheets, faults in $OUT_DIR/faults.txt ($(grep -c '^  ' "$OUT_DIR/faults.txt" || true) lines)" \
  "and by screen in $OUT_DIR/faults-by-screen.md"
