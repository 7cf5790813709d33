# tune2.py -- "Paper Moons": a mellow synth-pop ballad in F major, 84 BPM
import synth as s
from song import (Song, bars, beat, broken, count_rows, degree_line, echo, harmony, hold, note,
                  seq, transpose)

TITLE = "Paper Moons"
COMPOSER = "Lumen Drift"

SR = 22050
HAT_SR = 32000

KICK, SNARE, HATS, BASS, EP, LEAD, ECHO, P1, P2, P3, BELL, FX = range(12)
PADS = (P1, P2, P3)
PAN = {HATS: 196, FX: 72, EP: 84, LEAD: 112, ECHO: 212, P1: 40, P2: 148, P3: 216, BELL: 196}

INTRO = ["Fmaj7", "Am7", "Bbmaj7", "Csus4/C"]
VERSE = ["Fmaj7", "Am7", "Bbmaj7", "Csus4/C", "Dm7", "Am7", "Bbmaj7", "Gm7/C"]
CHORUS = ["Bbmaj7", "C", "Am7", "Dm7", "Gm7", "C/Am7", "Bbmaj7", "Csus4/C"]
BRIDGE = ["Dm7", "Bbmaj7", "Fmaj7", "C", "Dm7", "Bbmaj7", "Gm7", "Asus4/A"]
F_MAJOR = "f g a bb c d e"
LIFT = transpose(CHORUS, 2)     # the last chorus a whole tone up, in G
G_MAJOR = "g a b c d e f#"

VERSE_TUNE = [
    "a4 . . . . . g4 . a4 . . . c5 . . .      | e5 . . . . . . . . . . . d5 . c5 .",
    "d5 . . . . . c5 . d5 . . . f5 . . .      | f5 . . . . . . . e5 . . . . . . .",
    "d5 . . . . . c5 . d5 . . . a5 . . .      | g5 . . . . . . . e5 . . . c5 . . .",
    "d5 . . . . . f5 . a5 . . . g5 . . .      | f5 . . . . . . . e5 . . . . . ^ .",
]
VERSE2_TUNE = [
    "a4 . . . . . g4 . a4 . c5 . . . d5 c5    | e5 . . . . . . . g5 . . . e5 . d5 c5",
    "d5 . . . . . c5 . d5 . . . f5 . g5 .     | f5 . . . . . . . e5 . . . . . . .",
    "d5 . . . . . c5 . d5 . e5 . f5 . a5 .    | g5 . . . . . . . e5 . . . c5 . d5 .",
    "d5 . . . . . f5 . a5 . . . c6 . . .      | bb5 . . . a5 . . . g5 . . . . . ^ .",
]
CHORUS_TUNE = [
    "f5 . . . a5 . . . c6 . . . . . . .       | c6 . . . . . bb5 . a5 . . . g5 . . .",
    "a5 . . . . . . . . . . . e5 . . .        | f5 . . . . . e5 . d5 . . . a5 . . .",
    "bb5 . . . a5 . . . g5 . . . f5 . . .     | g5 . . . . . . . e5 . . . c6 . . .",
    "d6 . . . . . . . . . . . c6 . bb5 .      | c6 . . . . . . . g5 . . . . . ^ .",
]
INTERLUDE_TUNE = [
    "c6 . . . a5 . . . e6 . . . c6 . . .      | e6 . . . c6 . . . g6 . . . e6 . . .",
    "d6 . . . bb5 . . . f6 . . . d6 . a5 .    | f6 . . . . . . . e6 . . . . . . .",
    "f6 . . . d6 . . . a5 . . . c6 . . .      | e6 . . . . . c6 . . . a5 . . . . .",
    "d6 . . . f6 . . . a6 . . . f6 . . .      | g6 . . . . . . . e6 . . . . . ^ .",
]
BRIDGE_TUNE = [
    "a5 . . . . . . . . . . . . . . .         | bb5 . . . . . . . a5 . . . . . . .",
    "c6 . . . . . . . . . . . . . . .         | g5 . . . . . . . e5 . . . . . . .",
    "f5 . . . . . . . . . . . . . . .         | d6 . . . . . . . c6 . . . . . . .",
    "bb5 . . . . . . . a5 . . . g5 . . .      | a5 . . . . . . . c#6 . . . . . . .",
]

