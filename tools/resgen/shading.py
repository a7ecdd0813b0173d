"""Draws pictures from lit parts: each part has an outline, a relief and a surface.

A part's outline is a signed distance (negative inside, in pixels); its relief a height above the
panel, from which the surface normal follows; its surface a colour and how it takes the light.
Parts are drawn topmost first, supersampled so that edges between parts are smooth; a pixel less
than half covered by any part stays index 0, the empty colour. The finished colours are matched to
the nearest colour a picture may use from its table.
"""

import math

from .bmp import Picture

SAMPLES = 4  # sub-samples per pixel along each axis


def normalise(v):
    length = math.sqrt(sum(c * c for c in v))
    return tuple(c / length for c in v)


# Rows grow downwards, so a light from the upper left has negative x and y; z points at the viewer.
LIGHT = normalise((-0.55, -0.7, 1.0))
HALFWAY = normalise((LIGHT[0], LIGHT[1], LIGHT[2] + 1.0))
SHADOW_OFFSET = (1.5, 2.0)  # where a part's shadow falls on the part below it, in pixels
SHADOW_LIGHT = 0.55         # the share of light left in a shadow


def smoothstep(t):
    t = min(1.0, max(0.0, t))
    return t * t * (3.0 - 2.0 * t)


# Outlines.
def circle(cx, cy, radius):
    return lambda x, y: math.hypot(x - cx, y - cy) - radius


def _segment_distance(px, py, ax, ay, bx, by):
    dx, dy = bx - ax, by - ay
    t = max(0.0, min(1.0, ((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy)))
    return math.hypot(px - ax - t * dx, py - ay - t * dy)


def _edge_lines(points):
    """Each edge of a convex polygon listed clockwise on screen, as a unit outward normal and offset."""
    lines = []
    for (ax, ay), (bx, by) in zip(points, points[1:] + points[:1]):
        nx, ny = normalise((by - ay, ax - bx))
        lines.append((nx, ny, nx * ax + ny * ay))
    return lines


def polygon(points, exact_within=math.inf):
    """A convex polygon whose corners are listed clockwise on the screen. Farther outside than
    `exact_within` its distance is only a lower bound, the farthest edge line's (an outline's sign
    is all the drawing asks of it there), which spares the walk along the edges."""
    lines = _edge_lines(points)
    edges = list(zip(points, points[1:] + points[:1]))

    def distance(x, y):
        inside = max(nx * x + ny * y - c for nx, ny, c in lines)
        if inside <= 0 or inside > exact_within:
            return inside
        return min(_segment_distance(x, y, ax, ay, bx, by) for (ax, ay), (bx, by) in edges)

    return distance


def rounded_polygon(points, radius):
    """The convex polygon through `points` with its corners rounded off to `radius`."""
    lines = [(nx, ny, c - radius) for nx, ny, c in _edge_lines(points)]
    core = []
    for (n1x, n1y, c1), (n2x, n2y, c2) in zip(lines[-1:] + lines[:-1], lines):
        det = n1x * n2y - n1y * n2x
        core.append(((c1 * n2y - c2 * n1y) / det, (n1x * c2 - n2x * c1) / det))
    inner = polygon(core, exact_within=radius)
    return lambda x, y: inner(x, y) - radius


# Reliefs: heights in pixels above the panel.
def flat(x, y):
    return 0.0


def dome(cx, cy, radius, height):
    """A spherical cap: `height` at the centre, 0 at `radius`."""
    def relief(x, y):
        t = 1.0 - ((x - cx) ** 2 + (y - cy) ** 2) / (radius * radius)
        return height * math.sqrt(t) if t > 0 else 0.0
    return relief


def bevel(outline, width, height):
    """Rises from the outline to `height` over `width` pixels, flat beyond."""
    return lambda x, y: height * smoothstep(-outline(x, y) / width)


def relief_sum(*reliefs):
    return lambda x, y: sum(r(x, y) for r in reliefs)


class Surface:
    """How a part takes the light. `colour` is what a face turned straight at the viewer shows; it
    may be a function of the position. `matt` is the share of light that does not depend on the
    face's slope; `shine` and `sharpness` make the highlight."""

    def __init__(self, colour, matt=0.35, shine=0.0, sharpness=30.0, shine_colour=(255, 255, 255)):
        self.colour = colour
        self.matt = matt
        self.shine = shine
        self.sharpness = sharpness
        self.shine_colour = shine_colour


class Part:
    def __init__(self, outline, surface, relief=flat, rim=None, rim_width=0.8, casters=()):
        self.outline = outline
        self.surface = surface
        self.relief = relief
        self.rim = rim  # a dark edge that keeps the part distinct on any panel
        self.rim_width = rim_width
        self.casters = casters  # outlines of the parts above whose shadows fall on this one

    def normal(self, x, y):
        e = 0.25
        dx = (self.relief(x + e, y) - self.relief(x - e, y)) / (2 * e)
        dy = (self.relief(x, y + e) - self.relief(x, y - e)) / (2 * e)
        return normalise((-dx, -dy, 1.0))

    def shade(self, x, y, depth):
        if self.rim is not None and depth < self.rim_width:
            return self.rim
        s = self.surface
        base = s.colour(x, y) if callable(s.colour) else s.colour
        n = self.normal(x, y)
        lit = max(0.0, sum(a * b for a, b in zip(n, LIGHT)))
        light = (s.matt + (1 - s.matt) * lit) / (s.matt + (1 - s.matt) * LIGHT[2])
        gloss = s.shine * max(0.0, sum(a * b for a, b in zip(n, HALFWAY))) ** s.sharpness
        if any(caster(x - SHADOW_OFFSET[0], y - SHADOW_OFFSET[1]) <= 0 for caster in self.casters):
            light, gloss = light * SHADOW_LIGHT, 0.0
        return tuple(c * light + h * gloss for c, h in zip(base, s.shine_colour))


class Matcher:
    """Finds the nearest colour of the allowed table entries, weighting green as the eye does."""

    def __init__(self, table, allowed):
        self.entries = [(index, table[index]) for index in allowed]
        self.cache = {}

    def index(self, colour):
        key = tuple(min(255, max(0, int(round(c)))) for c in colour)
        if key not in self.cache:
            r, g, b = key
            def distance(entry):
                red, green, blue = entry[1]
                return 3 * (red - r) ** 2 + 4 * (green - g) ** 2 + 2 * (blue - b) ** 2
            self.cache[key] = min(self.entries, key=distance)[0]
        return self.cache[key]


def render(width, height, parts, table, allowed):
    """Draws `parts` (topmost first) into a picture of table indices."""
    matcher = Matcher(table, allowed)
    picture = Picture(width, height)
    offsets = [(i + 0.5) / SAMPLES for i in range(SAMPLES)]
    for row in range(height):
        for col in range(width):
            total = [0.0, 0.0, 0.0]
            hits = 0
            for oy in offsets:
                for ox in offsets:
                    x, y = col + ox, row + oy
                    for part in parts:
                        d = part.outline(x, y)
                        if d <= 0:
                            colour = part.shade(x, y, -d)
                            total = [t + c for t, c in zip(total, colour)]
                            hits += 1
                            break
            if 2 * hits >= SAMPLES * SAMPLES:
                picture.rows[row][col] = matcher.index([t / hits for t in total])
    return picture
