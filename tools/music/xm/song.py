# song.py -- the notation the tunes are written in: notes, chords, tracks, drum lines
from xmlib import Instrument, Module, Pattern, Sample, KEY_OFF, tuning_at_rate, tuning_for

LETTERS = {"c": 0, "d": 2, "e": 4, "f": 5, "g": 7, "a": 9, "b": 11}

CHORDS = {
    "": (0, 4, 7), "m": (0, 3, 7), "7": (0, 4, 7, 10), "m7": (0, 3, 7, 10),
    "maj7": (0, 4, 7, 11), "m9": (0, 3, 7, 10, 14), "9": (0, 4, 7, 10, 14),
    "maj9": (0, 4, 7, 11, 14), "sus4": (0, 5, 7), "sus2": (0, 2, 7), "7sus4": (0, 5, 7, 10),
    "dim": (0, 3, 6), "m7b5": (0, 3, 6, 10), "add9": (0, 4, 7, 14), "6": (0, 4, 7, 9),
    "m6": (0, 3, 7, 9), "13": (0, 4, 10, 14, 21), "m11": (0, 3, 7, 10, 14, 17),
    "69": (0, 4, 7, 9, 14), "7b9": (0, 4, 7, 10, 13), "m69": (0, 3, 7, 9, 14),
}

EFFECTS = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ"


def pitch_class(name):
    semi = LETTERS[name[0].lower()]
    i = 1
    while i < len(name) and name[i] in "#b":
        semi += 1 if name[i] == "#" else -1
        i += 1
    return semi, name[i:]


def note(name):
    """'c4' is C-4 (XM note 49), 'f#2', 'bb3'."""
    semi, rest = pitch_class(name)
    return 12 * int(rest) + semi + 1


def chord(symbol, octave=3):
    """'Am7' -> XM notes of the chord with its root in `octave`."""
    semi, quality = pitch_class(symbol)
    root = 12 * octave + semi + 1
    return [root + i for i in CHORDS[quality]]


NAMES = ["C", "Db", "D", "Eb", "E", "F", "F#", "G", "Ab", "A", "Bb", "B"]


def transpose(symbols, semitones):
    """Chord symbols (one per bar, 'X/Y' splitting a bar) moved by `semitones`: a key change."""
    def one(symbol):
        semi, quality = pitch_class(symbol)
        return NAMES[(semi + semitones) % 12] + quality
    return ["/".join(one(part) for part in s.split("/")) for s in symbols]


def root(symbol, octave=2):
    return chord(symbol, octave)[0]


def voicing(symbol, low, count=4, gap=2):
    """The chord's notes from the lowest at or above XM note `low`, `count` of them,
    stacking octaves as needed: close voicings that move little between chords;
    `gap` is the closest two neighbouring voices may sit, in semitones."""
    base = chord(symbol, 0)
    pcs = {(n - 1) % 12 for n in base}
    out = []
    n = low
    while len(out) < count:
        if (n - 1) % 12 in pcs and (not out or n - out[-1] >= gap):
            out.append(n)
        n += 1
    return out


def rootless(symbol, low, previous=None):
    """A jazz pianist's rootless four-note voicing: 3-5-7-9 or 7-9-3-5 (the 13th standing in
    for the fifth where the chord has one), the form and octave that move least from
    `previous`, or that sit lowest from XM note `low` when there is none."""
    semi, quality = pitch_class(symbol)
    iv = CHORDS[quality]
    third = iv[1]
    fifth = 21 - 12 if 21 in iv else iv[2]
    seventh = next((i for i in iv[3:] if i in (9, 10, 11)), 10)
    ninth = next((i for i in iv[3:] if i in (13, 14, 15)), 14) - 12
    candidates = []
    for form in ((third, fifth, seventh, ninth), (seventh, ninth, third, fifth)):
        for base in (low - 12, low, low + 12):
            notes = []
            n = base + (semi + form[0] - (base - 1)) % 12
            for step in form:
                while notes and (n - 1) % 12 != (semi + step) % 12:
                    n += 1
                notes.append(n)
                n += 1
            candidates.append(notes)
    candidates = [c for c in candidates if low - 2 <= c[0] <= low + 9]
    if previous:
        return min(candidates, key=lambda c: (sum(abs(a - b) for a, b in zip(c, previous)), c[0]))
    return min((c for c in candidates if c[0] >= low), key=lambda c: c[0])


