"""The guess game's part of the sample pack: for every question its sound (a jingle, the
character's voice and a signature motif), its 400x400 answer picture and its reveal clip,
shipped in clips/ or hosted in the video host folder under the question's nameVideo.

A question shows the cast member with the same index when looks.json has no entry for
it under "guess"; the guess-only characters are drawn from that section.
"""

import math

from PIL import Image, ImageDraw

import audio
import draw
import video

SS = 4
WHITE = (255, 255, 255)


def _LookOf(looks, index):
    own = looks.get("guess", {}).get(str(index))
    if own is not None:
        return own
    cast = looks["characters"]
    if str(index) not in cast:
        raise KeyError("guess item %s: no look in looks.json (neither under guess nor characters)" % index)
    return cast[str(index)]


def _Canvas(size):
    S = size * SS
    return Image.new("RGBA", (S, S), (0, 0, 0, 0)), S


def _Done(img, size):
    return img.resize((size, size), Image.LANCZOS)


def _Speaker(size):
    img, S = _Canvas(size)
    d = ImageDraw.Draw(img)
    d.polygon([(S * 0.12, S * 0.38), (S * 0.28, S * 0.38), (S * 0.50, S * 0.18), (S * 0.50, S * 0.82),
               (S * 0.28, S * 0.62), (S * 0.12, S * 0.62)], fill=WHITE)
    w = int(S * 0.06)
    for r in (0.18, 0.34):
        d.arc((S * (0.5 - r), S * (0.5 - r), S * (0.5 + r), S * (0.5 + r)), -50, 50, fill=WHITE, width=w)
    return _Done(img, size)


def _Play(size):
    img, S = _Canvas(size)
    d = ImageDraw.Draw(img)
    d.polygon([(S * 0.30, S * 0.18), (S * 0.30, S * 0.82), (S * 0.84, S * 0.50)], fill=WHITE)
    return _Done(img, size)


def _Repeat(size):
    img, S = _Canvas(size)
    d = ImageDraw.Draw(img)
    w = int(S * 0.10)
    d.arc((S * 0.16, S * 0.16, S * 0.84, S * 0.84), 70, 350, fill=WHITE, width=w)
    # The arrow head at the open end, pointing the way the arc turns.
    d.polygon([(S * 0.70, S * 0.40), (S * 0.98, S * 0.40), (S * 0.84, S * 0.62)], fill=WHITE)
    return _Done(img, size)


def _Bulb(size):
    img, S = _Canvas(size)
    d = ImageDraw.Draw(img)
    d.ellipse((S * 0.24, S * 0.08, S * 0.76, S * 0.60), fill=WHITE)
    d.polygon([(S * 0.34, S * 0.50), (S * 0.66, S * 0.50), (S * 0.60, S * 0.72), (S * 0.40, S * 0.72)], fill=WHITE)
    for k in range(2):
        y = S * (0.76 + 0.09 * k)
        d.rounded_rectangle((S * 0.38, y, S * 0.62, y + S * 0.06), radius=S * 0.03, fill=WHITE)
    return _Done(img, size)


def _Skip(size):
    img, S = _Canvas(size)
    d = ImageDraw.Draw(img)
    for x in (0.12, 0.44):
        d.polygon([(S * x, S * 0.22), (S * x, S * 0.78), (S * (x + 0.32), S * 0.50)], fill=WHITE)
    d.rectangle((S * 0.78, S * 0.22, S * 0.86, S * 0.78), fill=WHITE)
    return _Done(img, size)


def _Check(size):
    img, S = _Canvas(size)
    d = ImageDraw.Draw(img)
    d.line([(S * 0.18, S * 0.52), (S * 0.42, S * 0.76), (S * 0.84, S * 0.26)], fill=WHITE, width=int(S * 0.14),
           joint="curve")
    return _Done(img, size)


def _Star(size):
    img, S = _Canvas(size)
    d = ImageDraw.Draw(img)
    points = []
    for k in range(10):
        r = S * (0.46 if k % 2 == 0 else 0.20)
        a = -math.pi / 2 + k * math.pi / 5
        points.append((S * 0.5 + r * math.cos(a), S * 0.52 + r * math.sin(a)))
    d.polygon(points, fill=WHITE)
    return _Done(img, size)


def _Clock(size):
    img, S = _Canvas(size)
    d = ImageDraw.Draw(img)
    w = int(S * 0.08)
    d.ellipse((S * 0.12, S * 0.12, S * 0.88, S * 0.88), outline=WHITE, width=w)
    d.line([(S * 0.5, S * 0.5), (S * 0.5, S * 0.26)], fill=WHITE, width=w)
    d.line([(S * 0.5, S * 0.5), (S * 0.68, S * 0.60)], fill=WHITE, width=w)
    return _Done(img, size)


def _Ring(size):
    """A round frame for the answer pictures; tinted by the app."""
    img, S = _Canvas(size)
    d = ImageDraw.Draw(img)
    d.ellipse((0, 0, S - 1, S - 1), outline=WHITE, width=int(S * 0.07))
    return _Done(img, size)


ICONS = {"speaker": _Speaker, "play": _Play, "repeat": _Repeat, "hint": _Bulb, "skip": _Skip, "check": _Check,
         "star": _Star, "clock": _Clock, "ring": _Ring}


def IconPath(name):
    return "pictures/guess/ui/%s.png" % name


def Plan(plan, catalogue, looks, videoHost, plainName):
    """Adds the jobs of every question of the GuessAsset catalogue, and the pictures of the
    guess screen, to the pack's plan."""
    for name in ICONS:
        plan.Add(IconPath(name), "guess:icon", name)
    for g in catalogue["content"]:
        i = g["index"]
        _LookOf(looks, i)
        plan.Add(g["audioClip"], "guess:sound", i)
        plan.Add(g["answerImg"], "guess:picture", i)
        if g.get("videoClip"):
            plan.Add(g["videoClip"], "guess:reveal", i, cost=10)
        else:
            hosted = videoHost + "/" + plainName(g["nameVideo"], "guess nameVideo") + ".mp4"
            plan.Add(hosted, "guess:reveal", i, cost=10)


def _Signature(look, index, rng):
    """A short motif of the character's own, so no two questions start alike: a rising or
    falling sweep around the character's accent pitch."""
    base = 330 + 55 * (index % 9)
    up = index % 2 == 0
    sweep = audio.Tone(base, 0.35, "sine", 0.01, 0.08, freqEnd=base * (1.5 if up else 0.66))
    hop = audio.Tone(base * 2, 0.12, "triangle", 0.005, 0.05)
    return audio.Concat(sweep, audio.Silence(0.05), hop * 0.6)


def Run(kind, out, params, looks, rng, save, saveSound):
    """Makes one file of the jobs added by Plan."""
    if kind == "guess:icon":
        save(ICONS[params[0]](192), out)
        return
    index = params[0]
    look = _LookOf(looks, index)
    if kind == "guess:sound":
        voice = audio.Speak(look["guessLine"], look["voice"], look["pitch"], look["speed"])
        jingle = audio.Jingle(rng, 72 + index % 5)
        saveSound(audio.Concat(jingle, audio.Silence(0.1), _Signature(look, index, rng), audio.Silence(0.1), voice,
                               audio.Silence(0.2)), out)
    elif kind == "guess:picture":
        save(draw.GuessPicture(look, 400, rng), out)
    elif kind == "guess:reveal":
        video.RevealClip(out, look, look["revealLine"], rng)
    else:
        raise KeyError("no guess recipe for " + kind)
