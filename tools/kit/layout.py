"""Where each gauge of a kit stands on the panel, in pixels from the panel's top-left corner.

A gauge the kit gives a position (at=X,Y) stands there. The others are laid out in columns from
the panel's left edge, or, when that would overlap a gauge the kit placed, to the right of every
gauge the kit placed: one column for each switch, its lamps in a row below it, and the lamps that
follow no switch of the kit in a column of their own at the end. So only positions the kit gives
can overlap, and each such overlap is reported as a note.
"""

SIZES = {"switch": (53, 95), "lamp": (29, 29)}
MARGIN = 16   # from the panel's edge, and between columns
GAP = 8       # between a switch and its lamps, and between lamps


def size(gauge):
    return SIZES[gauge.kind]


def _overlap(a, b):
    (ax, ay), (aw, ah) = a
    (bx, by), (bw, bh) = b
    return ax < bx + bw and bx < ax + aw and ay < by + bh and by < ay + ah


def _columns(kit, left):
    """The place of each gauge the kit does not place, in columns from `left`."""
    places = {}
    column = left
    lamp_width, lamp_height = SIZES["lamp"]
    for switch in kit.switches():
        if switch.position is not None:
            continue
        lamps = [g for g in kit.gauges if g.kind == "lamp" and g.position is None and g.state_name == switch.state_name]
        switch_width, switch_height = size(switch)
        row_width = len(lamps) * (lamp_width + GAP) - GAP
        width = max(switch_width, row_width)
        places[switch.name] = (column + (width - switch_width) // 2, MARGIN)
        for i, lamp in enumerate(lamps):
            places[lamp.name] = (column + (width - row_width) // 2 + i * (lamp_width + GAP),
                                 MARGIN + switch_height + GAP)
        column += width + MARGIN
    loose = [g for g in kit.gauges if g.position is None and g.name not in places]
    for i, lamp in enumerate(loose):
        places[lamp.name] = (column, MARGIN + i * (lamp_height + GAP))
    return places


def lay_out(kit):
    """Each gauge's (x, y), in the order of the kit; and the notes on overlaps the kit gave."""
    given = [g for g in kit.gauges if g.position is not None]
    places = _columns(kit, MARGIN)
    if any(_overlap((places[g.name], size(g)), (p.position, size(p))) for g in kit.gauges if g.name in places
           for p in given):
        places = _columns(kit, max(g.position[0] + size(g)[0] for g in given) + MARGIN)
    places.update({g.name: g.position for g in given})

    notes = []
    for i, a in enumerate(given):
        for b in given[:i]:
            if _overlap((a.position, size(a)), (b.position, size(b))):
                notes.append(f"{kit.shown}:{a.line}: note: {a.name} at {a.position[0]},{a.position[1]} overlaps "
                             f"{b.name} of line {b.line}")
    boxes = [(places[g.name], size(g)) for g in kit.gauges]
    for i, g in enumerate(kit.gauges):
        if g.position is None:
            assert not any(_overlap(boxes[i], boxes[j]) for j in range(len(boxes)) if j != i), g.name
    return [places[g.name] for g in kit.gauges], notes
