"""Synthesis recipes for the sound effects that are not tunes.

Every function returns a mono float array at RATE. Levels are left rough: render.py
cleans the ends and brings each clip to the common loudness. Every noise source has
its own fixed seed, so the output is the same on every run.
"""

import math

import numpy as np
from scipy.signal import butter, lfilter, sosfilt

RATE = 44100
TAU = 2.0 * math.pi


def t_axis(seconds):
    return np.arange(int(round(seconds * RATE))) / RATE


def noise(seed, seconds):
    return np.random.default_rng(seed).uniform(-1.0, 1.0, int(round(seconds * RATE)))


def band(x, low, high, order=2):
    return sosfilt(butter(order, [low, high], btype="bandpass", fs=RATE, output="sos"), x)


def lowpass(x, cutoff, order=2):
    return sosfilt(butter(order, cutoff, btype="lowpass", fs=RATE, output="sos"), x)


def highpass(x, cutoff, order=2):
    return sosfilt(butter(order, cutoff, btype="highpass", fs=RATE, output="sos"), x)


def sweep(freq):
    """A sine whose frequency follows the array freq (Hz per sample); returns the phase."""
    return np.cumsum(TAU * freq / RATE)


def partials(seconds, table):
    """Exponentially decaying sines: table = [(Hz, amplitude, decay time constant s)]."""
    t = t_axis(seconds)
    return sum(a * np.exp(-t / d) * np.sin(TAU * f * t) for f, a, d in table)


def resonate(excitation, freq, decay):
    """A two-pole resonator: the excitation rings at freq with the given decay constant."""
    r = math.exp(-1.0 / (decay * RATE))
    w = TAU * freq / RATE
    return lfilter([math.sin(w)], [1.0, -2.0 * r * math.cos(w), r * r], excitation)


def mix(length_s, *parts):
    """parts: (start s, samples, gain); the sum, cut to length_s."""
    out = np.zeros(int(round(length_s * RATE)))
    for start, x, gain in parts:
        i = int(round(start * RATE))
        n = min(len(x), len(out) - i)
        if n > 0:
            out[i:i + n] += gain * x[:n]
    return out


def burst(seed, seconds, decay, low=None, high=None):
    x = noise(seed, seconds)
    if low and high:
        x = band(x, low, high)
    elif high:
        x = lowpass(x, high)
    elif low:
        x = highpass(x, low)
    return x * np.exp(-t_axis(seconds) / decay)


# ------------------------------------------------------------------ the effects

def button_ui():
    """A round, dry pop: a sine dropping from 1300 to 760 Hz in a few ms, and a soft tick."""
    t = t_axis(0.11)
    f = 760.0 + 540.0 * np.exp(-t / 0.008)
    ph = sweep(f)
    body = (np.sin(ph) + 0.25 * np.sin(2.0 * ph)) * np.exp(-t / 0.03)
    tick = burst(2511, 0.006, 0.0012, low=2500.0, high=9000.0)
    return mix(0.11, (0.0, body, 1.0), (0.0, tick, 0.5))


def jump():
    """A springy whoop: a soft triangle tone rising 240 → 760 Hz with a breath of air."""
    seconds = 0.26
    t = t_axis(seconds)
    u = t / seconds
    f = 240.0 * (760.0 / 240.0) ** (u ** 0.6) * (1.0 + 0.015 * np.sin(TAU * 28.0 * t))
    ph = sweep(f)
    tone = sum(((-1) ** k) * np.sin((2 * k + 1) * ph) / (2 * k + 1) ** 2 for k in range(4))
    env = np.minimum(1.0, t / 0.008) * (1.0 - u) ** 1.6
    air = band(noise(2512, seconds), 1200.0, 5000.0) * np.sin(np.pi * u) ** 2
    return tone * env + 0.12 * air


