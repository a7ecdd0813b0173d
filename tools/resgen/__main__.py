"""Writes every generated resource file: python3 -m tools.resgen [OUTPUT_ROOT]

OUTPUT_ROOT defaults to the source tree; the files go to the resources/ of their kinds' folders: the
switch's pictures to kinds/switch/, the three-position switch's lever in the centre to
kinds/switch3/ (it shares the switch's levers up and down), the lamp's to kinds/lamp/ and the click
every control plays to kinds/control/; and the shipped programs' icon, the switch's lever, to
cmake/programs/resources/.
"""

import os
import sys

from .checks import GeneratorError


def outputs():
    """Each generated file, by its path below the output root, and its bytes."""
    # Imported here: the colour tables and the geometry are checked as they load, and a fault there
    # is reported as any other.
    from . import click, icon, lamp_art, switch_art
    from .bmp import bitmap_file
    from .palettes import SWITCH_TABLE

    files = {"kinds/control/resources/klick.wav": click.wave_file(click.samples())}
    for name, picture in switch_art.pictures().items():
        files["kinds/switch/resources/" + name] = bitmap_file(picture, SWITCH_TABLE)
    for name, picture in switch_art.switch3_pictures().items():
        files["kinds/switch3/resources/" + name] = bitmap_file(picture, SWITCH_TABLE)
    for name, content in lamp_art.files().items():  # the delivered lamp is red
        files["kinds/lamp/resources/" + name] = content
    files["cmake/programs/resources/program.ico"] = icon.icon_file()
    return files


def main(argv):
    root = argv[1] if len(argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..")
    try:
        files = outputs()
    except GeneratorError as error:
        sys.exit(f"resgen: {error}")
    for path, content in files.items():
        target = os.path.join(root, path)
        os.makedirs(os.path.dirname(target), exist_ok=True)
        with open(target, "wb") as f:
            f.write(content)


if __name__ == "__main__":
    main(sys.argv)
