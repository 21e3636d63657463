#!/usr/bin/env python3
"""Generates the click the launcher's menu buttons make when the mouse comes onto them:
src/launcher/resources/IDR_CLICK.wav, 0.2 s of 16-bit PCM, mono, 22050 Hz. A soft tick: a short
burst of two tones that dies away quickly, then silence.

Usage: tools/generators/launcher-click.py [source folder]
"""
import math
import os
import struct
import sys
import wave

RATE = 22050
SECONDS = 0.2


def samples():
    for n in range(int(RATE * SECONDS)):
        t = n / RATE
        envelope = math.exp(-t * 90.0) * min(1.0, t * RATE / 20.0)  # 20-sample attack, no pop
        tone = 0.7 * math.sin(2 * math.pi * 1900 * t) + 0.3 * math.sin(2 * math.pi * 3100 * t)
        yield int(round(0.45 * 32767 * envelope * tone))


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..")
    path = os.path.join(root, "src", "launcher", "resources", "IDR_CLICK.wav")
    with wave.open(path, "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(2)
        out.setframerate(RATE)
        out.writeframes(b"".join(struct.pack("<h", s) for s in samples()))
    print("written", os.path.normpath(path))


if __name__ == "__main__":
    main()
