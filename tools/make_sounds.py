#!/usr/bin/env python3
"""Synthesises the game's seven sounds, data/01.WAV .. data/07.WAV.

    python3 tools/make_sounds.py [output folder]

Plain oscillators, noise and envelopes, mixed in floating point and written
as 16-bit mono PCM at 22050 Hz. The noise comes from a fixed linear
congruential generator, so every run writes the same bytes.
"""

import math
import os
import struct
import sys
import wave

RATE = 22050
TWO_PI = 2.0 * math.pi


class Noise:
    """White noise in -1..1 from a 32-bit LCG with a fixed seed."""

    def __init__(self, seed):
        self.state = seed & 0xFFFFFFFF

    def __call__(self):
        self.state = (self.state * 1664525 + 1013904223) & 0xFFFFFFFF
        return (self.state >> 8) / float(1 << 23) - 1.0


def silence(seconds):
    return [0.0] * int(round(seconds * RATE))


def add(track, sound, at, gain=1.0):
    """Mixes `sound` into `track` starting at `at` seconds (the track grows
    as needed)."""
    start = int(round(at * RATE))
    if len(track) < start + len(sound):
        track.extend([0.0] * (start + len(sound) - len(track)))
    for i, v in enumerate(sound):
        track[start + i] += v * gain
    return track


def envelope(n, attack, release, hold=None, curve=1.0):
    """Linear attack, then a hold at full level, then a release that falls
    to zero (curve > 1 makes it fall faster at first)."""
    a = max(1, int(attack * RATE))
    r = max(1, int(release * RATE))
    h = n - a - r if hold is None else int(hold * RATE)
    env = []
    for i in range(n):
        if i < a:
            env.append(i / a)
        elif i < a + h:
            env.append(1.0)
        else:
            t = min(1.0, (i - a - h) / r)
            env.append(max(0.0, 1.0 - t) ** curve)
    return env


def decay(n, seconds, attack=0.004):
    """Exponential decay with the given time constant after a short attack."""
    a = max(1, int(attack * RATE))
    return [(i / a) if i < a else math.exp(-(i - a) / (seconds * RATE)) for i in range(n)]


def tone(freq, seconds, harmonics=((1, 1.0),), vibrato=0.0, vib_rate=5.5, glide=None):
    """Sum of harmonics of one pitch. `glide` (end frequency) bends the pitch
    exponentially over the tone; `vibrato` is a depth in semitones."""
    n = int(seconds * RATE)
    out = []
    phase = 0.0
    for i in range(n):
        t = i / RATE
        f = freq
        if glide is not None:
            f = freq * (glide / freq) ** (i / n)
        if vibrato:
            f *= 2 ** (vibrato * math.sin(TWO_PI * vib_rate * t) / 12.0)
        phase += TWO_PI * f / RATE
        out.append(sum(a * math.sin(k * phase) for k, a in harmonics))
    return out


def lowpass(samples, cutoff):
    """One-pole low-pass; cutoff may be a number or a function of time."""
    out = []
    y = 0.0
    for i, x in enumerate(samples):
        fc = cutoff(i / RATE) if callable(cutoff) else cutoff
        a = 1.0 - math.exp(-TWO_PI * fc / RATE)
        y += a * (x - y)
        out.append(y)
    return out


def times(a, b):
    return [x * y for x, y in zip(a, b)]


def finish(track, peak=0.85, fade=0.02):
    """Normalises to the peak level and fades the last few milliseconds so
    that the sound never ends with a click."""
    m = max(abs(v) for v in track) or 1.0
    out = [v * peak / m for v in track]
    f = int(fade * RATE)
    for i in range(1, f + 1):
        out[-i] *= (i - 1) / f
    return out


def note(name):
    """Frequency of a note such as "C5" or "F#4" (A4 = 440 Hz)."""
    steps = {"C": -9, "D": -7, "E": -5, "F": -4, "G": -2, "A": 0, "B": 2}
    k = steps[name[0]]
    rest = name[1:]
    if rest.startswith("#"):
        rest = rest[1:]
    elif rest.startswith("b"):
        k -= 1
        rest = rest[1:]
    return 440.0 * 2 ** ((k + 12 * (int(rest) - 4)) / 12.0)


BRASS = ((1, 1.0), (2, 0.7), (3, 0.5), (4, 0.32), (5, 0.2), (6, 0.12), (7, 0.07))


def brass(freq, seconds, vibrato=0.12):
    n = int(seconds * RATE)
    body = tone(freq, seconds, BRASS, vibrato=vibrato, vib_rate=5.0)
    # brass opens up: a brighter attack settling to a rounder tone
    body = lowpass(body, lambda t: 2600.0 + 2400.0 * math.exp(-t * 12))
    return times(body, envelope(n, 0.025, min(0.08, seconds * 0.4), curve=1.5))


# --------------------------------------------------------------------------


def card_chime():
    """01: a card is dealt or can be exchanged: a short bright chime."""
    track = silence(0.7)
    for i, name in enumerate(("E6", "G#6", "B6")):
        f = note(name)
        n = int(0.55 * RATE)
        bell = tone(f, 0.55, ((1, 1.0), (2.76, 0.35), (5.4, 0.12)))
        add(track, times(bell, decay(n, 0.14)), 0.07 * i, 0.6)
    return finish(track)


