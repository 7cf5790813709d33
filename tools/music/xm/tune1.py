# tune1.py -- "Pixel Strut": bright chip-funk in A dorian, 118 BPM
import synth as s
from song import (Song, arp_line, bars, beat, chord_hits, count_rows, degree_line, echo, harmony, note, seq,
                  transpose)

TITLE = "Pixel Strut"
COMPOSER = "Vexa/Quorvane"

SR = 22050
HAT_SR = 32000

# channels
KICK, SNARE, HATS, BASS, ARP, LEAD, ECHO, ST1, ST2, ST3 = range(10)
STABS = (ST1, ST2, ST3)
PAN = {HATS: 196, LEAD: 92, ECHO: 220, ST1: 36, ST2: 150, ST3: 220}

# ---- harmony: one chord per bar -------------------------------------------------------
VAMP = ["Am7", "D9", "Am7", "D9"]
VERSE = ["Am7", "D9", "Am7", "D9", "Fmaj7", "Em7", "Dm7", "E7sus4/E7"]
CHORUS = ["Fmaj7", "G", "Em7", "Am7", "Dm7", "G", "Cmaj7", "E7"]
BREAK = ["Fmaj7", "Em7", "Dm7", "E7"]
MIDDLE = ["Dm7", "G7", "Cmaj7", "Fmaj7", "Bm7b5", "E7", "Am7", "A7"]
LIFT = transpose(CHORUS, 2)     # the last choruses a whole tone up
LIFTED = "d e f# g a b c#"

# ---- melodies: one token per row, 16 rows a bar ----------------------------------------
VERSE_TUNE = [
    "a4 . c5 . . e5 . g5 . . e5 . d5 . c5 .   | e5 . . . d5 . . c5 . a4 . . f#4 . a4 .",
    "c5 . . e5 . . a5 . g5 . e5 . . d5 e5 .   | f#5 . . . e5 . d5 . e5 . . . ^ . . .",
    "a5 . . . g5 . e5 . . c5 . . e5 . g5 .    | g5 . . . f#5 . e5 . . d5 . . b4 . d5 .",
    "f5 . . . e5 . d5 . . c5 . . a4 . c5 d5   | e5 . . . . . . . g#5 . . . b5 . d6 .",
]
CHORUS_TUNE = [
    "c6 . . . . . a5 . . . g5 . a5 . . .      | b5 . . . . . . . d6 . . . b5 . g5 .",
    "e5 . . . g5 . . . b5 . . . a5 . g5 .     | a5 . . . . . . . . . . . e5 . g5 .",
    "a5 . . . . . f5 . . . e5 . f5 . . .      | g5 . . . . . d5 . . . b4 . d5 . g5 .",
    "e5 . . . . . . . g5 . . . b5 . . .      | g#5 . . . . . b5 . . . d6 . c6 . b5 .",
]
BREAK_TUNE = [
    "a5 . . . . . . . . . . . c6 . . .        | b5 . . . . . . . g5 . . . . . . .",
    "a5 . . . . . . . f5 . . . . . a5 .       | g#5 . . . . . . . . . . . ^ . . .",
]
SOLO_TUNE = [
    "e6 . d6 c6 a5 . g5 . a5 c6 . a5 g5 e5 . .  | f#5 . a5 . c6 . d6 . e6 . d6 . c6 . a5 .",
    "g5 a5 c6 . a5 . g5 e5 . g5 a5 . c6 . d6 .  | e6 . . . d6 . c6 . a5 . . . ^ . . .",
]

