"""Writes a long click, FILE: python3 long_click.py FILE

A PCM wave (11025 Hz, mono, 16 bits) of 60000 samples, 120 KB of sound: a switch module carrying
it has a resource section many pages longer than the delivered switch's, so that the sections
behind it move. The same bytes every time.
"""

import struct
import sys

RATE = 11025
SAMPLES = 60000


def main(path):
    # A square wave of falling loudness: integers only, so that every machine writes the same bytes.
    data = b"".join(struct.pack("<h", (8000 - i * 8000 // SAMPLES) * (1 if (i // 25) % 2 else -1)) for i in range(SAMPLES))
    fmt = struct.pack("<HHIIHH", 1, 1, RATE, RATE * 2, 2, 16)
    body = b"WAVE" + b"fmt " + struct.pack("<I", len(fmt)) + fmt + b"data" + struct.pack("<I", len(data)) + data
    with open(path, "wb") as f:
        f.write(b"RIFF" + struct.pack("<I", len(body)) + body)


if __name__ == "__main__":
    main(sys.argv[1])