def battle_drums():
    """02: a battle starts: a snare roll that swells into a cannon shot."""
    noise = Noise(2)
    track = silence(1.35)
    t = 0.0
    while t < 0.8:
        n = int(0.09 * RATE)
        hit = [noise() for _ in range(n)]
        hit = lowpass(hit, 3500.0)
        hit = times(hit, decay(n, 0.025, attack=0.002))
        add(track, hit, t, 0.7 + 0.9 * t)
        t += 0.07 - 0.03 * min(1.0, t / 0.6)
    n = int(0.6 * RATE)
    boom = tone(95.0, 0.6, ((1, 1.0), (2, 0.3)), glide=38.0)
    rumble = lowpass([noise() for _ in range(n)], lambda s: 900.0 * math.exp(-s * 6) + 120.0)
    shot = [b * 0.9 + r * 1.6 for b, r in zip(boom, rumble)]
    add(track, times(shot, decay(n, 0.16, attack=0.003)), 0.74, 1.0)
    return finish(track)


def occupation_fanfare():
    """03: the attacker occupies the country: a short brass fanfare."""
    track = silence(0.95)
    melody = (("G4", 0.0, 0.11), ("C5", 0.12, 0.11), ("E5", 0.24, 0.11), ("G5", 0.36, 0.55))
    for name, at, length in melody:
        add(track, brass(note(name), length), at, 0.5)
        add(track, brass(note(name) / 2, length), at, 0.2)
    return finish(track)


def airborne_whoosh():
    """04: an airborne assault: aircraft engines passing over, falling in
    pitch, with the rush of air."""
    noise = Noise(4)
    seconds = 1.4
    n = int(seconds * RATE)
    engine = tone(150.0, seconds, ((1, 1.0), (2, 0.6), (3, 0.4), (4, 0.25), (5, 0.15)),
                  glide=80.0)
    # the propellers beat the drone
    engine = [v * (0.65 + 0.35 * math.sin(TWO_PI * 28.0 * i / RATE)) for i, v in enumerate(engine)]
    engine = lowpass(engine, 1400.0)
    air = lowpass([noise() for _ in range(n)], lambda t: 3000.0 * math.exp(-t * 1.6) + 250.0)
    swell = [math.sin(math.pi * min(1.0, i / n)) ** 0.8 for i in range(n)]
    track = [(e * 0.55 + a * 1.4) * s for e, a, s in zip(engine, air, swell)]
    return finish(track)


def capitulation_tones():
    """05: a power capitulates: slow falling tones in a minor key."""
    track = silence(1.45)
    soft = ((1, 1.0), (2, 0.25), (3, 0.12))
    for i, (name, end) in enumerate((("E4", "D#4"), ("D4", "C#4"), ("C4", "B3"), ("A3", "G#3"))):
        length = 0.5 if i < 3 else 0.62
        n = int(length * RATE)
        t = tone(note(name), length, soft, vibrato=0.08, vib_rate=4.5, glide=note(end))
        add(track, times(t, envelope(n, 0.04, length * 0.6, curve=1.3)), 0.27 * i, 0.5)
    return finish(track)


def bugle_call():
    """06: a game starts: a bugle call on the notes a valveless bugle has."""
    track = silence(1.45)
    call = (("G4", 0.0, 0.14), ("C5", 0.16, 0.14), ("E5", 0.32, 0.14), ("G5", 0.48, 0.26),
            ("E5", 0.76, 0.12), ("G5", 0.9, 0.5))
    for name, at, length in call:
        add(track, brass(note(name), length, vibrato=0.08), at)
    return finish(track)


def deep_gong():
    """07: the defender holds, or the final report: a deep gong."""
    noise = Noise(7)
    seconds = 1.45
    n = int(seconds * RATE)
    f0 = 82.0
    partials = ((1.0, 1.0, 0.9), (1.52, 0.7, 0.7), (2.31, 0.5, 0.55), (2.94, 0.35, 0.4),
                (3.65, 0.25, 0.3), (4.9, 0.15, 0.2), (6.3, 0.12, 0.18), (8.1, 0.08, 0.12),
                (1.006, 0.6, 0.9))
    track = [0.0] * n
    for ratio, amp, tau in partials:
        part = tone(f0 * ratio, seconds)
        env = decay(n, tau, attack=0.008)
        for i in range(n):
            track[i] += part[i] * env[i] * amp
    strike = lowpass([noise() for _ in range(int(0.06 * RATE))], 1800.0)
    add(track, times(strike, decay(len(strike), 0.015, attack=0.001)), 0.0, 2.0)
    return finish(track, peak=0.9)


SOUNDS = {
    1: card_chime,
    2: battle_drums,
    3: occupation_fanfare,
    4: airborne_whoosh,
    5: capitulation_tones,
    6: bugle_call,
    7: deep_gong,
}


def write_wav(path, samples):
    frames = b"".join(struct.pack("<h", max(-32767, min(32767, int(round(v * 32767)))))
                      for v in samples)
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(frames)


def main(argv):
    out = argv[1] if len(argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "data")
    for number, make in SOUNDS.items():
        samples = make()
        path = os.path.join(out, "%02d.WAV" % number)
        write_wav(path, samples)
        print("%s  %.2f s  %d bytes" % (os.path.normpath(path), len(samples) / RATE,
                                        os.path.getsize(path)))


if __name__ == "__main__":
    main(sys.argv)
