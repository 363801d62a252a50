#!/usr/bin/env python3
"""Composes the main menu's tunes and sounds as synth recipes and writes
assets/sounds/menu.json: two marching jet tunes, the helicopter tune (a slow
loop over a drone), the helicopter's rotor beat and the thunder.

Each tune is a list of notes; a note becomes one layer of the recipe with its
start as the layer's delay, so the game renders the tune from this table."""
import json
import os

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets", "sounds", "menu.json")

NOTE = {"C": 0, "C#": 1, "D": 2, "D#": 3, "E": 4, "F": 5, "F#": 6, "G": 7, "G#": 8, "A": 9, "A#": 10, "B": 11}


def hz(name):
    """'A4' -> 440, 'D#3' ..."""
    pitch, octave = name[:-1], int(name[-1])
    return round(440.0 * 2 ** ((NOTE[pitch] + 12 * (octave + 1) - 69) / 12), 3)


def layer(wave, start, dur, freq, vol, **kw):
    row = {"wave": wave, "duration": round(dur, 4), "freq": freq, "attack": kw.pop("attack", 0.01),
           "decay": kw.pop("decay", 0.08), "sustain": kw.pop("sustain", 0.6), "release": kw.pop("release", 0.08),
           "volume": vol, "delay": round(start, 4)}
    row.update(kw)
    return row


def kick(t):
    return layer("sine", t, 0.22, 110, 0.55, freq_end=42, attack=0.002, decay=0.06, sustain=0.4, release=0.12)


def snare(t, vol=0.22):
    return layer("noise", t, 0.16, 0, vol, attack=0.002, decay=0.05, sustain=0.25, release=0.08, lowpass=5200)


def hat(t):
    return layer("noise", t, 0.05, 0, 0.07, attack=0.001, decay=0.02, sustain=0.2, release=0.02, lowpass=9000)


def melody(notes, start, beat, wave, vol, lowpass, **kw):
    """notes: (name or None for a rest, beats)."""
    out, t = [], start
    for name, beats in notes:
        if name:
            out.append(layer(wave, t, beat * beats * 0.95, hz(name), vol, lowpass=lowpass, **kw))
        t += beat * beats
    return out, t


def march(bpm, bars, bass_roots, lead, lead_wave):
    beat = 60.0 / bpm
    layers = []
    # Bass: driving eighths on each bar's root, a fifth on the off-beat.
    for b in range(bars):
        root = bass_roots[b % len(bass_roots)]
        for e in range(8):
            name = root if e % 4 != 3 else root[:-1] + str(int(root[-1]) + 1)
            layers.append(layer("saw", (b * 4 + e / 2) * beat, beat * 0.45, hz(name), 0.16, lowpass=700,
                                attack=0.005, decay=0.05, sustain=0.5, release=0.05))
    # Drums: kick on 1 and 3, snare on 2 and 4, hats on the eighths, a roll
    # closing every fourth bar.
    for b in range(bars):
        t0 = b * 4 * beat
        layers += [kick(t0), kick(t0 + 2 * beat), snare(t0 + beat), snare(t0 + 3 * beat)]
        layers += [hat(t0 + e * beat / 2) for e in range(8)]
        if b % 4 == 3:
            layers += [snare(t0 + 3 * beat + k * beat / 4, 0.12 + 0.03 * k) for k in range(4)]
    # The lead enters after two bars and plays its phrase twice.
    t = 2 * 4 * beat
    for _ in range(2):
        notes, t = melody(lead, t, beat, lead_wave, 0.13, 2600, vibrato=0.006, vibrato_rate=5.5)
        layers += notes
    # A brass pad holding each bar's chord under the lead.
    for b in range(2, bars):
        root = bass_roots[b % len(bass_roots)]
        base = root[:-1] + str(int(root[-1]) + 1)
        for ratio in (1, 1.5):  # the root and its fifth
            layers.append(layer("triangle", b * 4 * beat, 4 * beat, round(hz(base) * ratio, 3), 0.05,
                                attack=0.3, decay=0.4, sustain=0.7, release=0.6, lowpass=1800))
    length = bars * 4 * beat
    return length, layers


def tune(name, length, layers, loop=False):
    # The tune's root layer is a quiet sub drone for its whole length; every
    # note hangs under it as a layer.
    root = {"name": name, "music": True, "wave": "sine", "duration": round(length, 3), "freq": 55, "attack": 1.0,
            "decay": 0.5, "sustain": 0.5, "release": 1.0, "volume": 0.05, "layers": layers}
    return root


def jet_tune_1():
    lead = [("D5", 1), ("D5", 0.5), ("E5", 0.5), ("F5", 1), ("A5", 1),
            ("G5", 1.5), ("F5", 0.5), ("E5", 1), ("C5", 1),
            ("D5", 1), ("F5", 1), ("A5", 1), ("D6", 1),
            ("C6", 1.5), ("A#5", 0.5), ("A5", 2),
            ("A#5", 1), ("A5", 0.5), ("G5", 0.5), ("F5", 1), ("E5", 1),
            ("F5", 1), ("G5", 1), ("A5", 2),
            ("G5", 1), ("F5", 1), ("E5", 1), ("C5", 1),
            ("D5", 3), (None, 1)]
    length, layers = march(120, 18, ["D2", "D2", "A#1", "C2"], lead, "square")
    return tune("paly_min_minu_music", length, layers)


