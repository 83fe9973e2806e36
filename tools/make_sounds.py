#!/usr/bin/env python3
"""Writes the game's short sound effects into assets/sounds/ as 16-bit mono WAV files.

The sounds are synthesised (tones, noise and envelopes) so that the repository carries their
recipe; run this again after changing one and commit the files. Deterministic: the noise comes
from a fixed seed, so the same recipe always gives the same bytes.
"""
import math
import os
import random
import struct
import wave

# 11 kHz is plenty for short clicks and bursts and keeps every file at a few kilobytes.
RATE = 11025
OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets", "sounds")


def envelope(t, length, attack=0.005):
    if t < attack:
        return t / attack
    return max(0.0, 1.0 - (t - attack) / max(length - attack, 1e-6)) ** 2


def render(name, length, voice, seed=1):
    rng = random.Random(seed)
    frames = []
    for i in range(int(RATE * length)):
        t = i / RATE
        sample = voice(t, rng) * envelope(t, length)
        frames.append(struct.pack("<h", int(max(-1.0, min(1.0, sample)) * 32000)))
    path = os.path.join(OUT, name + ".wav")
    with wave.open(path, "wb") as f:
        f.setnchannels(1)
        f.setsampwidth(2)
        f.setframerate(RATE)
        f.writeframes(b"".join(frames))
    print(f"{path}: {os.path.getsize(path)} bytes")


def tone(freq_from, freq_to, length):
    def voice(t, _rng):
        f = freq_from + (freq_to - freq_from) * min(t / length, 1.0)
        return 0.6 * math.sin(2 * math.pi * f * t)
    return voice


def noisy(freq, amount):
    def voice(t, rng):
        return (1 - amount) * math.sin(2 * math.pi * freq * t) + amount * (rng.random() * 2 - 1)
    return voice


def main():
    os.makedirs(OUT, exist_ok=True)
    render("shot_rifle", 0.12, noisy(180, 0.7), seed=2)
    render("shot_shotgun", 0.22, noisy(90, 0.85), seed=3)
    render("shot_sniper", 0.26, lambda t, r: 0.5 * math.sin(2 * math.pi * (900 - 2400 * t) * t) + 0.4 * (r.random() * 2 - 1) * math.exp(-25 * t), seed=4)
    render("shot_smg", 0.07, noisy(260, 0.6), seed=5)
    render("hit", 0.08, noisy(140, 0.9), seed=6)
    render("shield", 0.18, tone(1200, 1800, 0.18))
    render("destroy", 0.32, noisy(60, 0.8), seed=7)
    render("launch", 0.10, tone(300, 700, 0.10))
    render("heal", 0.28, lambda t, r: 0.35 * (math.sin(2 * math.pi * 660 * t) + math.sin(2 * math.pi * 990 * t)))


if __name__ == "__main__":
    main()
