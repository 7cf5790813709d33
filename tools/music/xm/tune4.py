# tune4.py -- "Rain on Dial-Up": a laid-back lo-fi jazz groove in C, 80 BPM, swung 16ths
import synth as s
from song import (Song, bars, beat, chord_hits, count_rows, degree_line, echo, hold, note, seq)

TITLE = "Rain on Dial-Up"
COMPOSER = "mellowcat"

SR = 16000
KEYS_SR = 22050
HAT_SR = 22050
DUST_SR = 11025
SWING = (7, 5)   # ticks for the on- and off-beat sixteenths

KICK, SNARE, HATS, PERC, BASS, R1, R2, R3, R4, LEAD, ECHO, DUST = range(12)
KEYS = (R1, R2, R3, R4)
PAN = {HATS: 192, PERC: 72, R1: 40, R2: 96, R3: 160, R4: 216, LEAD: 110, ECHO: 208, DUST: 150}

A = ["Dm9", "G13", "Cmaj9", "Am9", "Dm9", "G13", "Cmaj9", "A7b9"]
B = ["Fmaj9", "Fm9", "Em9", "A7b9", "Dm9", "G13", "Cmaj9", "Cmaj9"]

A_TUNE = [
    ". . a4 . c5 . e5 . . . d5 . . . . .      | f5 . . . e5 . . . d5 . . . b4 . . .",
    ". . e5 . g5 . b5 . . . a5 . g5 . e5 .    | g5 . . . . . . . . . . . . . . .",
    ". . f5 . e5 . d5 . c5 . . . a4 . c5 .    | b4 . . . . . d5 . f5 . . . e5 . d5 .",
    "e5 . . . . . . . . . g4 . b4 . d5 .      | c#5 . . . . . . . bb4 . . . . . ^ .",
]
A2_TUNE = [
    ". . a4 . c5 . e5 . f5 e5 d5 . . . a4 .   | f5 . . . e5 . f5 e5 d5 . . . b4 . g4 .",
    ". . e5 . g5 . b5 . d6 . b5 . a5 . g5 .   | e5 . . . . . . . . . . . ^ . . .",
    "d6 . . . c6 . a5 . c6 . . . a5 . f5 .    | g5 . . . . . f5 . d5 . . . b4 . d5 .",
    "e5 . . . g5 . . . b5 . . . d6 . . .     | c#6 . . . bb5 . . . g5 . . . e5 . ^ .",
]
B_TUNE = [
    "c6 . . . a5 . . . g5 . . . e5 . . .      | ab5 . . . . . g5 . f5 . . . eb5 . . .",
    "d5 . . . . . f#5 . g5 . . . b5 . . .     | bb5 . . . a5 . . . g5 . . . e5 . c#5 .",
    "d5 . . . . . . . e5 . f5 . a5 . . .      | g5 . . . f5 . . . e5 . . . d5 . . .",
    "e5 . . . . . . . . . . . . . . .         | . . . . . . . . . . . . ^ . . .",
]

SOLO_A = [
    "d5 . f5 . a5 . c6 . e6 . . . d6 . c6 .    | b5 . . . a5 . f5 . e5 . . . d5 . b4 .",
    "c5 . e5 . g5 . b5 . d6 . . . . . b5 .    | c6 . . . a5 . . . g5 . e5 . . . c5 .",
    "f5 . . a5 . . c6 . . . e6 . d6 . c6 .    | f6 . . . e6 . d6 . b5 . . . g5 . . .",
    "e5 . g5 . b5 . d6 . . . . . b5 . g5 .    | c#6 . . . bb5 . . . g5 . . . e5 . ^ .",
]
SOLO_B = [
    "a5 . c6 . e6 . . . g6 . . . e6 . c6 .    | ab5 . . . c6 . . . eb6 . . . g6 . f6 .",
    "e6 . . . d6 . b5 . g5 . . . f#5 . e5 .   | g5 . . . bb5 . . . c#6 . . . e6 . . .",
    "f6 . . . e6 . . . d6 . c6 . a5 . . .     | b5 . . . . . a5 . . . g5 . f5 . e5 .",
    "d5 . . . e5 . . . g5 . . . b5 . . .      | d6 . . . . . . . . . . . ^ . . .",
]

