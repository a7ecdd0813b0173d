"""A builder's own pictures and click (art=DIR), checked before anything is built.

The folder holds any of a switch's background.bmp, lever_down.bmp, lever_up.bmp and klick.wav, or
of a lamp's background.bmp, unlit.bmp and lit.bmp; what it does not hold the module takes from the
generated art. Each picture must be what the gauge's records rely on: an uncompressed 8-bit bitmap
of the gauge's size (a switch 53 x 95, a lamp 29 x 29) whose colour 0 is black, the empty colour the
host leaves undrawn, and whose pixels use black at no other index. A switch's two levers must differ
and be mostly inside its click area; a lamp's lit lens must lie over the lamp, not over the panel.
The click is read by the switch's own wave reader and must be PCM that the sound device plays.
Every accepted picture is written again in the one form the modules carry: a 40-byte header, 256
colours, bottom row first.
"""

import os
import struct
import subprocess

from tools.resgen.bmp import Picture, bitmap_file, row_stride

PICTURES = {"switch": ("background.bmp", "lever_down.bmp", "lever_up.bmp"),
            "lamp": ("background.bmp", "unlit.bmp", "lit.bmp")}
CLICK = "klick.wav"
SIZES = {"switch": (53, 95), "lamp": (29, 29)}
CLICK_AREA = (1, 1, 50, 90)          # the switch's area of kind 2: first column, first row, last column, last row
BITMAP_MAX_BYTES = 1024 * 1024
CLICK_MAX_BYTES = 128 * 1024         # keeps the module within its 256 KB slot of addresses
_INFO_HEADER_SIZES = (40, 52, 56, 108, 124)  # BITMAPINFOHEADER and the later headers that extend it


class ArtError(Exception):
    pass


def files_of(kind):
    return PICTURES[kind] + ((CLICK,) if kind == "switch" else ())


class Bitmap:
    """A picture as palette indices and its colour table of 256 (red, green, blue) entries."""

    def __init__(self, picture, table):
        self.picture = picture
        self.table = table

    def colour(self, column, row):
        return self.table[self.picture.rows[row][column]]

    def drawn(self):
        return [(c, r) for r, row in enumerate(self.picture.rows) for c, index in enumerate(row) if index]

    def file(self):
        return bitmap_file(self.picture, self.table)


def read_bitmap(data, size):
    """The bitmap in the bytes of a .bmp file; raises ArtError saying what is wrong."""
    if len(data) < 18 or data[:2] != b"BM":
        raise ArtError('not a Windows bitmap: it does not start with "BM"')
    (offset,) = struct.unpack_from("<I", data, 10)
    (header_size,) = struct.unpack_from("<I", data, 14)
    if header_size not in _INFO_HEADER_SIZES:
        raise ArtError(f"a bitmap header of {header_size} bytes; a picture has a BITMAPINFOHEADER of 40 bytes "
                       f"(or a later one of {', '.join(map(str, _INFO_HEADER_SIZES[1:]))})")
    if len(data) < 14 + header_size:
        raise ArtError(f"ends inside its header, after {len(data)} bytes")
    width, height, planes, bits, compression = struct.unpack_from("<iiHHI", data, 18)
    (colours,) = struct.unpack_from("<I", data, 46)
    if bits != 8:
        raise ArtError(f"{bits} bits per pixel; a picture has 8, each an index into its colour table")
    if compression != 0:
        raise ArtError(f"compressed (method {compression}); a picture is uncompressed (BI_RGB)")
    if planes != 1:
        raise ArtError(f"{planes} planes; a bitmap has 1")
    if (width, abs(height)) != size:
        raise ArtError(f"{width} x {abs(height)} pixels; this gauge's pictures are {size[0]} x {size[1]}")
    colours = colours or 256
    if colours > 256:
        raise ArtError(f"a colour table of {colours} entries; an 8-bit picture has at most 256")
    table_start = 14 + header_size
    if table_start + 4 * colours > min(offset, len(data)):
        raise ArtError(f"its colour table of {colours} entries runs into its pixels or past its end")
    table = [(data[i + 2], data[i + 1], data[i]) for i in range(table_start, table_start + 4 * colours, 4)]
    stride = row_stride(width)
    if offset + stride * abs(height) > len(data):
        raise ArtError(f"ends before its pixels do: {len(data)} bytes, the pixels need {offset + stride * abs(height)}")
    picture = Picture(width, abs(height))
    for stored in range(abs(height)):
        row = stored if height < 0 else abs(height) - 1 - stored  # a positive height stores the bottom row first
        picture.rows[row][:] = data[offset + stored * stride:offset + stored * stride + width]
    used = picture.indices()
    beyond = sorted(i for i in used if i >= colours)
    if beyond:
        raise ArtError(f"pixels use index {beyond[0]}, past the end of its {colours} colours")
    if table[0] != (0, 0, 0):
        raise ArtError(f"colour 0 is {table[0]}, not black: index 0 is the empty colour the host leaves undrawn")
    black = sorted(i for i in used if i and table[i] == (0, 0, 0))
    if black:
        count = sum(row.count(black[0]) for row in picture.rows)
        raise ArtError(f"{count} pixels use black at index {black[0]}: black is index 0 only, the empty colour")
    return Bitmap(picture, table + [(0, 0, 0)] * (256 - colours))