EP_FIGURE = "0 . . 2 . . 3 . . 2 . . 1 . 3 ."
EP_SPARSE = "0 . . . . . 2 . . . . . 3 . . ."
BASS_LINE = "r . . . . . . . r . . . 5 . . . | r . . . . . . . r . . . o . 5 ."
BASS_LONG = "r . . . . . . . . . . . . . . . | r . . . . . . . r . . . . . . ."
BELL_FIGURE = "0 . . 1 . . 2 . . 1 . . 0 . 2 ."


def instruments(song):
    kick = song.drum("soft kick", s.kick(SR, 0.34, top=120, bottom=44, decay=0.18, click=0.2, punch=1.3),
                     SR, volume=56)
    sn = s.snare(SR, 0.9, tone=175, decay=0.08, noise_decay=0.09, snap=0.6)
    cl = s.clap(SR, 0.9, centre=1100.0)
    tail = s.verb_tail(SR, 0.9, 31, decay=0.3)
    snare = song.drum("verb snare", s.normalize(s.mix(sn, cl, tail, gains=[0.7, 0.45, 0.35])), SR,
                      volume=64)
    hat = song.drum("hat", s.hat(HAT_SR, 0.05, 0.012), HAT_SR, volume=64)
    shaker = song.drum("shaker", s.shaker(HAT_SR, 0.08), HAT_SR, volume=56)
    crash = song.drum("crash", s.noise_loop(SR, 0.45, 41, 4000.0, tone=0.5), SR, volume=30, loop=True, pingpong=True,
                      env=[(0, 64), (10, 40), (50, 18), (120, 6), (200, 0)])
    swell = song.drum("swell", s.noise_loop(SR, 0.4, 43, 2500.0, lowpass=9000.0, tone=0.3), SR,
                      volume=28, loop=True, pingpong=True,
                      env=[(0, 0), (40, 10), (70, 28), (92, 64), (94, 0)])
    kit = {"k": (kick, "c4", 64), "K": (kick, "c4", 44), "s": (snare, "c4", 64),
           "g": (snare, "c4", 22), "h": (hat, "c4", 50), "q": (hat, "c4", 30),
           "t": (shaker, "c4", 48), "x": (crash, "c4", 56), "w": (swell, "c4", 64)}

    bass = song.tonal("round bass", s.tone(SR, 110.0, [(s.soft_saw_table(SR, 110.0, 500.0), 0, 0.8),
                                                       (s.sine_table(), 0, 0.7)], pre=0, loop=0.02),
                      volume=27, env=[(0, 64), (16, 52), (60, 44)], sustain=2, fadeout=2048)
    ep = song.tonal("e-piano", s.fm_tone(SR, 261.63, ratio=1, index=(2.4, 0.4, 0.3), ratio2=14,
                                         index2=0.5, pre=1.0, loop=0.02, detune=0),
                    volume=34, env=[(0, 64), (6, 50), (30, 36), (80, 24), (150, 12), (260, 0)],
                    fadeout=1024)
    pad = song.tonal("dream pad", s.tone(SR, 220.0, [(s.soft_saw_table(SR, 220.0, 1400.0), 0, 1.0),
                                                     (s.soft_saw_table(SR, 220.0, 1400.0), 1, 0.8),
                                                     (s.soft_saw_table(SR, 220.0, 1400.0), -1, 0.8)],
                                         k0=140, pre=0, loop=0.01),
                     volume=29, env=[(0, 0), (30, 50), (60, 64), (90, 56)], sustain=3, fadeout=640,
                     vibrato=(0, 40, 2, 5))
    lead = song.tonal("soft lead", s.chiff(s.tone(SR, 523.25, [(s.triangle_table(31), 0, 1.0),
                                                               (s.soft_saw_table(SR, 523.25, 2400.0), 1, 0.45)],
                                                  k0=200, pre=0.1, loop=0.01), 0.08, 0.35, 2600.0, 33),
                      volume=47, env=[(0, 20), (3, 64), (14, 54), (20, 50)], sustain=3, fadeout=1400,
                      vibrato=(0, 60, 4, 11))
    bell = song.tonal("glass bell", s.fm_tone(SR, 1046.5, ratio=3.5, k0=2, index=(3.0, 0.4, 0.2),
                                              pre=0.6, loop=0.02),
                      volume=29, env=[(0, 64), (8, 40), (30, 20), (80, 8), (150, 0)], fadeout=1024)
    return kit, bass, ep, pad, lead, bell


