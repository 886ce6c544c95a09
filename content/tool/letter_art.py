"""Pictures of the letter wizard: the snowy backdrop, the paper sheet, buttons, the step
nodes and pen, the circle and stamp drawn on the letter, and the end page's sky."""

import math

import numpy as np
from PIL import Image, ImageDraw, ImageFilter

import draw

SS = 3  # drawn larger and scaled down for smooth edges


def _Canvas(w, h, colour=(0, 0, 0, 0)):
    return Image.new("RGBA", (w * SS, h * SS), colour)


def _Down(img, w, h):
    return img.resize((w, h), Image.LANCZOS)


def _Gradient(w, h, top, bottom):
    t = np.linspace(0.0, 1.0, h)[:, None, None]
    a = np.array(draw.Rgb(top), float)[None, None, :]
    b = np.array(draw.Rgb(bottom), float)[None, None, :]
    rows = (a * (1 - t) + b * t).repeat(w, axis=1)
    alpha = np.full((h, w, 1), 255.0)
    return Image.fromarray(np.concatenate([rows, alpha], axis=2).astype(np.uint8), "RGBA")


def _Snow(img, count, seed, radius=(2, 6)):
    rng = np.random.default_rng(seed)
    d = ImageDraw.Draw(img)
    w, h = img.size
    for _ in range(count):
        x, y = rng.uniform(0, w), rng.uniform(0, h)
        r = rng.uniform(*radius)
        d.ellipse([x - r, y - r, x + r, y + r], fill=(255, 255, 255, int(rng.uniform(120, 230))))
    return img


def Background():
    w, h = 540, 960
    img = _Gradient(w, h, "#16285A", "#3D6FB0")
    d = ImageDraw.Draw(img)
    # Snowy hills at the bottom.
    d.ellipse([-200, 780, 420, 1200], fill=(236, 243, 252, 255))
    d.ellipse([220, 820, 800, 1240], fill=(222, 233, 248, 255))
    return _Snow(img, 140, 7).resize((1080, 1920), Image.LANCZOS)


def Endgame():
    w, h = 540, 960
    img = _Gradient(w, h, "#0B1433", "#29407A")
    d = ImageDraw.Draw(img)
    d.ellipse([380, 80, 480, 180], fill=(255, 246, 210, 255))
    d.ellipse([-240, 800, 780, 1300], fill=(232, 240, 252, 255))
    return _Snow(img, 200, 11, (1, 3)).resize((1080, 1920), Image.LANCZOS)


def Paper():
    w, h = 380, 530
    img = _Canvas(w, h)
    d = ImageDraw.Draw(img)
    d.rounded_rectangle([0, 0, w * SS - 1, h * SS - 1], radius=18 * SS, fill=(255, 249, 232, 255))
    for y in range(150, 500, 36):
        d.line([30 * SS, y * SS, (w - 30) * SS, y * SS], fill=(214, 196, 160, 140), width=SS)
    return _Down(img, w, h)


def Strip():
    w, h = 460, 110
    img = _Canvas(w, h)
    d = ImageDraw.Draw(img)
    d.rounded_rectangle([0, 0, w * SS - 1, h * SS - 1], radius=30 * SS, fill=(255, 248, 231, 245), outline=(200, 60, 60, 255),
                        width=4 * SS)
    return _Down(img, w, h)


def Field():
    w, h = 300, 100
    img = _Canvas(w, h)
    d = ImageDraw.Draw(img)
    d.rounded_rectangle([0, 0, w * SS - 1, h * SS - 1], radius=24 * SS, fill=(255, 255, 255, 250), outline=(120, 150, 200, 255),
                        width=3 * SS)
    return _Down(img, w, h)


