"""Writes every generated resource file: python3 -m tools.resgen [OUTPUT_ROOT]

OUTPUT_ROOT defaults to the source tree; the files go to switch/resources/ and lamp/resources/.
"""

import os
import sys

from . import click, lamp_art, switch_art
from .bmp import bitmap_file
from .palettes import LAMP_ICON_TABLE, SWITCH_TABLE

# The lamp's background shares the switch's colour table; its two icon pictures have their own.
LAMP_TABLES = {"background.bmp": SWITCH_TABLE, "unlit.bmp": LAMP_ICON_TABLE, "lit.bmp": LAMP_ICON_TABLE}


def outputs():
    """Each generated file, by its path below the output root, and its bytes."""
    files = {"switch/resources/klick.wav": click.wave_file(click.samples())}
    for name, picture in switch_art.pictures().items():
        files["switch/resources/" + name] = bitmap_file(picture, SWITCH_TABLE)
    for name, picture in lamp_art.pictures().items():
        files["lamp/resources/" + name] = bitmap_file(picture, LAMP_TABLES[name])
    return files


def main(argv):
    root = argv[1] if len(argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..")
    for path, content in outputs().items():
        target = os.path.join(root, path)
        os.makedirs(os.path.dirname(target), exist_ok=True)
        with open(target, "wb") as f:
            f.write(content)


if __name__ == "__main__":
    main(sys.argv)
