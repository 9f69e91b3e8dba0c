#!/usr/bin/python3
"""Renders every sound clip of the game into resources/Sound/.

    /usr/bin/python3 assets-src/sound/render.py              # everything
    /usr/bin/python3 assets-src/sound/render.py Jump Win     # only these clips
    /usr/bin/python3 assets-src/sound/render.py --midi DIR   # also keep the MIDI files in DIR

The music and the three jingles (Win, Spine, GetKey) are scores (score.py) played by
fluidsynth with a General MIDI sound font; the other effects are synthesis recipes
(effects.py). Every clip then gets clean ends and is brought to its loudness target:

    effects:  the loudest 400 ms window at -20 LUFS (BS.1770), mono, 44.1 kHz, 16-bit WAV
    music:    -16 LUFS integrated over the loop, stereo, 44.1 kHz, Ogg Vorbis

and no sample above -1 dBFS before encoding. Needs fluidsynth, fluid-soundfont-gm,
python3-mido, python3-numpy, python3-scipy, vorbis-tools and sox (for the spectrograms),
all Debian packages: `bash scripts/install-deps --sound-tools` installs them.
"""

import math
import os
import subprocess
import sys
import tempfile

import numpy as np
from scipy.io import wavfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import effects  # noqa: E402
import loudness  # noqa: E402
import score  # noqa: E402

RATE = 44100
OUT_DIR = os.path.normpath(os.path.join(HERE, "..", "..", "resources", "Sound"))
SOUND_FONT = os.environ.get("TRICKDOOR_SOUND_FONT", "/usr/share/sounds/sf2/FluidR3_GM.sf2")

EFFECT_TARGET = -20.0      # LUFS, loudest 400 ms window
MUSIC_TARGET = -16.0       # LUFS, integrated over the loop
CEILING = 10.0 ** (-1.0 / 20.0)

# the longest each jingle may ring before it is faded out
JINGLE_SECONDS = {"Win": 2.6, "Spine": 1.9, "GetKey": 1.1}


def fluidsynth(midi_path, raw_path):
    subprocess.run(["fluidsynth", "-ni", "-q", "-g", "0.5", "-r", str(RATE), "-R", "1", "-C", "0",
                    "-O", "float", "-T", "raw", "-F", raw_path, SOUND_FONT, midi_path],
                   check=True, stdout=subprocess.DEVNULL)
    return np.fromfile(raw_path, dtype="<f4").astype(np.float64).reshape(-1, 2)


def raised_cosine(n):
    return 0.5 - 0.5 * np.cos(np.pi * np.arange(n) / n)


def clean_ends(x, fade_in=0.002, fade_out=0.03, floor_db=-60.0, max_seconds=None):
    """Removes DC, cuts the tail once it falls below floor_db of the peak, fades both ends."""
    x = effects.highpass(x, 20.0) if x.ndim == 1 else x
    level = np.abs(x)
    loud = np.nonzero(level > np.max(level) * 10.0 ** (floor_db / 20.0))[0]
    end = int(loud[-1]) + 1 if len(loud) else len(x)
    if max_seconds is not None:
        end = min(end, int(max_seconds * RATE))
    x = x[:end].copy()
    n_in, n_out = max(1, int(fade_in * RATE)), max(1, int(fade_out * RATE))
    x[:n_in] *= raised_cosine(n_in)
    x[-n_out:] *= raised_cosine(n_out)[::-1]
    x[0] = x[-1] = 0.0
    return x


def write_pcm16(path, x):
    pcm = np.clip(np.round(x * 32767.0), -32767, 32767).astype("<i2")
    wavfile.write(path, RATE, pcm)


def render_effect(name, workdir):
    if name in score.JINGLES:
        lines, bpm = score.JINGLES[name]
        notes, end = score.jingle(lines)
        midi = os.path.join(workdir, name + ".mid")
        score.write(midi, notes, 1, end + 4 * score.TICKS, tempo_bpm=bpm)
        stereo = fluidsynth(midi, os.path.join(workdir, name + ".raw"))
        mono = stereo.mean(axis=1)
        first = np.nonzero(np.abs(mono) > 1e-4)[0]
        mono = mono[int(first[0]) if len(first) else 0:]
        x = clean_ends(mono, fade_out=0.12, max_seconds=JINGLE_SECONDS[name])
    else:
        x = clean_ends(effects.RECIPES[name]())
    x *= 10.0 ** ((EFFECT_TARGET - loudness.momentary_max(x[:, None], RATE)) / 20.0)
    return x


def limit(x, ceiling, release=0.08):
    """A gentle look-ahead peak limiter for a loop: gains ride under any sample over the ceiling."""
    peak = np.max(np.abs(x), axis=1)
    need = np.minimum(1.0, ceiling / np.maximum(peak, 1e-9))
    if np.all(need >= 1.0):
        return x
    from scipy.ndimage import minimum_filter1d
    from scipy.signal import lfilter
    hold = int(0.005 * RATE)
    pad = int(release * RATE * 8)
    g = minimum_filter1d(need, 2 * hold + 1, mode="wrap")
    # smooth in both directions so the gain never jumps, going round the loop
    a = math.exp(-1.0 / (release * RATE))
    ring = np.concatenate([g[-pad:], g, g[:pad]])
    ring = np.minimum(ring, lfilter([1 - a], [1, -a], ring))
    ring = np.minimum(ring, lfilter([1 - a], [1, -a], ring[::-1])[::-1])
    g = ring[pad:-pad]
    return x * np.minimum(g, need)[:, None]


