"""The switch's pictures, 53 x 95: a black background and the lever down and up, and the
three-position switch's lever in the centre.

The lever is a light grey paddle on a chromed stem that leaves the dome of a hex-nut bushing. The
bushing stays put; the paddle lies below it when the lever is down and above it when up, its tip
nearer the viewer and so wider than its root. Coordinates are pixels from the top-left corner;
the numbers below are the artwork, change them and run the generator again.
"""

import math

from .bmp import Picture
from .checks import require
from .geometry import SWITCH_SIZE
from .palettes import SWITCH_TABLE, inks
from .shading import Part, Surface, bevel, circle, dome, relief_sum, render, rounded_polygon, smoothstep

WIDTH, HEIGHT = SWITCH_SIZE

# The bushing: a hex nut with flats at top and bottom, the threaded sleeve and the dome on it.
BUSHING_X, BUSHING_Y = 24.5, 48.0
NUT_HALF_HEIGHT = 11.0       # flat to flat: rows 37 to 58
NUT_CORNER = 1.5
NUT_CHAMFER, NUT_THICKNESS = 2.2, 2.5   # the nut's edge falls off over 2.2 pixels from 2.5 high
SLEEVE_RADIUS = 8.6
DOME_RADIUS, DOME_HEIGHT = 7.4, 6.0
NUT = Surface((150, 152, 156), matt=0.3, shine=0.35, sharpness=14)
SLEEVE = Surface((92, 94, 98), matt=0.4, shine=0.2, sharpness=10)
DOME = Surface((176, 178, 182), matt=0.15, shine=0.9, sharpness=22)
METAL_RIM = (36, 36, 40)
METAL_RIM_WIDTH = 1.0

# The stem: a chromed rod, narrow at the dome and wider towards the paddle.
STEM_ROOT_HALF_WIDTH = 3.0
STEM_TIP_HALF_WIDTH = 4.8
STEM = Surface((168, 170, 174), matt=0.15, shine=0.8, sharpness=16)

# The paddle, per position: its tip edge and root edge as (row of the edge, left, right). In the
# three-position switch's centre the lever points at the viewer, who looks at the panel a little from
# above: the same paddle, foreshortened to half its length, covers the dome with its tip below it.
PADDLE_POSITIONS = {
    "down": {"tip": (94.0, 1.0, 51.0), "root": (64.0, 3.6, 48.4)},
    "up": {"tip": (2.0, 0.0, 48.0), "root": (32.0, 2.6, 45.4)},
    "centre": {"tip": (61.0, 1.0, 51.0), "root": (45.0, 3.6, 48.4)},
}
PADDLE_CORNER = 3.0
PADDLE_BEVEL = 3.0           # pixels over which the edge rounds over
PADDLE_THICKNESS = 2.5
PADDLE_TILT = 0.12           # rise of the face per row towards the tip: the paddle leans out at the viewer
PADDLE_CROWN = 2.5           # the face is crowned along its length by this many pixels
PADDLE = Surface((186, 187, 184), matt=0.5, shine=0.15, sharpness=12)
PADDLE_RIM = (64, 64, 64)
GROOVES = 3                  # grip grooves across the tip end
GROOVE_FIRST = 5.5           # rows from the tip edge to the first groove
GROOVE_PITCH = 3.0
GROOVE_DEPTH = 0.6
GROOVE_WIDTH = 0.9


def _hex_nut(casters):
    half_width = NUT_HALF_HEIGHT / 3 ** 0.5  # half a side: the flats are at top and bottom
    x, y, h = BUSHING_X, BUSHING_Y, NUT_HALF_HEIGHT
    corners = [(x - half_width, y - h), (x + half_width, y - h), (x + 2 * half_width, y),
               (x + half_width, y + h), (x - half_width, y + h), (x - 2 * half_width, y)]
    outline = rounded_polygon(corners, NUT_CORNER)
    return Part(outline, NUT, bevel(outline, NUT_CHAMFER, NUT_THICKNESS), rim=METAL_RIM, rim_width=METAL_RIM_WIDTH,
                casters=casters)


def _bushing(casters):
    sleeve = circle(BUSHING_X, BUSHING_Y, SLEEVE_RADIUS)
    cap = circle(BUSHING_X, BUSHING_Y, DOME_RADIUS)
    return [
        Part(cap, DOME, dome(BUSHING_X, BUSHING_Y, DOME_RADIUS, DOME_HEIGHT), rim=METAL_RIM, rim_width=0.5,
             casters=casters),
        Part(sleeve, SLEEVE, bevel(sleeve, 1.0, 1.0), casters=casters),
        _hex_nut(casters),
    ]


