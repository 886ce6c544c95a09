#!/usr/bin/env bash
# Runs the real windowed app on a virtual X display, clicks the home screen's video-call
# button through the window system's event queue once it shows, and checks that the press
# reached the button (it shrinks in the frame that takes it) and that the window drew a
# picture. Usage: window_click_test.sh BRONDEL_BINARY WORK_FOLDER
set -euo pipefail
binary="$1"
work="$2"
rm -rf "$work"
mkdir -p "$work"
if ! command -v xvfb-run >/dev/null; then
  echo "xvfb-run is missing (package xvfb)"
  exit 1
fi
# -a picks a free display number; the server is up before the app starts.
LSAN_OPTIONS="suppressions=$(dirname "$0")/lsan.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}" SDL_AUDIODRIVER=dummy xvfb-run -a -s "-screen 0 1080x1920x24" \
  "$binary" --ads none --run-for 12 --data-dir "$work/data" --log-file "$work/log.txt" \
  --self-test-click HomeUI/btnVideoCall --screenshot "$work/window.png"
grep -q "Self-test click reached the app" "$work/log.txt" || { echo "the click did not reach the app"; cat "$work/log.txt"; exit 1; }
grep -q "Self-test press: 'HomeUI/btnVideoCall' scale 0.99" "$work/log.txt" || { echo "the button did not take the press"; grep "Self-test" "$work/log.txt"; exit 1; }
test -s "$work/window.png" || { echo "no screenshot"; exit 1; }
/usr/bin/python3 - "$work/window.png" <<'PY'
import sys
from PIL import Image
picture = Image.open(sys.argv[1]).convert("RGB")
colours = picture.resize((54, 96)).getcolors(54 * 96)
# The home screen: a backdrop and buttons, so never a single colour.
if colours is None or len(colours) < 2:
    sys.exit("the window drew a blank picture")
PY
echo "window test passed"
