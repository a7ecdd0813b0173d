"""The lamp's colours: for each, the glass of the unlit lens and the glow of the lit one, read from
the table of lamp colours (kit_contract/lamp_colours.inc), where each is given once.

Every lamp is drawn alike (tools/resgen/lamp_art.py); only these numbers change. The unlit lens is
part of the background and is drawn with inks of the shared switch table, named by group. The lit
lens is drawn with entries 11 to 26 of the lamp's own icon table (palettes.lamp_icon_table): 11 its
shadowed edge, 12 to 21 a ramp from the dark rim to the bright body, 22 to 26 its hot glass. The
rim is exactly `dark` and the body exactly `bright`, so 12 and 21 are the lit lens' main colours in
every colour. Red is the delivered lamp's.
"""


import os
import re

TABLE = os.path.join(os.path.dirname(__file__), "..", "..", "kit_contract", "lamp_colours.inc")


class LampColour:
    def __init__(self, name, unlit_middle, unlit_edge, unlit_shine, unlit_inks, shadow, dark, bright, hot_glass,
                 hot, glint):
        self.name = name
        self.unlit_middle = unlit_middle  # the unlit glass, a little lighter in the middle
        self.unlit_edge = unlit_edge
        self.unlit_shine = unlit_shine    # the colour of the room's dull reflection on the unlit dome
        self.unlit_inks = unlit_inks      # the switch table's groups the unlit glass is drawn with
        self.shadow = shadow              # icon table 11
        self.dark = dark                  # icon table 12: the lit lens' rim
        self.bright = bright              # icon table 21: the lit lens' body
        self.hot_glass = hot_glass        # icon table 22 to 26
        self.hot = hot                    # the lit lens' hot middle, blended over the body
        self.glint = glint                # light gathered by the glass at the rim

    def lens_ramp(self):
        """Icon table 12 to 21: from `dark` to `bright` in nine steps, rounded down."""
        return [tuple(int(d + (b - d) * k / 9) for d, b in zip(self.dark, self.bright)) for k in range(10)]


def read(path=TABLE):
    """Every colour of the table, by name, in the table's order."""
    with open(path, encoding="ascii") as f:
        text = f.read()
    colours = {}
    for start in (m.end() for m in re.finditer(r"^LAMP_COLOUR\(", text, re.MULTILINE)):
        depth, end = 1, start
        while depth:
            depth += {"(": 1, ")": -1}.get(text[end], 0)
            end += 1
        row = text[start:end - 1]
        name = row.split(",", 1)[0].strip()
        rgb = [tuple(int(v) for v in m) for m in re.findall(r"RGB\((\d+), (\d+), (\d+)\)", row)]
        inks = tuple(re.findall(r'"([^"]+)"', row))
        if len(rgb) != 13 or not inks:
            raise ValueError(f"{path}: the row of {name} has {len(rgb)} colours, not 13, or no inks")
        colours[name] = LampColour(name, unlit_middle=rgb[0], unlit_edge=rgb[1], unlit_shine=rgb[2], unlit_inks=inks,
                                   shadow=rgb[3], dark=rgb[4], bright=rgb[5], hot_glass=rgb[6:11], hot=rgb[11],
                                   glint=rgb[12])
    return colours


COLOURS = read()
RED = COLOURS["red"]
