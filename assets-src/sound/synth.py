#!/usr/bin/env python3
"""Synthesise every sound clip of trickdoor from scratch.

Run from anywhere:  python3 assets-src/sound/synth.py
Writes resources/Sound/<name>.wav (16-bit PCM, mono, 22050 Hz).

Only the standard library is used and every random source has a fixed seed,
so running it again gives byte-identical files.
"""

import math
import os
import random
import struct
import sys
import wave

RATE = 22050
TAU = 2.0 * math.pi
HERE = os.path.dirname(os.path.abspath(__file__))
OUT_DIR = os.path.normpath(os.path.join(HERE, "..", "..", "resources", "Sound"))


# ---------------------------------------------------------------- helpers

def silence(seconds):
    return [0.0] * int(round(seconds * RATE))


def add_into(buf, start, samples, gain=1.0):
    """Mix samples into buf from index start, growing buf if needed."""
    end = start + len(samples)
    if end > len(buf):
        buf.extend([0.0] * (end - len(buf)))
    for i, s in enumerate(samples):
        buf[start + i] += s * gain


def fade(buf, fade_in=0.003, fade_out=0.015):
    """Raised-cosine fades at both ends so the clip starts and ends at zero."""
    n_in = max(1, int(fade_in * RATE))
    n_out = max(1, int(fade_out * RATE))
    n = len(buf)
    for i in range(min(n_in, n)):
        buf[i] *= 0.5 - 0.5 * math.cos(math.pi * i / n_in)
    for i in range(min(n_out, n)):
        buf[n - 1 - i] *= 0.5 - 0.5 * math.cos(math.pi * i / n_out)
    return buf


def normalise(buf, peak):
    top = max(abs(s) for s in buf)
    if top > 0.0:
        k = peak / top
        for i in range(len(buf)):
            buf[i] *= k
    return buf


def one_pole_lowpass(buf, cutoff):
    a = math.exp(-TAU * cutoff / RATE)
    y = 0.0
    out = []
    for s in buf:
        y = (1.0 - a) * s + a * y
        out.append(y)
    return out


def highpass(buf, cutoff):
    low = one_pole_lowpass(buf, cutoff)
    return [s - l for s, l in zip(buf, low)]


def resonator(excitation, freq, decay):
    """Two-pole resonant filter: a damped ringing at freq, decay time constant in s."""
    r = math.exp(-1.0 / (decay * RATE))
    c1 = 2.0 * r * math.cos(TAU * freq / RATE)
    c2 = -r * r
    y1 = y2 = 0.0
    out = []
    norm = math.sin(TAU * freq / RATE)
    for x in excitation:
        y = x * norm + c1 * y1 + c2 * y2
        out.append(y)
        y2, y1 = y1, y
    return out


def noise(rng, seconds):
    return [rng.uniform(-1.0, 1.0) for _ in range(int(seconds * RATE))]


def damped_partials(seconds, partials):
    """Sum of exponentially decaying sines; partials = [(freq, amp, decay_s)]."""
    n = int(seconds * RATE)
    out = [0.0] * n
    for f, amp, dec in partials:
        w = TAU * f / RATE
        k = math.exp(-1.0 / (dec * RATE))
        e = amp
        for i in range(n):
            out[i] += e * math.sin(w * i)
            e *= k
    return out


def midi_hz(m):
    return 440.0 * 2.0 ** ((m - 69) / 12.0)


def bell(freq, seconds, decay, bright=0.35):
    """Bell-like pluck: fundamental plus a quickly fading inharmonic sparkle."""
    return damped_partials(seconds, [
        (freq, 1.0, decay),
        (freq * 2.0, 0.30, decay * 0.5),
        (freq * 2.76, bright, decay * 0.25),
        (freq * 5.40, bright * 0.4, decay * 0.12),
    ])


