"""Pictures of the sample pack: faces built from shapes, gradients and letters.

Everything here is pure drawing with Pillow and numpy; randomness comes only from the
generator passed in, so the same seed draws the same pixels.
"""

import math
import os

import numpy as np
from PIL import Image, ImageDraw, ImageFilter, ImageFont

# Faces are drawn at this multiple of their final size and scaled down, which gives
# smooth edges without per-shape antialiasing.
SUPERSAMPLE = 3

_FONT_CANDIDATES = [
    "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
    "/usr/share/fonts/TTF/DejaVuSans-Bold.ttf",
]
_fontCache = {}


def Font(size):
    size = max(6, int(size))
    if size not in _fontCache:
        font = None
        for path in _FONT_CANDIDATES:
            if os.path.exists(path):
                font = ImageFont.truetype(path, size)
                break
        if font is None:
            # Without the font package the letters come out small but the pack stays usable.
            font = ImageFont.load_default()
        _fontCache[size] = font
    return _fontCache[size]


def Rgb(hexColour):
    h = hexColour.lstrip("#")
    return tuple(int(h[i:i + 2], 16) for i in (0, 2, 4))


def Mix(a, b, t):
    return tuple(int(round(a[i] + (b[i] - a[i]) * t)) for i in range(3))


def Darker(c, t=0.25):
    return Mix(c, (0, 0, 0), t)


def Lighter(c, t=0.25):
    return Mix(c, (255, 255, 255), t)


def Gradient(w, h, top, bottom, angle=0.0):
    """A linear gradient from top to bottom, optionally tilted by angle (radians)."""
    top = np.array(Rgb(top) if isinstance(top, str) else top, dtype=np.float32)
    bottom = np.array(Rgb(bottom) if isinstance(bottom, str) else bottom, dtype=np.float32)
    ys, xs = np.mgrid[0:h, 0:w].astype(np.float32)
    t = (ys / max(1, h - 1)) * math.cos(angle) + (xs / max(1, w - 1)) * math.sin(angle)
    t = (t - t.min()) / max(1e-6, float(t.max() - t.min()))
    img = top[None, None, :] * (1 - t[..., None]) + bottom[None, None, :] * t[..., None]
    return Image.fromarray(img.clip(0, 255).astype(np.uint8), "RGB")


def RadialGlow(w, h, centre, inner, outer, radius):
    ys, xs = np.mgrid[0:h, 0:w].astype(np.float32)
    d = np.sqrt((xs - centre[0]) ** 2 + (ys - centre[1]) ** 2) / radius
    t = np.clip(d, 0, 1)[..., None]
    inner = np.array(Rgb(inner) if isinstance(inner, str) else inner, dtype=np.float32)
    outer = np.array(Rgb(outer) if isinstance(outer, str) else outer, dtype=np.float32)
    img = inner * (1 - t) + outer * t
    return Image.fromarray(img.clip(0, 255).astype(np.uint8), "RGB")


def Bokeh(img, rng, count, colour, minR, maxR, alpha=60):
    """Soft light discs over a background, for depth."""
    layer = Image.new("RGBA", img.size, (0, 0, 0, 0))
    d = ImageDraw.Draw(layer)
    w, h = img.size
    for _ in range(count):
        r = rng.uniform(minR, maxR)
        x, y = rng.uniform(0, w), rng.uniform(0, h)
        d.ellipse([x - r, y - r, x + r, y + r], fill=colour + (int(alpha * rng.uniform(0.5, 1.0)),))
    layer = layer.filter(ImageFilter.GaussianBlur(2))
    out = img.convert("RGBA")
    out.alpha_composite(layer)
    return out.convert("RGB")


def CentredText(draw, box, text, size, fill, stroke=0, strokeFill=(0, 0, 0)):
    font = Font(size)
    l, t, r, b = draw.textbbox((0, 0), text, font=font, stroke_width=stroke)
    x = box[0] + (box[2] - box[0] - (r - l)) / 2 - l
    y = box[1] + (box[3] - box[1] - (b - t)) / 2 - t
    draw.text((x, y), text, font=font, fill=fill, stroke_width=stroke, stroke_fill=strokeFill)