MIDDLE_TUNE = [
    "f5 . . . a5 . . . c6 . . . a5 . g5 .     | f5 . . . . . d5 . . . b4 . d5 . f5 .",
    "e5 . . . g5 . . . b5 . . . . . a5 .      | a5 . . . . . . . e5 . . . c5 . e5 .",
    "d5 . . . f5 . . . a5 . . . . . g#5 .     | b5 . . . . . g#5 . . . e5 . d5 . e5 .",
    "c6 . . . . . . . a5 . . . e5 . . .       | c#6 . . . . . . . e6 . . . ^ . . .",
]
DROP_TUNE = [
    "a5 . c6 . a5 . . . . . . . . . . .       | f#5 . a5 . . . e5 . . . . . . . . .",
    "a5 . c6 . e6 . . . d6 . c6 . a5 . . .    | c6 . . . . . . . ^ . . . . . . .",
]
OUTRO_TUNE = [
    "a5 . . . . . . . . . . . e5 . . .        | g5 . . . . . . . . . . . e5 . d5 .",
    "f5 . . . . . . . . . . . e5 . . .        | e5 . . . . . . . ^ . . . . . . .",
]

SOLO2_TUNE = [
    "c6 . a5 . f5 . a5 c6 . e6 . c6 a5 . g5 .   | g5 . . . b5 . . d6 . . b5 . g5 . e5 .",
    "f5 . a5 . d6 . c6 . a5 . f5 . d5 . f5 .    | e5 . a5 . b5 . . . g#5 . b5 . d6 . e6 .",
]

# ---- groove: one character per row -----------------------------------------------------
BASS_GROOVE = "r . r:30 o . . r . 7 . o . r . 5 .  | r . r:30 o . . r . . 3 . 5 . 7 o ."
BASS_BREAK = "r . . . . . . . 5 . . . o . . .   | r . . . . . . . l . . . r . . ."


def instruments(song):
    kick = song.drum("kick", s.kick(SR, 0.3, top=170, bottom=50, decay=0.14, click=0.6), SR, volume=52)
    snare = song.drum("snare", s.snare(SR, 0.24, tone=190, snap=0.75), SR, volume=64)
    clap = song.drum("clap", s.clap(SR, 0.26), SR, volume=48)
    hat = song.drum("hat", s.hat(HAT_SR, 0.06, 0.015), HAT_SR, volume=64)
    ohat = song.drum("open hat", s.noise_loop(HAT_SR, 0.12, 9, 7000.0), HAT_SR, volume=34, loop=True,
                     env=[(0, 64), (4, 40), (12, 14), (24, 0)])
    crash = song.drum("crash", s.noise_loop(SR, 0.4, 11, 4500.0, tone=0.6), SR, volume=34, loop=True,
                      pingpong=True, env=[(0, 64), (10, 44), (40, 20), (90, 6), (140, 0)])
    kit = {
        "k": (kick, "c4", 64), "K": (kick, "c4", 48),
        "s": (snare, "c4", 64), "g": (snare, "c4", 20), "c": (clap, "c4", 56),
        "h": (hat, "c4", 56), "q": (hat, "c4", 34), "o": (ohat, "c4", 40),
        "x": (crash, "c4", 56),
    }
    bass = song.tonal("pulse bass", s.tone(SR, 110.0, [(s.pulse_table(60, 0.3), 0, 1.0)], pre=0.22,
                                           cutoff=(3200.0, 700.0, 0.05), q=1.3,
                                           amp=(0.002, 0.12, 0.55)),
                      volume=48, env=[(0, 64), (2, 64), (4, 0)], sustain=1, fadeout=0)
    arp = song.tonal("chip arp", s.tone(SR, 440.0, [(s.square_table(21), 0, 1.0)], pre=0.01, loop=0.01),
                     volume=30, env=[(0, 64), (3, 48), (10, 36), (12, 36), (14, 0)], sustain=3,
                     pan=52)
    lead = song.tonal("pulse lead", s.tone(SR, 440.0, [(s.pulse_table(24, 0.2), 0, 0.7),
                                                        (s.pulse_table(24, 0.35), 0, 0.4)],
                                           pre=0.02, loop=0.01),
                      volume=46, env=[(0, 64), (6, 52), (8, 52), (14, 0)], sustain=2,
                      vibrato=(0, 24, 3, 12))
    stab = song.tonal("funk stab", s.tone(SR, 330.0, [(s.saw_table(30), 0, 1.0)], pre=0.22,
                                          cutoff=(6000.0, 900.0, 0.04), q=0.9,
                                          amp=(0.001, 0.07, 0.25)),
                      volume=40, env=[(0, 64), (6, 40), (8, 0)], sustain=1)
    pad = song.tonal("glass pad", s.tone(SR, 330.0, [(s.triangle_table(15), 0, 1.0),
                                                      (s.pulse_table(12, 0.5), 1, 0.35)],
                                         k0=100, pre=0, loop=0.2),
                     volume=30, env=[(0, 0), (16, 64), (40, 50), (50, 0)], sustain=2, fadeout=512,
                     vibrato=(0, 0, 2, 6))
    return kit, bass, arp, lead, stab, pad


