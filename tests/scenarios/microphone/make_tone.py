"""Writes the scenarios' microphone: a 1 kHz sine at 0.3 of full scale, 30 s of 16-bit mono
at 48 kHz (usage: make_tone.py OUT.wav)."""
import math
import struct
import sys
import wave

RATE = 48000
with wave.open(sys.argv[1], "wb") as out:
    out.setnchannels(1)
    out.setsampwidth(2)
    out.setframerate(RATE)
    out.writeframes(b"".join(struct.pack("<h", round(0.3 * 32767 * math.sin(2 * math.pi * 1000 * i / RATE)))
                             for i in range(RATE * 30)))
