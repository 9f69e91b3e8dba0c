#!/usr/bin/env python3
"""The score of the game's music and of its three little jingles, written as MIDI.

The music, "MianMusic", is 48 bars of 4/4 at 120 beats a minute: 96 seconds that then
start over. It is written for General MIDI instruments so that any GM sound font plays
it; render.py plays it through fluidsynth.

Sections (bar numbers from 1):
    A        1-8    the theme on clarinet; tuba and pizzicato strings go oom-pah; hat, kick, side stick
    A'       9-16   the theme again, glockenspiel doubling it, marimba eighths, shaker and tambourine
    B       17-24   in F: xylophone tune answered by the flute, string pad, walking bass, claps
    B'      25-32   B again, through A minor and D minor, climbing back to G
    bridge  33-40   A minor: oboe over wood blocks and a soft pad, no kick; a tom fill leads home
    A''     41-48   the theme on clarinet and flute together, everything in, the last bar's G7
                    leads into bar 1

To change a note, edit the tables below and run render.py again.
"""

import random

import mido

TICKS = 480            # per beat
BPM = 120
BEATS_PER_BAR = 4
BAR = TICKS * BEATS_PER_BAR

NOTE_NAMES = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}


def pitch(name):
    """'C4' is middle C (60); 'Bb3', 'F#5' work as written."""
    letter, rest = name[0], name[1:]
    shift = 0
    while rest and rest[0] in "#b":
        shift += 1 if rest[0] == "#" else -1
        rest = rest[1:]
    return 12 * (int(rest) + 1) + NOTE_NAMES[letter] + shift


def tune(text):
    """'E5/.5 G5/.5 C6/1 r/1' → [(beat, beats, midi or None)] with beats counted from 0."""
    out, beat = [], 0.0
    for word in text.split():
        name, length = word.split("/")
        beats = float(length)
        out.append((beat, beats, None if name == "r" else pitch(name)))
        beat += beats
    return out, beat


CHORDS = {
    "C": ("C", "E", "G"), "G": ("G", "B", "D"), "Am": ("A", "C", "E"), "F": ("F", "A", "C"),
    "G7": ("G", "B", "D", "F"), "Dm": ("D", "F", "A"), "Bb": ("Bb", "D", "F"),
    "Gm7": ("G", "Bb", "D", "F"), "C7": ("C", "E", "G", "Bb"), "Em": ("E", "G", "B"),
}


def pitch_class(name):
    return pitch(name + "0") % 12


def voicing(chord, low=55, high=67):
    """The chord's tones, each placed once inside [low, high]."""
    notes = []
    for tone in CHORDS[chord]:
        pc = pitch_class(tone)
        m = low + (pc - low) % 12
        notes.append(m if m <= high else m - 12)
    return sorted(notes)


def root(chord, octave):
    return 12 * (octave + 1) + pitch_class(CHORDS[chord][0])


def fifth(chord, octave):
    return 12 * (octave + 1) + pitch_class(CHORDS[chord][2 if len(CHORDS[chord]) > 2 else 0])


# ------------------------------------------------------------------ the sections

# Each section: 8 chords (one a bar, "Dm G" = two halves) and 8 bars of tune.
THEME_HEAD = [
    "E5/.5 G5/.5 C6/1 G5/.5 E5/.5 C5/1",
    "D5/.5 E5/.5 F5/.5 G5/.5 B4/1 r/1",
    "C5/.5 E5/.5 A5/1 G5/.5 E5/.5 C5/1",
    "F5/1.5 E5/.5 D5/1 C5/1",
    "E5/.5 G5/.5 C6/1 D6/.5 C6/.5 G5/1",
    "A5/.5 G5/.5 F5/.5 E5/.5 F5/1 A5/1",
]
THEME_OPEN_END = ["G5/1.5 F5/.5 E5/.5 D5/.5 B4/1", "D5/2 r/1 G4/.5 B4/.5"]
THEME_CLOSED_END = ["G5/.5 F5/.5 E5/.5 D5/.5 F5/1 B4/1", "C5/2 r/2"]