def FitText(draw, text, maxWidth, size):
    """The largest size not above size at which text fits into maxWidth."""
    while size > 8:
        l, _, r, _ = draw.textbbox((0, 0), text, font=Font(size))
        if r - l <= maxWidth:
            break
        size -= 2
    return size


# ---------------------------------------------------------------------------------------
# Faces


def _Ellipse(d, cx, cy, rx, ry, fill, outline=None, width=0):
    d.ellipse([cx - rx, cy - ry, cx + rx, cy + ry], fill=fill, outline=outline, width=width)


def _DrawEyes(d, look, S, blink):
    style = look["eyes"]
    ink = (40, 30, 40)
    ey = 0.50 * S
    for side in (-1, 1):
        ex = 0.5 * S + side * 0.12 * S
        if blink > 0.5 and style != "screen":
            d.arc([ex - 0.05 * S, ey - 0.03 * S, ex + 0.05 * S, ey + 0.03 * S], 10, 170,
                  fill=ink, width=max(2, int(0.012 * S)))
            continue
        if style in ("round", "lashes", "big"):
            r = {"round": 0.055, "lashes": 0.05, "big": 0.08}[style] * S
            _Ellipse(d, ex, ey, r, r * 1.1, (255, 255, 255), ink, max(1, int(0.006 * S)))
            pr = r * 0.55
            _Ellipse(d, ex + side * r * 0.1, ey + r * 0.15, pr, pr, ink)
            _Ellipse(d, ex + side * r * 0.1 - pr * 0.35, ey + r * 0.15 - pr * 0.4, pr * 0.3, pr * 0.3,
                     (255, 255, 255))
            if style == "lashes":
                for k in range(3):
                    a = math.radians(200 + k * 35 if side < 0 else 340 - k * 35)
                    x0, y0 = ex + math.cos(a) * r, ey + math.sin(a) * r * 1.1
                    x1, y1 = ex + math.cos(a) * r * 1.45, ey + math.sin(a) * r * 1.5
                    d.line([x0, y0, x1, y1], fill=ink, width=max(2, int(0.01 * S)))
        elif style == "sleepy":
            r = 0.055 * S
            d.chord([ex - r, ey - r, ex + r, ey + r], 0, 180, fill=ink)
        elif style in ("coal", "small"):
            r = (0.04 if style == "coal" else 0.03) * S
            _Ellipse(d, ex, ey, r, r, (25, 25, 30))
            _Ellipse(d, ex - r * 0.3, ey - r * 0.35, r * 0.28, r * 0.28, (200, 200, 210))
        elif style == "screen":
            glow = Rgb(look["accent"])
            hgt = 0.05 * S * (0.15 if blink > 0.5 else 1.0)
            d.rounded_rectangle([ex - 0.065 * S, ey - hgt, ex + 0.065 * S, ey + hgt],
                                radius=int(0.02 * S), fill=glow)


def _DrawMouth(d, look, S, mouthOpen):
    cx, cy = 0.5 * S, 0.67 * S
    w = 0.13 * S
    ink = (70, 30, 40)
    if look["eyes"] == "screen":
        # The robot's mouth is a row of lights that grows with the voice.
        lit = 1 + int(round(mouthOpen * 4))
        for k in range(5):
            x = cx + (k - 2) * 0.045 * S
            col = Rgb(look["accent"]) if abs(k - 2) < lit / 2 + 0.5 else (60, 70, 80)
            d.rounded_rectangle([x - 0.016 * S, cy - 0.016 * S, x + 0.016 * S, cy + 0.016 * S],
                                radius=int(0.006 * S), fill=col)
        return
    if mouthOpen < 0.08:
        d.arc([cx - w, cy - 0.08 * S, cx + w, cy + 0.05 * S], 20, 160, fill=ink, width=max(2, int(0.014 * S)))
        return
    h = (0.02 + 0.07 * mouthOpen) * S
    d.ellipse([cx - w * 0.75, cy - h * 0.6, cx + w * 0.75, cy + h], fill=(110, 30, 45))
    d.ellipse([cx - w * 0.4, cy + h * 0.2, cx + w * 0.4, cy + h * 0.95], fill=(235, 110, 120))


