"""Pictures of the game and story scenes: the bottom bar's tab icons, the player's
controls, the level badges and the bright backdrops of the alphabet menu.

Glyphs are white on transparent ground, drawn at a multiple of their size and scaled
down, so the app can tint them; the badges carry their own colours.
"""

import math

from PIL import Image, ImageDraw

import draw

SS = 4
WHITE = (255, 255, 255, 255)
CLEAR = (0, 0, 0, 0)


def _Canvas(size):
    S = size * SS
    img = Image.new("RGBA", (S, S), CLEAR)
    return img, ImageDraw.Draw(img), S


def _Done(img, size):
    return img.resize((size, size), Image.LANCZOS)


def Home(size):
    img, d, S = _Canvas(size)
    d.polygon([(S * 0.5, S * 0.10), (S * 0.92, S * 0.48), (S * 0.08, S * 0.48)], fill=WHITE)
    d.rounded_rectangle((S * 0.18, S * 0.42, S * 0.82, S * 0.90), radius=S * 0.06, fill=WHITE)
    d.rounded_rectangle((S * 0.42, S * 0.60, S * 0.58, S * 0.90), radius=S * 0.04, fill=CLEAR)
    return _Done(img, size)


def Gamepad(size):
    img, d, S = _Canvas(size)
    d.rounded_rectangle((S * 0.06, S * 0.26, S * 0.94, S * 0.76), radius=S * 0.22, fill=WHITE)
    w = S * 0.06
    cx, cy = S * 0.30, S * 0.51
    d.rectangle((cx - S * 0.13, cy - w, cx + S * 0.13, cy + w), fill=CLEAR)
    d.rectangle((cx - w, cy - S * 0.13, cx + w, cy + S * 0.13), fill=CLEAR)
    for bx, by in ((0.68, 0.43), (0.78, 0.57)):
        d.ellipse((S * bx - S * 0.06, S * by - S * 0.06, S * bx + S * 0.06, S * by + S * 0.06), fill=CLEAR)
    return _Done(img, size)


def Envelope(size):
    img, d, S = _Canvas(size)
    d.rounded_rectangle((S * 0.08, S * 0.22, S * 0.92, S * 0.78), radius=S * 0.06, fill=WHITE)
    d.line([(S * 0.12, S * 0.27), (S * 0.5, S * 0.55), (S * 0.88, S * 0.27)], fill=CLEAR, width=int(S * 0.06), joint="curve")
    return _Done(img, size)


def Gift(size):
    img, d, S = _Canvas(size)
    d.rectangle((S * 0.12, S * 0.40, S * 0.88, S * 0.56), fill=WHITE)
    d.rectangle((S * 0.18, S * 0.58, S * 0.82, S * 0.90), fill=WHITE)
    d.rectangle((S * 0.45, S * 0.40, S * 0.55, S * 0.90), fill=CLEAR)
    for sign in (-1, 1):
        cx = S * 0.5 + sign * S * 0.15
        d.ellipse((cx - S * 0.14, S * 0.14, cx + S * 0.14, S * 0.38), outline=WHITE, width=int(S * 0.06))
    return _Done(img, size)


def Play(size):
    img, d, S = _Canvas(size)
    d.polygon([(S * 0.28, S * 0.16), (S * 0.28, S * 0.84), (S * 0.86, S * 0.5)], fill=WHITE)
    return _Done(img, size)


def Pause(size):
    img, d, S = _Canvas(size)
    for x in (0.22, 0.58):
        d.rounded_rectangle((S * x, S * 0.16, S * (x + 0.20), S * 0.84), radius=S * 0.05, fill=WHITE)
    return _Done(img, size)


def Replay(size):
    img, d, S = _Canvas(size)
    w = int(S * 0.11)
    d.arc((S * 0.14, S * 0.14, S * 0.86, S * 0.86), 40, 320, fill=WHITE, width=w)
    t = math.radians(320)
    tip = (S * 0.5 + math.cos(t) * S * 0.36, S * 0.5 + math.sin(t) * S * 0.36)
    d.polygon([(tip[0] - S * 0.20, tip[1] - S * 0.04), (tip[0] + S * 0.10, tip[1] - S * 0.16), (tip[0] + S * 0.06, tip[1] + S * 0.16)],
              fill=WHITE)
    return _Done(img, size)


