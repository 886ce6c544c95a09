"""Interface pictures of the sample pack: call controls, markings and menu icons.

All are drawn from plain shapes at a multiple of their size and scaled down. White
glyphs on transparent ground can be tinted by the app; the round call buttons carry
their own colour.
"""

import math

from PIL import Image, ImageDraw

import draw

SS = 4

GREEN = (37, 211, 102)
RED = (235, 64, 52)
WHITE = (255, 255, 255)


def _Canvas(size):
    S = size * SS
    return Image.new("RGBA", (S, S), (0, 0, 0, 0)), S


def _Done(img, size):
    return img.resize((size, size), Image.LANCZOS)


def _Handset(img, cx, cy, r, degrees, fill):
    """A telephone receiver: a thick arc with a pad at each end, turned by degrees."""
    S = img.size[0]
    layer = Image.new("RGBA", (S, S), (0, 0, 0, 0))
    d = ImageDraw.Draw(layer)
    c = (S / 2, S / 2 + r * 0.35)
    ring = r * 0.95
    width = int(r * 0.36)
    d.arc((c[0] - ring, c[1] - ring, c[0] + ring, c[1] + ring), 205, 335, fill=fill, width=width)
    for angle in (205, 335):
        t = math.radians(angle)
        px = c[0] + math.cos(t) * (ring - width / 2)
        py = c[1] + math.sin(t) * (ring - width / 2) + r * 0.12
        d.rounded_rectangle((px - r * 0.30, py - r * 0.10, px + r * 0.30, py + r * 0.30), radius=r * 0.16, fill=fill)
    layer = layer.rotate(degrees, resample=Image.BICUBIC, center=(S / 2, S / 2))
    img.alpha_composite(layer, (int(cx - S / 2), int(cy - S / 2)))


def _Disc(size, colour):
    img, S = _Canvas(size)
    d = ImageDraw.Draw(img)
    d.ellipse((0, 0, S - 1, S - 1), fill=colour + (255,))
    return img, d, S


def PhoneAccept(size):
    img, d, S = _Disc(size, GREEN)
    _Handset(img, S / 2, S / 2, S * 0.36, 135, WHITE)
    return _Done(img, size)


def PhoneDecline(size):
    img, d, S = _Disc(size, RED)
    _Handset(img, S / 2, S / 2, S * 0.36, 0, WHITE)
    return _Done(img, size)


def PhoneGlyph(size):
    img, S = _Canvas(size)
    _Handset(img, S / 2, S / 2, S * 0.44, 135, WHITE)
    return _Done(img, size)


def VideoMarker(size):
    img, S = _Canvas(size)
    d = ImageDraw.Draw(img)
    d.rounded_rectangle((S * 0.08, S * 0.28, S * 0.66, S * 0.72), radius=S * 0.08, fill=WHITE)
    d.polygon([(S * 0.70, S * 0.50), (S * 0.94, S * 0.30), (S * 0.94, S * 0.70)], fill=WHITE)
    return _Done(img, size)


def SwipeUp(size):
    img, S = _Canvas(size)
    d = ImageDraw.Draw(img)
    for k in range(3):
        y = S * (0.25 + 0.22 * k)
        alpha = 255 - 70 * k
        d.line([(S * 0.22, y + S * 0.16), (S * 0.5, y), (S * 0.78, y + S * 0.16)], fill=WHITE + (alpha,), width=int(S * 0.07),
               joint="curve")
    return _Done(img, size)


def Avatar(size):
    img, d, S = _Disc(size, (150, 156, 168))
    d.ellipse((S * 0.33, S * 0.18, S * 0.67, S * 0.52), fill=(225, 228, 233, 255))
    d.pieslice((S * 0.16, S * 0.56, S * 0.84, S * 1.24), 180, 360, fill=(225, 228, 233, 255))
    mask = Image.new("L", (S, S), 0)
    ImageDraw.Draw(mask).ellipse((0, 0, S - 1, S - 1), fill=255)
    img.putalpha(Image.composite(img.getchannel("A"), mask, mask))
    return _Done(img, size)


def Circle(size):
    img, d, S = _Disc(size, WHITE)
    return _Done(img, size)