SECTIONS = [
    ("A", ["C", "G", "Am", "F", "C", "F", "G", "G7"], THEME_HEAD + THEME_OPEN_END),
    ("A'", ["C", "G", "Am", "F", "C", "F", "G7", "C"], THEME_HEAD + THEME_CLOSED_END),
    ("B", ["F", "Dm", "Bb", "C", "F", "Dm", "Gm7", "C7"], [
        "A5/1 C6/1 A5/.5 G5/.5 F5/1",
        "D5/1 F5/1 A5/2",
        "Bb5/.5 A5/.5 G5/.5 F5/.5 D5/1 F5/1",
        "E5/1 G5/1 C6/2",
        "A5/1 C6/1 D6/.5 C6/.5 A5/1",
        "F5/1 A5/.5 G5/.5 F5/1 D5/1",
        "Bb5/1 A5/.5 G5/.5 F5/1 G5/1",
        "E5/1.5 F5/.5 G5/1 Bb5/1",
    ]),
    ("B'", ["F", "Dm", "Bb", "C", "Am", "Dm", "G", "G7"], [
        "A5/1 C6/1 A5/.5 G5/.5 F5/1",
        "D5/1 F5/1 A5/2",
        "D6/.5 C6/.5 Bb5/.5 A5/.5 G5/1 F5/1",
        "E5/1 G5/.5 F5/.5 E5/1 C5/1",
        "E5/1 A5/1 C6/1 B5/.5 A5/.5",
        "F5/1.5 E5/.5 D5/1 F5/1",
        "D5/.5 E5/.5 F5/.5 G5/.5 A5/.5 B5/.5 C6/.5 D6/.5",
        "B5/2 r/2",
    ]),
    ("bridge", ["Am", "Em", "F", "C", "Dm", "Am", "F", "G7"], [
        "A4/1.5 B4/.5 C5/1 E5/1",
        "G5/2 E5/1 B4/1",
        "C5/1.5 D5/.5 F5/1 A5/1",
        "G5/3 r/1",
        "F5/1 E5/1 D5/1 A4/1",
        "C5/1 B4/1 A4/1 E5/1",
        "F5/1 A5/1 G5/1 F5/1",
        "D5/1 G5/.5 F5/.5 D5/.5 B4/.5 G4/1",
    ]),
    ("A''", ["C", "G", "Am", "F", "C", "F", "G", "G7"], THEME_HEAD + THEME_OPEN_END),
]

# ------------------------------------------------------------------ instruments

# channel: (GM program, volume, pan, reverb send)
CH_CLARINET, CH_GLOCK, CH_PIZZ, CH_TUBA, CH_MARIMBA, CH_PAD, CH_BASS, CH_XYLO, CH_OBOE, CH_DRUMS, CH_FLUTE = range(11)
PROGRAMS = {
    CH_CLARINET: (71, 100, 64, 40),
    CH_GLOCK: (9, 70, 84, 50),
    CH_PIZZ: (45, 88, 40, 35),
    CH_TUBA: (58, 100, 60, 20),
    CH_MARIMBA: (12, 80, 90, 35),
    CH_PAD: (48, 60, 64, 60),
    CH_BASS: (32, 110, 60, 20),
    CH_XYLO: (13, 92, 76, 40),
    CH_OBOE: (68, 96, 56, 50),
    CH_DRUMS: (0, 90, 64, 30),
    CH_FLUTE: (73, 88, 70, 45),
}

KICK, SIDE_STICK, CLAP, CLOSED_HAT, OPEN_HAT, TAMBOURINE, SHAKER = 36, 37, 39, 42, 46, 54, 82
HIGH_WOOD, LOW_WOOD, TRIANGLE, LOW_TOM, MID_TOM, HIGH_TOM = 76, 77, 81, 45, 47, 50