def render_music(workdir, midi_dir=None):
    notes, length = score.music_notes()
    midi = os.path.join(midi_dir or workdir, "MianMusic.mid")
    # Three passes back to back; the middle one is the loop: its start carries the tail
    # of the pass before, exactly as when the game plays it round and round.
    score.write(midi, notes, 3, length)
    out = fluidsynth(midi, os.path.join(workdir, "MianMusic.raw"))
    seconds_per_tick = 60.0 / score.BPM / score.TICKS
    n = int(round(length * seconds_per_tick * RATE))
    loop = out[n:2 * n].copy()
    # The last 50 ms blend into what came just before the loop's start in the render, so
    # the last sample leads straight into the first whatever the synthesiser's timing did.
    k = int(0.05 * RATE)
    w = raised_cosine(k)[:, None]
    loop[-k:] = (1.0 - w) * loop[-k:] + w * out[n - k:n]
    drift = float(np.max(np.abs(out[2 * n:2 * n + k] - out[n:n + k])))
    loop *= 10.0 ** ((MUSIC_TARGET - loudness.integrated(loop, RATE, looped=True)) / 20.0)
    loop = limit(loop, CEILING * 0.95)
    return loop, drift


def encode_ogg(path, x, workdir):
    wav = os.path.join(workdir, "music.wav")
    wavfile.write(wav, RATE, x.astype("<f4"))
    done = subprocess.run(["oggenc", "-Q", "-q", "4", "-s", "2501", "-o", path, wav],
                          capture_output=True, text=True)
    if done.returncode != 0:
        raise RuntimeError("oggenc failed: " + done.stderr)


def spectrograms(ogg):
    # the whole band, and the bottom 1.5 kHz where the bass and the tune's roots are
    for suffix, rate in (("", None), ("-low", "3k")):
        png = os.path.join(HERE, f"MianMusic-spectrogram{suffix}.png")
        cmd = ["sox", ogg, "-n", "remix", "1,2"]
        if rate:
            cmd += ["rate", rate]
        cmd += ["spectrogram", "-x", "1440", "-Y", "520", "-z", "90",
                "-t", "MianMusic: A 0-16 s, A' 16-32, B 32-48, B' 48-64, bridge 64-80, A'' 80-96",
                "-c", "assets-src/sound/render.py", "-o", png]
        subprocess.run(cmd, check=True)


def describe(name, x, path):
    chans = 1 if x.ndim == 1 else x.shape[1]
    xx = x[:, None] if x.ndim == 1 else x
    level = (loudness.integrated(xx, RATE, looped=True) if name == "MianMusic"
             else loudness.momentary_max(xx, RATE))
    peak = 20.0 * math.log10(max(np.max(np.abs(x)), 1e-9))
    print(f"{name:<12} {len(x) / RATE:8.3f} {chans:3d} {peak:8.2f} {level:8.2f} {os.path.getsize(path):9d}")


def main(argv):
    midi_dir = None
    if "--midi" in argv:
        i = argv.index("--midi")
        midi_dir = argv[i + 1]
        os.makedirs(midi_dir, exist_ok=True)
        argv = argv[:i] + argv[i + 2:]
    names = ["Button_UI", "GetKey", "DoorOpen", "Jump", "Knock", "Spine", "MianMusic",
             "DoorClosing", "Spike", "Win"]
    wanted = argv[1:] or names
    unknown = set(wanted) - set(names)
    if unknown:
        print("unknown clips: " + ", ".join(sorted(unknown)), file=sys.stderr)
        return 2
    print(f"{'clip':<12} {'seconds':>8} {'ch':>3} {'peak dB':>8} {'LUFS':>8} {'bytes':>9}")
    with tempfile.TemporaryDirectory() as work:
        for name in names:
            if name not in wanted:
                continue
            if name == "MianMusic":
                x, drift = render_music(work, midi_dir)
                path = os.path.join(OUT_DIR, name + ".ogg")
                encode_ogg(path, x, work)
                spectrograms(path)
                describe(name, x, path)
                print(f"{'':12} passes differ by at most {drift:.2e} at the loop point")
            else:
                x = render_effect(name, work)
                if midi_dir and name in score.JINGLES:
                    lines, bpm = score.JINGLES[name]
                    notes, end = score.jingle(lines)
                    score.write(os.path.join(midi_dir, name + ".mid"), notes, 1, end, tempo_bpm=bpm)
                path = os.path.join(OUT_DIR, name + ".wav")
                write_pcm16(path, x)
                describe(name, x, path)
            if np.max(np.abs(x)) > CEILING:
                print(f"  {name}: peak above -1 dBFS; lower its recipe's level", file=sys.stderr)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
