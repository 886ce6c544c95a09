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


def Logo(size):
    img, S = _Canvas(size)
    d = ImageDraw.Draw(img)
    d.rounded_rectangle((0, 0, S - 1, S - 1), radius=S * 0.24, fill=(108, 62, 210, 255))
    d.ellipse((S * 0.18, S * 0.18, S * 0.82, S * 0.82), fill=(255, 196, 46, 255))
    _Handset(img, S / 2, S / 2, S * 0.24, 135, (108, 62, 210))
    return _Done(img, size)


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
    "icon_guess": Question,
    "icon_settings": Gear,
    "icon_language": Globe,
    "icon_my_videos": Film,
    "icon_back": Back,
    "icon_close": Close,
    "logo": Logo,
    "bg_home": Backdrop("#2b1d5c", "#7a3fb8"),
    "bg_call_green": Backdrop("#0b3d36", "#0a1f1c"),
    "bg_call_messenger": Backdrop("#1e6cf2", "#a334fa", 0.5),
    "bg_call_telegram": Backdrop("#3aa0e0", "#1d5f9c"),
    "bg_screen": Backdrop("#f4f1fb", "#e3dcf5"),
}


def Path(name):
    return "pictures/ui/%s.png" % name


def Make(name, size=192):
    return RECIPES[name](size)