def _stem(paddle_root_y, casters):
    """The rod from the centre of the dome to the paddle's root, shaded as a cylinder."""
    length = paddle_root_y - BUSHING_Y
    end = paddle_root_y + math.copysign(1.5, length)  # reaches in under the paddle
    middle, half_length = (BUSHING_Y + end) / 2, abs(end - BUSHING_Y) / 2
    root = circle(BUSHING_X, BUSHING_Y, STEM_ROOT_HALF_WIDTH)

    def half_width(y):
        t = min(1.0, max(0.0, (y - BUSHING_Y) / length))
        return STEM_ROOT_HALF_WIDTH + (STEM_TIP_HALF_WIDTH - STEM_ROOT_HALF_WIDTH) * t

    def outline(x, y):
        rod = max(abs(x - BUSHING_X) - half_width(y), abs(y - middle) - half_length)
        return min(rod, root(x, y))

    def relief(x, y):
        w = half_width(y)
        u = min(1.0, abs(x - BUSHING_X) / w)
        return 2 * w * (1 - u * u) ** 0.5

    return Part(outline, STEM, relief, rim=METAL_RIM, rim_width=0.5, casters=casters)


def _paddle(position):
    tip_y, tip_left, tip_right = PADDLE_POSITIONS[position]["tip"]
    root_y, root_left, root_right = PADDLE_POSITIONS[position]["root"]
    if tip_y > root_y:  # lever down: clockwise on screen is root-left, root-right, tip-right, tip-left
        corners = [(root_left, root_y), (root_right, root_y), (tip_right, tip_y), (tip_left, tip_y)]
    else:
        corners = [(tip_left, tip_y), (tip_right, tip_y), (root_right, root_y), (root_left, root_y)]
    outline = rounded_polygon(corners, PADDLE_CORNER)
    towards_tip = 1.0 if tip_y > root_y else -1.0

    def grooves(x, y):
        depth = 0.0
        for k in range(GROOVES):
            centre = tip_y - towards_tip * (GROOVE_FIRST + k * GROOVE_PITCH)
            depth += smoothstep(1.0 - abs(y - centre) / GROOVE_WIDTH)
        return -GROOVE_DEPTH * depth

    def tilt_and_crown(x, y):
        middle, half = (tip_y + root_y) / 2, abs(tip_y - root_y) / 2
        u = min(1.0, abs(y - middle) / half)
        return PADDLE_TILT * towards_tip * (y - root_y) + PADDLE_CROWN * (1 - u * u)

    relief = relief_sum(bevel(outline, PADDLE_BEVEL, PADDLE_THICKNESS), grooves, tilt_and_crown)
    return Part(outline, PADDLE, relief, rim=PADDLE_RIM)


def lever_parts(position):
    """The lever's parts in a position, topmost first: the paddle, the stem and the bushing."""
    paddle = _paddle(position)
    stem = _stem(PADDLE_POSITIONS[position]["root"][0], [paddle.outline])
    return [paddle, stem] + _bushing([paddle.outline, stem.outline])


def lever(position):
    return render(WIDTH, HEIGHT, lever_parts(position), SWITCH_TABLE,
                  inks("greys", "cool steel", "panel greys", "shadows"))


def centre_lever():
    """The three-position switch's lever in the centre: its paddle over the bushing, the stem hidden
    behind it."""
    paddle = _paddle("centre")
    parts = [paddle] + _bushing([paddle.outline])
    return render(WIDTH, HEIGHT, parts, SWITCH_TABLE, inks("greys", "cool steel", "panel greys", "shadows"))


def background():
    return Picture(WIDTH, HEIGHT)  # wholly black: only the lever is seen


# The pixels that are not black lie exactly within these bounds: (first col, first row, last col, last row).
LEVER_BOUNDS = {"down": (1, 37, 50, 93), "up": (0, 2, 47, 58)}
CENTRE_LEVER_BOUNDS = (2, 37, 49, 60)


def pictures():
    """The switch's bitmaps by file name, each checked against the bounds the gauge relies on."""
    result = {"background.bmp": background()}
    for position, bounds in LEVER_BOUNDS.items():
        picture = lever(position)
        require(picture.bounds() == bounds, f"lever {position} lies in {picture.bounds()}, not {bounds}")
        result[f"lever_{position}.bmp"] = picture
    require(result["background.bmp"].indices() == {0}, "the background is not wholly black")
    return result


def switch3_pictures():
    """The three-position switch's own picture, the lever in the centre, checked as the others; its
    levers down and up are the switch's."""
    picture = centre_lever()
    require(picture.bounds() == CENTRE_LEVER_BOUNDS,
            f"lever centre lies in {picture.bounds()}, not {CENTRE_LEVER_BOUNDS}")
    return {"lever_centre.bmp": picture}
