"""own_art_fixture.py OUT_DIR - writes own_art.kit and its art folders into OUT_DIR: a switch, a red
lamp and a green lamp with pictures and a click of a builder's own, for the tests of a kit with art.

The pictures are the delivered ones in other colours, each stored in a form a paint program writes
and the kit tool must turn into the modules' one form: top-down, a 124-byte header, a short colour
table. Files are written only when their content changes.
"""

import math
import os
import struct
import sys

SOURCE = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", ".."))
sys.path.insert(0, SOURCE)

from tools.kit.art import read_bitmap  # noqa: E402
from tools.kit.outputs import write_if_changed  # noqa: E402
from tools.resgen.bmp import row_stride  # noqa: E402

KIT = """\
# own_art.kit - a builder's own pictures and click, for the tests of a kit with art.
switch OWN_SWITCH  SWT00090        art=switch_art
lamp   OWN_LAMP    follows OWN_SWITCH       art=lamp_art
lamp   OWN_GREEN   follows OWN_SWITCH green art=green_background
"""


def painted(bitmap, recolour, used=None):
    """The picture as a paint program stores it: top-down, a BITMAPV5HEADER, `used` colours."""
    picture, table = bitmap.picture, [recolour(c) if i else c for i, c in enumerate(bitmap.table)]
    used = used or max(picture.indices()) + 1
    stride = row_stride(picture.width)
    pixels = b"".join(bytes(row) + bytes(stride - picture.width) for row in picture.rows)
    info = struct.pack("<IiiHHIIiiII", 124, picture.width, -picture.height, 1, 8, 0, len(pixels), 2835, 2835,
                       used, 0) + bytes(124 - 40)
    colours = b"".join(struct.pack("<BBBB", b, g, r, 0) for r, g, b in table[:used])
    offset = 14 + len(info) + len(colours)
    return b"BM" + struct.pack("<IHHI", offset + len(pixels), 0, 0, offset) + info + colours + pixels


def delivered(path, size):
    with open(os.path.join(SOURCE, path), "rb") as f:
        return read_bitmap(f.read(), size)


def orange(colour):  # the switch's greys turned to a warm orange paddle
    r, g, b = colour
    return (min(255, r + 60), g * 2 // 3, b // 4)


def purple(colour):  # the lamp's reds turned to violet
    r, g, b = colour
    return (r * 3 // 4, g // 2, max(b, r))


def plated(bitmap):
    """The lamp's background on a square brass plate: black nowhere."""
    table = list(bitmap.table)
    plate = 200  # an unused entry of the shared table, past its last colour
    table[plate] = (150, 120, 60)
    for row in bitmap.picture.rows:
        for c, index in enumerate(row):
            if index == 0:
                row[c] = plate
    bitmap.table = table
    return bitmap


def click():
    """Stereo, 8-bit, 22050 samples per second: a short damped tick, louder on the left."""
    rate, frames = 22050, 1100
    data = bytearray()
    for n in range(frames):
        level = math.exp(-n / 120.0) * math.sin(2 * math.pi * 2200 * n / rate)
        data += bytes((128 + int(110 * level), 128 + int(60 * level)))
    fmt = struct.pack("<HHIIHH", 1, 2, rate, rate * 2, 2, 8)
    body = b"WAVE" + b"fmt " + struct.pack("<I", len(fmt)) + fmt + b"data" + struct.pack("<I", len(data)) + data
    return b"RIFF" + struct.pack("<I", len(body)) + body


def main(out):
    switch, lamp = (53, 95), (29, 29)
    files = {
        "own_art.kit": KIT.encode("ascii"),
        "switch_art/lever_down.bmp": painted(delivered("switch/resources/lever_down.bmp", switch), orange),
        "switch_art/lever_up.bmp": painted(delivered("switch/resources/lever_up.bmp", switch), orange),
        "switch_art/klick.wav": click(),
        "lamp_art/lit.bmp": painted(delivered("lamp/resources/lit.bmp", lamp), purple),
        "green_background/background.bmp": painted(plated(delivered("lamp/resources/background.bmp", lamp)),
                                                   lambda c: c, used=256),
    }
    for path, content in files.items():
        write_if_changed(os.path.join(out, path), content)


if __name__ == "__main__":
    main(sys.argv[1])