def build():
    song = Song(TITLE, 12, 6, 84, pan=PAN)
    kit, bass, ep, pad, lead, bell = instruments(song)

    K_MAIN = "k.........k..... | k......k..k....." * 2
    S_MAIN = "....s.......s..." * 3 + "....s.......s.gg"
    H_MAIN = "h.q.h.q.h.q.h.q." * 4
    T_MAIN = "..t...t...t...t." * 4

    def melody(p, lines, vol=None, delay=3, scale=0.35):
        text = " | ".join(lines)
        assert count_rows(text) == 64, count_rows(text)
        seq(p, LEAD, text, lead, vol=vol)
        echo(p, LEAD, ECHO, delay, scale)

    def band(p, chords, drums=True, shaker=False, figure=EP_FIGURE):
        c = bars(chords)
        hold(p, PADS, c, pad, note("a3"), vol=60)
        broken(p, EP, c, (figure + " | ") * 4, ep, note("f3"), vol=56)
        degree_line(p, BASS, c, BASS_LINE + " | " + BASS_LINE, bass, note("g1"))
        if drums:
            beat(p, KICK, K_MAIN, kit)
            beat(p, SNARE, S_MAIN, kit)
            beat(p, HATS, H_MAIN, kit)
        if shaker:
            beat(p, FX, T_MAIN, kit)

    # the intro opens with pads, e-piano, bass and a soft kick and hats, and the snare joins for the second
    p = song.pattern("intro1")
    hold(p, PADS, bars(INTRO), pad, note("a3"), vol=60)
    broken(p, EP, bars(INTRO), (EP_FIGURE + " | ") * 4, ep, note("f3"), vol=56)
    degree_line(p, BASS, bars(INTRO), BASS_LONG + " | " + BASS_LONG, bass, note("g1"))
    beat(p, KICK, "k.......k......." * 4, kit)
    beat(p, HATS, "..q.h.q.h.q.h.q." + "h.q.h.q.h.q.h.q." * 3, kit)
    p = song.pattern("intro2")
    band(p, INTRO)
    beat(p, FX, "." * 48 + "w" + "." * 15, kit)

    for half in (0, 1):
        chords = VERSE[half * 4: half * 4 + 4]
        p = song.pattern("verse%d" % (half + 1))
        band(p, chords)
        melody(p, VERSE_TUNE[half * 2: half * 2 + 2])
        p = song.pattern("verse%db" % (half + 1))
        band(p, chords, shaker=True)
        melody(p, VERSE2_TUNE[half * 2: half * 2 + 2])
        broken(p, BELL, bars(chords), (BELL_FIGURE + " | ") * 4, bell, note("c6"), count=3, vol=44)
        if half == 1:
            beat(p, FX, "." * 48 + "w" + "." * 15, kit)
            p.cells[50][FX] = [0, 0, 0, 0, 0]
            p.cells[54][FX] = [0, 0, 0, 0, 0]
            p.cells[58][FX] = [0, 0, 0, 0, 0]
            p.cells[62][FX] = [0, 0, 0, 0, 0]

    for half in (0, 1):
        chords = CHORUS[half * 4: half * 4 + 4]
        p = song.pattern("chorus%d" % (half + 1))
        band(p, chords, shaker=True)
        melody(p, CHORUS_TUNE[half * 2: half * 2 + 2])
        if half == 0:
            p.put(0, FX, note=note("c4"), ins=kit["x"][0], vol=56)
        p = song.pattern("final%d" % (half + 1))
        band(p, chords, shaker=True)
        seq(p, LEAD, " | ".join(CHORUS_TUNE[half * 2: half * 2 + 2]), lead)
        harmony(p, LEAD, ECHO, -2, F_MAJOR, 0.55)
        broken(p, BELL, bars(chords), (BELL_FIGURE + " | ") * 4, bell, note("c6"), count=3, vol=40)
        if half == 0:
            p.put(0, FX, note=note("c4"), ins=kit["x"][0], vol=60)

    for half in (0, 1):
        chords = BRIDGE[half * 4: half * 4 + 4]
        p = song.pattern("bridge%d" % (half + 1))
        c = bars(chords)
        hold(p, PADS, c, pad, note("a3"), vol=64)
        degree_line(p, BASS, c, BASS_LONG + " | " + BASS_LONG, bass, note("g1"), vol=54)
        broken(p, BELL, c, (BELL_FIGURE + " | ") * 4, bell, note("c6"), count=3, vol=48)
        broken(p, EP, c, (EP_SPARSE + " | ") * 4, ep, note("f3"), vol=44)
        melody(p, BRIDGE_TUNE[half * 2: half * 2 + 2], vol=52, delay=6, scale=0.45)
        if half == 1:
            beat(p, KICK, "k.......k......." * 2 + "k...k...k...k..." + "k.k.k.k.k.k.kkkk", kit)
            beat(p, HATS, "h.q.h.q.h.q.h.q." * 4, kit)
            beat(p, FX, "." * 48 + "w" + "." * 15, kit)

    # the interlude: the bell takes the tune over the verse's chords, the drums at half weight
    for half in (0, 1):
        chords = VERSE[half * 4: half * 4 + 4]
        c = bars(chords)
        p = song.pattern("interlude%d" % (half + 1))
        hold(p, PADS, c, pad, note("a3"), vol=56)
        broken(p, EP, c, ((EP_SPARSE if half == 0 else EP_FIGURE) + " | ") * 4, ep, note("f3"), vol=46)
        degree_line(p, BASS, c, BASS_LONG + " | " + BASS_LINE, bass, note("g1"))
        text = " | ".join(INTERLUDE_TUNE[half * 2: half * 2 + 2])
        seq(p, LEAD, text, bell, vol=60)
        echo(p, LEAD, ECHO, 6, 0.5)
        beat(p, FX, "..t...t...t...t." * 4, kit)
        if half == 0:
            beat(p, KICK, "k..............." * 4, kit)
            beat(p, HATS, "....h.......h..." * 4, kit)
        else:
            beat(p, KICK, K_MAIN, kit)
            beat(p, SNARE, "........s......." * 3 + "........s...s.gg", kit)
            beat(p, HATS, H_MAIN, kit)

    # the last chorus a whole tone up, the harmony voice and the bells over it
    for half in (0, 1):
        chords = LIFT[half * 4: half * 4 + 4]
        p = song.pattern("lift%d" % (half + 1))
        band(p, chords, shaker=True)
        seq(p, LEAD, " | ".join(CHORUS_TUNE[half * 2: half * 2 + 2]), lead, shift=2)
        harmony(p, LEAD, ECHO, -2, G_MAJOR, 0.55)
        broken(p, BELL, bars(chords), (BELL_FIGURE + " | ") * 4, bell, note("d6"), count=3, vol=40)
        if half == 0:
            p.put(0, FX, note=note("c4"), ins=kit["x"][0], vol=60)

    p = song.pattern("outro")
    hold(p, PADS, bars(INTRO), pad, note("a3"), vol=60)
    broken(p, EP, bars(INTRO), (EP_FIGURE + " | ") * 4, ep, note("f3"), vol=50)
    degree_line(p, BASS, bars(INTRO), BASS_LONG + " | " + BASS_LONG, bass, note("g1"))
    beat(p, KICK, "k.........k....." * 4, kit)
    beat(p, HATS, "h.q.h.q.h.q.h.q." * 4, kit)
    broken(p, BELL, bars(INTRO), (BELL_FIGURE + " | ") * 4, bell, note("c6"), count=3, vol=36)
    # and the band falls away to the pads and a last memory of the verse
    p = song.pattern("outro2")
    hold(p, PADS, bars(INTRO), pad, note("a3"), vol=52)
    broken(p, EP, bars(INTRO), (EP_SPARSE + " | ") * 4, ep, note("f3"), vol=42)
    degree_line(p, BASS, bars(INTRO), BASS_LONG + " | " + BASS_LONG, bass, note("g1"), vol=50)
    melody(p, VERSE_TUNE[0:2], vol=44, delay=6, scale=0.45)

    order = ["intro1", "intro2",
             "verse1", "verse2", "chorus1", "chorus2",
             "verse1b", "verse2b", "chorus1", "chorus2",
             "bridge1", "bridge2",
             "interlude1", "interlude2",
             "final1", "final2",
             "lift1", "lift2",
             "outro", "outro2"]
    return song.module(order, 1)
