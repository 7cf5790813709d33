# xmlib.py -- XM module writer: header, packed patterns, instruments, delta-coded samples
import math
import struct

LINEAR_FREQUENCIES = 1
KEY_OFF = 97


def pad_text(text, size):
    raw = text.encode("ascii")[:size]
    return raw + b"\0" * (size - len(raw)) if size > len(raw) else raw


def tuning_for(sample_rate, pitch):
    """Relative note and finetune that make an XM note sound its equal-tempered pitch
    when the sample holds a tone of `pitch` Hz recorded at `sample_rate`."""
    t = 12.0 * math.log2(440.0 * sample_rate / (8363.0 * pitch)) - 9.0
    rel = round(t)
    fine = round((t - rel) * 128.0)
    return rel, max(-128, min(127, fine))


def tuning_at_rate(sample_rate):
    """Relative note and finetune that play the sample at its own rate on C-4."""
    t = 12.0 * math.log2(sample_rate / 8363.0)
    rel = round(t)
    return rel, max(-128, min(127, round((t - rel) * 128.0)))


class Sample:
    def __init__(self, pcm, bits=16, name="", volume=64, pan=128, rel=0, fine=0,
                 loop_start=0, loop_len=0, pingpong=False):
        self.pcm = pcm              # floats in -1..1
        self.bits = bits
        self.name = name
        self.volume = volume
        self.pan = pan
        self.rel = rel
        self.fine = fine
        self.loop_start = loop_start  # in sample frames
        self.loop_len = loop_len
        self.pingpong = pingpong

    def frames(self):
        if self.bits == 16:
            return [max(-32768, min(32767, round(v * 32767.0))) for v in self.pcm]
        return [max(-128, min(127, round(v * 127.0))) for v in self.pcm]

    def header(self):
        width = 2 if self.bits == 16 else 1
        kind = 0
        if self.loop_len > 0:
            kind = 2 if self.pingpong else 1
        if self.bits == 16:
            kind |= 0x10
        return (struct.pack("<IIIBbBBbB", len(self.pcm) * width, self.loop_start * width,
                            self.loop_len * width, self.volume, self.fine, kind, self.pan,
                            self.rel, 0)
                + pad_text(self.name, 22))

    def data(self):
        prev = 0
        out = bytearray()
        if self.bits == 16:
            for v in self.frames():
                out += struct.pack("<H", (v - prev) & 0xFFFF)
                prev = v
        else:
            for v in self.frames():
                out.append((v - prev) & 0xFF)
                prev = v
        return bytes(out)


class Instrument:
    def __init__(self, name, samples, vol_env=None, vol_sustain=None, vol_loop=None,
                 pan_env=None, fadeout=0, vibrato=(0, 0, 0, 0), keymap=None):
        self.name = name
        self.samples = samples
        self.vol_env = vol_env or []      # [(tick, level 0..64)]
        self.vol_sustain = vol_sustain    # point index
        self.vol_loop = vol_loop          # (first point, last point)
        self.pan_env = pan_env or []
        self.fadeout = fadeout
        self.vibrato = vibrato            # type, sweep, depth, rate
        self.keymap = keymap or [0] * 96

    @staticmethod
    def envelope(points):
        raw = b"".join(struct.pack("<HH", x, y) for x, y in points)
        return raw + b"\0" * (48 - len(raw))

    def header(self):
        head = struct.pack("<I", 263) + pad_text(self.name, 22) + struct.pack("<BH", 0, len(self.samples))
        vol_type = 0
        if self.vol_env:
            vol_type |= 1
            if self.vol_sustain is not None:
                vol_type |= 2
            if self.vol_loop is not None:
                vol_type |= 4
        pan_type = 1 if self.pan_env else 0
        loop = self.vol_loop or (0, 0)
        body = (struct.pack("<I", 40) + bytes(self.keymap)
                + self.envelope(self.vol_env) + self.envelope(self.pan_env)
                + struct.pack("<BBBBBBBBBBBBBBHH", len(self.vol_env), len(self.pan_env),
                              self.vol_sustain or 0, loop[0], loop[1], 0, 0, 0,
                              vol_type, pan_type, *self.vibrato, self.fadeout, 0))
        raw = head + body
        return raw + b"\0" * (263 - len(raw))

    def to_bytes(self):
        out = bytearray(self.header())
        for s in self.samples:
            out += s.header()
        for s in self.samples:
            out += s.data()
        return bytes(out)


class Pattern:
    def __init__(self, channels, rows=64, levels=None):
        self.channels = channels
        self.rows = rows
        self.levels = levels if levels is not None else {}
        self.cells = [[[0, 0, 0, 0, 0] for _ in range(channels)] for _ in range(rows)]

    def put(self, row, ch, note=None, ins=None, vol=None, fx=None, param=None, of=None):
        """`vol` is a velocity 0..64, scaled by the level of instrument `ins` (or `of`)."""
        if not (0 <= row < self.rows):
            raise ValueError("row %d outside pattern" % row)
        cell = self.cells[row][ch]
        if note is not None:
            cell[0] = note
        if ins is not None:
            cell[1] = ins
        if vol is not None:
            level = self.levels.get(ins or of, 64)
            cell[2] = 0x10 + max(0, min(64, round(vol * level / 64)))
        if fx is not None:
            cell[3] = fx
            cell[4] = param or 0

    def packed(self):
        out = bytearray()
        for row in self.cells:
            for note, ins, vol, fx, param in row:
                fields = (note, ins, vol, fx, param)
                if all(fields[:4]) and param:
                    out += bytes(fields)
                    continue
                flags = 0x80
                for bit, value in enumerate(fields):
                    if value:
                        flags |= 1 << bit
                out.append(flags)
                out += bytes(v for v in fields if v)
        return bytes(out)

    def to_bytes(self):
        data = self.packed()
        return struct.pack("<IBHH", 9, 0, self.rows, len(data)) + data


class Module:
    def __init__(self, name, channels, speed, bpm, patterns, orders, restart, instruments):
        self.name = name
        self.channels = channels
        self.speed = speed
        self.bpm = bpm
        self.patterns = patterns
        self.orders = orders
        self.restart = restart
        self.instruments = instruments

    def to_bytes(self):
        if not (0 <= self.restart < len(self.orders)):
            raise ValueError("restart position outside the order list")
        head = (b"Extended Module: " + pad_text(self.name, 20) + b"\x1a"
                + pad_text("FastTracker v2.00", 20)
                + struct.pack("<HIHHHHHHHH", 0x0104, 276, len(self.orders), self.restart,
                              self.channels, len(self.patterns), len(self.instruments),
                              LINEAR_FREQUENCIES, self.speed, self.bpm)
                + bytes(self.orders) + b"\0" * (256 - len(self.orders)))
        out = bytearray(head)
        for p in self.patterns:
            out += p.to_bytes()
        for ins in self.instruments:
            out += ins.to_bytes()
        return bytes(out)

    def seconds_to_loop(self):
        """Play time from the start to the first return to the restart position."""
        speed, bpm = self.speed, self.bpm
        total = 0.0
        for order in self.orders:
            pat = self.patterns[order]
            for row in pat.cells:
                for cell in row:
                    if cell[3] == 0x0F and cell[4]:
                        if cell[4] < 32:
                            speed = cell[4]
                        else:
                            bpm = cell[4]
                total += speed * 2.5 / bpm
        return total
