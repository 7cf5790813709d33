# tune3.py -- "Night Engine": driving electro-techno in G minor, 132 BPM
import synth as s
from song import Song, add_gate, bars, beat, count_rows, degree_line, echo, harmony, hold, note, seq

TITLE = "Night Engine"
COMPOSER = "Koil Sektor"

SR = 22050
HAT_SR = 32000
PAD_SR = 16000

KICK, CLAP, HATS, OHAT, BASS, ACID, STAB, LEAD, ECHO, FX, PAD2, PAD3 = range(12)
ACID_PAN = 64   # also the acid patches' own pan: its slides carry their instrument
PAN = {HATS: 192, OHAT: 64, ACID: ACID_PAN, STAB: 204, LEAD: 184, ECHO: 36, FX: 200, PAD2: 36, PAD3: 220}

MAIN = ["Gm7", "Gm7", "Gm7", "Gm7"]
LIFT = ["Ebmaj7", "F", "Gm7", "Gm7"]
BREAK = ["Cm9", "Ebmaj7", "Bbmaj7", "F"]
CSEC = ["Cm9", "Cm9", "Ebmaj7", "Dm7"]
C_SHIFTS = (5, 5, 5, 7)     # the acid riff moved to each bar's root
G_MINOR = "g a bb c d eb f"

ACID_A = "g2:60 . g3:40 g2:44 . g2:44 bb2:60 . g2:44 f3:60!306 . g2:44 d3:44 . c3:60!306 bb2:44"
ACID_B = "g2:60 g2:40 g3:60!308 . bb2:44 . g2:44 c3:60 . d3:60!306 f3:44 . g3:60!304 . f3:44 d3:44"
ACID_C = "g2:60 . bb2:44 g2:40 d3:60!306 . g2:44 . f2:60 . g2:44 bb2:44 . c3:60!306 . d3:44"
ACID_LOW = "g2:50 . . . g2:36 . . . g2:50 . . . g2:36 . bb2:40 ."

LEAD_A = ["d5 . . g5 . . bb5 . a5 . . f5 . . d5 .   | c5 . . d5 . . f5 . g5 . . . . . . ."] * 2
LEAD_B = ["g5 . . bb5 . . d6 . c6 . . bb5 . . g5 .  | a5 . . c6 . . f6 . d6 . . c6 . . a5 .",
          "bb5 . . a5 . . g5 . d5 . . f5 . . g5 .   | g5 . . . . . . . . . . . ^ . . ."]
LEAD_BREAK = ["d6 . . . . . . . . . . . c6 . bb5 .     | bb5 . . . . . . . g5 . . . . . . .",
              "a5 . . . . . . . f5 . . . d6 . . .      | c6 . . . . . . . . . . . a5 . . ."]
LEAD_BUILD = ["d6 . . . . . . . . . . . eb6 . d6 .     | bb5 . . . . . . . g5 . . . bb5 . . .",
              "a5 . . . . . . . c6 . . . d6 . . .      | f6 . . . . . . . . . . . ^ . . ."]

LEAD_ANSWER = ["g5 . . . f5 . d5 . . . . . bb4 . c5 .   | d5 . . . . . . . . . . . ^ . . .",
               "bb5 . . . a5 . g5 . . . f5 . d5 . f5 .  | g5 . . . . . . . . . . . ^ . . ."]
LEAD_C = ["eb5 . . g5 . . bb5 . d6 . . c6 . . g5 .   | bb5 . . . . . g5 . . . f5 . eb5 . d5 .",
          "g5 . . bb5 . . d6 . f6 . . d6 . . bb5 .   | a5 . . . . . f5 . . . d5 . . . ^ ."]
LEAD_C2 = ["c6 . . . bb5 . g5 . . . eb5 . . . g5 .  | f5 . . . . . . . g5 . . . bb5 . . .",
           "bb5 . . . . . . . g5 . . . d6 . . .     | c6 . . . . . a5 . . . . . ^ . . ."]

BASS_OFF = ". . r . . . r . . . r . . . r r"
BASS_ROLL = ". r r r . r r r . r r r . r o r"