def Arrow(size, pointsRight=True):
    img, d, S = _Canvas(size)
    d.line([(S * 0.36, S * 0.16), (S * 0.70, S * 0.5), (S * 0.36, S * 0.84)], fill=WHITE, width=int(S * 0.14), joint="curve")
    for x, y in ((0.36, 0.16), (0.70, 0.5), (0.36, 0.84)):
        r = S * 0.07
        d.ellipse((S * x - r, S * y - r, S * x + r, S * y + r), fill=WHITE)
    img = _Done(img, size)
    return img if pointsRight else img.transpose(Image.FLIP_LEFT_RIGHT)


def Grid(size):
    img, d, S = _Canvas(size)
    for row in range(3):
        for col in range(3):
            x, y = S * (0.10 + 0.29 * col), S * (0.10 + 0.29 * row)
            d.rounded_rectangle((x, y, x + S * 0.22, y + S * 0.22), radius=S * 0.05, fill=WHITE)
    return _Done(img, size)


def _Speaker(d, S):
    d.rectangle((S * 0.10, S * 0.38, S * 0.26, S * 0.62), fill=WHITE)
    d.polygon([(S * 0.24, S * 0.38), (S * 0.50, S * 0.16), (S * 0.50, S * 0.84), (S * 0.24, S * 0.62)], fill=WHITE)


def SoundOn(size):
    img, d, S = _Canvas(size)
    _Speaker(d, S)
    w = int(S * 0.06)
    for r in (0.16, 0.30):
        d.arc((S * (0.52 - r), S * (0.5 - r), S * (0.52 + r), S * (0.5 + r)), -50, 50, fill=WHITE, width=w)
    return _Done(img, size)


def SoundOff(size):
    img, d, S = _Canvas(size)
    _Speaker(d, S)
    w = int(S * 0.07)
    d.line([(S * 0.62, S * 0.36), (S * 0.90, S * 0.64)], fill=WHITE, width=w)
    d.line([(S * 0.90, S * 0.36), (S * 0.62, S * 0.64)], fill=WHITE, width=w)
    return _Done(img, size)


def Padlock(size):
    img, d, S = _Canvas(size)
    d.arc((S * 0.26, S * 0.10, S * 0.74, S * 0.58), 180, 360, fill=WHITE, width=int(S * 0.10))
    d.line([(S * 0.31, S * 0.34), (S * 0.31, S * 0.46)], fill=WHITE, width=int(S * 0.10))
    d.line([(S * 0.69, S * 0.34), (S * 0.69, S * 0.46)], fill=WHITE, width=int(S * 0.10))
    d.rounded_rectangle((S * 0.16, S * 0.44, S * 0.84, S * 0.90), radius=S * 0.10, fill=WHITE)
    d.ellipse((S * 0.44, S * 0.56, S * 0.56, S * 0.68), fill=CLEAR)
    d.rectangle((S * 0.47, S * 0.64, S * 0.53, S * 0.78), fill=CLEAR)
    return _Done(img, size)


def Tick(size):
    img, d, S = _Canvas(size)
    d.ellipse((0, 0, S - 1, S - 1), fill=(46, 204, 113, 255))
    d.line([(S * 0.26, S * 0.52), (S * 0.43, S * 0.70), (S * 0.76, S * 0.32)], fill=WHITE, width=int(S * 0.12), joint="curve")
    return _Done(img, size)


def AdBadge(size):
    img, d, S = _Canvas(size)
    d.ellipse((0, 0, S - 1, S - 1), fill=(255, 152, 0, 255))
    d.rounded_rectangle((S * 0.18, S * 0.30, S * 0.64, S * 0.70), radius=S * 0.07, fill=WHITE)
    d.polygon([(S * 0.62, S * 0.44), (S * 0.84, S * 0.30), (S * 0.84, S * 0.70), (S * 0.62, S * 0.56)], fill=WHITE)
    return _Done(img, size)


def Star(size):
    img, d, S = _Canvas(size)
    pts = []
    for k in range(10):
        t = -math.pi / 2 + k * math.pi / 5
        r = S * (0.47 if k % 2 == 0 else 0.20)
        pts.append((S / 2 + math.cos(t) * r, S * 0.53 + math.sin(t) * r))
    d.polygon(pts, fill=WHITE)
    return _Done(img, size)


