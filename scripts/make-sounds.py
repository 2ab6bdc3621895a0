#!/usr/bin/env python3
"""Writes the school game's small sound clips (16-bit mono WAV) into content/sounds.

Run it again after changing a recipe; the clips are committed, so the game needs no generator.
"""
import math
import random
import struct
import sys
import wave
from pathlib import Path

RATE = 22050


def write(path, samples):
    with wave.open(str(path), "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(2)
        out.setframerate(RATE)
        out.writeframes(b"".join(
            struct.pack("<h", int(max(-1.0, min(1.0, s)) * 32767)) for s in samples))


def knock():
    # Two dull raps on wood: a low thud with a fast decay and a little click on top.
    samples = [0.0] * int(0.45 * RATE)
    for start in (0.0, 0.18):
        first = int(start * RATE)
        for i in range(int(0.12 * RATE)):
            t = i / RATE
            body = math.sin(2 * math.pi * 120 * t) * math.exp(-t * 40)
            click = math.sin(2 * math.pi * 900 * t) * math.exp(-t * 200)
            samples[first + i] += 0.85 * body + 0.3 * click
    return samples


def chime():
    # A small bell: two partials ringing out.
    n = int(0.7 * RATE)
    return [0.45 * math.exp(-i / RATE * 5) *
            (math.sin(2 * math.pi * 1318.5 * i / RATE) +
             0.5 * math.sin(2 * math.pi * 1975.5 * i / RATE)) for i in range(n)]


def room_tone():
    # Soft filtered noise and a faint mains hum; both repeat exactly over the loop.
    rng = random.Random(7)
    n = 2 * RATE
    level, out = 0.0, []
    for i in range(n):
        level += (rng.uniform(-1, 1) - level) * 0.05
        out.append(0.04 * level + 0.01 * math.sin(2 * math.pi * 50 * i / RATE))
    return out


def music_loop():
    # Four bars of a quiet arpeggio (A minor, F, C, G) at 120 bpm: four seconds.
    chords = [(220.0, 261.63, 329.63), (174.61, 220.0, 261.63), (261.63, 329.63, 392.0),
              (196.0, 246.94, 293.66)]
    note = RATE // 4
    out = []
    for chord in chords:
        for step in range(4):
            hz = chord[step % 3] * (2 if step == 3 else 1)
            for i in range(note):
                t = i / RATE
                envelope = min(1.0, t * 200) * math.exp(-t * 6)
                out.append(0.18 * envelope * math.sin(2 * math.pi * hz * t))
    return out


def main():
    folder = Path(sys.argv[1]) if len(sys.argv) > 1 else Path(__file__).resolve().parent.parent / "content" / "sounds"
    folder.mkdir(parents=True, exist_ok=True)
    for name, make in (("knock.wav", knock), ("chime.wav", chime), ("room-tone.wav", room_tone),
                       ("music-loop.wav", music_loop)):
        write(folder / name, make())


if __name__ == "__main__":
    main()
