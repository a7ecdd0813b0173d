"""The colour tables of the gauges' 8-bit bitmaps, as 256 (red, green, blue) entries each: the switch
table, which the lamp's background shares, and the lamp's icon table, one for each lamp colour.

Index 0 is black in every table and is the empty colour: the host leaves it undrawn. No picture uses any
other index whose colour is black: each picture is drawn with a few named groups of inks.
"""

from .checks import require
from .lamp_colours import COLOURS, RED

BLACK = (0, 0, 0)
TABLE_SIZE = 256


def _grey_ramp():
    """Indices 1 to 31: greys rising in steps of about 8, from (8, 8, 8) to white."""
    return [(round(i * 255 / 31),) * 3 for i in range(1, 32)]


# Indices 32 to 112: eight ramps from a dark shade up to the full colour. The last ramp has one
# entry more, so that the ramps fill the 81 entries exactly.
RAMP_COLOURS = [
    ("red", (255, 0, 0)),
    ("green", (0, 255, 0)),
    ("blue", (0, 0, 255)),
    ("orange", (255, 140, 0)),
    ("yellow", (255, 255, 0)),
    ("tan", (222, 184, 135)),
    ("brown", (165, 96, 42)),
    ("olive", (150, 150, 30)),
]
RAMP_LENGTHS = [10, 10, 10, 10, 10, 10, 10, 11]


def _colour_ramps():
    entries = []
    for (_, full), length in zip(RAMP_COLOURS, RAMP_LENGTHS):
        for step in range(1, length + 1):
            entries.append(tuple(round(c * step / length) for c in full))
    return entries


# Indices 113 to 159: single colours for panel work - paints, lens glass, metals and signal colours.
SINGLE_COLOURS = [
    ("panel greys", [(52, 56, 60), (66, 70, 74), (84, 88, 92), (104, 108, 112)]),
    ("warm greys", [(60, 56, 50), (82, 76, 68), (110, 102, 92), (140, 132, 120)]),
    ("lens reds", [(36, 6, 6), (52, 8, 8), (68, 10, 10), (84, 12, 12), (100, 16, 16), (116, 22, 20),
                   (134, 34, 30), (156, 58, 52), (182, 96, 90), (208, 140, 134)]),
    ("cool steel", [(150, 156, 164), (172, 178, 186), (196, 202, 210), (222, 228, 236)]),
    ("brass", [(184, 150, 80), (206, 176, 104), (230, 204, 136)]),
    ("amber", [(255, 176, 0), (255, 204, 64), (255, 232, 160)]),
    ("signal green", [(0, 176, 64), (64, 224, 120), (168, 255, 200)]),
    ("signal blue", [(0, 96, 200), (64, 150, 255), (170, 210, 255)]),
    ("placard whites", [(240, 240, 228), (250, 248, 236), (255, 252, 244)]),
    ("warning red", [(200, 0, 32), (230, 40, 64), (255, 96, 112)]),
    ("shadows", [(20, 20, 24), (28, 28, 34), (40, 40, 48)]),
    ("leather and drab", [(96, 64, 40), (128, 88, 56), (48, 72, 40), (72, 100, 60)]),
]


def _switch_groups():
    """Each named group of the switch table and its indices."""
    groups = {"greys": list(range(1, 32))}
    index = 32
    for (name, _), length in zip(RAMP_COLOURS, RAMP_LENGTHS):
        groups[name + " ramp"] = list(range(index, index + length))
        index += length
    for name, colours in SINGLE_COLOURS:
        groups[name] = list(range(index, index + len(colours)))
        index += len(colours)
    require(index == 160, f"the switch table's groups end at {index}, not 160")
    return groups


SWITCH_GROUPS = _switch_groups()


def inks(*groups):
    """The switch table's indices of the named groups: what a picture is drawn with."""
    return sorted(i for name in groups for i in SWITCH_GROUPS[name])


def _switch_table():
    table = [BLACK] + _grey_ramp() + _colour_ramps() + [c for _, colours in SINGLE_COLOURS for c in colours]
    require(len(table) == 160, f"the switch table has {len(table)} colours, not 160")
    return table + [BLACK] * (TABLE_SIZE - len(table))  # 160 to 255: black again, never used


# The lamp's icon pictures: a few plain colours and greys, the lamp colour's lens ramp from its dark
# rim at 12 to its bright body at 21, and the lens' hot centre and reflection above it.
LAMP_ICON_PLAIN = [
    (255, 255, 255), (192, 192, 192), (128, 128, 128), (64, 64, 64),  # 1-4: white and greys
    (0, 0, 128), (0, 0, 255), (0, 128, 0), (0, 255, 0),  # 5-8: navy, blue, green, lime
    (128, 128, 0), (255, 255, 0),  # 9-10: olive, yellow
]
LAMP_ICON_TAIL = [(0, 128, 128), (128, 0, 128)]  # 27-28: teal, purple
LAMP_ICON_FILL = (19, 19, 19)


def lamp_icon_table(colour):
    """The icon table of a lamp of `colour` (a lamp_colours.LampColour)."""
    lens = [colour.shadow] + colour.lens_ramp() + list(colour.hot_glass)  # 11: shadowed edge, 12-26
    table = [BLACK] + LAMP_ICON_PLAIN + lens + LAMP_ICON_TAIL
    require(len(table) == 29, f"the lamp icon table has {len(table)} colours, not 29")
    return table + [LAMP_ICON_FILL] * (TABLE_SIZE - len(table))


SWITCH_TABLE = _switch_table()
LAMP_ICON_TABLE = lamp_icon_table(RED)


LAMP_LENS_INKS = list(range(11, 27))  # the icon table's lens ramp and hot glass: what the lit lens is drawn with


def check():
    for table in (SWITCH_TABLE, LAMP_ICON_TABLE):
        require(len(table) == TABLE_SIZE and table[0] == BLACK, "a table is not 256 colours from black")
    greys = SWITCH_TABLE[1:32]
    require(greys[0] == (8, 8, 8) and greys[-1] == (255, 255, 255), "the greys do not run from 8 to 255")
    require(all(7 <= b[0] - a[0] <= 9 for a, b in zip(greys, greys[1:])), "the greys are not 7 to 9 apart")
    require(BLACK not in SWITCH_TABLE[1:160], "the switch table has black past index 0")
    require(LAMP_ICON_TABLE[12] == (128, 0, 0) and LAMP_ICON_TABLE[21] == (255, 0, 0), "the red lens ramp is off")
    for colour in COLOURS.values():
        table = lamp_icon_table(colour)
        require(len(table) == TABLE_SIZE and table[0] == BLACK and BLACK not in table[1:],
                f"the {colour.name} icon table has black past index 0")
        require(table[12] == colour.dark and table[21] == colour.bright, f"the {colour.name} lens ramp is off")


check()