class Track:
    """Notes as (tick, channel, midi, velocity, length in ticks)."""

    def __init__(self, seed):
        self.notes = []
        self.rng = random.Random(seed)

    def note(self, tick, channel, midi, velocity, length, wobble=6):
        v = max(1, min(127, velocity + self.rng.randint(-wobble, wobble)))
        self.notes.append((int(round(tick)), channel, midi, v, max(1, int(round(length)))))


def melody(track, start, channel, bar_texts, velocity, legato=0.9, octave=0):
    for b, text in enumerate(bar_texts):
        notes, beats = tune(text)
        assert abs(beats - BEATS_PER_BAR) < 1e-9, f"bar {b + 1} of a tune has {beats} beats: {text}"
        for beat, length, m in notes:
            if m is not None:
                track.note(start + b * BAR + beat * TICKS, channel, m + 12 * octave, velocity,
                           length * TICKS * legato)


def bar_chords(chord_cell):
    """'Dm G' → [(0, 'Dm'), (2, 'G')]: the chord of each half when a bar holds two."""
    names = chord_cell.split()
    step = BEATS_PER_BAR / len(names)
    return [(k * step, n) for k, n in enumerate(names)]


def oompah(track, start, chords):
    """Tuba on beats 1 and 3 (root, then fifth), pizzicato chord on 2 and 4."""
    for b, cell in enumerate(chords):
        t0 = start + b * BAR
        halves = bar_chords(cell)
        for beat in range(BEATS_PER_BAR):
            chord = [c for s, c in halves if s <= beat][-1]
            t = t0 + beat * TICKS
            if beat % 2 == 0:
                m = root(chord, 1) if beat == 0 or len(halves) > 1 else fifth(chord, 1)
                track.note(t, CH_TUBA, m, 92 if beat == 0 else 80, TICKS * 0.8)
            else:
                for m in voicing(chord):
                    track.note(t, CH_PIZZ, m, 66, TICKS * 0.5, wobble=4)


def marimba(track, start, chords, velocity=58):
    for b, cell in enumerate(chords):
        t0 = start + b * BAR
        halves = bar_chords(cell)
        for k in range(8):
            beat = k / 2
            chord = [c for s, c in halves if s <= beat][-1]
            v = voicing(chord, 60, 72)
            v = v + [v[0] + 12]
            m = v[[0, 1, 2, 3, 2, 1, 2, 1][k]]
            track.note(t0 + k * TICKS / 2, CH_MARIMBA, m + 12, velocity + (8 if k % 2 == 0 else 0),
                       TICKS * 0.45)


def pad(track, start, chords, velocity=46):
    for b, cell in enumerate(chords):
        for s, chord in bar_chords(cell):
            length = BAR / len(bar_chords(cell))
            for m in voicing(chord, 57, 69):
                track.note(start + b * BAR + s * TICKS, CH_PAD, m, velocity, length * 0.98, wobble=2)


def walking_bass(track, start, chords):
    """Root, fifth, octave and a step into the next bar's root."""
    for b, cell in enumerate(chords):
        t0 = start + b * BAR
        r = root(cell.split()[0], 2)
        nxt = root(chords[(b + 1) % len(chords)].split()[0], 2)
        approach = nxt - 1 if nxt > r else nxt + 2
        line = [r, fifth(cell.split()[0], 2), r + 12, approach]
        if len(cell.split()) > 1:
            line[2] = root(cell.split()[1], 2)
        for beat, m in enumerate(line):
            while m > 52:
                m -= 12
            track.note(t0 + beat * TICKS, CH_BASS, m, 96 if beat == 0 else 84, TICKS * 0.85)


def drums_a(track, start, bars, busy=False):
    for b in range(bars):
        t0 = start + b * BAR
        for k in range(8):
            t = t0 + k * TICKS / 2
            track.note(t, CH_DRUMS, CLOSED_HAT, 44 if k % 2 == 0 else 30, TICKS / 4)
        for beat in (0, 2):
            track.note(t0 + beat * TICKS, CH_DRUMS, KICK, 72, TICKS / 2)
        for beat in (1, 3):
            track.note(t0 + beat * TICKS, CH_DRUMS, SIDE_STICK, 60, TICKS / 4)
        if busy:
            for k in range(16):
                track.note(t0 + k * TICKS / 4, CH_DRUMS, SHAKER, 40 if k % 4 == 0 else 28, TICKS / 8)
            for beat in (1, 3):
                track.note(t0 + beat * TICKS, CH_DRUMS, TAMBOURINE, 46, TICKS / 4)