def jet_tune_2():
    lead = [("A4", 0.5), ("C5", 0.5), ("E5", 1), ("E5", 1), ("D5", 0.5), ("C5", 0.5),
            ("D5", 1), ("B4", 1), ("G4", 2),
            ("A4", 0.5), ("C5", 0.5), ("E5", 1), ("A5", 1), ("G5", 0.5), ("E5", 0.5),
            ("F5", 2), ("E5", 2),
            ("D5", 1), ("F5", 1), ("E5", 1), ("C5", 1),
            ("B4", 1), ("D5", 1), ("C5", 1), ("A4", 1),
            ("G#4", 1), ("B4", 1), ("E5", 2),
            ("A4", 3), (None, 1)]
    length, layers = march(132, 18, ["A1", "F1", "C2", "E2"], lead, "saw")
    return tune("paly_min_minu_music11", length, layers)


def heli_tune():
    bpm = 96
    beat = 60.0 / bpm
    bars = 8
    layers = []
    # A drone on D with its fifth, breathing slowly.
    for name in ("D2", "A2"):
        layers.append(layer("saw", 0, bars * 4 * beat, hz(name), 0.07, attack=1.5, decay=1.0, sustain=0.8,
                            release=1.5, lowpass=500, vibrato=0.003, vibrato_rate=0.3))
    # A frame-drum pattern: dum . tek dum | tek . . tek
    for b in range(bars):
        t0 = b * 4 * beat
        for pos, kind in ((0, "dum"), (1.5, "tek"), (2, "dum"), (3, "tek"), (3.5, "tek")):
            if kind == "dum":
                layers.append(layer("sine", t0 + pos * beat, 0.3, 90, 0.4, freq_end=50, attack=0.003, decay=0.1,
                                    sustain=0.3, release=0.15))
            else:
                layers.append(snare(t0 + pos * beat, 0.1))
    # The melody in a scale with a raised third (D, Eb, F#, G, A, Bb, C).
    lead = [("D5", 1), ("D#5", 0.5), ("F#5", 0.5), ("G5", 2),
            ("A5", 1), ("G5", 0.5), ("F#5", 0.5), ("D#5", 2),
            ("D5", 1), ("F#5", 1), ("A5", 1), ("A#5", 1),
            ("A5", 3), (None, 1),
            ("C6", 1), ("A#5", 0.5), ("A5", 0.5), ("G5", 1), ("F#5", 1),
            ("G5", 1), ("F#5", 0.5), ("D#5", 0.5), ("D5", 2),
            ("F#5", 1), ("D#5", 1), ("D5", 2),
            ("D5", 3), (None, 1)]
    notes, _ = melody(lead, 0, beat, "triangle", 0.16, 3000, vibrato=0.01, vibrato_rate=6, attack=0.03)
    layers += notes
    return tune("semorgh_so", bars * 4 * beat, layers, loop=True)


def rotor():
    # The rotor's beat: four thumps a second under a turbine whine, looped.
    layers = [layer("noise", k * 0.25, 0.16, 180, 0.5, attack=0.005, decay=0.06, sustain=0.3, release=0.08,
                    lowpass=420) for k in range(4)]
    layers.append(layer("sine", 0, 1.0, 2100, 0.04, attack=0, decay=0, sustain=1, release=0, vibrato=0.003,
                        vibrato_rate=4))
    return {"name": "hilicopter_sound", "wave": "sine", "duration": 1.0, "freq": 60, "attack": 0, "decay": 0,
            "sustain": 1, "release": 0, "volume": 0.12, "layers": layers}


def thunder():
    layers = [layer("noise", 0, 0.25, 0, 0.8, attack=0.001, decay=0.08, sustain=0.4, release=0.15, lowpass=6000),
              layer("noise", 0.15, 2.2, 300, 0.7, freq_end=60, attack=0.05, decay=0.5, sustain=0.5, release=1.4,
                    lowpass=700),
              layer("sine", 0.1, 1.6, 48, 0.5, freq_end=30, attack=0.02, decay=0.4, sustain=0.5, release=1.0)]
    return {"name": "jergh_sound", "wave": "noise", "duration": 0.1, "freq": 0, "attack": 0.001, "decay": 0.03,
            "sustain": 0.5, "release": 0.05, "volume": 0.6, "layers": layers}


def main():
    rows = [jet_tune_1(), jet_tune_2(), heli_tune(), rotor(), thunder()]
    with open(OUT, "w") as f:
        f.write('{\n  "sounds": [\n')
        f.write(",\n".join("    " + json.dumps(r) for r in rows))
        f.write("\n  ]\n}\n")
    print(OUT)


if __name__ == "__main__":
    main()
