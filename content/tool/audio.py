"""Sounds of the sample pack: synthesized effects and tunes, and spoken lines from espeak-ng.

All synthesis is numpy at one sample rate; the random generator passed in is the only
source of variation, so a seed gives the same samples every time.
"""

import math
import os
import subprocess
import tempfile
import wave

import numpy as np

RATE = 22050


def Seconds(n):
    return int(round(n * RATE))


def Silence(duration):
    return np.zeros(Seconds(duration), dtype=np.float32)


def Envelope(n, attack=0.005, release=0.05, hold=None):
    """Linear attack, optional hold level, linear release, over n samples."""
    env = np.ones(n, dtype=np.float32)
    a = min(n, Seconds(attack))
    r = min(n - a, Seconds(release))
    if a:
        env[:a] = np.linspace(0, 1, a, endpoint=False)
    if r:
        env[n - r:] = np.linspace(1, 0, r)
    if hold is not None:
        env[a:n - r] *= hold
    return env


def Tone(freq, duration, shape="sine", attack=0.005, release=0.05, freqEnd=None):
    n = Seconds(duration)
    if n <= 0:
        return np.zeros(0, dtype=np.float32)
    f = np.full(n, float(freq)) if freqEnd is None else np.geomspace(freq, freqEnd, n)
    phase = 2 * np.pi * np.cumsum(f) / RATE
    if shape == "sine":
        w = np.sin(phase)
    elif shape == "square":
        w = np.sign(np.sin(phase)) * 0.6
    elif shape == "triangle":
        w = 2 / np.pi * np.arcsin(np.sin(phase))
    elif shape == "bell":
        # Two inharmonic partials with a fast decay read as a small bell.
        t = np.arange(n) / RATE
        w = (np.sin(phase) + 0.5 * np.sin(phase * 2.76) + 0.25 * np.sin(phase * 5.4)) * np.exp(-t * 5)
    elif shape == "pluck":
        t = np.arange(n) / RATE
        w = (np.sin(phase) + 0.3 * np.sin(2 * phase) + 0.15 * np.sin(3 * phase)) * np.exp(-t * 7)
    else:
        raise ValueError("unknown wave shape " + shape)
    return (w * Envelope(n, attack, release)).astype(np.float32)


def Noise(duration, rng, colour="white"):
    n = Seconds(duration)
    w = rng.standard_normal(n).astype(np.float32)
    if colour == "soft":
        # A running mean takes the hiss off, leaving a paper-like rustle.
        k = 12
        w = np.convolve(w, np.ones(k) / k, mode="same").astype(np.float32) * 2.5
    return w


def Concat(*parts):
    return np.concatenate([p.astype(np.float32) for p in parts])


def MixAt(base, part, at):
    start = Seconds(at)
    end = start + len(part)
    if end > len(base):
        base = np.concatenate([base, np.zeros(end - len(base), dtype=np.float32)])
    base[start:end] += part
    return base


def Normalize(x, peak=0.8):
    m = float(np.max(np.abs(x))) if len(x) else 0.0
    return (x * (peak / m)).astype(np.float32) if m > 0 else x.astype(np.float32)


def Midi(note):
    return 440.0 * 2 ** ((note - 69) / 12.0)


