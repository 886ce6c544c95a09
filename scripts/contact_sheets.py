#!/usr/bin/env python3
"""Contact sheets of the screen atlas: one PNG per language and window size, every screen a
labelled thumbnail in the window's shape (bars beside a letterboxed screen), its label red
with the number of layout faults when the check found any, so a person can look over the
whole app in a minute.

    python3 scripts/contact_sheets.py ATLAS_DIR

ATLAS_DIR holds LANG-WIDTHxHEIGHT/ folders of screenshots and faults-*.txt reports (as
scripts/atlas.sh leaves them); the sheets go to ATLAS_DIR/sheets/LANG-WIDTHxHEIGHT.png."""

import os
import re
import sys

from PIL import Image, ImageDraw, ImageFont

THUMB_HEIGHT = 400
COLUMNS = 8
GAP = 16
LABEL_HEIGHT = 44
TITLE_HEIGHT = 70
BACKGROUND = (34, 36, 44)
INK = (235, 235, 240)
FAULT = (255, 110, 100)
FONT_FILE = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"
FOLDER = re.compile(r"^([a-z]+)-(\d+)x(\d+)$")


def Font(size):
    try:
        return ImageFont.truetype(FONT_FILE, size)
    except OSError:
        return ImageFont.load_default()


def FaultCounts(folder):
    """Screenshot name -> number of faults the check found right after it."""
    counts = {}
    for name in os.listdir(folder):
        if not (name.startswith("faults-") and name.endswith(".txt")):
            continue
        screen = None
        with open(os.path.join(folder, name), encoding="utf-8") as f:
            for line in f:
                head = re.match(r"^== .* at (.+)$", line.rstrip("\n"))
                if head:
                    screen = head.group(1)
                    continue
                total = re.match(r"^(\d+) layout faults?:", line)
                if total and screen:
                    counts[screen] = counts.get(screen, 0) + int(total.group(1))
    return counts


def Thumbnail(path, window):
    """The screenshot inside the window's shape, bars beside it, THUMB_HEIGHT high."""
    shot = Image.open(path).convert("RGB")
    width, height = window
    scale = THUMB_HEIGHT / height
    frame = Image.new("RGB", (max(1, round(width * scale)), THUMB_HEIGHT), (0, 0, 0))
    inner = shot.resize((max(1, round(shot.width * scale)), max(1, round(shot.height * scale))), Image.LANCZOS)
    frame.paste(inner, ((frame.width - inner.width) // 2, (frame.height - inner.height) // 2))
    return frame


def Sheet(folder, language, window, out):
    shots = sorted(n for n in os.listdir(folder) if n.endswith(".png"))
    if not shots:
        return None
    counts = FaultCounts(folder)
    thumbs = [Thumbnail(os.path.join(folder, n), window) for n in shots]
    cell_w = max(t.width for t in thumbs)
    columns = min(COLUMNS, len(thumbs))
    rows = (len(thumbs) + columns - 1) // columns
    sheet = Image.new("RGB", (GAP + columns * (cell_w + GAP), TITLE_HEIGHT + rows * (THUMB_HEIGHT + LABEL_HEIGHT + GAP) + GAP),
                      BACKGROUND)
    draw = ImageDraw.Draw(sheet)
    faulty = sum(1 for n in shots if counts.get(n))
    draw.text((GAP, 18), "%s  %dx%d   %d screens, %d with layout faults" % (language, window[0], window[1], len(shots), faulty),
              fill=INK, font=Font(30))
    label_font = Font(15)
    for i, (name, thumb) in enumerate(zip(shots, thumbs)):
        x = GAP + (i % columns) * (cell_w + GAP) + (cell_w - thumb.width) // 2
        y = TITLE_HEIGHT + (i // columns) * (THUMB_HEIGHT + LABEL_HEIGHT + GAP)
        sheet.paste(thumb, (x, y))
        label = name[:-4]
        count = counts.get(name, 0)
        colour = FAULT if count else INK
        draw.text((GAP + (i % columns) * (cell_w + GAP), y + THUMB_HEIGHT + 4), label, fill=colour, font=label_font)
        if count:
            draw.text((GAP + (i % columns) * (cell_w + GAP), y + THUMB_HEIGHT + 22), "%d layout fault%s" % (count, "" if count == 1 else "s"),
                      fill=FAULT, font=label_font)
    sheet.save(out)
    return out


def main(argv):
    if len(argv) != 2:
        sys.exit(__doc__)
    root = argv[1]
    os.makedirs(os.path.join(root, "sheets"), exist_ok=True)
    for name in sorted(os.listdir(root)):
        match = FOLDER.match(name)
        if not match or not os.path.isdir(os.path.join(root, name)):
            continue
        window = (int(match.group(2)), int(match.group(3)))
        made = Sheet(os.path.join(root, name), match.group(1), window, os.path.join(root, "sheets", name + ".png"))
        if made:
            print("contact sheet", made)


if __name__ == "__main__":
    main(sys.argv)