def creak(rng, seconds, rate_from, rate_to, modes):
    """Stick-slip creak: an irregular train of clicks exciting wooden modes.

    The click rate glides from rate_from to rate_to Hz; amplitude swells and fades.
    """
    n = int(seconds * RATE)
    pulses = [0.0] * n
    phase = 0.0
    for i in range(n):
        t = i / n
        rate = rate_from * (rate_to / rate_from) ** t
        rate *= 1.0 + 0.12 * math.sin(TAU * 3.1 * i / RATE) + rng.uniform(-0.08, 0.08)
        phase += rate / RATE
        if phase >= 1.0:
            phase -= 1.0
            swell = math.sin(math.pi * t) ** 0.7
            pulses[i] = swell * rng.uniform(0.55, 1.0)
    out = [0.0] * n
    for f, amp, dec in modes:
        for i, s in enumerate(resonator(pulses, f, dec)):
            out[i] += amp * s
    return out


def thud(rng, seconds):
    """Heavy wooden door hitting its frame."""
    body = damped_partials(seconds, [(72.0, 1.0, 0.09), (138.0, 0.6, 0.05), (261.0, 0.3, 0.025)])
    burst = one_pole_lowpass(noise(rng, seconds), 700.0)
    for i in range(len(burst)):
        burst[i] *= math.exp(-i / (0.012 * RATE))
    return [b + 1.2 * n for b, n in zip(body, burst)]


def latch(rng, seconds=0.06):
    """Small metal latch click."""
    tick = damped_partials(seconds, [(2150.0, 0.6, 0.012), (3420.0, 0.35, 0.007)])
    burst = highpass(noise(rng, seconds), 1500.0)
    for i in range(len(burst)):
        burst[i] *= math.exp(-i / (0.002 * RATE))
    return [t + n for t, n in zip(tick, burst)]


# ---------------------------------------------------------------- effects

def button_ui():
    n = int(0.09 * RATE)
    out = []
    ph = 0.0
    for i in range(n):
        t = i / RATE
        f = 1100.0 + 400.0 * math.exp(-t / 0.015)
        ph += TAU * f / RATE
        env = math.exp(-t / 0.022)
        out.append(env * (math.sin(ph) + 0.2 * math.sin(2.0 * ph)))
    return normalise(fade(out, 0.002, 0.012), 0.7)


def jump():
    seconds = 0.22
    n = int(seconds * RATE)
    out = []
    ph = 0.0
    for i in range(n):
        t = i / n
        f = 280.0 * (720.0 / 280.0) ** (t ** 0.7)
        ph += TAU * f / RATE
        wave_ = math.sin(ph) + math.sin(3 * ph) / 3.0 * 0.6 + math.sin(5 * ph) / 5.0 * 0.3
        env = (1.0 - t) ** 1.5
        out.append(env * wave_)
    return normalise(fade(out, 0.004, 0.03), 0.7)


def get_key():
    out = silence(0.75)
    for k, m in enumerate((76, 80, 83, 88)):          # E5 G#5 B5 E6
        add_into(out, int(k * 0.07 * RATE), bell(midi_hz(m), 0.75 - k * 0.07, 0.22), 1.0 - 0.1 * k)
    # a quiet shimmer an octave up on the last note
    add_into(out, int(0.21 * RATE), bell(midi_hz(100), 0.5, 0.12, 0.2), 0.18)
    out = out[:int(0.75 * RATE)]
    return normalise(fade(out, 0.002, 0.06), 0.75)


def knock():
    rng = random.Random(4101)
    out = silence(0.55)
    for start, gain in ((0.0, 0.85), (0.17, 0.75), (0.34, 1.0)):
        seconds = 0.2
        body = damped_partials(seconds, [
            (148.0, 1.0, 0.030), (331.0, 0.6, 0.022), (607.0, 0.35, 0.015), (1046.0, 0.2, 0.008),
        ])
        hit = one_pole_lowpass(noise(rng, seconds), 2500.0)
        for i in range(len(hit)):
            hit[i] *= 2.0 * math.exp(-i / (0.004 * RATE))
        add_into(out, int(start * RATE), [b + h for b, h in zip(body, hit)], gain)
    out = out[:int(0.55 * RATE)]
    return normalise(fade(out, 0.001, 0.03), 0.8)