def Pill(fill, outline):
    def make():
        w, h = 300, 150
        img = _Canvas(w, h)
        d = ImageDraw.Draw(img)
        d.rounded_rectangle([4 * SS, 8 * SS, (w - 4) * SS, (h - 4) * SS], radius=60 * SS, fill=(0, 0, 0, 70))
        d.rounded_rectangle([4 * SS, 4 * SS, (w - 4) * SS, (h - 10) * SS], radius=60 * SS, fill=draw.Rgb(fill) + (255,),
                            outline=draw.Rgb(outline) + (255,), width=5 * SS)
        return _Down(img, w, h)
    return make


def Close():
    w = 130
    img = _Canvas(w, w)
    d = ImageDraw.Draw(img)
    d.ellipse([4 * SS, 4 * SS, (w - 4) * SS, (w - 4) * SS], fill=(200, 50, 50, 255), outline=(255, 255, 255, 255), width=5 * SS)
    m = 40 * SS
    d.line([m, m, w * SS - m, w * SS - m], fill=(255, 255, 255, 255), width=10 * SS)
    d.line([m, w * SS - m, w * SS - m, m], fill=(255, 255, 255, 255), width=10 * SS)
    return _Down(img, w, w)


def Node(fill, ring):
    def make():
        w = 90
        img = _Canvas(w, w)
        d = ImageDraw.Draw(img)
        d.ellipse([3 * SS, 3 * SS, (w - 3) * SS, (w - 3) * SS], fill=draw.Rgb(fill) + (255,), outline=draw.Rgb(ring) + (255,),
                  width=5 * SS)
        return _Down(img, w, w)
    return make


def Pen():
    w = 80
    img = _Canvas(w, w)
    d = ImageDraw.Draw(img)
    s = SS
    d.polygon([(14 * s, 66 * s), (20 * s, 50 * s), (58 * s, 12 * s), (68 * s, 22 * s), (30 * s, 60 * s)], fill=(250, 200, 60, 255),
              outline=(90, 60, 20, 255))
    d.polygon([(14 * s, 66 * s), (20 * s, 50 * s), (30 * s, 60 * s)], fill=(60, 40, 30, 255))
    return _Down(img, w, w)


def Circle():
    w, h = 250, 110
    img = _Canvas(w, h)
    d = ImageDraw.Draw(img)
    d.ellipse([8 * SS, 8 * SS, (w - 8) * SS, (h - 8) * SS], outline=(200, 30, 40, 255), width=6 * SS)
    return _Down(img, w, h)


def Stamp():
    w = 200
    img = _Canvas(w, w)
    d = ImageDraw.Draw(img)
    c = w * SS / 2
    points = []
    for k in range(32):
        r = (0.48 if k % 2 == 0 else 0.40) * w * SS
        a = math.pi * 2 * k / 32
        points.append((c + r * math.cos(a), c + r * math.sin(a)))
    d.polygon(points, fill=(200, 40, 50, 230))
    d.ellipse([c - 0.3 * w * SS, c - 0.3 * w * SS, c + 0.3 * w * SS, c + 0.3 * w * SS], outline=(255, 240, 230, 255), width=4 * SS)
    star = []
    for k in range(10):
        r = (0.2 if k % 2 == 0 else 0.08) * w * SS
        a = -math.pi / 2 + math.pi * k / 5
        star.append((c + r * math.cos(a), c + r * math.sin(a)))
    d.polygon(star, fill=(255, 240, 230, 255))
    return _Down(img, w, w)


def Tile():
    w = 200
    img = _Canvas(w, w)
    d = ImageDraw.Draw(img)
    d.rounded_rectangle([2 * SS, 2 * SS, (w - 2) * SS, (w - 2) * SS], radius=26 * SS, fill=(255, 255, 255, 235),
                        outline=(180, 200, 230, 255), width=3 * SS)
    return _Down(img, w, w)


def Title():
    w, h = 480, 210
    img = _Canvas(w, h)
    d = ImageDraw.Draw(img)
    d.rounded_rectangle([0, 0, w * SS - 1, h * SS - 1], radius=40 * SS, fill=(200, 40, 50, 255), outline=(255, 255, 255, 255),
                        width=6 * SS)
    # The words are the app's, laid over the badge in the reader's language.
    for k in range(7):
        x = (60 + 60 * k) * SS
        d.ellipse([x - 5 * SS, 16 * SS, x + 5 * SS, 26 * SS], fill=(255, 230, 140, 255))
        d.ellipse([x - 5 * SS, (h - 26) * SS, x + 5 * SS, (h - 16) * SS], fill=(255, 230, 140, 255))
    return _Down(img, w, h)


