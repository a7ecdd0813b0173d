"""Writes placeholder pictures of the kinds gaugekit draws: python3 write_kind_placeholders.py SOURCE_DIR OUTPUT_DIR

OUTPUT_DIR/KIND/ gets, for each kind the table of kinds (kit_contract/kinds.inc) says gaugekit draws
the pictures of, every picture its icons name at its most positions, each an 8-bit bitmap of the
kind's size in the modules' one form (colour 0 black, black at no other index): the templates
gaugekit stamps from, whose every resource it replaces, and the tests' modules are built with them.
Each picture but the blank ones and a black background marks a place of its own, so no two are
alike.
"""

import os
import sys


def main(source_dir, output_dir):
    sys.path.insert(0, source_dir)
    from tools.resgen import geometry, kind_table
    from tools.resgen.bmp import Picture, bitmap_file

    g = geometry.read()
    # Colour 0 black; every other a colour of its own, none of them black.
    table = [(0, 0, 0)] + [(i, 255 - i, 128) for i in range(1, 256)]

    def picture(width, height, mark=None, fill=0):
        p = Picture(width, height)
        for row in p.rows:
            row[:] = bytes([fill]) * width
        if mark is not None:
            # A square of its own colour, placed by the mark's number.
            size = max(2, min(width, height) // 4)
            x = (mark * size) % (width - size)
            y = (mark * size // (width - size) * size) % (height - size)
            for r in range(y, y + size):
                for c in range(x, x + size):
                    p.rows[r][c] = 3 + mark
        return p

    # Every kind whose pictures gaugekit draws, its most positions, its icons' pictures 1 marked.
    kinds = {}
    for kind in kind_table.rows():
        if kind.pictures == "kDrawnPictures":
            marked = [on for _, on in kind_table.icons(kind, kind.last)]
            kinds[kind.name] = (g[kind.width], g[kind.height], kind.background == "kDrawnBackground", marked)
    for kind, (width, height, drawn_background, marked) in kinds.items():
        folder = os.path.join(output_dir, kind)
        os.makedirs(folder, exist_ok=True)
        files = {
            "background.bmp": picture(width, height, fill=1 if drawn_background else 0),
            "blank.bmp": picture(width, height),
        }
        for number, name in enumerate(marked):
            files[name + ".bmp"] = picture(width, height, mark=number)
        for name, p in files.items():
            content = bitmap_file(p, table)
            path = os.path.join(folder, name)
            # Written only when changed, so that nothing is built again for an unchanged picture.
            if os.path.exists(path):
                with open(path, "rb") as f:
                    if f.read() == content:
                        continue
            with open(path, "wb") as f:
                f.write(content)


if __name__ == "__main__":
    sys.dont_write_bytecode = True
    main(sys.argv[1], sys.argv[2])
