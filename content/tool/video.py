"""Clips of the sample pack: frames drawn here, piped raw into the ffmpeg command line
together with a soundtrack, encoded as H.264 and AAC in MP4.

The encoder runs single-threaded with bit-exact flags so that a clip depends only on its
frames and sound; parallelism comes from running several clips at once.
"""

import math
import os
import subprocess
import tempfile

import numpy as np
from PIL import Image, ImageDraw

import audio
import draw

WIDTH, HEIGHT, FPS = 360, 640, 20


def Encode(path, frames, soundtrack, width=WIDTH, height=HEIGHT, fps=FPS, tags=None):
    """Writes frames (an iterable of RGB images of width x height) and soundtrack (mono
    samples at audio.RATE) to path. The clip is as long as the soundtrack.

    soundtrack may also be a list of soundtracks, one sound track each in that order (one per
    language), with `tags` their ISO 639-2 language codes; the app picks one by position."""
    os.makedirs(os.path.dirname(path), exist_ok=True)
    tracks = soundtrack if isinstance(soundtrack, list) else [soundtrack]
    with tempfile.TemporaryDirectory(prefix="clip-") as tmp:
        inputs, maps, meta = [], ["-map", "0:v"], []
        for k, track in enumerate(tracks):
            wav = os.path.join(tmp, "sound_%d.wav" % k)
            audio.WriteWav(wav, track)
            inputs += ["-i", wav]
            maps += ["-map", "%d:a" % (k + 1)]
            if tags:
                meta += ["-metadata:s:a:%d" % k, "language=" + tags[k]]
        # A voice over a soft pad is mono and needs less than music, so a clip with a track per
        # language costs the pack little more than one with a single stereo track.
        sound = ["-b:a", "64k", "-ac", "2"] if len(tracks) == 1 else ["-b:a", "32k", "-ac", "1"]
        part = path + ".part.mp4"
        cmd = ["ffmpeg", "-nostdin", "-y", "-v", "error",
               "-f", "rawvideo", "-pix_fmt", "rgb24", "-s", "%dx%d" % (width, height), "-r", str(fps), "-i", "-"] + \
              inputs + maps + meta + \
              ["-c:v", "libx264", "-preset", "veryfast", "-crf", "28", "-pix_fmt", "yuv420p",
               "-profile:v", "main", "-g", str(fps * 2), "-threads", "1",
               "-c:a", "aac"] + sound + ["-ar", "44100",
               "-shortest", "-movflags", "+faststart", "-map_metadata", "-1",
               "-fflags", "+bitexact", "-flags:v", "+bitexact", "-flags:a", "+bitexact",
               part]
        proc = subprocess.Popen(cmd, stdin=subprocess.PIPE, stderr=subprocess.PIPE)
        try:
            for frame in frames:
                if frame.size != (width, height):
                    raise ValueError("frame of %dx%d in a %dx%d clip" % (frame.size + (width, height)))
                proc.stdin.write(frame.convert("RGB").tobytes())
        except BrokenPipeError:
            pass
        finally:
            proc.stdin.close()
        err = proc.stderr.read().decode(errors="replace")
        if proc.wait() != 0:
            if os.path.exists(part):
                os.remove(part)
            raise RuntimeError("ffmpeg failed for %s: %s" % (path, err.strip()))
        os.replace(part, path)


def FrameCount(duration, fps=FPS):
    return int(round(duration * fps))


def _Blinks(frames, rng, fps=FPS):
    """Frames on which the eyes are shut: a short blink every two to four seconds."""
    shut = np.zeros(frames, dtype=bool)
    t = rng.uniform(0.6, 1.5)
    while t * fps < frames:
        a = int(t * fps)
        shut[a:a + 3] = True
        t += rng.uniform(2.0, 4.0)
    return shut


def _Floaters(rng, count, w, h):
    return [(rng.uniform(0, w), rng.uniform(0, h), rng.uniform(6, 22), rng.uniform(8, 30), rng.uniform(0, 6.28))
            for _ in range(count)]


CALL_SECONDS = 14.0