def knock_hit(seed, gain):
    """One knuckle on a wooden door: a short tap exciting four damped wood modes."""
    seconds = 0.2
    body = partials(seconds, [(152.0, 1.0, 0.045), (338.0, 0.6, 0.03), (611.0, 0.35, 0.018),
                              (1062.0, 0.2, 0.01)])
    tap = burst(seed, seconds, 0.003, high=3000.0)
    return gain * (body + tap)


def knock():
    return mix(0.56, (0.0, knock_hit(2513, 0.85), 1.0), (0.17, knock_hit(2514, 0.75), 1.0),
               (0.34, knock_hit(2515, 1.0), 1.0))


def creak(seed, seconds, rate_from, rate_to, modes):
    """Stick-slip creak of a hinge: irregular clicks, their rate gliding, driving wood modes."""
    rng = np.random.default_rng(seed)
    n = int(round(seconds * RATE))
    u = np.arange(n) / n
    rate = rate_from * (rate_to / rate_from) ** u
    rate = rate * (1.0 + 0.12 * np.sin(TAU * 3.1 * np.arange(n) / RATE) + rng.uniform(-0.08, 0.08, n))
    phase = np.cumsum(rate / RATE)
    clicks = np.zeros(n)
    at = np.nonzero(np.diff(np.floor(phase), prepend=0.0) > 0)[0]
    clicks[at] = np.sin(np.pi * u[at]) ** 0.7 * rng.uniform(0.55, 1.0, len(at))
    return sum(a * resonate(clicks, f, d) for f, a, d in modes)


def latch(seed):
    """A small metal latch: a bright tick and a short ring."""
    ring = partials(0.06, [(2150.0, 0.6, 0.012), (3420.0, 0.35, 0.007)])
    return ring + burst(seed, 0.06, 0.002, low=1500.0)


def swoosh(seed, seconds, shape):
    air = lowpass(noise(seed, seconds), 420.0, order=4)
    return air * shape(np.arange(len(air)) / len(air))


def door_open():
    modes = [(610.0, 1.0, 0.006), (1130.0, 0.6, 0.004), (1720.0, 0.3, 0.003)]
    return mix(1.0,
               (0.0, latch(2516), 0.8),
               (0.09, creak(2517, 0.74, 70.0, 150.0, modes), 1.0),
               (0.1, swoosh(2518, 0.85, lambda u: np.sin(np.pi * u) ** 2), 1.4))


def thud(seed):
    """A heavy wooden door meeting its frame."""
    body = partials(0.42, [(72.0, 1.0, 0.09), (138.0, 0.6, 0.05), (261.0, 0.3, 0.025)])
    return body + 1.2 * burst(seed, 0.42, 0.012, high=700.0)


def door_closing():
    modes = [(540.0, 1.0, 0.006), (1010.0, 0.6, 0.004), (1580.0, 0.3, 0.003)]
    return mix(1.0,
               (0.0, creak(2519, 0.55, 140.0, 60.0, modes), 0.8),
               (0.0, swoosh(2520, 0.6, lambda u: u ** 1.5), 1.8),
               (0.57, thud(2521), 1.0),
               (0.59, latch(2522), 0.5))


def spike():
    """Caught by the spikes: a sharp metal 'shing', a crunch and a low thump, all short."""
    seconds = 0.34
    t = t_axis(seconds)
    shing = partials(seconds, [(2380.0, 0.6, 0.05), (3170.0, 0.5, 0.035), (4410.0, 0.35, 0.025),
                               (5830.0, 0.2, 0.015)])
    crunch = burst(2523, seconds, 0.02, low=300.0, high=2500.0) * (1.0 + 0.6 * np.sin(TAU * 90.0 * t))
    f = 150.0 * np.exp(-t / 0.06) + 55.0
    thump = np.sin(sweep(f)) * np.exp(-t / 0.07)
    return mix(seconds, (0.0, shing, 0.7), (0.0, crunch, 1.6), (0.004, thump, 1.2))


RECIPES = {
    "Button_UI": button_ui,
    "Jump": jump,
    "Knock": knock,
    "DoorOpen": door_open,
    "DoorClosing": door_closing,
    "Spike": spike,
}