def _bounds(points):
    columns, rows = [c for c, _ in points], [r for _, r in points]
    return f"columns {min(columns)} to {max(columns)}, rows {min(rows)} to {max(rows)}"


def _looks(bitmap):
    """What the host shows of each pixel: its colour, or None where it leaves the pixel undrawn."""
    return [[bitmap.table[index] if index else None for index in row] for row in bitmap.picture.rows]


def check_switch(pictures):
    """Faults of a switch's three pictures together, as (file, message)."""
    faults = []
    levers = {}
    for name in ("lever_down.bmp", "lever_up.bmp"):
        drawn = pictures[name].drawn()
        levers[name] = drawn
        if not drawn:
            faults.append((name, "the lever is not drawn: every pixel is index 0"))
            continue
        left, top, right, bottom = CLICK_AREA
        inside = sum(1 for c, r in drawn if left <= c <= right and top <= r <= bottom)
        if 2 * inside < len(drawn):
            faults.append((name, f"the lever lies in {_bounds(drawn)}, mostly outside the click area (columns "
                                 f"{left} to {right}, rows {top} to {bottom}): a click on it would miss"))
    if all(levers.values()) and _looks(pictures["lever_down.bmp"]) == _looks(pictures["lever_up.bmp"]):
        faults.append(("lever_up.bmp", "shows the same lever as lever_down.bmp: a click would show no change"))
    return faults


def check_lamp(pictures):
    faults = []
    background, lit = pictures["background.bmp"], pictures["lit.bmp"]
    drawn = lit.drawn()
    if not drawn:
        faults.append(("lit.bmp", "the lit lens is not drawn: every pixel is index 0"))
    outside = [(c, r) for c, r in drawn if background.picture.rows[r][c] == 0]
    if outside:
        faults.append(("lit.bmp", f"{len(outside)} pixels of the lit lens, the first at column {outside[0][0]}, "
                                  f"row {outside[0][1]}, lie where background.bmp is index 0: over the panel, "
                                  f"not over the lamp"))
    return faults


def check_click(path, wave_check):
    """The click's fault, or None; `wave_check` is the native program around the switch's wave reader."""
    size = os.path.getsize(path)
    if size > CLICK_MAX_BYTES:
        return f"{size} bytes; a click is at most {CLICK_MAX_BYTES} bytes"
    if not wave_check:
        return "cannot be checked: this build found no native C++ compiler for the switch's wave reader"
    result = subprocess.run([wave_check, path], stdin=subprocess.DEVNULL, stdout=subprocess.PIPE,
                            stderr=subprocess.STDOUT, text=True, errors="replace")
    if result.returncode != 0:
        return result.stdout.strip() or f"the wave check ended with {result.returncode}"
    return None


def read_art(folder, kind, shown, wave_check):
    """The own files of one gauge's art folder: pictures by name as Bitmaps, the click by name as
    its path; and the faults, as messages naming the file."""
    pictures, click, faults = {}, None, []
    known = files_of(kind)
    for entry in sorted(os.listdir(folder)):
        if os.path.splitext(entry)[1].lower() in (".bmp", ".wav") and entry not in known:
            faults.append(f"{shown(os.path.join(folder, entry))}: not a file of a {kind}'s art; that is "
                          f"{', '.join(known)}")
    for name in known:
        path = os.path.join(folder, name)
        if not os.path.lexists(path):
            continue
        if not os.path.isfile(path) or os.path.dirname(os.path.realpath(path)) != os.path.realpath(folder):
            faults.append(f"{shown(path)}: not a plain file in the art folder")
            continue
        if name == CLICK:
            fault = check_click(path, wave_check)
            if fault:
                faults.append(f"{shown(path)}: {fault}")
            else:
                click = path
            continue
        if os.path.getsize(path) > BITMAP_MAX_BYTES:
            faults.append(f"{shown(path)}: {os.path.getsize(path)} bytes; a picture is at most {BITMAP_MAX_BYTES}")
            continue
        with open(path, "rb") as f:
            data = f.read()
        try:
            pictures[name] = read_bitmap(data, SIZES[kind])
        except ArtError as e:
            faults.append(f"{shown(path)}: {e}")
    if not faults and not pictures and click is None:
        faults.append(f"{shown(folder)}: holds none of {', '.join(known)}")
    return pictures, click, faults