def CallClip(path, look, line, rng):
    """The character on a video call: says its line, then listens, swaying and blinking, long
    enough for a short call."""
    voice = audio.Speak(line, look["voice"], look["pitch"], look["speed"])
    duration = max(CALL_SECONDS, len(voice) / audio.RATE + 0.8)
    frames = FrameCount(duration)
    sound = audio.Fit(audio.MixAt(audio.Silence(duration), voice, 0.3), duration)
    sound = sound + audio.Fit(audio.Pad(duration, 48 + int(look["pitch"]) % 12, rng), duration)
    levels = audio.FrameLevels(audio.Fit(audio.MixAt(audio.Silence(duration), voice, 0.3), duration), FPS, frames)
    blinks = _Blinks(frames, rng)

    headSize = int(WIDTH * 0.78)
    background = draw.Gradient(WIDTH, HEIGHT, look["bg"][0], look["bg"][1])
    bodyW, bodyH = int(headSize * 1.15), int(HEIGHT * 0.3)
    body = draw.DrawBody(look, bodyW, bodyH)
    heads = draw.HeadCache(look, headSize)
    floaters = _Floaters(rng, 10, WIDTH, HEIGHT)

    def Frames():
        for i in range(frames):
            t = i / FPS
            img = background.copy()
            d = ImageDraw.Draw(img, "RGBA")
            for (x, y, r, speed, ph) in floaters:
                yy = (y - speed * t) % HEIGHT
                d.ellipse([x - r, yy - r, x + r, yy + r], fill=(255, 255, 255, 50))
            bob = math.sin(t * 2.2) * 6
            sway = math.sin(t * 1.3) * 5
            img = img.convert("RGBA")
            img.alpha_composite(body, ((WIDTH - bodyW) // 2 + int(sway * 0.5), HEIGHT - bodyH + int(bob * 0.5)))
            mouth = levels[i] if levels[i] > 0.12 else 0.0
            head = heads.Get(mouth, blinks[i])
            img.alpha_composite(head, ((WIDTH - headSize) // 2 + int(sway),
                                       int(HEIGHT - bodyH - headSize * 0.88 + bob)))
            yield img.convert("RGB")

    Encode(path, Frames(), sound)


def RevealClip(path, look, line, rng):
    """The guess game's reveal: the character pops in under falling confetti. No words are
    drawn: the guess screen shows the name line from the string tables over it."""
    voice = audio.Speak(line, look["voice"], look["pitch"], look["speed"])
    duration = min(6.0, max(3.0, len(voice) / audio.RATE + 1.2))
    frames = FrameCount(duration)
    fanfare = audio.Effect("CongratFinish", rng)
    sound = audio.Fit(audio.MixAt(audio.MixAt(audio.Silence(duration), fanfare * 0.6, 0.0), voice, 0.6), duration)
    levels = audio.FrameLevels(audio.Fit(audio.MixAt(audio.Silence(duration), voice, 0.6), duration), FPS, frames)

    headSize = int(WIDTH * 0.8)
    background = draw.RadialGlow(WIDTH, HEIGHT, (WIDTH / 2, HEIGHT * 0.5), draw.Lighter(draw.Rgb(look["accent"]), 0.4),
                                 look["bg"][1], HEIGHT * 0.6)
    heads = draw.HeadCache(look, headSize)
    palette = [draw.Rgb(c) for c in ("#ff6b6b", "#ffd43b", "#69db7c", "#4dabf7", "#da77f2")]
    confetti = [(rng.uniform(0, WIDTH), rng.uniform(-HEIGHT, 0), rng.uniform(60, 160), rng.uniform(3, 7),
                 palette[int(rng.integers(0, len(palette)))], rng.uniform(0, 6.28)) for _ in range(70)]

    def Frames():
        for i in range(frames):
            t = i / FPS
            img = background.copy().convert("RGBA")
            # An elastic pop: overshoots, then settles at full size.
            p = min(1.0, t / 0.8)
            scale = 1 - math.exp(-6 * p) * math.cos(10 * p) if p < 1 else 1.0
            size = max(8, int(headSize * max(0.05, scale)))
            head = heads.Get(levels[i] if levels[i] > 0.12 else 0.0, False)
            if size != headSize:
                head = head.resize((size, size), Image.BILINEAR)
            img.alpha_composite(head, ((WIDTH - size) // 2, int(HEIGHT * 0.55 - size / 2)))
            d = ImageDraw.Draw(img)
            for (x, y, speed, r, col, ph) in confetti:
                yy = y + speed * t
                if 0 <= yy <= HEIGHT:
                    xx = x + math.sin(t * 3 + ph) * 12
                    d.rectangle([xx - r, yy - r / 2, xx + r, yy + r / 2], fill=col)
            yield img.convert("RGB")

    Encode(path, Frames(), sound)


ALPHABET_SECONDS = 6.0


def _SpeakWithin(line, look, seconds):
    """The line in the look's voice, spoken faster where it would run longer than `seconds`
    (a long word spelled out in another language), so no clip cuts its word off."""
    voice = audio.Speak(line, look["voice"], look["pitch"], look["speed"])
    length = len(voice) / audio.RATE
    if length <= seconds:
        return voice
    return audio.Speak(line, look["voice"], look["pitch"], int(math.ceil(look["speed"] * length / seconds)) + 5)


def AlphabetClip(path, mode, i, entry, voices, rng):
    """A letter with its word (abc_lore) or a word spelled letter by letter (words), with one
    sound track per language: voices is a list of (voice look, spoken line), in track order.
    The pictures are the same in every language (the word itself is the player's label)."""
    colour = draw.Rgb(draw.LetterColour(i))
    if mode == "abc_lore":
        letter = entry[0]
        pieces = [letter]
    else:
        pieces = list(entry)
    spoken = [_SpeakWithin(line, look, ALPHABET_SECONDS - 0.7) for look, line in voices]
    # Long enough for a child to hear the longest language out and for the player's controls
    # to tuck away; every track is as long as the clip.
    longest = max(len(voice) for voice in spoken) / audio.RATE
    duration = min(ALPHABET_SECONDS, max(5.0, longest + 0.9))
    frames = FrameCount(duration)
    pad = audio.Fit(audio.Pad(duration, 60 + i % 5, rng, 0.06), duration)
    tracks = [audio.Fit(audio.MixAt(audio.Silence(duration), voice, 0.4), duration) + pad for voice in spoken]

    background = draw.Gradient(WIDTH, HEIGHT, draw.Lighter(colour, 0.65), draw.Lighter(colour, 0.2), angle=0.3)
    background = draw.Bokeh(background, rng, 16, (255, 255, 255), 6, 30, 70)
    ink = draw.Darker(colour, 0.35)

    def Frames():
        for f in range(frames):
            t = f / FPS
            img = background.copy()
            d = ImageDraw.Draw(img)
            if mode == "abc_lore":
                p = min(1.0, t / 0.7)
                scale = 1 - math.exp(-5 * p) * math.cos(9 * p) if p < 1 else 1.0
                size = max(10, int(300 * scale))
                wobble = math.sin(t * 3) * 10
                draw.CentredText(d, (0, 80 + wobble, WIDTH, 400 + wobble), letter, size, (255, 255, 255), 8, ink)
            else:
                # A tile lights as each letter is spoken; the word itself is the player's label,
                # from the string tables, so the clip is the same in every language.
                shown = min(len(pieces), int(t / (duration * 0.6 / len(pieces))) + 1)
                draw.LetterTiles(d, (20, 200, WIDTH - 20, 330), len(pieces), shown, draw.Lighter(colour, 0.35), ink)
                if t > duration * 0.7:
                    bounce = abs(math.sin(t * 5)) * 14
                    for cx in (WIDTH * 0.3, WIDTH * 0.5, WIDTH * 0.7):
                        draw._Star(d, cx, 440 - bounce, 22, ink)
            yield img

    Encode(path, Frames(), tracks, tags=[look.get("tag", "und") for look, _ in voices])