def effect(text):
    return EFFECTS.index(text[0].upper()), int(text[1:3], 16)


def seq(p, ch, text, ins, start=0, step=1, vol=None, shift=0):
    """One token per `step` rows: a note ('c4', 'd#5'), '.' (nothing), '^' (key off);
    ':NN' sets the volume column (0..64), '!XYY' an effect. '|' marks bars and is skipped."""
    row = start
    for tok in text.split():
        if tok == "|":
            continue
        head, _, fx = tok.partition("!")
        head, _, v = head.partition(":")
        n = None
        if head == "^":
            n = KEY_OFF
        elif head != ".":
            n = note(head) + shift
        volume = int(v) if v else (vol if n and n != KEY_OFF else None)
        e, param = effect(fx) if fx else (None, None)
        p.put(row, ch, note=n, ins=ins if n and n != KEY_OFF else None, vol=volume,
              fx=e, param=param, of=ins)
        row += step
    return row


def beat(p, ch, text, kit, start=0, step=1):
    """A drum line, one character per `step` rows; `kit` maps characters to
    (instrument, note name, volume); '.' is a rest, spaces and '|' are skipped."""
    row = start
    for c in text:
        if c in " |":
            continue
        if c != ".":
            ins, name, vol = kit[c]
            p.put(row, ch, note=note(name), ins=ins, vol=vol)
        row += step
    return row


class Song:
    def __init__(self, name, channels, speed, bpm, pan=None):
        """`pan`: {channel: 0..255} set with effect 8 on each struck note of the channel
        that carries no other effect (a struck instrument brings back its sample's pan)."""
        self.pan = pan or {}
        self.name = name
        self.channels = channels
        self.speed = speed
        self.bpm = bpm
        self.instruments = []
        self.patterns = []
        self.names = {}
        self.levels = {}

    def add(self, inst):
        self.instruments.append(inst)
        self.levels[len(self.instruments)] = inst.samples[0].volume
        return len(self.instruments)

    def tonal(self, name, tone, bits=16, volume=48, env=None, sustain=None, loop=None,
              fadeout=0, vibrato=(0, 0, 0, 0), pan=128, pingpong=False):
        rel, fine = tuning_for(tone.sr, tone.pitch)
        s = Sample(tone.pcm, bits, name, volume, pan, rel, fine, tone.loop_start, tone.loop_len,
                   pingpong)
        return self.add(Instrument(name, [s], env, sustain, loop, fadeout=fadeout, vibrato=vibrato))

    def drum(self, name, pcm, sr, bits=8, volume=48, pan=128, loop=False, env=None,
             sustain=None, fadeout=0, pingpong=False):
        rel, fine = tuning_at_rate(sr)
        s = Sample(pcm, bits, name, volume, pan, rel, fine, 0, len(pcm) if loop else 0, pingpong)
        return self.add(Instrument(name, [s], env, sustain, fadeout=fadeout))

    def pattern(self, name, rows=64):
        p = Pattern(self.channels, rows, self.levels)
        self.names[name] = len(self.patterns)
        self.patterns.append(p)
        return p

    def module(self, order, restart):
        """`order`: pattern names; `restart`: the order position the song loops back to.
        A channel a pattern leaves empty is keyed off on its first row, so no note of the
        pattern before hangs on through it."""
        for p in self.patterns:
            for ch in range(self.channels):
                if not any(any(p.cells[r][ch]) for r in range(p.rows)):
                    p.cells[0][ch][0] = KEY_OFF
            for ch, pan in self.pan.items():
                for row in p.cells:
                    cell = row[ch]
                    if cell[1] and not cell[3] and not cell[4]:
                        cell[3], cell[4] = 8, pan
        return Module(self.name, self.channels, self.speed, self.bpm, self.patterns,
                      [self.names[n] for n in order], restart, self.instruments)


