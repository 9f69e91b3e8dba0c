"""Loudness as ITU-R BS.1770 measures it: K-weighting, mean square, LUFS.

Used by render.py to bring every clip to its target; tests/assets/SoundClipsTest.cpp
measures the same way in C++, so keep the two in step.
"""

import math

import numpy as np
from scipy.signal import lfilter


def k_weighting(rate):
    """The two biquads of the K filter for any sample rate: (b1, a1), (b2, a2)."""
    # stage 1: high shelf, +4 dB above about 1.7 kHz (the head's acoustic effect)
    f0, gain_db, q = 1681.974450955533, 3.999843853973347, 0.7071752369554196
    k = math.tan(math.pi * f0 / rate)
    vh = 10.0 ** (gain_db / 20.0)
    vb = vh ** 0.4996667741545416
    a0 = 1.0 + k / q + k * k
    b1 = [(vh + vb * k / q + k * k) / a0, 2.0 * (k * k - vh) / a0, (vh - vb * k / q + k * k) / a0]
    a1 = [1.0, 2.0 * (k * k - 1.0) / a0, (1.0 - k / q + k * k) / a0]
    # stage 2: high pass at about 38 Hz
    f0, q = 38.13547087602444, 0.5003270373238773
    k = math.tan(math.pi * f0 / rate)
    a0 = 1.0 + k / q + k * k
    b2 = [1.0, -2.0, 1.0]
    a2 = [1.0, 2.0 * (k * k - 1.0) / a0, (1.0 - k / q + k * k) / a0]
    return (b1, a1), (b2, a2)


def weighted_power(x, rate):
    """x: (frames, channels) float. Per-frame K-weighted power summed over the channels."""
    (b1, a1), (b2, a2) = k_weighting(rate)
    y = lfilter(b2, a2, lfilter(b1, a1, x, axis=0), axis=0)
    return np.sum(y * y, axis=1)


def lufs(mean_power):
    return -0.691 + 10.0 * math.log10(max(mean_power, 1e-20))


def momentary_max(x, rate, hop=0.01):
    """The loudest 400 ms window; a clip shorter than that is padded with silence."""
    p = weighted_power(x, rate)
    w = int(0.4 * rate)
    if len(p) < w:
        p = np.concatenate([p, np.zeros(w - len(p))])
    c = np.concatenate([[0.0], np.cumsum(p)])
    step = max(1, int(hop * rate))
    starts = np.arange(0, len(p) - w + 1, step)
    return lufs(float(np.max((c[starts + w] - c[starts]) / w)))


def integrated(x, rate, looped=False):
    """Gated integrated loudness (400 ms blocks, 75 % overlap, -70 LUFS and -10 LU gates).

    looped: the clip repeats, so blocks run across the end into the start."""
    p = weighted_power(x, rate)
    w = int(0.4 * rate)
    step = w // 4
    if looped:
        p = np.concatenate([p, p[:w]])
        count = (len(p) - w) // step
    else:
        count = (len(p) - w) // step + 1
    c = np.concatenate([[0.0], np.cumsum(p)])
    starts = np.arange(count) * step
    blocks = (c[starts + w] - c[starts]) / w
    blocks = blocks[blocks > 10.0 ** ((-70.0 + 0.691) / 10.0)]
    if len(blocks) == 0:
        return -70.0
    gate = np.mean(blocks) * 10.0 ** (-10.0 / 10.0)
    return lufs(float(np.mean(blocks[blocks > gate])))