def RoundedRect(size):
    img, S = _Canvas(size)
    ImageDraw.Draw(img).rounded_rectangle((0, 0, S - 1, S - 1), radius=S * 0.22, fill=WHITE)
    return _Done(img, size)


def Pill(size):
    # A wide button with round ends, at the 760 x 220 proportions of the home screen's call
    # button, so stretching it does not flatten the ends.
    w, h = size * 3, int(size * 3 * 220 / 760)
    img = Image.new("RGBA", (w * SS, h * SS), (0, 0, 0, 0))
    ImageDraw.Draw(img).rounded_rectangle((0, 0, w * SS - 1, h * SS - 1), radius=h * SS // 2, fill=WHITE)
    return img.resize((w, h), Image.LANCZOS)


def _Rounded(width, height, radius):
    """A white rounded box drawn at the proportions it is shown at, so it stretches cleanly;
    at twice those sizes, about the pixels it covers on the 1080 wide screen, so its round
    edges are not blown up from a few texels."""
    def Make(size):
        w, h, radius_ = width * 2, height * 2, radius * 2
        img = Image.new("RGBA", (w * SS, h * SS), (0, 0, 0, 0))
        ImageDraw.Draw(img).rounded_rectangle((0, 0, w * SS - 1, h * SS - 1), radius=radius_ * SS, fill=WHITE)
        return img.resize((w, h), Image.LANCZOS)
    return Make


def Chat(size):
    img, S = _Canvas(size)
    d = ImageDraw.Draw(img)
    d.rounded_rectangle((S * 0.08, S * 0.14, S * 0.92, S * 0.70), radius=S * 0.16, fill=WHITE)
    d.polygon([(S * 0.24, S * 0.66), (S * 0.20, S * 0.90), (S * 0.46, S * 0.68)], fill=WHITE)
    for k in range(3):
        cx = S * (0.32 + 0.18 * k)
        d.ellipse((cx - S * 0.05, S * 0.37, cx + S * 0.05, S * 0.47), fill=(0, 0, 0, 0))
    return _Done(img, size)


def Question(size):
    img, S = _Canvas(size)
    d = ImageDraw.Draw(img)
    d.ellipse((S * 0.06, S * 0.06, S * 0.94, S * 0.94), outline=WHITE, width=int(S * 0.07))
    draw.CentredText(d, (0, 0, S, S * 1.02), "?", S * 0.58, WHITE)
    return _Done(img, size)


def Gear(size):
    img, S = _Canvas(size)
    d = ImageDraw.Draw(img)
    c = S / 2
    teeth = []
    for k in range(48):
        t = 2 * math.pi * k / 48
        r = S * (0.46 if (k // 3) % 2 == 0 else 0.36)
        teeth.append((c + math.cos(t) * r, c + math.sin(t) * r))
    d.polygon(teeth, fill=WHITE)
    d.ellipse((c - S * 0.14, c - S * 0.14, c + S * 0.14, c + S * 0.14), fill=(0, 0, 0, 0))
    return _Done(img, size)


def Globe(size):
    img, S = _Canvas(size)
    d = ImageDraw.Draw(img)
    w = int(S * 0.06)
    d.ellipse((S * 0.08, S * 0.08, S * 0.92, S * 0.92), outline=WHITE, width=w)
    d.ellipse((S * 0.30, S * 0.08, S * 0.70, S * 0.92), outline=WHITE, width=w)
    d.line([(S * 0.08, S * 0.5), (S * 0.92, S * 0.5)], fill=WHITE, width=w)
    d.line([(S * 0.5, S * 0.08), (S * 0.5, S * 0.92)], fill=WHITE, width=w)
    return _Done(img, size)


def Film(size):
    img, S = _Canvas(size)
    d = ImageDraw.Draw(img)
    d.rounded_rectangle((S * 0.10, S * 0.16, S * 0.90, S * 0.84), radius=S * 0.08, fill=WHITE)
    for k in range(4):
        y = S * (0.22 + 0.16 * k)
        for x in (S * 0.15, S * 0.78):
            d.rectangle((x, y, x + S * 0.07, y + S * 0.08), fill=(0, 0, 0, 0))
    d.polygon([(S * 0.42, S * 0.36), (S * 0.42, S * 0.64), (S * 0.64, S * 0.50)], fill=(0, 0, 0, 0))
    return _Done(img, size)


def Send(size):
    """A paper plane pointing right."""
    img, S = _Canvas(size)
    d = ImageDraw.Draw(img)
    d.polygon([(S * 0.10, S * 0.16), (S * 0.90, S * 0.50), (S * 0.10, S * 0.84), (S * 0.22, S * 0.50)], fill=WHITE)
    d.polygon([(S * 0.22, S * 0.50), (S * 0.90, S * 0.50), (S * 0.34, S * 0.56)], fill=(0, 0, 0, 0))
    return _Done(img, size)


def Heart(size):
    """A red heart, the inline picture of chat texts."""
    img, S = _Canvas(size)
    d = ImageDraw.Draw(img)
    red = (236, 64, 122, 255)
    r = S * 0.24
    d.ellipse((S * 0.06, S * 0.12, S * 0.06 + 2 * r, S * 0.12 + 2 * r), fill=red)
    d.ellipse((S * 0.94 - 2 * r, S * 0.12, S * 0.94, S * 0.12 + 2 * r), fill=red)
    d.polygon([(S * 0.08, S * 0.44), (S * 0.50, S * 0.90), (S * 0.92, S * 0.44), (S * 0.50, S * 0.30)], fill=red)
    return _Done(img, size)


def Reset(size):
    """A circular arrow."""
    img, S = _Canvas(size)
    d = ImageDraw.Draw(img)
    w = int(S * 0.10)
    d.arc((S * 0.16, S * 0.16, S * 0.84, S * 0.84), 40, 320, fill=WHITE, width=w)
    d.polygon([(S * 0.70, S * 0.06), (S * 0.92, S * 0.30), (S * 0.62, S * 0.36)], fill=WHITE)
    return _Done(img, size)


def Back(size):
    img, S = _Canvas(size)
    d = ImageDraw.Draw(img)
    d.line([(S * 0.64, S * 0.18), (S * 0.30, S * 0.5), (S * 0.64, S * 0.82)], fill=WHITE, width=int(S * 0.10), joint="curve")
    return _Done(img, size)


def Close(size):
    img, S = _Canvas(size)
    d = ImageDraw.Draw(img)
    w = int(S * 0.10)
    d.line([(S * 0.22, S * 0.22), (S * 0.78, S * 0.78)], fill=WHITE, width=w)
    d.line([(S * 0.78, S * 0.22), (S * 0.22, S * 0.78)], fill=WHITE, width=w)
    return _Done(img, size)


def Mic(size):
    img, S = _Canvas(size)
    d = ImageDraw.Draw(img)
    w = int(S * 0.07)
    d.rounded_rectangle((S * 0.36, S * 0.08, S * 0.64, S * 0.58), radius=S * 0.14, fill=WHITE)
    d.arc((S * 0.24, S * 0.26, S * 0.76, S * 0.72), 0, 180, fill=WHITE, width=w)
    d.line([(S * 0.5, S * 0.72), (S * 0.5, S * 0.86)], fill=WHITE, width=w)
    d.line([(S * 0.34, S * 0.88), (S * 0.66, S * 0.88)], fill=WHITE, width=w)
    return _Done(img, size)


def _Slashed(make):
    def Make(size):
        img = make(size * SS).copy()
        S = img.size[0]
        d = ImageDraw.Draw(img)
        d.line([(S * 0.16, S * 0.12), (S * 0.86, S * 0.90)], fill=(0, 0, 0, 0), width=int(S * 0.15))
        d.line([(S * 0.16, S * 0.12), (S * 0.86, S * 0.90)], fill=WHITE, width=int(S * 0.07))
        return _Done(img, size)
    return Make


def Flip(size):
    img, S = _Canvas(size)
    d = ImageDraw.Draw(img)
    w = int(S * 0.07)
    d.rounded_rectangle((S * 0.08, S * 0.26, S * 0.92, S * 0.82), radius=S * 0.08, fill=WHITE)
    d.rectangle((S * 0.36, S * 0.18, S * 0.64, S * 0.28), fill=WHITE)
    c = (S * 0.5, S * 0.54)
    r = S * 0.17
    d.arc((c[0] - r, c[1] - r, c[0] + r, c[1] + r), 200, 340, fill=(0, 0, 0, 0), width=w)
    d.arc((c[0] - r, c[1] - r, c[0] + r, c[1] + r), 20, 160, fill=(0, 0, 0, 0), width=w)
    d.polygon([(c[0] + r - w, c[1] - S * 0.09), (c[0] + r + w * 1.2, c[1] - S * 0.02), (c[0] + r - w * 1.6, c[1] + S * 0.02)],
              fill=(0, 0, 0, 0))
    d.polygon([(c[0] - r + w, c[1] + S * 0.09), (c[0] - r - w * 1.2, c[1] + S * 0.02), (c[0] - r + w * 1.6, c[1] - S * 0.02)],
              fill=(0, 0, 0, 0))
    return _Done(img, size)


def Lock(size):
    img, S = _Canvas(size)
    d = ImageDraw.Draw(img)
    d.arc((S * 0.28, S * 0.10, S * 0.72, S * 0.58), 180, 360, fill=WHITE, width=int(S * 0.09))
    d.line([(S * 0.32, S * 0.34), (S * 0.32, S * 0.46)], fill=WHITE, width=int(S * 0.09))
    d.line([(S * 0.68, S * 0.34), (S * 0.68, S * 0.46)], fill=WHITE, width=int(S * 0.09))
    d.rounded_rectangle((S * 0.18, S * 0.42, S * 0.82, S * 0.90), radius=S * 0.08, fill=WHITE)
    d.ellipse((S * 0.45, S * 0.56, S * 0.55, S * 0.66), fill=(0, 0, 0, 0))
    d.rectangle((S * 0.475, S * 0.62, S * 0.525, S * 0.76), fill=(0, 0, 0, 0))
    return _Done(img, size)


def AdChoices(size):
    """The small mark native ads carry in a corner: a play triangle beside an "i" in a ring."""
    img, S = _Canvas(size)
    d = ImageDraw.Draw(img)
    blue = (0, 170, 236, 255)
    w = int(S * 0.07)
    d.ellipse((S * 0.42, S * 0.14, S * 0.94, S * 0.66), outline=blue, width=w)
    d.ellipse((S * 0.645, S * 0.25, S * 0.715, S * 0.32), fill=blue)
    d.rounded_rectangle((S * 0.645, S * 0.37, S * 0.715, S * 0.56), radius=S * 0.03, fill=blue)
    d.polygon([(S * 0.06, S * 0.30), (S * 0.40, S * 0.56), (S * 0.06, S * 0.82)], fill=blue)
    return _Done(img, size)


def Hand(size):
    """A pointing hand, finger up, with a ring where it touches."""
    img, S = _Canvas(size)
    d = ImageDraw.Draw(img)
    skin = (255, 214, 170, 255)
    edge = (120, 70, 40, 255)
    w = int(S * 0.025)
    d.ellipse((S * 0.30, S * 0.02, S * 0.58, S * 0.16), outline=WHITE + (200,), width=int(S * 0.03))
    d.rounded_rectangle((S * 0.38, S * 0.08, S * 0.52, S * 0.58), radius=S * 0.07, fill=skin, outline=edge, width=w)
    d.rounded_rectangle((S * 0.28, S * 0.44, S * 0.80, S * 0.92), radius=S * 0.14, fill=skin, outline=edge, width=w)
    for k in range(3):
        x = S * (0.52 + 0.09 * k)
        d.rounded_rectangle((x, S * 0.40, x + S * 0.11, S * 0.60), radius=S * 0.05, fill=skin, outline=edge, width=w)
    d.rounded_rectangle((S * 0.38, S * 0.30, S * 0.52, S * 0.58), radius=S * 0.07, fill=skin)
    return _Done(img, size)


def Speaker(size):
    img, S = _Canvas(size)
    d = ImageDraw.Draw(img)
    w = int(S * 0.07)
    d.polygon([(S * 0.10, S * 0.38), (S * 0.28, S * 0.38), (S * 0.50, S * 0.18), (S * 0.50, S * 0.82), (S * 0.28, S * 0.62),
               (S * 0.10, S * 0.62)], fill=WHITE)
    for r in (0.18, 0.32):
        d.arc((S * (0.5 - r), S * (0.5 - r), S * (0.5 + r), S * (0.5 + r)), -50, 50, fill=WHITE, width=w)
    return _Done(img, size)


def Logo(size):
    img, S = _Canvas(size)
    d = ImageDraw.Draw(img)
    d.rounded_rectangle((0, 0, S - 1, S - 1), radius=S * 0.24, fill=(108, 62, 210, 255))
    d.ellipse((S * 0.18, S * 0.18, S * 0.82, S * 0.82), fill=(255, 196, 46, 255))
    _Handset(img, S / 2, S / 2, S * 0.24, 135, (108, 62, 210))
    return _Done(img, size)


# ---- Settings, language, rating and connectivity -----------------------------------


def Vibration(size):
    """A phone standing upright with a ripple on either side."""
    img, S = _Canvas(size)
    d = ImageDraw.Draw(img)
    w = int(S * 0.06)
    d.rounded_rectangle((S * 0.34, S * 0.14, S * 0.66, S * 0.86), radius=S * 0.07, fill=WHITE)
    d.rounded_rectangle((S * 0.39, S * 0.22, S * 0.61, S * 0.74), radius=S * 0.02, fill=(0, 0, 0, 0))
    for side in (-1, 1):
        for k, reach in enumerate((0.22, 0.32)):
            x = S * (0.5 + side * reach)
            d.line([(x, S * (0.34 + 0.04 * k)), (x, S * (0.66 - 0.04 * k))], fill=WHITE, width=w)
    return _Done(img, size)


def Flash(size):
    """A lightning bolt."""
    img, S = _Canvas(size)
    d = ImageDraw.Draw(img)
    d.polygon([(S * 0.58, S * 0.06), (S * 0.22, S * 0.56), (S * 0.46, S * 0.56), (S * 0.38, S * 0.94), (S * 0.78, S * 0.40),
               (S * 0.53, S * 0.40)], fill=WHITE)
    return _Done(img, size)


def Bell(size):
    img, S = _Canvas(size)
    d = ImageDraw.Draw(img)
    d.pieslice((S * 0.22, S * 0.14, S * 0.78, S * 0.70), 180, 360, fill=WHITE)
    d.rectangle((S * 0.22, S * 0.42, S * 0.78, S * 0.70), fill=WHITE)
    d.polygon([(S * 0.22, S * 0.66), (S * 0.12, S * 0.76), (S * 0.88, S * 0.76), (S * 0.78, S * 0.66)], fill=WHITE)
    d.ellipse((S * 0.41, S * 0.78, S * 0.59, S * 0.92), fill=WHITE)
    d.ellipse((S * 0.45, S * 0.06, S * 0.55, S * 0.16), fill=WHITE)
    return _Done(img, size)


def Check(size):
    img, S = _Canvas(size)
    d = ImageDraw.Draw(img)
    d.line([(S * 0.20, S * 0.52), (S * 0.42, S * 0.74), (S * 0.82, S * 0.30)], fill=WHITE, width=int(S * 0.12), joint="curve")
    return _Done(img, size)


def Chevron(size):
    img, S = _Canvas(size)
    d = ImageDraw.Draw(img)
    d.line([(S * 0.38, S * 0.20), (S * 0.66, S * 0.5), (S * 0.38, S * 0.80)], fill=WHITE, width=int(S * 0.10), joint="curve")
    return _Done(img, size)


def _StarPoints(S, inset=0.0):
    c = S / 2
    points = []
    for k in range(10):
        t = -math.pi / 2 + k * math.pi / 5
        r = S * ((0.47 if k % 2 == 0 else 0.20) - inset)
        points.append((c + math.cos(t) * r, c + S * 0.03 + math.sin(t) * r))
    return points


def StarGlyph(size):
    img, S = _Canvas(size)
    ImageDraw.Draw(img).polygon(_StarPoints(S), fill=WHITE)
    return _Done(img, size)


def Star(fill, edge, shine):
    """A rating star with a darker rim and a light upper half, lit or unlit."""
    def Make(size):
        img, S = _Canvas(size)
        d = ImageDraw.Draw(img)
        d.polygon(_StarPoints(S), fill=draw.Rgb(edge) + (255,))
        d.polygon(_StarPoints(S, 0.045), fill=draw.Rgb(fill) + (255,))
        glow = Image.new("RGBA", img.size, (0, 0, 0, 0))
        g = ImageDraw.Draw(glow)
        g.polygon(_StarPoints(S, 0.045), fill=draw.Rgb(shine) + (120,))
        g.rectangle((0, S * 0.47, S, S), fill=(0, 0, 0, 0))
        img.alpha_composite(glow)
        return _Done(img, size)
    return Make


def Wifi(size):
    img, S = _Canvas(size)
    d = ImageDraw.Draw(img)
    w = int(S * 0.09)
    for r in (0.42, 0.28):
        d.arc((S * (0.5 - r), S * (0.72 - r), S * (0.5 + r), S * (0.72 + r)), 225, 315, fill=WHITE, width=w)
    d.ellipse((S * 0.42, S * 0.66, S * 0.58, S * 0.82), fill=WHITE)
    return _Done(img, size)


def Ring(size):
    """A white ring, filled round by the record control's countdown."""
    img, S = _Canvas(size)
    ImageDraw.Draw(img).ellipse((S * 0.02, S * 0.02, S * 0.98, S * 0.98), outline=WHITE, width=int(S * 0.08))
    return _Done(img, size)


def Trash(size):
    img, S = _Canvas(size)
    d = ImageDraw.Draw(img)
    d.rounded_rectangle((S * 0.26, S * 0.32, S * 0.74, S * 0.86), radius=S * 0.06, fill=WHITE)
    d.rounded_rectangle((S * 0.18, S * 0.20, S * 0.82, S * 0.28), radius=S * 0.03, fill=WHITE)
    d.rounded_rectangle((S * 0.40, S * 0.12, S * 0.60, S * 0.22), radius=S * 0.03, fill=WHITE)
    for x in (0.38, 0.50, 0.62):
        d.line([(S * x, S * 0.42), (S * x, S * 0.76)], fill=(0, 0, 0, 0), width=int(S * 0.05))
    return _Done(img, size)


def Plus(size):
    img, S = _Canvas(size)
    d = ImageDraw.Draw(img)
    w = int(S * 0.12)
    d.line([(S * 0.5, S * 0.18), (S * 0.5, S * 0.82)], fill=WHITE, width=w)
    d.line([(S * 0.18, S * 0.5), (S * 0.82, S * 0.5)], fill=WHITE, width=w)
    return _Done(img, size)


def Pencil(size):
    img, S = _Canvas(size)
    d = ImageDraw.Draw(img)
    # A pencil lying from the lower left to the upper right: body, a tip and an eraser cap.
    d.polygon([(S * 0.62, S * 0.16), (S * 0.84, S * 0.38), (S * 0.36, S * 0.86), (S * 0.14, S * 0.64)], fill=WHITE)
    d.polygon([(S * 0.14, S * 0.64), (S * 0.36, S * 0.86), (S * 0.10, S * 0.92)], fill=WHITE)
    d.line([(S * 0.55, S * 0.23), (S * 0.77, S * 0.45)], fill=(0, 0, 0, 0), width=int(S * 0.05))
    return _Done(img, size)


def Clock(size):
    img, S = _Canvas(size)
    d = ImageDraw.Draw(img)
    w = int(S * 0.08)
    d.ellipse((S * 0.12, S * 0.12, S * 0.88, S * 0.88), outline=WHITE, width=w)
    d.line([(S * 0.5, S * 0.26), (S * 0.5, S * 0.52), (S * 0.68, S * 0.64)], fill=WHITE, width=w, joint="curve")
    return _Done(img, size)


def Share(size):
    img, S = _Canvas(size)
    d = ImageDraw.Draw(img)
    nodes = [(0.70, 0.22), (0.28, 0.50), (0.70, 0.78)]
    w = int(S * 0.07)
    d.line([(S * nodes[0][0], S * nodes[0][1]), (S * nodes[1][0], S * nodes[1][1]), (S * nodes[2][0], S * nodes[2][1])],
           fill=WHITE, width=w)
    for x, y in nodes:
        r = S * 0.12
        d.ellipse((S * x - r, S * y - r, S * x + r, S * y + r), fill=WHITE)
    return _Done(img, size)


def Play(size):
    img, S = _Canvas(size)
    ImageDraw.Draw(img).polygon([(S * 0.32, S * 0.20), (S * 0.32, S * 0.80), (S * 0.80, S * 0.50)], fill=WHITE)
    return _Done(img, size)


def Pause(size):
    img, S = _Canvas(size)
    d = ImageDraw.Draw(img)
    d.rounded_rectangle((S * 0.26, S * 0.20, S * 0.43, S * 0.80), radius=S * 0.04, fill=WHITE)
    d.rounded_rectangle((S * 0.57, S * 0.20, S * 0.74, S * 0.80), radius=S * 0.04, fill=WHITE)
    return _Done(img, size)


def ShadeBottom(size):
    # White, clear at the top and solid at the bottom: tinted dark behind words and icons
    # that sit over a clip, so they read on pale pictures too.
    img = Image.new("RGBA", (256, 256), (255, 255, 255, 0))
    img.putalpha(Image.linear_gradient("L"))
    return img


def Backdrop(top, bottom, angle=0.0):
    def Make(size):
        # Backgrounds are portrait; they are stretched to the screen, so a small one will do.
        return draw.Gradient(270, 480, top, bottom, angle).convert("RGBA")
    return Make


RECIPES = {
    "phone_accept": PhoneAccept,
    "phone_decline": PhoneDecline,
    "phone_glyph": PhoneGlyph,
    "video_marker": VideoMarker,
    "swipe_up": SwipeUp,
    "avatar_placeholder": Avatar,
    "circle": Circle,
    "rounded_rect": RoundedRect,
    "pill": Pill,
    "icon_chat": Chat,
    "icon_send": Send,
    "icon_reset": Reset,
    "emoji_heart": Heart,
    "icon_guess": Question,
    "icon_settings": Gear,
    "icon_language": Globe,
    "icon_my_videos": Film,
    "icon_back": Back,
    "icon_close": Close,
    "ring": Ring,
    "icon_trash": Trash,
    "icon_plus": Plus,
    "icon_edit": Pencil,
    "icon_history": Clock,
    "icon_share": Share,
    "icon_play": Play,
    "icon_pause": Pause,
    "icon_mic": Mic,
    "icon_mic_off": _Slashed(Mic),
    "icon_camera": VideoMarker,
    "icon_camera_off": _Slashed(VideoMarker),
    "icon_flip": Flip,
    "icon_lock": Lock,
    "icon_ad_choices": AdChoices,
    "icon_hand": Hand,
    "icon_speaker": Speaker,
    "icon_spam_off": _Slashed(PhoneGlyph),
    "icon_vibration": Vibration,
    "icon_flash": Flash,
    "icon_bell": Bell,
    "icon_check": Check,
    "icon_chevron": Chevron,
    "icon_star": StarGlyph,
    "icon_wifi": Wifi,
    "icon_wifi_off": _Slashed(Wifi),
    "star_gold": Star("#ffc53d", "#d48806", "#fff1b8"),
    "star_silver": Star("#d9dbe3", "#a9adbb", "#ffffff"),
    "shade_bottom": ShadeBottom,
    "card_row": _Rounded(500, 110, 28),
    "bar_round": _Rounded(800, 48, 24),
    "card_popup": _Rounded(430, 470, 36),
    "card_bar": _Rounded(450, 100, 50),
    "pill_short": _Rounded(240, 104, 52),
    "logo": Logo,
    "bg_home": Backdrop("#2b1d5c", "#7a3fb8"),
    "bg_call_green": Backdrop("#0b3d36", "#0a1f1c"),
    "bg_call_messenger": Backdrop("#1e6cf2", "#a334fa", 0.5),
    "bg_call_telegram": Backdrop("#2474ad", "#1d5f9c"),
    "bg_call_messenger_voice": Backdrop("#25114f", "#6b1f8f", 0.5),
    "bg_call_telegram_voice": Backdrop("#1c3b5e", "#0e1f33"),
    "bg_screen": Backdrop("#f4f1fb", "#e3dcf5"),
}


def Path(name):
    return "pictures/ui/%s.png" % name


# Shapes drawn large on screen (discs of 200 to 420 px, stretched cards) come at a size
# near the pixels they cover, so their edges stay smooth instead of stepping.
LARGE = {"circle": 512, "rounded_rect": 512, "ring": 512}


def Make(name, size=192):
    return RECIPES[name](LARGE.get(name, size))