def _Star(d, cx, cy, r, fill, points=5, inner=0.45, rot=-math.pi / 2):
    pts = []
    for k in range(points * 2):
        rr = r if k % 2 == 0 else r * inner
        a = rot + k * math.pi / points
        pts.append((cx + math.cos(a) * rr, cy + math.sin(a) * rr))
    d.polygon(pts, fill=fill)


def DrawHead(look, size, mouthOpen=0.0, blink=0.0):
    """One character head on a transparent square of the given size."""
    S = size * SUPERSAMPLE
    img = Image.new("RGBA", (S, S), (0, 0, 0, 0))
    d = ImageDraw.Draw(img)
    skin, hair, accent = Rgb(look["skin"]), Rgb(look["hair"]), Rgb(look["accent"])
    top = look["top"]
    cx, cy, r = 0.5 * S, 0.55 * S, 0.33 * S
    edge = Darker(skin, 0.18)
    lw = max(2, int(0.01 * S))

    # Behind the face.
    if top == "curls":
        for k in range(11):
            a = math.radians(150 + k * 24)
            _Ellipse(d, cx + math.cos(a) * r * 0.98, cy + math.sin(a) * r * 0.95 - 0.02 * S,
                     0.1 * S, 0.1 * S, hair)
        for side in (-1, 1):
            _Ellipse(d, cx + side * r * 0.95, cy + 0.12 * S, 0.08 * S, 0.12 * S, hair)
    elif top == "cloud":
        for k in range(9):
            a = math.radians(140 + k * 32)
            _Ellipse(d, cx + math.cos(a) * r * 1.05, cy + math.sin(a) * r * 1.0, 0.11 * S, 0.1 * S,
                     (255, 255, 255))
    elif top == "ears":
        for side in (-1, 1):
            _Ellipse(d, cx + side * r * 0.8, cy - r * 0.8, 0.1 * S, 0.1 * S, hair)
            _Ellipse(d, cx + side * r * 0.8, cy - r * 0.8, 0.055 * S, 0.055 * S, Lighter(skin, 0.3))
    elif top == "horn":
        for side in (-1, 1):
            d.polygon([(cx + side * r * 0.85, cy - 0.05 * S), (cx + side * r * 1.35, cy - 0.16 * S),
                       (cx + side * r * 0.95, cy + 0.08 * S)], fill=skin, outline=edge)

    # The face itself.
    if top == "ghost":
        body = [(cx - r, cy)]
        waves = 5
        for k in range(waves * 2 + 1):
            x = cx - r + k * (2 * r / (waves * 2))
            y = cy + r * 1.05 + (0.04 * S if k % 2 else -0.01 * S)
            body.append((x, y))
        body.append((cx + r, cy))
        d.polygon(body, fill=skin)
        _Ellipse(d, cx, cy, r, r * 1.02, skin)
        _Ellipse(d, cx - r * 0.35, cy - r * 0.45, r * 0.22, r * 0.15, (255, 255, 255, 160))
    elif top == "antenna":
        d.rounded_rectangle([cx - r, cy - r * 0.92, cx + r, cy + r * 0.92], radius=int(0.09 * S), fill=skin,
                            outline=Darker(skin, 0.3), width=lw)
        d.line([cx, cy - r * 0.92, cx, cy - r * 1.3], fill=Darker(skin, 0.4), width=lw * 2)
        _Ellipse(d, cx, cy - r * 1.35, 0.035 * S, 0.035 * S, accent)
        for side in (-1, 1):
            d.polygon([(cx + side * r * 0.55, cy - r * 0.92), (cx + side * r * 0.95, cy - r * 1.25),
                       (cx + side * r * 0.95, cy - r * 0.7)], fill=Darker(skin, 0.15))
    else:
        _Ellipse(d, cx, cy, r, r * 1.03, skin, edge, lw)

    # Cheeks, nose and extras on the face.
    if top not in ("antenna",):
        for side in (-1, 1):
            _Ellipse(d, cx + side * 0.19 * S, cy + 0.08 * S, 0.045 * S, 0.028 * S, (255, 130, 150, 110))
    if top == "ears":
        _Ellipse(d, cx, cy + 0.1 * S, 0.12 * S, 0.09 * S, Lighter(skin, 0.35))
        _Ellipse(d, cx, cy + 0.04 * S, 0.04 * S, 0.03 * S, (50, 30, 25))
    elif top == "tophat":
        d.polygon([(cx - 0.015 * S, cy + 0.0 * S), (cx + 0.15 * S, cy + 0.04 * S),
                   (cx - 0.015 * S, cy + 0.06 * S)], fill=accent)
    elif top not in ("ghost", "antenna", "horn"):
        _Ellipse(d, cx, cy + 0.035 * S, 0.025 * S, 0.02 * S, Darker(skin, 0.15))

    _DrawEyes(d, look, S, blink)
    _DrawMouth(d, look, S, mouthOpen)

    # Hats on top.
    if top == "beanie":
        d.chord([cx - r * 1.02, cy - r * 1.15, cx + r * 1.02, cy + r * 0.2], 180, 360, fill=hair)
        d.rounded_rectangle([cx - r * 1.05, cy - r * 0.5, cx + r * 1.05, cy - r * 0.3], radius=int(0.03 * S),
                            fill=Lighter(hair, 0.3))
        _Ellipse(d, cx, cy - r * 1.18, 0.06 * S, 0.06 * S, accent)
    elif top == "tophat":
        d.rounded_rectangle([cx - r * 0.95, cy - r * 0.82, cx + r * 0.95, cy - r * 0.68], radius=int(0.02 * S),
                            fill=hair)
        d.rectangle([cx - r * 0.6, cy - r * 1.5, cx + r * 0.6, cy - r * 0.75], fill=hair)
        d.rectangle([cx - r * 0.6, cy - r * 0.98, cx + r * 0.6, cy - r * 0.86], fill=accent)
    elif top == "horn":
        d.polygon([(cx - 0.05 * S, cy - r * 0.92), (cx, cy - r * 1.45), (cx + 0.05 * S, cy - r * 0.92)],
                  fill=accent, outline=Darker(accent, 0.3))
    elif top == "cloud":
        _Star(d, cx + r * 0.85, cy - r * 0.95, 0.05 * S, accent)
    elif top == "ghost":
        _Ellipse(d, cx + r * 0.7, cy - r * 0.85, 0.05 * S, 0.05 * S, accent)
    elif top == "curls":
        _Ellipse(d, cx + r * 0.6, cy - r * 0.85, 0.05 * S, 0.035 * S, accent)

    return img.resize((size, size), Image.LANCZOS)