def build():
    song = Song(TITLE, 10, 6, 118, pan=PAN)
    kit, bass, arp, lead, stab, pad = instruments(song)

    def drums(p, kick, snare, hats):
        beat(p, KICK, kick, kit)
        beat(p, SNARE, snare, kit)
        beat(p, HATS, hats, kit)

    K_MAIN = "k.....k.k.....k. | k.k....k..k..... | k.....k.k.....k. | k.k....k..k.k..."
    S_MAIN = "....s..g..g.s..g | ....s..g....s... | ....s..g..g.s..g | ....s..g..s.s.gs"
    S_CLAP = "....c..g..g.c..g | ....c..g....c... | ....c..g..g.c..g | ....c..g..c.c.gs"
    H_MAIN = "hqhqhqhqhqhqhqoq" * 4
    H_INTRO = "h.q.h.q.h.q.h.q." * 4

    def lead_line(p, lines, vol=None, shift=0):
        text = " | ".join(lines)
        assert count_rows(text) == 64, count_rows(text)
        seq(p, LEAD, text, lead, vol=vol, shift=shift)
        echo(p, LEAD, ECHO, 3, 0.4)

    def groove(p, chords, groove_text=BASS_GROOVE):
        degree_line(p, BASS, bars(chords), (groove_text + " | ") * 2, bass, note("e1"), gate=2)

    # intro: kick, hats and snare with the bass vamp and the arpeggio from the first bar, then the full
    # groove; the hats come in on the first bar's third row, after the kick
    p = song.pattern("intro1")
    drums(p, K_MAIN, "....s.......s..." * 4, ".." + H_MAIN[2:])
    groove(p, VAMP)
    arp_line(p, ARP, bars(VAMP), "x.o.o.x.o.x.o.o.", arp)
    p = song.pattern("intro2")
    drums(p, K_MAIN, "....s.......s..." * 3 + "....s...s.ssssss", H_MAIN)
    groove(p, VAMP)
    arp_line(p, ARP, bars(VAMP), "x.o.o.x.o.x.o.o.", arp)

    for half in (0, 1):
        p = song.pattern("verse%d" % (half + 1))
        chords = VERSE[half * 4: half * 4 + 4]
        drums(p, K_MAIN, S_MAIN, H_MAIN)
        if half == 0:
            p.put(0, SNARE, note=note("c4"), ins=kit["x"][0], vol=52)
        groove(p, chords)
        lead_line(p, VERSE_TUNE[half * 2: half * 2 + 2])
        chord_hits(p, STABS, bars(chords), "..x...x...x..x.." * 4, stab, note("e4"), vol=40, gate=2)

        p = song.pattern("verse%db" % (half + 1))
        drums(p, K_MAIN, S_CLAP, H_MAIN)
        groove(p, chords)
        lead_line(p, VERSE_TUNE[half * 2: half * 2 + 2])
        arp_line(p, ARP, bars(chords), "x.o.o.x.o.x.o.o.", arp)
        chord_hits(p, STABS, bars(chords), "..x...x...x..x.." * 4, stab, note("e4"), vol=34, gate=2)

    for half in (0, 1):
        p = song.pattern("chorus%d" % (half + 1))
        chords = CHORUS[half * 4: half * 4 + 4]
        drums(p, K_MAIN, S_CLAP if half else S_MAIN, H_MAIN)
        if half == 0:
            p.put(0, SNARE, note=note("c4"), ins=kit["x"][0], vol=56)
        groove(p, chords)
        lead_line(p, CHORUS_TUNE[half * 2: half * 2 + 2])
        arp_line(p, ARP, bars(chords), "x.o.x.o.x.o.x.o.", arp)
        chord_hits(p, STABS, bars(chords), "x..............." * 4, pad, note("e4"), vol=40)

    for half in (0, 1):
        p = song.pattern("break%d" % (half + 1))
        chord_hits(p, STABS, bars(BREAK), "x..............." * 4, pad, note("e4"), vol=40)
        degree_line(p, BASS, bars(BREAK), BASS_BREAK + " | " + BASS_BREAK, bass, note("e1"), vol=44)
        arp_line(p, ARP, bars(BREAK), "x.o.o.o.x.o.o.o.", arp, octave=5, vols=(30, 18))
        lead_line(p, BREAK_TUNE, vol=40)
        if half == 0:
            beat(p, HATS, "..q...q...q...q." * 4, kit)
        else:
            beat(p, HATS, "h.q.h.q.h.q.h.q." * 4, kit)
            beat(p, KICK, "k...k...k...k..." * 3 + "k.k.k.k.kkkkkkkk", kit)
            roll = "s.......s......." * 2 + "s...s...s...s..." + "s.s.s.s.ssssssss"
            beat(p, SNARE, roll, {"s": (kit["s"][0], "c4", 40)})
            for r in range(32, 64):
                if p.cells[r][SNARE][0]:
                    p.put(r, SNARE, vol=24 + (r - 32) * 40 // 32, of=kit["s"][0])

    for half in (0, 1):
        p = song.pattern("solo%d" % (half + 1))
        chords = VERSE[half * 4: half * 4 + 4]
        drums(p, K_MAIN, S_CLAP, H_MAIN)
        if half == 0:
            p.put(0, SNARE, note=note("c4"), ins=kit["x"][0], vol=56)
        groove(p, chords)
        if half == 0:
            lead_line(p, SOLO_TUNE)
        else:
            lead_line(p, SOLO2_TUNE)
        arp_line(p, ARP, bars(chords), "x.o.o.x.o.x.o.o.", arp)
        chord_hits(p, STABS, bars(chords), "..x...x...x..x.." * 4, stab, note("e4"), vol=36, gate=2)

    # the theme again over the middle eight's harmony
    for half in (0, 1):
        p = song.pattern("middle%d" % (half + 1))
        chords = MIDDLE[half * 4: half * 4 + 4]
        drums(p, K_MAIN, S_CLAP, H_INTRO if half == 0 else H_MAIN)
        groove(p, chords)
        lead_line(p, MIDDLE_TUNE[half * 2: half * 2 + 2])
        arp_line(p, ARP, bars(chords), "x.o.x.o.o.x.o.x.", arp, octave=5, vols=(32, 20))
        chord_hits(p, STABS, bars(chords), "x.......x......." * 4, pad, note("e4"), vol=34)

    # the drop: the band thins to kick, bass and arpeggio, then builds back up
    p = song.pattern("drop1")
    beat(p, KICK, "k.......k......." * 4, kit)
    beat(p, HATS, H_INTRO, kit)
    groove(p, VAMP)
    arp_line(p, ARP, bars(VAMP), "x.o.o.o.x.o.o.o.", arp, octave=5, vols=(30, 18))
    p = song.pattern("drop2")
    drums(p, K_MAIN, "....s.......s..." * 4, H_MAIN)
    groove(p, VAMP)
    arp_line(p, ARP, bars(VAMP), "x.o.o.x.o.x.o.o.", arp)
    lead_line(p, DROP_TUNE)
    chord_hits(p, STABS, bars(VAMP), "......x.......x." * 4, stab, note("e4"), vol=32, gate=2)
    p = song.pattern("drop3")
    beat(p, KICK, "k...k...k...k..." * 3 + "k.k.k.k.kkkkkkkk", kit)
    beat(p, HATS, "h.q.h.q.h.q.h.q." * 4, kit)
    groove(p, VAMP)
    arp_line(p, ARP, bars(VAMP), "x.o.x.o.x.o.x.o.", arp, octave=5, vols=(34, 22))
    roll = "s.......s......." + "s...s...s...s..." + "s.s.s.s.s.s.s.s." + "ssssssssssssssss"
    beat(p, SNARE, roll, {"s": (kit["s"][0], "c4", 40)})
    for r in range(64):
        if p.cells[r][SNARE][0]:
            p.put(r, SNARE, vol=16 + r * 44 // 64, of=kit["s"][0])

    # the verse theme comes back doubled an octave under, on the other side
    for half in (0, 1):
        p = song.pattern("verse%dc" % (half + 1))
        chords = VERSE[half * 4: half * 4 + 4]
        drums(p, K_MAIN, S_CLAP, "hqhqoqhqhqhqoqhq" * 4)
        if half == 0:
            p.put(0, SNARE, note=note("c4"), ins=kit["x"][0], vol=56)
        groove(p, chords)
        seq(p, LEAD, " | ".join(VERSE_TUNE[half * 2: half * 2 + 2]), lead)
        echo(p, LEAD, ECHO, 0, 0.6, shift=-12)
        arp_line(p, ARP, bars(chords), "x.o.x.o.o.x.o.x.", arp, octave=5, vols=(30, 18))
        chord_hits(p, STABS, bars(chords), "x..x..x...x.x..." * 4, stab, note("e4"), vol=34, gate=2)

    # the last choruses a whole tone up: first with the harmony voice, then with stabs and echo
    for half in (0, 1):
        chords = LIFT[half * 4: half * 4 + 4]
        p = song.pattern("lift%d" % (half + 1))
        drums(p, K_MAIN, S_CLAP, H_MAIN)
        if half == 0:
            p.put(0, SNARE, note=note("c4"), ins=kit["x"][0], vol=60)
        groove(p, chords)
        seq(p, LEAD, " | ".join(CHORUS_TUNE[half * 2: half * 2 + 2]), lead, shift=2)
        harmony(p, LEAD, ECHO, -2, LIFTED, 0.6)
        arp_line(p, ARP, bars(chords), "x.o.x.o.x.o.x.o.", arp)
        chord_hits(p, STABS, bars(chords), "x..............." * 4, pad, note("f#4"), vol=40)
        p = song.pattern("lift%db" % (half + 1))
        drums(p, K_MAIN, S_CLAP if half == 0 else S_MAIN, "hqhqhqhqhqhqhqoq" * 4)
        if half == 0:
            p.put(0, SNARE, note=note("c4"), ins=kit["x"][0], vol=56)
        groove(p, chords)
        lead_line(p, CHORUS_TUNE[half * 2: half * 2 + 2], shift=2)
        arp_line(p, ARP, bars(chords), "x.o.o.x.o.x.o.o.", arp, octave=5, vols=(30, 18))
        chord_hits(p, STABS, bars(chords), "..x...x...x..x.." * 4, stab, note("f#4"), vol=36, gate=2)

    # back home to A: the band falls away under a last slow phrase, and the intro leads into the verse
    p = song.pattern("outro")
    chord_hits(p, STABS, bars(BREAK), "x..............." * 4, pad, note("e4"), vol=38)
    degree_line(p, BASS, bars(BREAK), BASS_BREAK + " | " + BASS_BREAK, bass, note("e1"), vol=44)
    arp_line(p, ARP, bars(BREAK), "x.o.o.o.x.o.o.o.", arp, octave=5, vols=(28, 16))
    lead_line(p, OUTRO_TUNE, vol=40)
    beat(p, KICK, "k..............." * 4, kit)
    beat(p, HATS, "..q...q...q...q." * 4, kit)

    order = ["intro1", "intro2",
             "verse1", "verse2", "verse1b", "verse2b",
             "chorus1", "chorus2",
             "break1", "break2",
             "chorus1", "chorus2",
             "middle1", "middle2",
             "solo1", "solo2",
             "drop1", "drop2", "drop3",
             "verse1c", "verse2c",
             "lift1", "lift2", "lift1b", "lift2b",
             "outro", "intro2"]
    return song.module(order, 2)