def drums_b(track, start, bars):
    for b in range(bars):
        t0 = start + b * BAR
        for k in range(8):
            hat = OPEN_HAT if (k == 7 and b % 2 == 1) else CLOSED_HAT
            track.note(t0 + k * TICKS / 2, CH_DRUMS, hat, 46 if k % 2 == 0 else 32, TICKS / 4)
        for tick in (0, 1.5 * TICKS, 2 * TICKS):
            track.note(t0 + tick, CH_DRUMS, KICK, 70, TICKS / 2)
        for beat in (1, 3):
            track.note(t0 + beat * TICKS, CH_DRUMS, CLAP, 54, TICKS / 4)


def drums_bridge(track, start, bars):
    wood = [(0, HIGH_WOOD, 56), (0.75, LOW_WOOD, 44), (1.5, HIGH_WOOD, 48), (2, LOW_WOOD, 52),
            (3, HIGH_WOOD, 50), (3.5, HIGH_WOOD, 38)]
    for b in range(bars - 1):
        t0 = start + b * BAR
        for beat, key, vel in wood:
            track.note(t0 + beat * TICKS, CH_DRUMS, key, vel, TICKS / 4)
        if b % 4 == 0:
            track.note(t0, CH_DRUMS, TRIANGLE, 44, TICKS * 2)
    # the last bar: a soft kick comes back and toms climb into the theme
    t0 = start + (bars - 1) * BAR
    track.note(t0, CH_DRUMS, KICK, 70, TICKS / 2)
    for k, key in enumerate([LOW_TOM, LOW_TOM, MID_TOM, MID_TOM, HIGH_TOM, HIGH_TOM, MID_TOM, HIGH_TOM]):
        track.note(t0 + 2 * TICKS + k * TICKS / 4, CH_DRUMS, key, 50 + 4 * k, TICKS / 4)


def music(track):
    """Writes the 48 bars into track; returns the length in ticks."""
    start = 0
    for name, chords, bars in SECTIONS:
        if name == "A":
            melody(track, start, CH_CLARINET, bars, 92)
            oompah(track, start, chords)
            drums_a(track, start, 8)
        elif name == "A'":
            melody(track, start, CH_CLARINET, bars, 90)
            melody(track, start, CH_GLOCK, bars, 64, legato=0.5, octave=1)
            oompah(track, start, chords)
            marimba(track, start, chords)
            drums_a(track, start, 8, busy=True)
        elif name in ("B", "B'"):
            # the xylophone has the tune, the flute doubles it softly an octave lower
            melody(track, start, CH_XYLO, bars, 90, legato=0.6)
            melody(track, start, CH_FLUTE, bars, 54, legato=0.95, octave=-1)
            pad(track, start, chords)
            walking_bass(track, start, chords)
            for b, cell in enumerate(chords):
                for beat in (1, 3):
                    for m in voicing(cell.split()[0]):
                        track.note(start + b * BAR + (beat + 0.5) * TICKS, CH_PIZZ, m, 50, TICKS * 0.4)
            drums_b(track, start, 8)
        elif name == "bridge":
            melody(track, start, CH_OBOE, bars, 86, legato=0.97)
            pad(track, start, chords, velocity=52)
            for b, cell in enumerate(chords):
                for beat in (0, 2):
                    m = root(cell, 2) if beat == 0 else fifth(cell, 2)
                    while m > 52:
                        m -= 12
                    track.note(start + b * BAR + beat * TICKS, CH_BASS, m, 80, TICKS * 1.6)
            marimba(track, start + 4 * BAR, chords[4:], velocity=44)
            drums_bridge(track, start, 8)
        elif name == "A''":
            melody(track, start, CH_CLARINET, bars, 94)
            melody(track, start, CH_FLUTE, bars, 70, octave=1)
            melody(track, start, CH_GLOCK, bars, 50, legato=0.5, octave=1)
            oompah(track, start, chords)
            marimba(track, start, chords, velocity=52)
            drums_a(track, start, 8, busy=True)
        start += 8 * BAR
    return start