def chord_tones(symbol):
    _, quality = pitch_class(symbol)
    iv = CHORDS[quality]
    third = iv[1]
    fifth = iv[2]
    seventh = next((i for i in iv[3:] if i in (9, 10, 11)), 12)
    ninth = next((i for i in iv[3:] if i in (13, 14)), 14)
    return {"r": 0, "3": third, "5": fifth, "7": seventh, "9": ninth, "o": 12,
            "l": -12 + fifth, "b": -12 + seventh}


def degree_line(p, ch, chords, text, ins, low, start=0, step=1, vol=None, gate=None):
    """A bass-like line written in chord degrees, one bar per chord: 'r' root, '3' third,
    '5' fifth, '7' seventh, '9' ninth, 'o' octave, 'l' low fifth, 'b' low seventh,
    '+N'/'-N' semitones from the root; ':NN' volume, '^' key off, '.' rest.
    The root sits at or above XM note `low`. `chords` is a list of (row, symbol)."""
    chords = sorted(chords)
    row = start
    for tok in text.split():
        if tok == "|":
            continue
        head, _, v = tok.partition(":")
        symbol = [s for r, s in chords if r <= row][-1]
        semi, _ = pitch_class(symbol)
        base = low + (semi - (low - 1)) % 12
        n = None
        if head == "^":
            n = KEY_OFF
        elif head != ".":
            tones = chord_tones(symbol)
            n = base + (int(head) if head[0] in "+-" else tones[head])
        volume = int(v) if v else (vol if n and n != KEY_OFF else None)
        p.put(row, ch, note=n, ins=ins if n and n != KEY_OFF else None, vol=volume, of=ins)
        row += step
    if gate:
        add_gate(p, ch, gate, start, row)
    return row


def add_gate(p, ch, gate, start=0, end=None):
    """Key off each note `gate` rows after it starts unless another note comes first,
    or the next note slides in with tone portamento (a slide never restarts a note)."""
    end = p.rows if end is None else end
    for row in range(start, end):
        if p.cells[row][ch][0] and p.cells[row][ch][0] != KEY_OFF:
            nxt = row + 1
            while nxt < end and nxt < row + gate and not p.cells[nxt][ch][0]:
                nxt += 1
            if nxt == row + gate and nxt < p.rows and not p.cells[nxt][ch][0]:
                after = next((r for r in range(nxt + 1, p.rows) if p.cells[r][ch][0]), None)
                if after is None or p.cells[after][ch][3] != 3:
                    p.cells[nxt][ch][0] = KEY_OFF


