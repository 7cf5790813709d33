# synth.py -- the sample synthesizer: band-limited tables, filters, envelopes, drums
import math
import random

TAU = 2.0 * math.pi
TABLE = 2048


def table_from(partials):
    """One cycle from (harmonic, amplitude, phase) partials; one guard point at the end."""
    t = [0.0] * TABLE
    for h, a, ph in partials:
        if a == 0.0:
            continue
        w = TAU * h / TABLE
        for i in range(TABLE):
            t[i] += a * math.sin(w * i + ph)
    peak = max(abs(v) for v in t) or 1.0
    t = [v / peak for v in t]
    t.append(t[0])
    return t


def saw_table(top):
    return table_from([(h, 1.0 / h, 0.0) for h in range(1, top + 1)])


def square_table(top):
    return table_from([(h, 1.0 / h, 0.0) for h in range(1, top + 1, 2)])


def pulse_table(top, duty):
    return table_from([(h, math.sin(math.pi * h * duty) / h, math.pi / 2 - math.pi * h * duty)
                       for h in range(1, top + 1)])


def triangle_table(top):
    return table_from([(h, (1.0 if (h // 2) % 2 == 0 else -1.0) / (h * h), 0.0)
                       for h in range(1, top + 1, 2)])


def sine_table():
    return table_from([(1, 1.0, 0.0)])


def harmonics_below(sr, pitch, limit=0.45):
    return max(1, int(sr * limit / pitch))


def cycles(table, k, period, n, offset=0):
    """Read `table` k times per `period` samples, exactly periodic (integer arithmetic)."""
    out = [0.0] * n
    scale = TABLE / period
    for i in range(n):
        p = ((i + offset) * k % period) * scale
        ip = int(p)
        f = p - ip
        a = table[ip]
        out[i] = a + (table[ip + 1] - a) * f
    return out


def osc_free(table, freqs, sr):
    """Table oscillator with a per-sample frequency list (for sweeps)."""
    out = [0.0] * len(freqs)
    p = 0.0
    for i, f in enumerate(freqs):
        ip = int(p)
        fr = p - ip
        a = table[ip]
        out[i] = a + (table[ip + 1] - a) * fr
        p += f * TABLE / sr
        while p >= TABLE:
            p -= TABLE
    return out


def mix(*signals, gains=None):
    n = max(len(s) for s in signals)
    gains = gains or [1.0] * len(signals)
    out = [0.0] * n
    for s, g in zip(signals, gains):
        for i, v in enumerate(s):
            out[i] += v * g
    return out


def svf(signal, cutoff, sr, q=0.707, mode="low"):
    """Zero-delay state variable filter; `cutoff` is a number or a per-sample list."""
    k = 1.0 / q
    ic1 = ic2 = 0.0
    out = [0.0] * len(signal)
    fixed = not isinstance(cutoff, list)
    last = None
    for i, v0 in enumerate(signal):
        fc = cutoff if fixed else cutoff[i]
        if fc != last:
            g = math.tan(math.pi * min(fc, sr * 0.49) / sr)
            a1 = 1.0 / (1.0 + g * (g + k))
            a2 = g * a1
            a3 = g * a2
            last = fc
        v3 = v0 - ic2
        v1 = a1 * ic1 + a2 * v3
        v2 = ic2 + a2 * ic1 + a3 * v3
        ic1 = 2.0 * v1 - ic1
        ic2 = 2.0 * v2 - ic2
        if mode == "low":
            out[i] = v2
        elif mode == "band":
            out[i] = v1
        else:
            out[i] = v0 - k * v1 - v2
    return out


def env_exp(n, sr, start, end, tau):
    """Exponential glide from start to end with time constant tau seconds."""
    return [end + (start - end) * math.exp(-i / (sr * tau)) for i in range(n)]


def apply(signal, envelope):
    return [s * e for s, e in zip(signal, envelope)]


def drive(signal, amount):
    norm = math.tanh(amount)
    return [math.tanh(v * amount) / norm for v in signal]


def normalize(signal, peak=0.95):
    top = max(abs(v) for v in signal) or 1.0
    return [v * peak / top for v in signal]


def fade_tail(signal, sr, seconds):
    n = min(len(signal), int(seconds * sr))
    out = list(signal)
    for i in range(n):
        out[len(out) - n + i] *= 1.0 - (i + 1) / n
    return out


def noise(n, seed):
    rng = random.Random(seed)
    return [rng.random() * 2.0 - 1.0 for _ in range(n)]


def kick(sr, length=0.32, top=150.0, bottom=48.0, sweep=0.035, decay=0.16, click=0.5, punch=1.6,
         seed=1):
    n = int(length * sr)
    body = osc_free(sine_table(), env_exp(n, sr, top, bottom, sweep), sr)
    body = apply(body, [math.exp(-i / (sr * decay)) for i in range(n)])
    hit = svf(noise(n, seed), 3000.0, sr, 0.8, "band")
    hit = apply(hit, [math.exp(-i / (sr * 0.004)) for i in range(n)])
    out = drive(mix(body, hit, gains=[1.0, click]), punch)
    return normalize(fade_tail(out, sr, 0.03))


def snare(sr, length=0.26, tone=185.0, decay=0.09, noise_decay=0.11, bright=5200.0, snap=0.7,
          seed=2):
    n = int(length * sr)
    t1 = osc_free(sine_table(), env_exp(n, sr, tone * 1.6, tone, 0.01), sr)
    t2 = osc_free(sine_table(), env_exp(n, sr, tone * 2.9, tone * 1.8, 0.01), sr)
    tone_sig = apply(mix(t1, t2, gains=[1.0, 0.5]), [math.exp(-i / (sr * decay)) for i in range(n)])
    nz = svf(noise(n, seed), bright, sr, 0.6, "low")
    nz = svf(nz, 900.0, sr, 0.7, "high")
    nz = apply(nz, [math.exp(-i / (sr * noise_decay)) for i in range(n)])
    out = drive(mix(tone_sig, nz, gains=[1.0 - snap * 0.5, snap * 1.6]), 1.3)
    return normalize(fade_tail(out, sr, 0.03))


def clap(sr, length=0.3, seed=3, centre=1300.0):
    n = int(length * sr)
    nz = svf(noise(n, seed), centre, sr, 1.6, "band")
    env = [0.0] * n
    for burst in (0.0, 0.011, 0.022):
        b = int(burst * sr)
        for i in range(b, n):
            env[i] = max(env[i], math.exp(-(i - b) / (sr * 0.006)))
    tail = int(0.032 * sr)
    for i in range(tail, n):
        env[i] = max(env[i], 0.8 * math.exp(-(i - tail) / (sr * 0.07)))
    return normalize(fade_tail(apply(nz, env), sr, 0.03))


def metal(n, sr, seed, base=1.0):
    """A cluster of detuned square waves, as analogue drum machines make cymbals."""
    freqs = [205.3, 304.4, 369.6, 522.7, 540.0, 800.0]
    tab = square_table(harmonics_below(sr, 800.0 * base * 1.5, 0.45))
    rng = random.Random(seed)
    sigs = []
    for f in freqs:
        sig = osc_free(tab, [f * base * 1.0] * n, sr)
        shift = int(rng.random() * 50)
        sigs.append(sig[shift:] + sig[:shift])
    return mix(*sigs)


def hat(sr, length=0.07, decay=0.018, seed=4, tone=0.5):
    n = int(length * sr)
    sig = mix(metal(n, sr, seed, 1.7), noise(n, seed + 10), gains=[tone, 1.0 - tone * 0.5])
    sig = svf(sig, 7000.0, sr, 0.9, "high")
    sig = apply(sig, [math.exp(-i / (sr * decay)) for i in range(n)])
    return normalize(fade_tail(sig, sr, 0.01))


def noise_loop(sr, length, seed, highpass=6000.0, lowpass=None, tone=0.4):
    """A seamless cymbal wash, played with a volume envelope as its decay."""
    n = int(length * sr)
    fade = 256
    total = n + fade + 512
    sig = mix(metal(total, sr, seed, 1.3), noise(total, seed + 20), gains=[tone, 1.0])
    sig = svf(sig, highpass, sr, 0.8, "high")
    if lowpass:
        sig = svf(sig, lowpass, sr, 0.7, "low")
    sig = sig[512:]
    out = sig[:n]
    for i in range(fade):
        w = i / fade
        out[i] = sig[i] * w + sig[n + i] * (1.0 - w)
    return normalize(out)


def rim(sr, length=0.06, seed=6):
    n = int(length * sr)
    t = osc_free(triangle_table(7), [1700.0] * n, sr)
    nz = svf(noise(n, seed), 3500.0, sr, 1.2, "band")
    sig = apply(mix(t, nz, gains=[0.7, 0.6]), [math.exp(-i / (sr * 0.008)) for i in range(n)])
    return normalize(sig)


def shaker(sr, length=0.09, seed=7):
    n = int(length * sr)
    sig = svf(noise(n, seed), 8000.0, sr, 0.7, "high")
    a = int(0.012 * sr)
    env = [(i / a) if i < a else math.exp(-(i - a) / (sr * 0.02)) for i in range(n)]
    return normalize(fade_tail(apply(sig, env), sr, 0.01))


# ---- tones -------------------------------------------------------------------------------

class Tone:
    """A synthesized note: samples, where the loop starts and how long it is, and its pitch."""

    def __init__(self, pcm, sr, pitch, loop_start=0, loop_len=0):
        self.pcm = pcm
        self.sr = sr
        self.pitch = pitch
        self.loop_start = loop_start
        self.loop_len = loop_len


def tone(sr, pitch, layers, k0=1, pre=0.15, loop=0.05, cutoff=None, q=0.707, amp=None, gain=1.0,
         saturate=0.0, mode="low"):
    """Oscillator layers [(table, extra cycles, gain)] over a common period, so that every
    layer and any detune between them repeats exactly inside the loop.
    cutoff: (start Hz, end Hz, seconds); amp: (attack s, decay s, sustain level)."""
    period = round(k0 * sr / pitch)
    real = k0 * sr / period
    pre_len = max(1 if pre else 0, math.ceil(pre * sr / period)) * period
    loop_len = max(1, math.ceil(loop * sr / period)) * period
    n = pre_len + loop_len
    sig = [0.0] * n
    for table, dk, g in layers:
        for i, v in enumerate(cycles(table, k0 + dk, period, n)):
            sig[i] += v * g
    if cutoff:
        start, end, tau = cutoff
        settle = int(pre_len * 0.8)
        env = [end + (start - end) * math.exp(-i / (sr * tau)) if i < settle else end for i in range(n)]
        sig = svf(sig, env, sr, q, mode)
    if saturate:
        sig = drive(sig, saturate)
    if amp:
        attack, decay, sustain = amp
        a = max(1, int(attack * sr))
        env = []
        for i in range(n):
            if i >= pre_len:
                env.append(sustain)
            elif i < a:
                env.append(i / a)
            else:
                env.append(sustain + (1.0 - sustain) * math.exp(-(i - a) / (sr * decay)))
        sig = apply(sig, env)
    # the loop is taken from the last stretch, where filter and level have settled
    return Tone(normalize(sig, 0.95 * gain), sr, real, pre_len, loop_len)


def fm_tone(sr, pitch, ratio=1, index=(3.0, 0.6, 0.2), pre=0.25, loop=0.05, amp=None,
            ratio2=None, index2=0.0, k0=1, detune=0, bright=0.0):
    """Two-operator FM (optionally a second modulator), index gliding from start to end."""
    period = round(k0 * sr / pitch)
    real = k0 * sr / period
    pre_len = max(1, math.ceil(pre * sr / period)) * period
    loop_len = max(1, math.ceil(loop * sr / period)) * period
    n = pre_len + loop_len
    start, end, tau = index
    out = [0.0] * n
    settle = int(pre_len * 0.8)
    w = TAU / period
    for i in range(n):
        ph = (i * k0 % period) * w
        idx = end + (start - end) * math.exp(-i / (sr * tau)) if i < settle else end
        m = idx * math.sin(ph * ratio)
        if ratio2:
            m += index2 * (idx / max(start, 1e-9)) * math.sin(ph * ratio2)
        v = math.sin(ph + m)
        if detune:
            ph2 = (i * (k0 + detune) % period) * w
            v = 0.5 * v + 0.5 * math.sin(ph2 + idx * math.sin(ph2 * ratio))
        out[i] = v
    if amp:
        attack, decay, sustain = amp
        a = max(1, int(attack * sr))
        out = [v * (sustain if i >= pre_len else (i / a if i < a else
               sustain + (1.0 - sustain) * math.exp(-(i - a) / (sr * decay))))
               for i, v in enumerate(out)]
    return Tone(normalize(out, 0.95), sr, real, pre_len, loop_len)


def soft_saw_table(sr, pitch, cutoff, slope=2, odd_only=False):
    """A saw (or square) with a fixed low-pass roll-off baked into its partials."""
    top = harmonics_below(sr, pitch)
    parts = []
    for h in range(1, top + 1):
        if odd_only and h % 2 == 0:
            continue
        roll = 1.0 / math.sqrt(1.0 + (h * pitch / cutoff) ** (2 * slope))
        parts.append((h, roll / h, 0.0))
    return table_from(parts)


def verb_tail(sr, length, seed, decay=0.25, low=300.0, high=4500.0, delay=0.012):
    n = int(length * sr)
    d = int(delay * sr)
    sig = svf(svf(noise(n, seed), high, sr, 0.7, "low"), low, sr, 0.7, "high")
    return [0.0 if i < d else v * math.exp(-(i - d) / (sr * decay)) for i, v in enumerate(sig)]


def crackle(sr, length, seed, density=9.0, hiss=0.04):
    """Vinyl surface: sparse clicks of random size over a faint hiss, as a seamless loop."""
    n = int(length * sr)
    rng = random.Random(seed)
    sig = [v * hiss for v in svf(noise(n, seed + 1), 3000.0, sr, 0.7, "low")]
    count = int(density * length)
    for _ in range(count):
        at = int(rng.random() * n)
        size = 0.2 + 0.8 * rng.random() ** 3
        sign = 1.0 if rng.random() < 0.5 else -1.0
        for j in range(int(sr * 0.002)):
            sig[(at + j) % n] += sign * size * math.exp(-j / (sr * 0.0004)) * (1.0 if j % 2 == 0 else -0.6)
    sig = svf(sig + sig[:64], 5000.0, sr, 0.7, "low")[64:] + []
    return normalize(sig[:n], 0.9)


def chiff(t, seconds, level, centre, seed):
    """Add a breathy noise burst to the onset of a tone (before its loop starts)."""
    n = min(int(seconds * t.sr), t.loop_start)
    burst = svf(noise(n, seed), centre, t.sr, 1.2, "band")
    a = max(1, n // 8)
    pcm = list(t.pcm)
    for i in range(n):
        env = i / a if i < a else (1.0 - (i - a) / (n - a)) ** 2
        pcm[i] += burst[i] * env * level
    return Tone(normalize(pcm, 0.95), t.sr, t.pitch, t.loop_start, t.loop_len)