def WriteWav(path, samples, rate=RATE):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    pcm = (np.clip(samples, -1, 1) * 32767).astype("<i2")
    tmp = path + ".part"
    with wave.open(tmp, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(rate)
        w.writeframes(pcm.tobytes())
    os.replace(tmp, path)


def ReadWav(path):
    with wave.open(path, "rb") as w:
        if w.getsampwidth() != 2:
            raise ValueError(path + ": expected 16-bit samples")
        frames = w.readframes(w.getnframes())
        channels = w.getnchannels()
        rate = w.getframerate()
    data = np.frombuffer(frames, dtype="<i2").astype(np.float32) / 32768.0
    if channels > 1:
        data = data.reshape(-1, channels).mean(axis=1)
    if rate != RATE:
        positions = np.arange(0, len(data), rate / RATE)
        data = np.interp(positions, np.arange(len(data)), data).astype(np.float32)
    return data


def Speak(text, voice, pitch, speed):
    """The line spoken by espeak-ng, as samples at RATE, with leading and trailing
    silence cut."""
    with tempfile.TemporaryDirectory(prefix="speak-") as tmp:
        out = os.path.join(tmp, "line.wav")
        cmd = ["espeak-ng", "-v", voice, "-p", str(pitch), "-s", str(speed), "-w", out, text]
        result = subprocess.run(cmd, capture_output=True, text=True)
        if result.returncode != 0 or not os.path.exists(out):
            raise RuntimeError("espeak-ng failed for %r: %s" % (text, result.stderr.strip()))
        data = ReadWav(out)
    loud = np.nonzero(np.abs(data) > 0.01)[0]
    if len(loud):
        data = data[max(0, loud[0] - 200):loud[-1] + 400]
    return Normalize(data, 0.85)


def Fit(samples, duration, fade=0.15):
    """Pad with silence or cut (with a short fade) to exactly duration seconds."""
    n = Seconds(duration)
    if len(samples) >= n:
        out = samples[:n].copy()
        f = min(n, Seconds(fade))
        if f:
            out[-f:] *= np.linspace(1, 0, f)
        return out
    return np.concatenate([samples, np.zeros(n - len(samples), dtype=np.float32)])


def FrameLevels(samples, fps, frames):
    """Loudness per video frame, 0 to 1, used to open a mouth in time with a voice."""
    hop = RATE / fps
    levels = np.zeros(frames, dtype=np.float32)
    for i in range(frames):
        a, b = int(i * hop), int((i + 1) * hop)
        seg = samples[a:b]
        if len(seg):
            levels[i] = math.sqrt(float(np.mean(seg * seg)))
    top = float(np.percentile(levels, 95)) if frames else 0.0
    if top > 0:
        levels = np.clip(levels / top, 0, 1)
    return levels


def Pad(duration, root, rng, level=0.08):
    """A quiet held chord under a spoken line."""
    chord = [root, root + 4, root + 7]
    out = np.zeros(Seconds(duration), dtype=np.float32)
    for note in chord:
        t = Tone(Midi(note) * rng.uniform(0.998, 1.002), duration, "triangle", attack=0.4, release=0.6)
        out[:len(t)] += t
    return Normalize(out, level)


# ---------------------------------------------------------------------------------------
# Effects, by the field or type they serve


def _Click(rng):
    return Normalize(Concat(Noise(0.004, rng) * 0.5, Tone(1800, 0.035, "sine", 0.001, 0.03)), 0.7)


def _Chime(notes, step, shape="bell", length=0.35):
    out = Silence(step * len(notes) + length)
    for k, n in enumerate(notes):
        out = MixAt(out, Tone(Midi(n), length, shape, 0.002, 0.2), k * step)
    return Normalize(out, 0.75)


def _Typing(rng, taps):
    out = Silence(0.6)
    t = 0.02
    for _ in range(taps):
        tap = Normalize(Noise(0.012, rng) * Envelope(Seconds(0.012), 0.001, 0.01), 0.5)
        tap = tap + Tone(rng.uniform(2500, 3400), 0.012, "sine", 0.001, 0.01) * 0.3
        out = MixAt(out, tap, t)
        t += rng.uniform(0.05, 0.11)
    return Normalize(out[:Seconds(max(0.3, t + 0.05))], 0.6)


def _Ring(rng):
    # A two-second pattern that loops cleanly: four marimba notes, then a rest.
    out = Silence(2.0)
    for k, n in enumerate([76, 79, 84, 79]):
        out = MixAt(out, Tone(Midi(n), 0.3, "pluck", 0.002, 0.1), 0.05 + k * 0.18)
    for k, n in enumerate([76, 79, 84, 88]):
        out = MixAt(out, Tone(Midi(n), 0.3, "pluck", 0.002, 0.1), 0.9 + k * 0.16)
    return Normalize(out[:Seconds(2.0)], 0.75)


def _RingPattern(notes, step, shape, length, starts=(0.05, 0.95)):
    # Two phrases in a two-second loop, as the first look's ring is.
    out = Silence(2.0)
    for start in starts:
        for k, n in enumerate(notes):
            out = MixAt(out, Tone(Midi(n), length, shape, 0.002, 0.1), start + k * step)
    return Normalize(out[:Seconds(2.0)], 0.75)


def _OldBell(rng):
    # A bell struck twenty times a second for a second, then a rest.
    out = Silence(2.0)
    for k in range(20):
        out = MixAt(out, Tone(Midi(93 if k % 2 else 91), 0.08, "bell", 0.001, 0.03) * 0.8, 0.02 + k * 0.05)
    return Normalize(out[:Seconds(2.0)], 0.75)


def _Pulse(rng):
    out = Silence(2.0)
    for k in range(6):
        beep = Tone(880, 0.09, "square", 0.004, 0.03) * 0.5 + Tone(1320, 0.09, "sine", 0.004, 0.03) * 0.4
        out = MixAt(out, beep, 0.04 + k * 0.15 + (0.25 if k >= 3 else 0))
    return Normalize(out[:Seconds(2.0)], 0.7)


def _Busy(rng, pulses):
    out = Silence(pulses * 0.5)
    for k in range(pulses):
        beep = Tone(480, 0.25, "sine", 0.01, 0.02) + Tone(620, 0.25, "sine", 0.01, 0.02)
        out = MixAt(out, beep, k * 0.5)
    return Normalize(out, 0.6)


def _Whoosh(rng, duration, up=True):
    n = Seconds(duration)
    noise = Noise(duration, rng, "soft")
    t = np.linspace(0, 1, n)
    shape = np.sin(np.pi * t) ** 2
    sweep = Tone(300 if up else 900, duration, "sine", 0.01, 0.05, freqEnd=900 if up else 250) * 0.3
    return Normalize(noise * shape * 0.6 + sweep[:n], 0.6)


def _Confetti(rng):
    out = Silence(1.3)
    for _ in range(14):
        pop = Normalize(Noise(0.02, rng) * Envelope(Seconds(0.02), 0.001, 0.018), 0.4)
        out = MixAt(out, pop, rng.uniform(0, 0.5))
    for k in range(10):
        out = MixAt(out, Tone(Midi(84 + rng.integers(0, 12)), 0.3, "bell") * 0.5, 0.2 + k * 0.09)
    return Normalize(out, 0.75)


def _Scribble(rng, duration):
    n = Seconds(duration)
    t = np.arange(n) / RATE
    am = 0.5 + 0.5 * np.sin(2 * np.pi * 9 * t)
    return Normalize(Noise(duration, rng, "soft") * am * Envelope(n, 0.02, 0.1), 0.5)


def _Stamp(rng):
    out = Tone(110, 0.25, "sine", 0.001, 0.2, freqEnd=55)
    out = MixAt(out, Noise(0.03, rng) * 0.3, 0)
    return Normalize(out, 0.8)


def _Boing(rng):
    return Normalize(Tone(180, 0.45, "triangle", 0.005, 0.15, freqEnd=90) +
                     Tone(360, 0.45, "sine", 0.005, 0.15, freqEnd=170) * 0.3, 0.7)


def _Jingle(rng):
    out = Silence(1.2)
    for k in range(12):
        out = MixAt(out, Tone(Midi(88 + (k % 3) * 2) * rng.uniform(0.99, 1.01), 0.25, "bell") * 0.6,
                    k * 0.07 + rng.uniform(0, 0.02))
    out = MixAt(out, Tone(Midi(76), 0.9, "bell"), 0)
    return Normalize(out, 0.75)


def _Knock(rng):
    out = Silence(0.6)
    for t in (0.0, 0.18):
        out = MixAt(out, Tone(220, 0.08, "sine", 0.001, 0.07, freqEnd=150), t)
        out = MixAt(out, Noise(0.01, rng) * 0.2, t)
    return Normalize(out, 0.7)


EFFECTS = {
    # Call and chat scene, by SoundManager field.
    "click": _Click,
    "endCall": lambda rng: _Chime([72, 67, 60], 0.22, "sine", 0.25),
    "message": lambda rng: _Chime([84, 91], 0.12),
    "ring": _Ring,
    # The other looks' own rings and the pack's further ringtones.
    "ring_look_1": lambda rng: _RingPattern([72, 76, 79], 0.2, "sine", 0.35),
    "ring_look_2": lambda rng: _RingPattern([84, 81, 77, 81], 0.14, "bell", 0.3),
    "ringtone_chime": lambda rng: _RingPattern([79, 83, 86, 91], 0.16, "bell", 0.5, (0.05,)),
    "ringtone_bell": _OldBell,
    "ringtone_pulse": _Pulse,
    "sendMessage": lambda rng: _Whoosh(rng, 0.3, True),
    "longEndCall": lambda rng: _Busy(rng, 4),
    "wrongAns": lambda rng: Normalize(Concat(Tone(220, 0.22, "square", 0.005, 0.05),
                                             Tone(165, 0.4, "square", 0.005, 0.2)), 0.55),
    "rightAns": lambda rng: _Chime([72, 76, 79, 84], 0.09),
    "conffeti": _Confetti,
    "typing_1": lambda rng: _Typing(rng, 4),
    "typing_2": lambda rng: _Typing(rng, 6),
    "typing_3": lambda rng: _Typing(rng, 3),
    # Letter and alphabet scenes, by SoundType.
    "Click": _Click,
    "ClickNext": lambda rng: Normalize(Tone(900, 0.08, "sine", 0.002, 0.05, freqEnd=1500), 0.7),
    "ClickBack": lambda rng: Normalize(Tone(1200, 0.08, "sine", 0.002, 0.05, freqEnd=700), 0.7),
    "ContactMailBox": _Knock,
    "Write": lambda rng: _Scribble(rng, 0.07),
    "CongratStep": lambda rng: _Chime([79, 84], 0.08),
    "CongratFinish": lambda rng: _Chime([72, 76, 79, 84, 88], 0.11, "pluck", 0.5),
    "Stamp": _Stamp,
    "ClickNice": lambda rng: _Chime([88], 0.1),
    "ClickNaughty": _Boing,
    "Bell": _Jingle,
    "FLyLetter": lambda rng: _Whoosh(rng, 1.4, True),
    "DrawCircle": lambda rng: _Scribble(rng, 1.0),
    "EndCall": lambda rng: _Chime([72, 67, 60], 0.22, "sine", 0.25),
}


def Effect(name, rng):
    if name not in EFFECTS:
        raise KeyError("no recipe for the sound effect " + name)
    return EFFECTS[name](rng)


# ---------------------------------------------------------------------------------------
# Tunes


def Tune(key, tempo, mood, duration, rng):
    """A short looping tune: bass, arpeggio and a pentatonic melody over four chords."""
    beat = 60.0 / tempo
    scale = [0, 2, 4, 7, 9] if mood == "major" else [0, 3, 5, 7, 10]
    progression = [0, 7, 9, 5] if mood == "major" else [0, 8, 3, 10]
    third = 4 if mood == "major" else 3
    out = Silence(duration + 1.0)
    bars = int(duration / (beat * 4)) + 1
    melodyNote = 2
    for bar in range(bars):
        root = key + progression[bar % len(progression)]
        t0 = bar * beat * 4
        if t0 >= duration:
            break
        out = MixAt(out, Tone(Midi(root - 24), beat * 3.8, "triangle", 0.02, 0.3) * 0.55, t0)
        for k in range(8):
            note = root + [0, third, 7, 12][k % 4]
            out = MixAt(out, Tone(Midi(note), beat * 0.6, "pluck", 0.003, 0.1) * 0.28, t0 + k * beat / 2)
        for k in range(4):
            if rng.random() < 0.2:
                continue
            melodyNote = int(np.clip(melodyNote + rng.integers(-2, 3), 0, len(scale) * 2 - 1))
            octave, degree = divmod(melodyNote, len(scale))
            note = key + 12 + scale[degree] + 12 * octave
            length = beat * (1.0 if rng.random() < 0.7 else 0.5)
            out = MixAt(out, Tone(Midi(note), length, "bell", 0.005, 0.15) * 0.45, t0 + k * beat)
    out = out[:Seconds(duration)]
    f = Seconds(0.5)
    out[-f:] *= np.linspace(1, 0, f)
    out[:Seconds(0.02)] *= np.linspace(0, 1, Seconds(0.02))
    return Normalize(out, 0.7)


def Jingle(rng, root):
    """A few notes announcing a guess sound."""
    return _Chime([root, root + 4, root + 7], 0.1, "pluck", 0.3)