def Brush(size):
    img, d, S = _Canvas(size)
    layer = Image.new("RGBA", (S, S), CLEAR)
    ld = ImageDraw.Draw(layer)
    ld.rounded_rectangle((S * 0.44, S * 0.04, S * 0.56, S * 0.56), radius=S * 0.05, fill=WHITE)
    ld.rectangle((S * 0.41, S * 0.54, S * 0.59, S * 0.64), fill=WHITE)
    ld.polygon([(S * 0.40, S * 0.64), (S * 0.60, S * 0.64), (S * 0.56, S * 0.86), (S * 0.50, S * 0.96), (S * 0.44, S * 0.86)], fill=WHITE)
    img.alpha_composite(layer.rotate(-35, resample=Image.BICUBIC, center=(S / 2, S / 2)))
    return _Done(img, size)


def Dot(size):
    img, d, S = _Canvas(size)
    d.ellipse((0, 0, S - 1, S - 1), fill=(255, 59, 48, 255))
    d.ellipse((S * 0.08, S * 0.08, S * 0.92, S * 0.92), outline=WHITE, width=int(S * 0.08))
    return _Done(img, size)


def Close(size):
    img, d, S = _Canvas(size)
    w = int(S * 0.13)
    for a, b in (((0.24, 0.24), (0.76, 0.76)), ((0.76, 0.24), (0.24, 0.76))):
        d.line([(S * a[0], S * a[1]), (S * b[0], S * b[1])], fill=WHITE, width=w)
        for x, y in (a, b):
            d.ellipse((S * x - w / 2, S * y - w / 2, S * x + w / 2, S * y + w / 2), fill=WHITE)
    return _Done(img, size)


# Rounded cards, one per shape class (width : height), 400 pixels wide; the app picks the
# class nearest to a card's shape, so corners stay round when a card is stretched.
CARD_ASPECTS = (0.64, 0.82, 0.94, 1.05, 1.33, 1.65, 2.05, 4.09)


def CardPicture(aspect):
    def Make(size):
        w, h = 800, int(round(800 / aspect))
        img = Image.new("RGBA", (w * SS, h * SS), CLEAR)
        ImageDraw.Draw(img).rounded_rectangle((0, 0, w * SS - 1, h * SS - 1), radius=min(w, h) * SS * 0.16, fill=WHITE)
        return img.resize((w, h), Image.LANCZOS)
    return Make


def Backdrop(top, bottom, angle, dots):
    def Make(size):
        img = draw.Gradient(270, 480, top, bottom, angle).convert("RGBA")
        if dots:
            import random
            img = draw.Bokeh(img, random.Random(7), 18, (255, 255, 255), 6, 26, 55).convert("RGBA")
        return img
    return Make


def Inked(make, ink="#0f172a"):
    """The glyph in a dark ink, for tabs whose pale colours a white glyph does not read on."""
    def Make(size):
        glyph = make(size)
        solid = Image.new("RGBA", glyph.size, draw.Rgb(ink) + (255,))
        solid.putalpha(glyph.getchannel("A"))
        return solid
    return Make


RECIPES = {
    "tab_home": Home,
    "tab_game": Gamepad,
    "tab_letter": Envelope,
    "tab_gift": Gift,
    "ctl_play": Play,
    "ctl_pause": Pause,
    "ctl_replay": Replay,
    "ctl_next": lambda size: Arrow(size, True),
    "ctl_prev": lambda size: Arrow(size, False),
    "ctl_list": Grid,
    "ctl_sound_on": SoundOn,
    "ctl_sound_off": SoundOff,
    "badge_lock": Padlock,
    "badge_tick": Tick,
    "badge_ad": AdBadge,
    "badge_dot": Dot,
    "ctl_close": Close,
    "icon_star": Star,
    "icon_brush": Brush,
    "bg_game": Backdrop("#38bdf8", "#a78bfa", 0.3, True),
    "bg_story": Backdrop("#1e1b4b", "#312e81", 0.0, False),
}
RECIPES.update({"navtab_" + name[4:]: Inked(RECIPES[name]) for name in ("tab_home", "tab_game", "tab_letter")})
RECIPES.update({"card_%03d" % int(round(a * 100)): CardPicture(a) for a in CARD_ASPECTS})


def Path(name):
    return "pictures/game/%s.png" % name


def Make(name, size=192):
    return RECIPES[name](size)
