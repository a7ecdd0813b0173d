"""The switch's click: a short mechanical click as 16-bit mono PCM at 11025 samples per second.

A quiet lead-in, then one sharp transient (a damped 1.5 kHz ring with a noisy attack), then a
low tail. The numbers below are the sound; change them and run the generator again.
"""

import math
import struct

from .checks import require

RATE = 11025          # samples per second
LENGTH = 767          # samples, about 70 ms
FULL_SCALE = 32767

LEAD_IN_NOISE = 40    # peak amplitude of the hiss before the transient
ONSET = 311           # first sample of the transient
PEAK = 360            # the sample where the transient reaches full scale
RING_CYCLES = 5       # ring cycles between the peak and sample PEAK + RING_SPAN
RING_SPAN = 37        # samples: the ring frequency is RATE * RING_CYCLES / RING_SPAN (about 1490 Hz)
RING_DECAY = 18.0     # samples per e-fold of the ring after the peak
ATTACK_FLOOR = 0.06   # envelope at the onset: the click starts abruptly, not from silence
ATTACK_NOISE = 0.12   # share of broadband noise in the attack, for a crisp edge
TAIL_START = 398      # the low tail fades in once the ring has fallen below an eighth
TAIL_LEVEL = 700      # peak amplitude of the tail
TAIL_HZ = 240         # the tail's pitch: the switch body's low thump
TAIL_RISE = 12.0      # samples to fade the tail in
TAIL_DECAY = 140.0    # samples per e-fold of the tail


class Noise:
    """A small linear congruential generator, so that every run makes the same hiss."""

    def __init__(self, seed):
        self.state = seed

    def next(self):
        self.state = (self.state * 1103515245 + 12345) & 0x7FFFFFFF
        return self.state / 0x3FFFFFFF - 1.0  # -1 .. 1


def samples():
    noise = Noise(20261221)
    ring_hz = RATE * RING_CYCLES / RING_SPAN
    out = []
    for n in range(LENGTH):
        hiss = noise.next()
        if n < ONSET:
            value = LEAD_IN_NOISE * hiss
        else:
            if n <= PEAK:
                rise = (n - ONSET) / (PEAK - ONSET)
                envelope = ATTACK_FLOOR + (1.0 - ATTACK_FLOOR) * rise ** 1.5
                texture = (1.0 - ATTACK_NOISE) + ATTACK_NOISE * hiss if n < PEAK else 1.0
            else:
                envelope = math.exp(-(n - PEAK) / RING_DECAY)
                texture = 1.0
            ring = math.cos(2.0 * math.pi * ring_hz * (n - PEAK) / RATE)
            value = FULL_SCALE * envelope * texture * ring
            if n >= TAIL_START:
                t = n - TAIL_START
                tail = TAIL_LEVEL * (1.0 - math.exp(-t / TAIL_RISE)) * math.exp(-t / TAIL_DECAY)
                value += tail * math.sin(2.0 * math.pi * TAIL_HZ * t / RATE)
        out.append(max(-FULL_SCALE, min(FULL_SCALE, int(round(value)))))
    check(out)
    return out


def check(out):
    """The click's shape, as the switch's tests expect it."""
    eighth = FULL_SCALE / 8
    require(all(abs(s) < FULL_SCALE / 64 for s in out[:ONSET]), "the click's lead-in is not quiet")
    require(abs(out[ONSET]) >= FULL_SCALE / 64, "the click's transient does not start at the onset")
    require(out[PEAK] == FULL_SCALE and out.index(FULL_SCALE) == PEAK, "the click's peak is not at PEAK")
    require(max(abs(s) for s in out) == FULL_SCALE, "the click does not reach full scale")
    last_loud = max(n for n, s in enumerate(out) if abs(s) >= eighth)
    require(last_loud == TAIL_START - 1, f"the click falls below an eighth after {last_loud}, not {TAIL_START - 1}")


def wave_file(pcm):
    """A RIFF WAVE image: "fmt " (16 bytes of PCM format), "fact" (frame count), "data"."""
    data = struct.pack(f"<{len(pcm)}h", *pcm)
    fmt = struct.pack("<HHIIHH", 1, 1, RATE, RATE * 2, 2, 16)
    fact = struct.pack("<I", len(pcm))
    body = b"WAVE"
    for tag, chunk in ((b"fmt ", fmt), (b"fact", fact), (b"data", data)):
        body += tag + struct.pack("<I", len(chunk)) + chunk
    return b"RIFF" + struct.pack("<I", len(body)) + body