def Mailbox():
    w = 210
    img = _Canvas(w, w)
    d = ImageDraw.Draw(img)
    s = SS
    d.rectangle([96 * s, 120 * s, 114 * s, 205 * s], fill=(110, 70, 40, 255))
    d.rounded_rectangle([30 * s, 40 * s, 180 * s, 130 * s], radius=40 * s, fill=(200, 40, 50, 255), outline=(120, 20, 30, 255),
                        width=4 * s)
    d.rectangle([150 * s, 20 * s, 158 * s, 70 * s], fill=(250, 200, 60, 255))
    d.rectangle([150 * s, 20 * s, 185 * s, 40 * s], fill=(250, 200, 60, 255))
    d.rectangle([55 * s, 70 * s, 130 * s, 84 * s], fill=(60, 20, 20, 255))
    return _Down(img, w, w)


def Choice(top, bottom, face):
    def make():
        w, h = 210, 240
        img = _Canvas(w, h)
        d = ImageDraw.Draw(img)
        d.rounded_rectangle([0, 0, w * SS - 1, h * SS - 1], radius=30 * SS, fill=draw.Rgb(top) + (255,), outline=draw.Rgb(bottom) + (255,),
                            width=6 * SS)
        c, r = w * SS / 2, 62 * SS
        cy = 95 * SS
        d.ellipse([c - r, cy - r, c + r, cy + r], fill=(255, 220, 90, 255))
        e = 14 * SS
        d.ellipse([c - 26 * SS - e / 2, cy - 20 * SS - e / 2, c - 26 * SS + e / 2, cy - 20 * SS + e / 2], fill=(40, 30, 30, 255))
        d.ellipse([c + 26 * SS - e / 2, cy - 20 * SS - e / 2, c + 26 * SS + e / 2, cy - 20 * SS + e / 2], fill=(40, 30, 30, 255))
        if face == "smile":
            d.arc([c - 34 * SS, cy - 10 * SS, c + 34 * SS, cy + 36 * SS], 20, 160, fill=(40, 30, 30, 255), width=6 * SS)
        else:
            d.arc([c - 30 * SS, cy + 14 * SS, c + 30 * SS, cy + 50 * SS], 200, 340, fill=(40, 30, 30, 255), width=6 * SS)
            d.line([c - 40 * SS, cy - 44 * SS, c - 12 * SS, cy - 32 * SS], fill=(40, 30, 30, 255), width=6 * SS)
            d.line([c + 40 * SS, cy - 44 * SS, c + 12 * SS, cy - 32 * SS], fill=(40, 30, 30, 255), width=6 * SS)
        return _Down(img, w, h)
    return make


RECIPES = {
    "background": Background,
    "endgame": Endgame,
    "paper": Paper,
    "paper_strip": Strip,
    "field": Field,
    "button_next": Pill("#1F7A3D", "#FFFFFF"),
    "button_back": Pill("#C0392B", "#FFFFFF"),
    "button_close": Close,
    "step_todo": Node("#E6ECF5", "#8FA3C4"),
    "step_current": Node("#FFD34D", "#C62828"),
    "step_finished": Node("#7BD389", "#2E7D32"),
    "pen": Pen,
    "circle": Circle,
    "stamp": Stamp,
    "tile": Tile,
    "cover_title": Title,
    "mailbox": Mailbox,
    "choice_naughty": Choice("#5C3A8A", "#FFFFFF", "frown"),
    "choice_nice": Choice("#2E9B4F", "#FFFFFF", "smile"),
}


def Path(name):
    return "pictures/letter/%s.png" % name


def Make(name):
    return RECIPES[name]()