def write(path, notes, repeats, length, tempo_bpm=BPM):
    """A type-0 MIDI file with the programs set up, then the notes repeated back to back."""
    events = []
    for rep in range(repeats):
        for tick, ch, m, v, dur in notes:
            t = tick + rep * length
            events.append((t, 1, mido.Message("note_on", channel=ch, note=m, velocity=v)))
            events.append((t + dur, 0, mido.Message("note_off", channel=ch, note=m, velocity=0)))
    events.sort(key=lambda e: (e[0], e[1]))
    mid = mido.MidiFile(type=0, ticks_per_beat=TICKS)
    tr = mido.MidiTrack()
    mid.tracks.append(tr)
    tr.append(mido.MetaMessage("set_tempo", tempo=mido.bpm2tempo(tempo_bpm), time=0))
    for ch, (program, volume, pan, reverb) in PROGRAMS.items():
        if ch != CH_DRUMS:
            tr.append(mido.Message("program_change", channel=ch, program=program, time=0))
        tr.append(mido.Message("control_change", channel=ch, control=7, value=volume, time=0))
        tr.append(mido.Message("control_change", channel=ch, control=10, value=pan, time=0))
        tr.append(mido.Message("control_change", channel=ch, control=91, value=reverb, time=0))
        tr.append(mido.Message("control_change", channel=ch, control=93, value=0, time=0))
    last = 0
    for t, _, msg in events:
        tr.append(msg.copy(time=t - last))
        last = t
    tr.append(mido.MetaMessage("end_of_track", time=max(0, repeats * length - last)))
    mid.save(path)


def music_notes():
    track = Track(seed=2501)
    length = music(track)
    assert length == 48 * BAR
    return track.notes, length


# ------------------------------------------------------------------ jingles

def jingle(lines):
    """lines: [(channel, velocity, 'tune text over any number of beats')]."""
    track = Track(seed=2502)
    end = 0
    for ch, vel, text in lines:
        notes, beats = tune(text)
        for beat, length, m in notes:
            if m is not None:
                track.note(beat * TICKS, ch, m, vel, length * TICKS * 0.95, wobble=0)
        end = max(end, beats * TICKS)
    return track.notes, int(end)


# the level won: a quick run up on xylophone and glockenspiel onto a held C chord
WIN = [
    (CH_XYLO, 100, "C5/.25 E5/.25 G5/.25 C6/.25 E6/.5 G6/.5 C7/2"),
    (CH_GLOCK, 84, "r/1 G6/.5 B6/.5 C7/2"),
    (CH_PIZZ, 90, "r/1 G4/.5 G4/.5 G4/2"),
    (CH_FLUTE, 80, "r/2 E6/2"),
    (CH_TUBA, 96, "C3/.5 r/.5 G2/.5 r/.5 C2/2"),
]
# the level lost: tuba and oboe stumbling down a semitone at a time, a plucked answer
SPINE = [
    (CH_TUBA, 100, "G3/.5 F#3/.5 F3/.5 E3/1.5"),
    (CH_OBOE, 70, "D5/.5 C#5/.5 C5/.5 B4/1.5"),
    (CH_PIZZ, 80, "r/1.5 E4/.25 C4/.25"),
]
# a key picked up: a bright glockenspiel and celesta arpeggio
GETKEY = [
    (CH_GLOCK, 100, "E6/.25 G#6/.25 B6/.25 E7/1"),
    (CH_XYLO, 64, "E5/.25 G#5/.25 B5/.25 E6/1"),
]

JINGLES = {"Win": (WIN, 132), "Spine": (SPINE, 112), "GetKey": (GETKEY, 150)}
