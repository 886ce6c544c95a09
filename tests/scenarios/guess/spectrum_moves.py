"""Fails unless two screenshots differ in the stage around the question's speaker, where
the spectrum's bars stand: the bars moved between the two moments."""
import sys

from PIL import Image, ImageChops

first, second = (Image.open(path).convert("RGB") for path in sys.argv[1:3])
# The stage: 760 x 760 reference pixels centred 330 above the middle of the 1080 x 1920 screen.
w, h = first.size
sx, sy = w / 1080, h / 1920
box = (int((540 - 380) * sx), int((960 - 330 - 380) * sy), int((540 + 380) * sx), int((960 - 330 + 380) * sy))
diff = ImageChops.difference(first.crop(box), second.crop(box))
changed = sum(1 for p in diff.getdata() if max(p) > 40)
print("spectrum_moves: %d pixels of the stage changed" % changed)
sys.exit(0 if changed > 500 else 1)