def spine():
    """Spike trap springing out of the floor: click, metal swish, ringing, spring wobble."""
    rng = random.Random(4102)
    seconds = 0.6
    out = silence(seconds)
    add_into(out, 0, latch(rng, 0.05), 0.6)
    swish = highpass(noise(rng, 0.16), 2500.0)
    for i in range(len(swish)):
        t = i / RATE
        swish[i] *= (1.0 - math.exp(-t / 0.006)) * math.exp(-t / 0.04)
    add_into(out, int(0.015 * RATE), swish, 1.3)
    ring = damped_partials(seconds - 0.03, [
        (1234.0, 0.5, 0.20), (1871.0, 0.4, 0.14), (2713.0, 0.3, 0.10), (3582.0, 0.2, 0.07),
    ])
    add_into(out, int(0.03 * RATE), ring, 0.7)
    n = int((seconds - 0.03) * RATE)
    ph = 0.0
    spring = []
    for i in range(n):
        t = i / RATE
        f = 210.0 + 70.0 * math.sin(TAU * 17.0 * t) * math.exp(-t / 0.18)
        ph += TAU * f / RATE
        spring.append(math.sin(ph) * math.exp(-t / 0.12))
    add_into(out, int(0.03 * RATE), spring, 0.45)
    out = out[:int(seconds * RATE)]
    return normalise(fade(out, 0.001, 0.05), 0.8)


def spike():
    """The player is caught by spikes: a crunch and a falling, wobbly cry."""
    rng = random.Random(4103)
    seconds = 0.8
    out = silence(seconds)
    crunch = one_pole_lowpass(noise(rng, 0.08), 1800.0)
    for i in range(len(crunch)):
        crunch[i] *= math.exp(-i / (0.018 * RATE))
    add_into(out, 0, crunch, 1.6)
    n = int(0.78 * RATE)
    ph = 0.0
    tone = []
    for i in range(n):
        t = i / RATE
        u = i / n
        f = 540.0 * (110.0 / 540.0) ** u * (1.0 + 0.03 * math.sin(TAU * 7.0 * t))
        ph += TAU * f / RATE
        w = sum(math.sin(k * ph) / k for k in (1, 2, 3, 4)) + 0.5 * math.sin(0.5 * ph)
        env = (1.0 - math.exp(-t / 0.005)) * (1.0 - u) ** 1.2
        tone.append(w * env)
    add_into(out, int(0.01 * RATE), tone, 0.5)
    out = out[:int(seconds * RATE)]
    return normalise(fade(out, 0.001, 0.06), 0.8)


def door_open():
    rng = random.Random(4104)
    seconds = 1.0
    out = silence(seconds)
    add_into(out, 0, latch(rng, 0.06), 0.8)
    modes = [(610.0, 1.0, 0.006), (1130.0, 0.6, 0.004), (1720.0, 0.3, 0.003)]
    add_into(out, int(0.1 * RATE), creak(rng, 0.72, 70.0, 150.0, modes), 1.0)
    air = one_pole_lowpass(one_pole_lowpass(noise(rng, 0.8), 400.0), 400.0)
    for i in range(len(air)):
        air[i] *= math.sin(math.pi * i / len(air)) ** 2
    add_into(out, int(0.12 * RATE), air, 2.0)
    out = out[:int(seconds * RATE)]
    return normalise(fade(out, 0.001, 0.08), 0.8)


def door_closing():
    rng = random.Random(4105)
    seconds = 1.0
    out = silence(seconds)
    modes = [(540.0, 1.0, 0.006), (1010.0, 0.6, 0.004), (1580.0, 0.3, 0.003)]
    add_into(out, 0, creak(rng, 0.55, 140.0, 60.0, modes), 0.8)
    air = one_pole_lowpass(one_pole_lowpass(noise(rng, 0.6), 350.0), 350.0)
    for i in range(len(air)):
        air[i] *= (i / len(air)) ** 1.5
    add_into(out, 0, air, 2.5)
    add_into(out, int(0.58 * RATE), thud(rng, 0.42), 1.0)
    add_into(out, int(0.6 * RATE), latch(rng, 0.06), 0.5)
    out = out[:int(seconds * RATE)]
    return normalise(fade(out, 0.005, 0.06), 0.85)


