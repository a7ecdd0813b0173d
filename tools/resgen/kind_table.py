"""The table of kinds (kit_contract/kinds.inc), read as the compiler reads it: a row for each kind of
gauge module, its fields by the names the table's own comment gives them."""

import os
import re
from collections import namedtuple

TABLE = os.path.join(os.path.dirname(__file__), "..", "..", "kit_contract", "kinds.inc")
FIELDS = ("id", "name", "line", "folder", "first", "last", "settings", "state", "pictures", "background",
          "width", "height", "icons")
Kind = namedtuple("Kind", FIELDS)
_ROW = re.compile(r"^GAUGE_KIND\((.*)\)$")


def rows(path=TABLE):
    """Every row, in the table's order; numbers as ints, quoted words without their quotes."""
    kinds = []
    with open(path, encoding="ascii") as f:
        for line in f:
            match = _ROW.match(line.strip())
            if not match:
                continue
            fields = [field.strip() for field in match.group(1).split(",")]
            if len(fields) != len(FIELDS):
                raise ValueError(f"{path}: a row of {len(fields)} fields, not {len(FIELDS)}: {line.strip()}")
            fields = [int(f) if f.isdigit() else f.strip('"') for f in fields]
            kinds.append(Kind(*fields))
    return kinds


def icons(kind, positions):
    """The kind's icons for a module of `positions` positions, each (picture 0, picture 1); an icon
    of "%" stands for one of each position, its number in place of the "%"."""
    made = []
    for icon in kind.icons.split():
        pictures = tuple(icon.split("/"))
        if "%" in icon:
            made += [tuple(p.replace("%", str(k)) for p in pictures) for k in range(positions)]
        else:
            made.append(pictures)
    return made