def arp_line(p, ch, chords, rhythm, ins, octave=4, start=0, rows=64, vols=(40, 26)):
    """Chip arpeggio: the root with effect 0xy (third, fifth) on every row; a note is struck
    where `rhythm` has 'x' (loud) or 'o' (soft), one character per row, repeated."""
    chords = sorted(chords)
    rhythm = rhythm.replace(" ", "").replace("|", "")
    for i in range(rows):
        row = start + i
        symbol = [s for r, s in chords if r <= row][-1]
        tones = chord_tones(symbol)
        x, y = tones["3"], tones["5"]
        if symbol.endswith("7") or "9" in symbol:
            x, y = (tones["3"], tones["7"]) if (row // 16) % 2 else (x, y)
        c = rhythm[i % len(rhythm)]
        n = root(symbol, octave) if c in "xo" else None
        p.put(row, ch, note=n, ins=ins if n else None,
              vol=vols[0] if c == "x" else vols[1] if c == "o" else None,
              fx=0, param=(x << 4) | y, of=ins)
        if c == "^":
            p.put(row, ch, note=KEY_OFF)


def chord_hits(p, channels, chords, rhythm, ins, low, start=0, rows=64, vol=None, gate=None,
               jazz=False, **how):
    """Chords struck on the channels where `rhythm` has 'x' ('o' softer), one character per
    row, repeated; a key off follows `gate` rows later when given. `jazz` voices them
    rootless with smooth voice leading."""
    chords = sorted(chords)
    rhythm = rhythm.replace(" ", "").replace("|", "")
    notes = None
    for i in range(rows):
        c = rhythm[i % len(rhythm)]
        if c not in "xo":
            continue
        row = start + i
        symbol = [s for r, s in chords if r <= row][-1]
        if jazz:
            notes = rootless(symbol, low, notes)
        else:
            notes = voicing(symbol, low, len(channels), **how)
        v = vol if c == "x" else (vol * 2 // 3 if vol else 32)
        for ch, n in zip(channels, notes):
            p.put(row, ch, note=n, ins=ins, vol=v)
            if gate and row + gate < p.rows:
                p.put(row + gate, ch, note=KEY_OFF)


def echo(p, src, dst, delay, scale=0.5, shift=0):
    """Copy the notes of channel `src` to `dst`, `delay` rows later and quieter."""
    for row in range(p.rows - delay):
        n, ins, vol, fx, param = p.cells[row][src]
        if not n:
            continue
        if n == KEY_OFF:
            p.put(row + delay, dst, note=KEY_OFF)
        else:
            v = (vol - 0x10) if vol else p.levels.get(ins, 64)
            p.put(row + delay, dst, note=n + shift, ins=ins)
            p.cells[row + delay][dst][2] = 0x10 + int(v * scale)


def bars(chords_per_bar, rows_per_bar=16):
    """[(row, symbol)] from one symbol per bar (a symbol 'X/Y' splits the bar in halves)."""
    out = []
    for i, s in enumerate(chords_per_bar):
        if "/" in s:
            a, b = s.split("/")
            out += [(i * rows_per_bar, a), (i * rows_per_bar + rows_per_bar // 2, b)]
        else:
            out.append((i * rows_per_bar, s))
    return out


def count_rows(text):
    return len([t for t in text.split() if t != "|"])


def broken(p, ch, chords, text, ins, low, count=4, start=0, step=1, vol=None, gate=None):
    """A broken chord: tokens are indices into the chord's voicing from XM note `low`
    ('0' lowest; '+' suffix an octave up), ':NN' volume, '^' key off, '.' rest."""
    chords = sorted(chords)
    row = start
    for tok in text.split():
        if tok == "|":
            continue
        head, _, v = tok.partition(":")
        symbol = [s for r, s in chords if r <= row][-1]
        n = None
        if head == "^":
            n = KEY_OFF
        elif head != ".":
            up = head.count("+")
            n = voicing(symbol, low, count)[int(head.rstrip("+"))] + 12 * up
        volume = int(v) if v else (vol if n and n != KEY_OFF else None)
        p.put(row, ch, note=n, ins=ins if n and n != KEY_OFF else None, vol=volume, of=ins)
        row += step
    if gate:
        add_gate(p, ch, gate, start, row)
    return row


def hold(p, channels, chords, ins, low, vol=None, start=0, restrike=False, **how):
    """Held chords: each voice moves only when its note changes (or on every chord when
    `restrike`), so a pad glides through a progression without retriggering."""
    current = [None] * len(channels)
    for row, symbol in sorted(chords):
        notes = voicing(symbol, low, len(channels), **how)
        for i, (ch, n) in enumerate(zip(channels, notes)):
            if restrike or n != current[i] or row == start:
                p.put(row, ch, note=n, ins=ins, vol=vol)
                current[i] = n


def harmony(p, src, dst, steps, scale, level=0.6):
    """A second voice on `dst` that follows `src` `steps` scale degrees away
    (-2: a third below); `scale` names the key's pitch classes, e.g. 'f g a bb c d e'."""
    pcs = [pitch_class(n)[0] % 12 for n in scale.split()]
    for row in range(p.rows):
        n, ins, vol, fx, param = p.cells[row][src]
        if not n:
            continue
        if n == KEY_OFF:
            p.put(row, dst, note=KEY_OFF)
            continue
        pc = (n - 1) % 12
        if pc not in pcs:       # a note outside the key keeps its interval
            shifted = n + (-3 if steps < 0 else 4)
        else:
            target = pcs[(pcs.index(pc) + steps) % len(pcs)]
            shifted = n - pc + target
            # the nearest such note on the requested side of the melody
            while steps < 0 and shifted >= n:
                shifted -= 12
            while steps < 0 and shifted < n - 12:
                shifted += 12
            while steps > 0 and shifted <= n:
                shifted += 12
            while steps > 0 and shifted > n + 12:
                shifted -= 12
        v = (vol - 0x10) if vol else p.levels.get(ins, 64)
        p.put(row, dst, note=shifted, ins=ins)
        p.cells[row][dst][2] = 0x10 + int(v * level)