def DrawBody(look, w, h):
    """Shoulders under the head, on a transparent canvas of w x h."""
    S = SUPERSAMPLE
    img = Image.new("RGBA", (w * S, h * S), (0, 0, 0, 0))
    d = ImageDraw.Draw(img)
    base = Rgb(look["hair"]) if look["top"] not in ("ghost", "cloud") else Rgb(look["skin"])
    if look["top"] == "tophat":
        base = (235, 240, 248)
    d.rounded_rectangle([0, 0, w * S, h * S * 1.6], radius=int(w * S * 0.35), fill=base)
    d.rounded_rectangle([w * S * 0.38, 0, w * S * 0.62, h * S * 0.3], radius=int(w * S * 0.05),
                        fill=Rgb(look["accent"]))
    return img.resize((w, h), Image.LANCZOS)


class HeadCache:
    """Precomputed heads for the mouth and blink states a clip needs; drawing a head per
    frame would dominate the build time."""

    MOUTH_LEVELS = 6

    def __init__(self, look, size):
        self.variants = {}
        for blink in (0, 1):
            for m in range(self.MOUTH_LEVELS):
                self.variants[(blink, m)] = DrawHead(look, size, m / (self.MOUTH_LEVELS - 1), blink)

    def Get(self, mouthOpen, blink):
        m = int(round(max(0.0, min(1.0, mouthOpen)) * (self.MOUTH_LEVELS - 1)))
        return self.variants[(1 if blink else 0, m)]


