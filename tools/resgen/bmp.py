"""8-bit Windows bitmap files, in the form the resource compiler turns into a bitmap resource.

The file is a 14-byte file header, which the resource compiler strips, then the packed bitmap the
host loads: a 40-byte BITMAPINFOHEADER, a 256-entry colour table (blue, green, red, 0) and the
pixel rows, bottom row first, each padded with zeros to a multiple of 4 bytes.
"""

import struct

from .checks import require

INFO_HEADER_SIZE = 40
FILE_HEADER_SIZE = 14
PIXELS_PER_METRE = 2204  # 56 dots per inch, the panel's nominal resolution


class Picture:
    """Palette indices, one row per list entry, top row first."""

    def __init__(self, width, height):
        self.width = width
        self.height = height
        self.rows = [bytearray(width) for _ in range(height)]

    def bounds(self):
        """(first column, first row, last column, last row) of the pixels that are not index 0."""
        cols = [c for row in self.rows for c, index in enumerate(row) if index]
        rows = [r for r, row in enumerate(self.rows) if any(row)]
        if not cols:
            return None
        return (min(cols), min(rows), max(cols), max(rows))

    def indices(self):
        return {index for row in self.rows for index in row}


def row_stride(width):
    return (width + 3) & ~3


def bitmap_file(picture, table):
    stride = row_stride(picture.width)
    image_size = stride * picture.height
    info = struct.pack("<IiiHHIIiiII", INFO_HEADER_SIZE, picture.width, picture.height, 1, 8, 0, image_size,
                       PIXELS_PER_METRE, PIXELS_PER_METRE, 0, 0)
    colours = b"".join(struct.pack("<BBBB", blue, green, red, 0) for red, green, blue in table)
    require(len(colours) == 256 * 4, f"a colour table of {len(colours) // 4} entries, not 256")
    pixels = b"".join(bytes(row) + bytes(stride - picture.width) for row in reversed(picture.rows))
    offset = FILE_HEADER_SIZE + len(info) + len(colours)
    file_header = struct.pack("<2sIHHI", b"BM", offset + len(pixels), 0, 0, offset)
    return file_header + info + colours + pixels
