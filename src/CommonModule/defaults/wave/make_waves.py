#!/usr/bin/env python3
"""Writes the alarm sounds of the default installation: short 8-bit mono WAV
files, one tone pattern per alarm kind. Run from this folder to regenerate."""
import math
import struct
import wave

RATE = 11025

# file name -> list of (frequency Hz, milliseconds); frequency 0 is a pause
PATTERNS = {
    "videoshelter.wav": [(880, 150), (0, 60), (660, 150), (0, 60), (880, 150)],
    "motiondetect.wav": [(1000, 120), (0, 80), (1000, 120), (0, 80), (1000, 120)],
    "videolost.wav": [(740, 300), (0, 80), (520, 400)],
    "lineinvade.wav": [(600, 100), (800, 100), (1000, 100), (1200, 100), (0, 60), (1200, 200)],
    "earainvade.wav": [(1200, 100), (1000, 100), (800, 100), (600, 100), (0, 60), (600, 200)],
    "facedetect.wav": [(988, 120), (0, 40), (1319, 250)],
    "diskerror.wav": [(440, 250), (0, 100), (440, 250), (0, 100), (330, 300)],
    "externalalarm.wav": [(1500, 80), (0, 40)] * 6,
}


def samples(pattern):
    out = bytearray()
    for freq, ms in pattern:
        n = RATE * ms // 1000
        fade = max(1, min(n // 8, RATE // 200))
        for i in range(n):
            if freq == 0:
                out.append(128)
                continue
            env = min(1.0, i / fade, (n - 1 - i) / fade)
            v = 0.6 * env * math.sin(2 * math.pi * freq * i / RATE)
            out.append(max(0, min(255, int(round(128 + 127 * v)))))
    return bytes(out)


def main():
    for name, pattern in PATTERNS.items():
        with wave.open(name, "wb") as w:
            w.setnchannels(1)
            w.setsampwidth(1)
            w.setframerate(RATE)
            w.writeframes(samples(pattern))


if __name__ == "__main__":
    main()