COMP = "x.........x..... | x.....x........."
COMP_LAZY = "x............... | ......x........."
WALK = "r . . . . . . . . . r:40 . 5 . . . | r . . . . . . . 5 . . . o:44 . 7 ."
BASS_HALF = "r . . . . . . . . . . . . . . . | r . . . . . . . 5 . . . . . . ."


def instruments(song):
    kick = song.drum("dusty kick", s.kick(SR, 0.34, top=105, bottom=44, decay=0.19, click=0.15, punch=1.4),
                     SR, volume=58)
    snare = song.drum("snare", s.normalize(s.mix(s.snare(SR, 0.26, tone=170, noise_decay=0.1, bright=3200,
                                                         snap=0.7, seed=61),
                                                 s.verb_tail(SR, 0.26, 62, 0.07, 400.0, 3000.0),
                                                 gains=[1.0, 0.3])), SR, volume=56)
    rim = song.drum("rim", s.rim(SR, 0.06), SR, volume=34)
    hat = song.drum("hat", s.hat(HAT_SR, 0.05, 0.013, seed=63, tone=0.3), HAT_SR, volume=64)
    shaker = song.drum("shaker", s.shaker(HAT_SR, 0.08, seed=64), HAT_SR, volume=52)
    dust = song.drum("vinyl", s.crackle(DUST_SR, 0.8, 65), DUST_SR, volume=30, loop=True)
    kit = {"k": (kick, "c4", 64), "K": (kick, "c4", 46), "s": (snare, "c4", 60),
           "g": (snare, "c4", 18), "r": (rim, "c4", 50), "h": (hat, "c4", 56), "q": (hat, "c4", 32),
           "t": (shaker, "c4", 44), "d": (dust, "c4", 64)}

    bass = song.tonal("finger bass", s.tone(SR, 98.0, [(s.sine_table(), 0, 1.0),
                                                       (s.triangle_table(9), 0, 0.4),
                                                       (s.soft_saw_table(SR, 98.0, 600.0), 0, 0.2)],
                                            pre=0, loop=0.02),
                      volume=34, env=[(0, 64), (3, 50), (20, 38), (60, 28), (120, 20)], sustain=4,
                      fadeout=3000, vibrato=(0, 0, 1, 3))
    keys = song.tonal("tine keys", s.fm_tone(KEYS_SR, 261.63, ratio=1, index=(1.9, 0.35, 0.2), ratio2=14,
                                             index2=0.35, pre=0.6, loop=0.02),
                      volume=22, env=[(0, 64), (8, 46), (40, 32), (100, 22), (180, 12), (300, 4)],
                      fadeout=900, vibrato=(0, 0, 2, 3))
    vibes = song.tonal("vibes", s.fm_tone(KEYS_SR, 523.25, ratio=4, index=(1.3, 0.12, 0.05), pre=0.3, loop=0.02),
                       volume=40, env=[(0, 64), (6, 44), (30, 30), (80, 16), (150, 6), (220, 0)],
                       fadeout=700, vibrato=(0, 30, 3, 5))
    return kit, bass, keys, vibes


