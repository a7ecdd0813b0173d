"""The lamp's pictures, 29 x 29: the unlit lamp in its bezel, a black picture and the lit lens.

The background is a round satin-chrome bezel that fills the picture, around a recessed, domed lens of
dark glass. The lit lens is drawn exactly over the unlit one: glowing glass, hottest near the
middle, with the reflection of the room on its dome. The glass takes the lamp's colour (the table
of lamp colours, kit_contract/lamp_colours.inc); the delivered lamp is red. Coordinates are pixels
from the top-left corner; the numbers below are the artwork, change them and run the generator
again.
"""

import math

from .bmp import Picture, bitmap_file
from .checks import require
from .geometry import LAMP_SIZE
from .lamp_colours import RED
from .palettes import LAMP_LENS_INKS, SWITCH_TABLE, inks, lamp_icon_table
from .shading import Part, Surface, circle, dome, render, smoothstep

WIDTH, HEIGHT = LAMP_SIZE

# The bezel fills the picture; the lens sits in it 20 pixels across, in columns 4 to 23, rows 5 to 24.
BEZEL_X, BEZEL_Y, BEZEL_RADIUS = 14.5, 14.5, 14.5
LENS_X, LENS_Y, LENS_RADIUS = 14.0, 15.0, 10.0
BEZEL_ROUNDING = 2.0          # pixels over which the outer edge rounds over
BEZEL_CHAMFER = 2.5           # pixels over which the inner edge falls to the lens
BEZEL_HEIGHT = 2.5
BEZEL = Surface((146, 148, 152), matt=0.3, shine=0.55, sharpness=16)
BEZEL_RIM = (34, 34, 38)
BEZEL_RIM_WIDTH = 1.2
LENS_DOME = 4.0               # the lens' rise at its middle

# Unlit: dark glass, a little lighter in the middle, with a dull reflection.
UNLIT = dict(matt=0.6, shine=0.5, sharpness=120)

# Lit: the colour's dark rim, its bright body across most of the lens, hot near the middle.
LIT_BODY_RADIUS = 0.58        # share of the radius that glows at full brightness
LIT_EDGE_RADIUS = 0.9         # from here out the rim is dark
HOT_X, HOT_Y, HOT_SPREAD, HOT_SHARE = 13.5, 14.5, 3.2, 0.3
# Light gathered by the glass at the rim opposite the reflection.
GLINT_RADIUS, GLINT_WIDTH, GLINT_SHARE = 0.72, 0.16, 0.55
LIT = dict(matt=1.0, shine=1.0, sharpness=200, shine_colour=(255, 255, 255))


def _lens_outline():
    return circle(LENS_X, LENS_Y, LENS_RADIUS)


def _lens_relief():
    return dome(LENS_X, LENS_Y, LENS_RADIUS + 1.0, LENS_DOME)


def _blend(a, b, t):
    return tuple(x + (y - x) * t for x, y in zip(a, b))


def _unlit_glass(lamp):
    def colour(x, y):
        r = math.hypot(x - LENS_X, y - LENS_Y) / LENS_RADIUS
        return _blend(lamp.unlit_middle, lamp.unlit_edge, smoothstep(r))
    return colour


def _lit_glass(lamp):
    def colour(x, y):
        r = math.hypot(x - LENS_X, y - LENS_Y) / LENS_RADIUS
        glow = _blend(lamp.bright, lamp.dark,
                      smoothstep((r - LIT_BODY_RADIUS) / (LIT_EDGE_RADIUS - LIT_BODY_RADIUS)))
        towards_lower_right = max(0.0, ((x - LENS_X) + (y - LENS_Y)) / (math.sqrt(2) * r * LENS_RADIUS + 1e-9))
        glint = towards_lower_right ** 2 * smoothstep(1 - abs(r - GLINT_RADIUS) / GLINT_WIDTH)
        glow = _blend(glow, lamp.glint, GLINT_SHARE * glint)
        hot = math.exp(-((x - HOT_X) ** 2 + (y - HOT_Y) ** 2) / (HOT_SPREAD ** 2))
        return _blend(glow, lamp.hot, HOT_SHARE * hot)
    return colour


def background(lamp=RED):
    lens = _lens_outline()
    outer = circle(BEZEL_X, BEZEL_Y, BEZEL_RADIUS)

    def bezel_relief(x, y):
        return BEZEL_HEIGHT * smoothstep(-outer(x, y) / BEZEL_ROUNDING) * smoothstep(lens(x, y) / BEZEL_CHAMFER)

    def ring(x, y):  # the bezel where it stands above the lens: it shades the lens' upper left
        return max(outer(x, y), -lens(x, y))

    parts = [
        Part(lens, Surface(_unlit_glass(lamp), shine_colour=lamp.unlit_shine, **UNLIT), _lens_relief(), casters=[ring]),
        Part(outer, BEZEL, bezel_relief, rim=BEZEL_RIM, rim_width=BEZEL_RIM_WIDTH),
    ]
    return render(WIDTH, HEIGHT, parts, SWITCH_TABLE, inks("greys", "cool steel", "shadows", *lamp.unlit_inks))


def unlit():
    return Picture(WIDTH, HEIGHT)  # wholly black: the unlit lamp of the background shows


def lit(lamp=RED):
    parts = [Part(_lens_outline(), Surface(_lit_glass(lamp), **LIT), _lens_relief())]
    return render(WIDTH, HEIGHT, parts, lamp_icon_table(lamp), LAMP_LENS_INKS)


LIT_BOUNDS = (4, 5, 23, 24)  # (first col, first row, last col, last row)


def pictures(lamp=RED):
    """The bitmaps of a lamp of colour `lamp` by file name, each checked against what the gauge relies on."""
    back, dark, light = background(lamp), unlit(), lit(lamp)
    require(back.bounds() == (0, 0, WIDTH - 1, HEIGHT - 1), f"the bezel lies in {back.bounds()}, not the whole lamp")
    for r, row in enumerate(back.rows):  # only the corners are black
        for c, index in enumerate(row):
            if index == 0:
                require(math.hypot(c + 0.5 - BEZEL_X, r + 0.5 - BEZEL_Y) > BEZEL_RADIUS - 1,
                        f"black pixel {c},{r} of the background is not in a corner")
    require(dark.indices() == {0}, "the unlit picture is not wholly black")
    require(light.bounds() == LIT_BOUNDS, f"the lit lens lies in {light.bounds()}, not {LIT_BOUNDS}")
    require(light.rows[14][4:24].find(0) == -1 and all(light.rows[r][13] for r in range(5, 25)),
            "the lit lens is not 20 pixels across")
    lens = _lens_outline()
    for r in range(HEIGHT):  # the lit lens covers every pixel of the unlit one
        for c in range(WIDTH):
            if lens(c + 0.5, r + 0.5) <= 0:
                require(light.rows[r][c], f"the unlit lens shows through the lit one at {c},{r}")
    counts = sorted(((sum(row.count(i) for row in light.rows), i) for i in light.indices() - {0}), reverse=True)
    require({counts[0][1], counts[1][1]} == {12, 21}, f"the lit lens' main colours are {counts[:2]}")
    return {"background.bmp": back, "unlit.bmp": dark, "lit.bmp": light}


def files(lamp=RED):
    """The bitmap files of a lamp of colour `lamp` by name: the background in the switch table, the
    icon pictures in the lamp's own icon table."""
    tables = {"background.bmp": SWITCH_TABLE, "unlit.bmp": lamp_icon_table(lamp), "lit.bmp": lamp_icon_table(lamp)}
    return {name: bitmap_file(picture, tables[name]) for name, picture in pictures(lamp).items()}