def instruments(song):
    kick = song.drum("kick", s.kick(SR, 0.34, top=180, bottom=47, decay=0.17, click=0.5, punch=2.0), SR,
                     volume=48)
    clap = song.drum("clap", s.normalize(s.mix(s.clap(SR, 0.3, 51, 1250.0), s.verb_tail(SR, 0.3, 52, 0.09),
                                               gains=[1.0, 0.25])), SR, volume=64)
    snare = song.drum("snare", s.snare(SR, 0.18, tone=200, snap=0.8, seed=53), SR, volume=46)
    hat = song.drum("hat", s.hat(HAT_SR, 0.045, 0.011, seed=54), HAT_SR, volume=54)
    ohat = song.drum("open hat", s.noise_loop(HAT_SR, 0.1, 55, 7500.0, tone=0.5), HAT_SR, volume=36,
                     loop=True, env=[(0, 64), (5, 36), (12, 14), (20, 0)])
    ride = song.drum("ride", s.noise_loop(HAT_SR, 0.1, 56, 5000.0, tone=0.9), HAT_SR, volume=26, loop=True,
                     env=[(0, 64), (3, 40), (20, 22), (60, 0)])
    crash = song.drum("crash", s.noise_loop(SR, 0.3, 57, 4000.0, tone=0.6), SR, volume=34, loop=True, pingpong=True,
                      env=[(0, 64), (10, 40), (50, 16), (110, 0)])
    kit = {"k": (kick, "c4", 64), "c": (clap, "c4", 64), "s": (snare, "c4", 60),
           "h": (hat, "c4", 50), "q": (hat, "c4", 30), "o": (ohat, "c4", 48),
           "r": (ride, "c4", 50), "x": (crash, "c4", 60)}

    bass = song.tonal("sub bass", s.tone(SR, 98.0, [(s.sine_table(), 0, 1.0),
                                                    (s.soft_saw_table(SR, 98.0, 400.0), 0, 0.5)],
                                         pre=0, loop=0.02),
                      volume=38, env=[(0, 64), (3, 44), (5, 36), (7, 0)], sustain=2)
    acid = song.tonal("acid", s.tone(SR, 110.0, [(s.saw_table(90), 0, 1.0)], pre=0.2, loop=0.02,
                                     cutoff=(2200.0, 380.0, 0.07), q=4.0, saturate=1.6),
                      volume=38, pan=ACID_PAN, env=[(0, 64), (4, 52), (6, 48), (9, 0)], sustain=2)
    accent = song.tonal("acid accent", s.tone(SR, 110.0, [(s.saw_table(90), 0, 1.0)], pre=0.2, loop=0.02,
                                              cutoff=(4400.0, 520.0, 0.1), q=6.0, saturate=2.2),
                        volume=38, pan=ACID_PAN, env=[(0, 64), (4, 54), (6, 50), (9, 0)], sustain=2)
    stab = song.tonal("dub chord", s.tone(SR, 196.0, [(s.soft_saw_table(SR, 196.0, 3000.0), 0, 1.0),
                                                          (s.soft_saw_table(SR, 235.0, 3000.0), 2, 0.8),
                                                          (s.soft_saw_table(SR, 294.0, 3000.0), 5, 0.8),
                                                          (s.soft_saw_table(SR, 352.0, 3000.0), 8, 0.7)],
                                          k0=10, pre=0.25, loop=0.02, cutoff=(5000.0, 700.0, 0.05), q=1.2,
                                          amp=(0.001, 0.09, 0.18)),
                      volume=52, env=[(0, 64), (6, 44), (10, 34)], sustain=2, fadeout=3000)
    lead = song.tonal("pulse lead", s.tone(SR, 587.33, [(s.pulse_table(14, 0.25), 0, 1.0)], pre=0, loop=0.01),
                      volume=40, env=[(0, 64), (4, 50), (12, 40)], sustain=2, fadeout=1500,
                      vibrato=(0, 40, 3, 14))
    pad = song.tonal("night pad", s.tone(PAD_SR, 220.0, [(s.soft_saw_table(PAD_SR, 220.0, 1300.0), 0, 1.0),
                                                         (s.soft_saw_table(PAD_SR, 220.0, 1300.0), 1, 0.8)],
                                         k0=100, pre=0, loop=0.01),
                     volume=30, env=[(0, 0), (40, 56), (80, 64)], sustain=2, fadeout=800,
                     vibrato=(0, 0, 2, 4))
    return kit, bass, acid, accent, stab, lead, pad


