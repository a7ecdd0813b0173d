"""Writes placeholder pictures for the kit's further kinds: python3 write_kind_placeholders.py SOURCE_DIR OUTPUT_DIR

OUTPUT_DIR/KIND/ gets every picture the kind's resource script names, each an 8-bit bitmap of the
kind's size in the modules' one form (colour 0 black, black at no other index): the templates
gaugekit stamps from, whose every resource it replaces, and the tests' modules are built with them.
Each picture but the blank ones and a black background marks a place of its own, so no two are
alike.
"""

import os
import re
import sys


def geometry(source_dir):
    """The plain `constexpr int NAME = VALUE;` lines of the gauges' geometry header."""
    path = os.path.join(source_dir, "kit_contract", "gauge_geometry.h")
    with open(path) as f:
        return {m.group(1): int(m.group(2)) for m in re.finditer(r"constexpr int (\w+) = (-?\d+);", f.read())}


def main(source_dir, output_dir):
    sys.path.insert(0, source_dir)
    from tools.resgen.bmp import Picture, bitmap_file

    g = geometry(source_dir)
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

    kinds = {
        "switch3": (g["kSwitch3Width"], g["kSwitch3Height"], False,
                    ["lever_down", "lever_centre", "lever_up"]),
        "selector": (g["kSelectorWidth"], g["kSelectorHeight"], True, [f"knob{k}" for k in range(8)]),
        "button": (g["kButtonWidth"], g["kButtonHeight"], True, ["pressed", "lit"]),
        "annunciator": (g["kAnnunciatorWidth"], g["kAnnunciatorHeight"], True, ["lit"]),
    }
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