# ---------------------------------------------------------------------------------------
# Pictures of the pack


def CharacterIcon(look, size, rng):
    bg = RadialGlow(size, size, (size / 2, size * 0.45), Lighter(Rgb(look["bg"][0]), 0.2), look["bg"][1],
                    size * 0.8)
    img = bg.convert("RGBA")
    head = DrawHead(look, int(size * 0.92))
    img.alpha_composite(head, (int(size * 0.04), int(size * 0.06)))
    return img.convert("RGB")


def Bust(look, w, h, headSize, rng, name=None):
    """Background, shoulders and head: the large character picture and the still base
    of a call clip."""
    bg = Gradient(w, h, look["bg"][0], look["bg"][1])
    bg = Bokeh(bg, rng, 14, (255, 255, 255), w * 0.02, w * 0.09)
    img = bg.convert("RGBA")
    bodyW, bodyH = int(headSize * 1.15), int(h * 0.3)
    img.alpha_composite(DrawBody(look, bodyW, bodyH), ((w - bodyW) // 2, h - bodyH))
    head = DrawHead(look, headSize)
    img.alpha_composite(head, ((w - headSize) // 2, int(h - bodyH - headSize * 0.88)))
    if name:
        d = ImageDraw.Draw(img)
        CentredText(d, (0, int(h * 0.05), w, int(h * 0.14)), name, int(h * 0.06), (255, 255, 255), 3,
                    Darker(Rgb(look["bg"][1]), 0.4))
    return img.convert("RGB")


def Selfie(look, w, h, rng):
    inner = Gradient(w - 40, h - 110, Lighter(Rgb(look["bg"][0]), 0.1), look["bg"][1], angle=0.6)
    inner = Bokeh(inner, rng, 10, Rgb(look["accent"]), 8, 30, 90).convert("RGBA")
    head = DrawHead(look, int(w * 0.8), mouthOpen=0.5)
    head = head.rotate(rng.uniform(-12, 12), resample=Image.BICUBIC)
    inner.alpha_composite(head, (int((inner.width - head.width) / 2), int(inner.height * 0.12)))
    d = ImageDraw.Draw(inner)
    for _ in range(4):
        _Star(d, rng.uniform(20, inner.width - 20), rng.uniform(20, inner.height * 0.3), rng.uniform(10, 22),
              Rgb(look["accent"]))
    frame = Image.new("RGB", (w, h), (250, 248, 242))
    frame.paste(inner.convert("RGB"), (20, 20))
    return frame


def GuessPicture(look, size, rng):
    img = RadialGlow(size, size, (size / 2, size / 2), Lighter(Rgb(look["accent"]), 0.5), look["bg"][1],
                     size * 0.7).convert("RGBA")
    head = DrawHead(look, int(size * 0.86), mouthOpen=0.3)
    img.alpha_composite(head, (int(size * 0.07), int(size * 0.08)))
    d = ImageDraw.Draw(img)
    d.rounded_rectangle([4, 4, size - 5, size - 5], radius=int(size * 0.08), outline=(255, 255, 255),
                        width=max(3, size // 50))
    return img.convert("RGB")


_LETTER_COLOURS = ["#ff6b6b", "#ffa94d", "#ffd43b", "#69db7c", "#38d9a9", "#4dabf7", "#748ffc",
                   "#da77f2", "#f783ac", "#63e6be"]


def LetterColour(i):
    return _LETTER_COLOURS[i % len(_LETTER_COLOURS)]


def LetterTiles(d, box, count, lit, fill, ink, lit_fill=(255, 255, 255)):
    """One rounded tile per letter of a word, the first `lit` of them lit: the word's shape
    without its letters, so the picture is the same in every language."""
    x0, y0, x1, y1 = box
    gap = max(6, int((x1 - x0) * 0.04))
    tile = min(y1 - y0, ((x1 - x0) - gap * (count - 1)) / max(1, count))
    left = x0 + ((x1 - x0) - (tile * count + gap * (count - 1))) / 2
    top = y0 + ((y1 - y0) - tile) / 2
    for k in range(count):
        x = left + k * (tile + gap)
        d.rounded_rectangle([x, top, x + tile, top + tile], radius=tile * 0.22,
                            fill=lit_fill if k < lit else fill, outline=ink, width=max(3, int(tile / 18)))
        if k < lit:
            _Star(d, x + tile / 2, top + tile / 2, tile * 0.3, ink)


def AlphabetCover(mode, i, big, w, h, rng):
    colour = Rgb(LetterColour(i))
    img = Gradient(w, h, Lighter(colour, 0.55), Lighter(colour, 0.15), angle=0.4)
    img = Bokeh(img, rng, 8, (255, 255, 255), 6, 24, 80)
    d = ImageDraw.Draw(img)
    d.rounded_rectangle([8, 8, w - 9, h - 9], radius=int(h * 0.1), outline=(255, 255, 255), width=5)
    # Only the letter, or one tile per letter of the spelled word, the same in every
    # language: the level's name ("A · Apple", "Cat") comes from the string tables, in a
    # label beside the picture.
    if mode == "abc_lore":
        size = FitText(d, big, w * 0.8, int(h * 0.7))
        CentredText(d, (0, 0, w, h), big, size, (255, 255, 255), 5, Darker(colour, 0.35))
    else:
        LetterTiles(d, (w * 0.1, h * 0.25, w * 0.9, h * 0.75), len(big), len(big), Lighter(colour, 0.3), Darker(colour, 0.35))
    # Clear outside the rounded edge, so no square corner shows beyond the frame.
    mask = Image.new("L", (w * 4, h * 4), 0)
    ImageDraw.Draw(mask).rounded_rectangle([0, 0, w * 4 - 1, h * 4 - 1], radius=int(h * 0.14) * 4, fill=255)
    img = img.convert("RGBA")
    img.putalpha(mask.resize((w, h), Image.LANCZOS))
    return img


def _Motif(d, motif, cx, cy, r, colour):
    if motif == "star":
        _Star(d, cx, cy, r, colour)
    elif motif == "snowflake":
        for k in range(6):
            a = k * math.pi / 3
            d.line([cx, cy, cx + math.cos(a) * r, cy + math.sin(a) * r], fill=colour, width=max(2, int(r / 5)))
        _Ellipse(d, cx, cy, r * 0.25, r * 0.25, colour)
    elif motif == "leaf":
        d.ellipse([cx - r, cy - r * 0.45, cx + r, cy + r * 0.45], fill=colour)
        _Ellipse(d, cx + r * 0.8, cy - r * 0.5, r * 0.3, r * 0.3, (210, 40, 50))
    elif motif == "stripe":
        d.polygon([(cx - r, cy + r), (cx - r * 0.3, cy + r), (cx + r, cy - r), (cx + r * 0.3, cy - r)], fill=colour)
    else:
        _Ellipse(d, cx, cy, r * 0.7, r * 0.7, colour)


def LetterBorderPicture(style, w, h, band):
    """A frame around a transparent middle, with the style's motif along it."""
    colour = Rgb(style["colour"])
    img = Image.new("RGBA", (w, h), (0, 0, 0, 0))
    d = ImageDraw.Draw(img)
    d.rounded_rectangle([0, 0, w - 1, h - 1], radius=int(band * 0.8), fill=Lighter(colour, 0.55) + (255,))
    d.rounded_rectangle([band, band, w - 1 - band, h - 1 - band], radius=int(band * 0.4), fill=(0, 0, 0, 0))
    d.rounded_rectangle([band * 0.35, band * 0.35, w - 1 - band * 0.35, h - 1 - band * 0.35],
                        radius=int(band * 0.6), outline=colour + (255,), width=max(2, band // 10))
    step = band * 1.2
    r = band * 0.32
    x = band / 2
    while x < w:
        _Motif(d, style["motif"], x, band / 2, r, colour)
        _Motif(d, style["motif"], x, h - band / 2, r, colour)
        x += step
    y = band / 2 + step
    while y < h - step / 2:
        _Motif(d, style["motif"], band / 2, y, r, colour)
        _Motif(d, style["motif"], w - band / 2, y, r, colour)
        y += step
    return img


def LetterBorderIcon(style, size):
    big = LetterBorderPicture(style, size * 3, size * 4, size // 2)
    tile = Image.new("RGBA", (size * 3, size * 4), (255, 252, 240, 255))
    d = ImageDraw.Draw(tile)
    for k in range(5):
        y = size * 1.2 + k * size * 0.45
        d.line([size * 0.8, y, size * 2.2, y], fill=(170, 170, 180, 255), width=max(2, size // 30))
    tile.alpha_composite(big)
    square = Image.new("RGBA", (size * 4, size * 4), (0, 0, 0, 0))
    square.alpha_composite(tile, (size // 2, 0))
    return square.resize((size, size), Image.LANCZOS)


def Envelope(colour, w, h, flying, rng):
    S = SUPERSAMPLE
    W, H = w * S, h * S
    c = Rgb(colour)
    img = Image.new("RGBA", (W, H), (0, 0, 0, 0))
    d = ImageDraw.Draw(img)
    pad = int(W * 0.04)
    body = [pad, pad, W - pad, H - pad]
    d.rounded_rectangle(body, radius=int(W * 0.03), fill=c, outline=Darker(c, 0.3), width=S * 2)
    # Side folds, then the flap on top.
    d.polygon([(pad, H - pad), (W / 2, H * 0.5), (W - pad, H - pad)], fill=Darker(c, 0.12))
    d.polygon([(pad, pad), (W / 2, H * (0.62 if flying else 0.55)), (W - pad, pad)], fill=Lighter(c, 0.12),
              outline=Darker(c, 0.3))
    # Seal and stamp.
    sx, sy = W / 2, H * (0.6 if flying else 0.53)
    _Ellipse(d, sx, sy, W * 0.06, W * 0.06, (200, 40, 50))
    _Star(d, sx, sy, W * 0.04, (255, 215, 120))
    st = [W * 0.78, H * 0.12, W * 0.9, H * 0.32]
    d.rectangle(st, fill=(255, 250, 235), outline=(160, 140, 110), width=S)
    _Ellipse(d, (st[0] + st[2]) / 2, (st[1] + st[3]) / 2, W * 0.035, W * 0.035, c)
    if flying:
        for k in range(3):
            y = H * (0.3 + k * 0.2)
            d.line([0, y, pad * 0.8, y], fill=(255, 255, 255, 200), width=S * 3)
    out = img.resize((w, h), Image.LANCZOS)
    if flying:
        out = out.rotate(8, resample=Image.BICUBIC, expand=False)
    return out


def LocaleBadge(code, w, h, index):
    """A rounded badge with the locale's code; deliberately not a national flag, since a
    language is not a country."""
    colours = ["#3b5bdb", "#2b8a3e", "#c2255c", "#e8590c", "#5f3dc4", "#0b7285"]
    c = Rgb(colours[index % len(colours)])
    S = SUPERSAMPLE
    img = Image.new("RGBA", (w * S, h * S), (0, 0, 0, 0))
    d = ImageDraw.Draw(img)
    d.rounded_rectangle([0, 0, w * S - 1, h * S - 1], radius=int(h * S * 0.25), fill=Lighter(c, 0.1),
                        outline=Darker(c, 0.3), width=2 * S)
    CentredText(d, (0, 0, w * S, h * S), code.upper(), int(h * S * 0.5), (255, 255, 255))
    return img.resize((w, h), Image.LANCZOS)