def build():
    song = Song(TITLE, 12, SWING[0], 80, pan=PAN)
    kit, bass, keys, vibes = instruments(song)

    K_MAIN = "k.........k..... | k......k.k......" * 2
    S_MAIN = "....s..g....s... | ....s..g....s..g" * 2
    H_MAIN = "h.q.h.qhh.q.h.q." * 4
    T_MAIN = "..t...t...t..tt." * 4

    def swing(p):
        for row in range(p.rows):
            p.put(row, KICK, fx=0x0F, param=SWING[row % 2])

    def dust(p):
        p.put(0, DUST, note=note("c4"), ins=kit["d"][0], vol=64)

    def comp(p, chords, rhythm=COMP, vol=56):
        chord_hits(p, KEYS, bars(chords), rhythm, keys, note("e3"), vol=vol, jazz=True)

    def melody(p, lines, vol=None):
        text = " | ".join(lines)
        assert count_rows(text) == 64, count_rows(text)
        seq(p, LEAD, text, vibes, vol=vol)
        echo(p, LEAD, ECHO, 6, 0.35)

    def groove(p, chords, line=WALK):
        degree_line(p, BASS, bars(chords), line + " | " + line, bass, note("c2"), gate=7)

    # the intro: the keys, the walking bass, kick and hats from the first bar (the hats after the kick),
    # the ghost snare leading into the A part
    p = song.pattern("intro")
    swing(p)
    dust(p)
    comp(p, A[:4], COMP, 60)
    groove(p, A[:4])
    beat(p, KICK, K_MAIN, kit)
    beat(p, HATS, ".." + H_MAIN[2:], kit)
    beat(p, SNARE, "." * 60 + "..g.", kit)

    def band(name, chords, tune, drums=True, shaker=False, lazy=False):
        p = song.pattern(name)
        swing(p)
        dust(p)
        comp(p, chords, COMP_LAZY if lazy else COMP)
        groove(p, chords, BASS_HALF if lazy else WALK)
        if drums:
            beat(p, KICK, K_MAIN, kit)
            beat(p, SNARE, S_MAIN, kit)
            beat(p, HATS, H_MAIN, kit)
        if shaker:
            beat(p, PERC, T_MAIN, kit)
        if tune:
            melody(p, tune)
        return p

    band("a1", A[:4], A_TUNE[:2])
    p = band("a2", A[4:], A_TUNE[2:])
    beat(p, SNARE, "." * 48 + "....s..g..g.s.gs", kit)      # a pickup into the bridge
    band("b1", B[:4], B_TUNE[:2], shaker=True)
    band("b2", B[4:], B_TUNE[2:], shaker=True)
    band("a3", A[:4], A2_TUNE[:2], shaker=True)
    band("a4", A[4:], A2_TUNE[2:], shaker=True)

    p = band("break1", A[:4], None, drums=False, lazy=True)
    beat(p, HATS, "..q...q...q...q." * 4, kit)
    beat(p, PERC, "....r.......r..." * 4, kit)
    p = band("break2", A[4:], None, drums=False, lazy=True)
    beat(p, HATS, "h.q.h.qhh.q.h.q." * 4, kit)
    beat(p, PERC, "....r.......r..." * 3 + "....r.......r.r.", kit)
    beat(p, KICK, "k..............." * 3 + "k.........k.....", kit)
    swing(p)

    # the vibes take a chorus of their own over the A and then the B changes
    band("solo1", A[:4], SOLO_A[:2])
    band("solo2", A[4:], SOLO_A[2:], shaker=True)
    band("solo3", B[:4], SOLO_B[:2], shaker=True)
    p = band("solo4", B[4:], SOLO_B[2:], shaker=True)

    # four bars for the drums, the keys laid back
    p = band("drums", A[4:], None, drums=False, lazy=True)
    beat(p, KICK, "k.....k...k..k.. | k.k.....k...k..." * 2, kit)
    beat(p, SNARE, "....s..gs...s.gs | ..g.s..g..s.s.gs" * 2, kit)
    beat(p, HATS, "h.qhh.q.hqh.h.qh" * 4, kit)
    beat(p, PERC, "..r...r....r..r." * 4, kit)
    swing(p)

    # the B tune once more with the vibes doubled an octave up, then the head out
    for half in (0, 1):
        p = band("b%d" % (half + 3), B[half * 4: half * 4 + 4], None, shaker=True)
        seq(p, LEAD, " | ".join(B_TUNE[half * 2: half * 2 + 2]), vibes)
        echo(p, LEAD, ECHO, 0, 0.4, shift=12)
    band("a5", A[:4], A_TUNE[:2], shaker=True)
    p = band("a6", A[4:], A2_TUNE[2:], shaker=True)

    p = band("outro", A[4:6] + ["Cmaj9", "Cmaj9"], None, lazy=True)
    seq(p, LEAD, ". . . . . . . . . . . . . . . . | . . . . . . . . . . . . . . . . | "
                 "e5 . . . g5 . . . b5 . . . d6 . . . | . . . . . . . . . . . . ^ . . .", vibes)
    echo(p, LEAD, ECHO, 6, 0.35)

    order = ["intro", "a1", "a2", "b1", "b2", "a3", "a4", "break1", "break2",
             "solo1", "solo2", "solo3", "solo4", "drums", "b3", "b4", "a5", "a6", "outro"]
    return song.module(order, 1)