def build():
    song = Song(TITLE, 12, 6, 132, pan=PAN)
    kit, bass, acid, accent, stab, lead, pad = instruments(song)

    K4 = "k...k...k...k..." * 4
    C24 = "....c.......c..." * 4
    H16 = "qhqhqhqhqhqhqhqh" * 4
    H8 = "h.h.h.h.h.h.h.h." * 4
    OFF = "..o...o...o...o." * 4
    RIDE = "r.r.r.r.r.r.r.r." * 4

    def riff(p, text, bars_=4, accents=False, shifts=(0, 0, 0, 0)):
        for b in range(bars_):
            seq(p, ACID, text, acid, start=16 * b, shift=shifts[b])
        add_gate(p, ACID, 1)
        if accents:     # the loudest steps squelch with the brighter patch
            for row in p.cells:
                cell = row[ACID]
                if cell[1] == acid and cell[2] >= 0x10 + 60 * 38 // 64:
                    cell[1] = accent

    def lead_line(p, lines, scale=0.4):
        text = " | ".join(lines)
        assert count_rows(text) == 64, count_rows(text)
        seq(p, LEAD, text, lead)
        echo(p, LEAD, ECHO, 3, scale)

    def stabs(p, roots, rhythm="..x..x....x..x.."):
        for b, r in enumerate(roots):
            for i, c in enumerate(rhythm):
                if c == "x":
                    p.put(b * 16 + i, STAB, note=note(r), ins=stab, vol=60)
                    if b * 16 + i + 2 < 64:
                        p.put(b * 16 + i + 2, STAB, note=97)

    def groove(p, chords, line=BASS_OFF):
        degree_line(p, BASS, bars(chords), " | ".join([line] * 4), bass, note("a1"), gate=1)

    # the intro opens with kick, clap, hats, the bass and the acid line's low pulse; the dub chord joins
    # for the second
    p = song.pattern("intro1")
    beat(p, KICK, K4, kit)
    beat(p, CLAP, C24, kit)
    beat(p, HATS, ".." + H8[2:], kit)
    beat(p, OHAT, OFF, kit)
    groove(p, MAIN)
    riff(p, ACID_LOW)
    p = song.pattern("intro2")
    beat(p, KICK, K4, kit)
    beat(p, HATS, H16, kit)
    beat(p, OHAT, OFF, kit)
    beat(p, CLAP, C24, kit)
    groove(p, MAIN)
    riff(p, ACID_LOW)
    stabs(p, ["g3"] * 4)
    beat(p, FX, "." * 60 + "s.ss", kit)

    def main(name, acid_text, with_stabs=False, with_lead=False, ride=False, crash=False):
        p = song.pattern(name)
        beat(p, KICK, K4, kit)
        beat(p, CLAP, C24, kit)
        beat(p, HATS, H16, kit)
        beat(p, OHAT, OFF, kit)
        groove(p, MAIN)
        riff(p, acid_text, accents=with_stabs)
        if with_stabs:
            stabs(p, ["g3"] * 4)
        if with_lead:
            lead_line(p, LEAD_A)
        if ride:
            beat(p, FX, RIDE, kit)
        if crash:
            p.put(0, FX, note=note("c4"), ins=kit["x"][0], vol=60)
        return p

    main("a1", ACID_A, crash=True)
    main("a2", ACID_B)
    main("a3", ACID_A, with_stabs=True, crash=True)
    main("a4", ACID_B, with_stabs=True, with_lead=True, ride=True)

    for half in (0, 1):
        p = song.pattern("b%d" % (half + 1))
        beat(p, KICK, K4, kit)
        beat(p, CLAP, C24, kit)
        beat(p, HATS, H16, kit)
        beat(p, OHAT, OFF, kit)
        beat(p, FX, RIDE, kit)
        if half == 0:
            p.put(0, FX, note=note("c4"), ins=kit["x"][0], vol=60)
        else:
            p.cells[60][CLAP] = [0, 0, 0, 0, 0]
            beat(p, CLAP, "." * 56 + "s.s.ssss", {"s": (kit["s"][0], "c4", 50)})
        groove(p, LIFT, BASS_ROLL)
        riff(p, ACID_B if half else ACID_A, accents=True)
        stabs(p, ["c4", "d4", "g3", "g3"])
        lead_line(p, LEAD_B)

    for half in (0, 1):
        p = song.pattern("break%d" % (half + 1))
        hold(p, (PAD2, PAD3, FX), bars(BREAK), pad, note("g3"), vol=60)
        degree_line(p, BASS, bars(BREAK), " | ".join(["r . . . . . . . . . . . . . . ."] * 4), bass,
                    note("a1"), vol=50)
        lead_line(p, LEAD_BREAK if half == 0 else LEAD_BUILD, 0.5)
        if half == 0:
            seq(p, ACID, " | ".join([ACID_LOW] * 4), acid, vol=40)
            add_gate(p, ACID, 2)
            beat(p, HATS, "..q...q...q...q." * 4, kit)
        else:
            riff(p, ACID_A)
            roll = "s.......s......." * 2 + "s...s...s...s..." + "s.s.s.s.ssssssss"
            beat(p, CLAP, roll, kit)
            for r in range(64):
                if p.cells[r][CLAP][0]:
                    p.put(r, CLAP, vol=16 + r * 48 // 64, of=kit["s"][0])
            beat(p, HATS, H8, kit)
            beat(p, KICK, "k..............." * 2 + "k.......k......." + "k...k...k...k...", kit)

    # a second A: the acid turns to a new riff and the lead answers itself
    for half in (0, 1):
        p = main("a%d" % (half + 5), ACID_C, with_stabs=True, ride=half == 1, crash=half == 0)
        lead_line(p, LEAD_A if half == 0 else LEAD_ANSWER)

    # C: the riff follows the roots of a darker turn, first bare, then with the ride, then with a tune
    for n in range(4):
        p = song.pattern("c%d" % (n + 1))
        beat(p, KICK, K4, kit)
        beat(p, CLAP, C24 if n else "....c..........." * 4, kit)
        beat(p, HATS, H16 if n else H8, kit)
        beat(p, OHAT, OFF, kit)
        groove(p, CSEC)
        riff(p, ACID_C, accents=n >= 2, shifts=C_SHIFTS)
        stabs(p, ["c4", "c4", "c4", "d4"])
        if n == 0:
            p.put(0, FX, note=note("c4"), ins=kit["x"][0], vol=56)
        if n >= 1:
            beat(p, FX, RIDE, kit)
        if n >= 2:
            lead_line(p, LEAD_C if n == 2 else LEAD_C2)

    # the dub: chord stabs thrown to both sides by their own delays, the kick comes back halfway
    for half in (0, 1):
        p = song.pattern("dub%d" % (half + 1))
        stabs(p, ["g3"] * 4, "x.....x.....x...")
        echo(p, STAB, PAD2, 3, 0.55)
        echo(p, STAB, PAD3, 6, 0.35)
        degree_line(p, BASS, bars(MAIN), " | ".join(["r . . . . . . . r . . . . . . ."] * 4), bass,
                    note("a1"), vol=50)
        seq(p, ACID, " | ".join([ACID_LOW] * 4), acid, vol=36 if half == 0 else 44)
        add_gate(p, ACID, 2)
        if half == 0:
            beat(p, HATS, "..q...q...q...q." * 4, kit)
        else:
            beat(p, KICK, K4, kit)
            beat(p, HATS, H8, kit)
            beat(p, OHAT, OFF, kit)

    p = song.pattern("build")
    riff(p, ACID_B)
    stabs(p, ["g3"] * 4, "x.......x.......")
    echo(p, STAB, PAD2, 3, 0.5)
    roll = "s.......s......." + "s...s...s...s..." + "s.s.s.s.s.s.s.s." + "ssssssssssssssss"
    beat(p, CLAP, roll, kit)
    for r in range(64):
        if p.cells[r][CLAP][0]:
            p.put(r, CLAP, vol=12 + r * 52 // 64, of=kit["s"][0])
    beat(p, HATS, H16, kit)
    beat(p, KICK, "k...k...k...k..." * 3 + "k.k.k.k.k.k.kkkk", kit)
    groove(p, MAIN)

    # the peak: the B section's lead with a voice a third under it, everything playing
    for half in (0, 1):
        p = song.pattern("peak%d" % (half + 1))
        beat(p, KICK, K4, kit)
        beat(p, CLAP, C24, kit)
        beat(p, HATS, H16, kit)
        beat(p, OHAT, OFF, kit)
        beat(p, FX, RIDE, kit)
        if half == 0:
            p.put(0, FX, note=note("c4"), ins=kit["x"][0], vol=60)
        groove(p, LIFT, BASS_ROLL)
        riff(p, ACID_C if half else ACID_B, accents=True)
        stabs(p, ["c4", "d4", "g3", "g3"])
        seq(p, LEAD, " | ".join(LEAD_B), lead)
        harmony(p, LEAD, ECHO, -2, G_MINOR, 0.55)

    p = song.pattern("outro")
    beat(p, KICK, K4, kit)
    beat(p, HATS, H16, kit)
    beat(p, OHAT, OFF, kit)
    beat(p, CLAP, "....c.......c..." * 3 + "....c.......c.cc", kit)
    groove(p, MAIN)
    seq(p, ACID, " | ".join([ACID_LOW] * 4), acid)
    add_gate(p, ACID, 2)

    order = ["intro1", "intro2",
             "a1", "a2", "a3", "a4",
             "b1", "b2", "a5", "a6",
             "break1", "break2",
             "c1", "c2", "c3", "c4",
             "a3", "a4",
             "dub1", "dub2", "build",
             "peak1", "peak2", "b1", "b2",
             "a5", "a6", "a1", "a2", "outro"]
    return song.module(order, 2)
