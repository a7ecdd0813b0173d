"""The shipped programs' icon (gaugekit.exe and panelbench.exe): the switch's own lever, up, on a
square of panel, drawn by the switch's parts at 16, 32 and 48 pixels and written as a Windows icon
file of 32-bit pictures whose alpha is each pixel's coverage, which Windows XP and later show with
smooth edges on any background.
"""

import struct

from .checks import require
from .shading import SAMPLES, Part, Surface, rounded_polygon
from .switch_art import LEVER_BOUNDS, lever_parts

SIZES = (16, 32, 48)
# The square of the switch's picture the icon shows, in the switch's pixels: the lever up with a
# margin of panel round it.
VIEW_LEFT, VIEW_TOP, VIEW_SIDE = -9.0, -3.0, 66.0
PLATE_INSET = 0.5            # the plate's edge inside the icon's, in the switch's pixels
PLATE_CORNER = 10.0
PLATE_LIGHT, PLATE_SHADE = (92, 96, 104), (58, 61, 68)  # the plate's upper left and lower right
PLATE_RIM = (28, 30, 34)


def _plate(casters):
    low, high = VIEW_LEFT + PLATE_INSET, VIEW_LEFT + VIEW_SIDE - PLATE_INSET
    top, bottom = VIEW_TOP + PLATE_INSET, VIEW_TOP + VIEW_SIDE - PLATE_INSET
    outline = rounded_polygon([(low, top), (high, top), (high, bottom), (low, bottom)], PLATE_CORNER)

    def colour(x, y):  # flat, lit from the upper left
        t = min(1.0, max(0.0, ((x - low) + (y - top)) / (2 * (high - low))))
        return tuple(a + (b - a) * t for a, b in zip(PLATE_LIGHT, PLATE_SHADE))

    return Part(outline, Surface(colour, matt=1.0), rim=PLATE_RIM, rim_width=1.5, casters=casters)


def picture(size):
    """The icon at `size` pixels: rows of (red, green, blue, alpha), the top row first."""
    lever = lever_parts("up")
    plate = _plate([part.outline for part in lever])
    # The lever's parts are tried only within a pixel of the lever's pixels; beyond, only the plate.
    left, top, right, bottom = LEVER_BOUNDS["up"]
    scale = VIEW_SIDE / size
    offsets = [(i + 0.5) / SAMPLES for i in range(SAMPLES)]
    rows = []
    for row in range(size):
        pixels = []
        for col in range(size):
            total, hits = [0.0, 0.0, 0.0], 0
            for oy in offsets:
                for ox in offsets:
                    x, y = VIEW_LEFT + (col + ox) * scale, VIEW_TOP + (row + oy) * scale
                    near = left - 1 <= x <= right + 2 and top - 1 <= y <= bottom + 2
                    for part in lever + [plate] if near else [plate]:
                        d = part.outline(x, y)
                        if d <= 0:
                            total = [t + c for t, c in zip(total, part.shade(x, y, -d))]
                            hits += 1
                            break
            if hits:
                colour = [min(255, max(0, round(t / hits))) for t in total]
                pixels.append((*colour, round(255 * hits / (SAMPLES * SAMPLES))))
            else:
                pixels.append((0, 0, 0, 0))
        rows.append(pixels)
    return rows


def icon_file():
    """The .ico file: a directory of the pictures, then each as a 40-byte header (twice the height,
    for the colour rows and the mask below them), its colour rows bottom first in blue, green, red,
    alpha, and a mask of one bit a pixel, set where the pixel is wholly transparent."""
    images = []
    for size in SIZES:
        rows = picture(size)
        require(rows[size // 2][size // 2][3] == 255, f"the {size}-pixel icon is not drawn in its middle")
        colours = b"".join(bytes((b, g, r, a)) for row in reversed(rows) for r, g, b, a in row)
        stride = (size + 31) // 32 * 4
        mask = b""
        for row in reversed(rows):
            bits = bytearray(stride)
            for col, (_, _, _, alpha) in enumerate(row):
                if alpha == 0:
                    bits[col // 8] |= 0x80 >> (col % 8)
            mask += bytes(bits)
        header = struct.pack("<IiiHHIIiiII", 40, size, 2 * size, 1, 32, 0, len(colours) + len(mask), 0, 0, 0, 0)
        images.append((size, header + colours + mask))
    directory = struct.pack("<HHH", 0, 1, len(images))
    offset = len(directory) + 16 * len(images)
    entries, data = b"", b""
    for size, image in images:
        entries += struct.pack("<BBBBHHII", size, size, 0, 0, 1, 32, len(image), offset + len(data))
        data += image
    return directory + entries + data