def win():
    seconds = 2.4
    out = silence(seconds)
    # (start s, midi, decay s, gain): C5 E5 G5 C6 | G5 | big C chord
    notes = [(0.00, 72, 0.18, 0.8), (0.12, 76, 0.18, 0.8), (0.24, 79, 0.18, 0.8),
             (0.36, 84, 0.22, 0.9), (0.60, 79, 0.14, 0.7),
             (0.72, 84, 0.60, 1.0), (0.72, 79, 0.60, 0.6), (0.72, 76, 0.60, 0.6),
             (0.72, 48, 0.55, 0.8), (0.72, 55, 0.45, 0.4), (0.84, 100, 0.25, 0.15)]
    for start, m, dec, g in notes:
        length = seconds - start
        add_into(out, int(start * RATE), bell(midi_hz(m), length, dec, 0.3), g)
    out = out[:int(seconds * RATE)]
    return normalise(fade(out, 0.002, 0.3), 0.8)


# ---------------------------------------------------------------- music

BPM = 90
BEAT = int(RATE * 60 // BPM)             # 14700 samples, exact
BAR = 4 * BEAT
BARS = 12
LOOP = BARS * BAR                        # 705600 samples = 32.0 s

# (bass root, pad voicing) per bar:  C Am F G | C Em F G | Am F Dm G7
CHORDS = [
    (36, (60, 64, 67)), (45, (57, 60, 64)), (41, (57, 60, 65)), (43, (55, 59, 62)),
    (36, (60, 64, 67)), (40, (55, 59, 64)), (41, (57, 60, 65)), (43, (59, 62, 67)),
    (45, (57, 60, 64)), (41, (57, 60, 65)), (38, (57, 62, 65)), (43, (55, 59, 65)),
]

# lead melody per bar: (beat, length in beats, midi)
MELODY = [
    [(0, 1, 76), (1, 1, 79), (2, 1.5, 76), (3.5, 0.5, 74)],
    [(0, 1.5, 72), (1.5, 0.5, 74), (2, 2, 76)],
    [(0, 1, 77), (1, 1, 76), (2, 1, 72), (3, 1, 69)],
    [(0, 3, 74), (3, 1, 71)],
    [(0, 1, 72), (1, 1, 76), (2, 1, 79), (3, 1, 81)],
    [(0, 2, 79), (2, 1, 76), (3, 1, 71)],
    [(0, 1.5, 72), (1.5, 0.5, 74), (2, 1, 77), (3, 1, 81)],
    [(0, 3, 79), (3, 0.5, 77), (3.5, 0.5, 74)],
    [(0, 1, 76), (1, 1, 72), (2, 1, 69), (3, 1, 72)],
    [(0, 2, 77), (2, 1, 76), (3, 1, 74)],
    [(0, 1, 74), (1, 1, 77), (2, 1, 81), (3, 1, 77)],
    [(0, 2, 79), (2, 1, 77), (3, 1, 74)],
]


def place(buf, start, samples, gain):
    """Mix into a loop buffer; anything ringing past the end wraps onto the start."""
    n = len(buf)
    for i, s in enumerate(samples):
        buf[(start + i) % n] += s * gain


def note(freq, hold, attack, release, harmonics, vibrato=0.0, decay=None, detune=0.0):
    """Render one note: hold seconds of sustain, then release to exact silence."""
    n_hold = int(hold * RATE)
    n_rel = int(release * RATE)
    n_att = max(1, int(attack * RATE))
    out = []
    ph = 0.0
    f0 = freq * 2.0 ** (detune / 1200.0)
    for i in range(n_hold + n_rel):
        t = i / RATE
        f = f0
        if vibrato:
            depth = vibrato * min(1.0, t / 0.4)
            f *= 1.0 + depth * math.sin(TAU * 5.0 * t)
        ph += TAU * f / RATE
        if i < n_att:
            a = 0.5 - 0.5 * math.cos(math.pi * i / n_att)
        else:
            a = 1.0
        if decay is not None:
            a *= math.exp(-t / decay)
        if i >= n_hold:
            r = (i - n_hold) / n_rel
            a *= 0.5 + 0.5 * math.cos(math.pi * r)
        s = 0.0
        for k, h in harmonics:
            s += h * math.sin(k * ph)
        out.append(a * s)
    return out


def main_music():
    mix = [0.0] * LOOP
    lead_bus = [0.0] * LOOP
    for bar, (root, voicing) in enumerate(CHORDS):
        b0 = bar * BAR
        # soft pad: two slightly detuned voices per chord tone
        for m in voicing:
            for det in (-4.0, 4.0):
                place(mix, b0, note(midi_hz(m), BAR / RATE, 0.35, 0.7,
                                    ((1, 1.0), (2, 0.12), (3, 0.04)), detune=det), 0.045)
        # bass: a plucked root on beats 1 and 3, the fifth leading on beat 4 of every other bar
        bass_hits = [(0, 2, root), (2, 1.5, root)]
        if bar % 2 == 1:
            bass_hits[1] = (2, 1, root)
            bass_hits.append((3, 1, root + 7))
        for beat, length, m in bass_hits:
            place(mix, b0 + int(beat * BEAT),
                  note(midi_hz(m), length * BEAT / RATE, 0.01, 0.12,
                       ((1, 1.0), (2, 0.25), (3, 0.05)), decay=0.9), 0.22)
        # quiet plucked arpeggio in eighth notes
        arp = [voicing[0], voicing[1], voicing[2], voicing[1]] * 2
        for k, m in enumerate(arp):
            place(mix, b0 + k * BEAT // 2,
                  note(midi_hz(m + 12), 0.05, 0.004, 0.35, ((1, 1.0), (2, 0.2)), decay=0.18), 0.05)
        # lead
        for beat, length, m in MELODY[bar]:
            place(lead_bus, b0 + int(beat * BEAT),
                  note(midi_hz(m), length * BEAT / RATE * 0.92, 0.03, 0.18,
                       ((1, 1.0), (2, 0.3), (3, 0.1), (4, 0.03)), vibrato=0.004), 0.13)
    # a gentle echo on the lead, read circularly so the loop stays seamless
    d = BEAT * 3 // 2
    for i in range(LOOP):
        mix[i] += lead_bus[i] + 0.28 * lead_bus[(i - d) % LOOP] + 0.1 * lead_bus[(i - 2 * d) % LOOP]
    return normalise(mix, 0.7)


# ---------------------------------------------------------------- output

CLIPS = [
    ("Button_UI", button_ui),
    ("GetKey", get_key),
    ("DoorOpen", door_open),
    ("Jump", jump),
    ("Knock", knock),
    ("Spine", spine),
    ("MianMusic", main_music),
    ("DoorClosing", door_closing),
    ("Spike", spike),
    ("Win", win),
]


def to_pcm(buf):
    frames = bytearray()
    for s in buf:
        v = int(round(s * 32767.0))
        frames += struct.pack("<h", max(-32767, min(32767, v)))
    return bytes(frames)


def write_wav(path, buf):
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(to_pcm(buf))


def main(argv):
    wanted = set(argv[1:])
    os.makedirs(OUT_DIR, exist_ok=True)
    print(f"{'clip':<12} {'seconds':>8} {'peak':>6} {'rms':>6} {'bytes':>9}")
    for name, make in CLIPS:
        if wanted and name not in wanted:
            continue
        buf = make()
        path = os.path.join(OUT_DIR, name + ".wav")
        write_wav(path, buf)
        peak = max(abs(s) for s in buf)
        rms = math.sqrt(sum(s * s for s in buf) / len(buf))
        print(f"{name:<12} {len(buf) / RATE:8.3f} {peak:6.3f} {rms:6.3f} {os.path.getsize(path):9d}")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
