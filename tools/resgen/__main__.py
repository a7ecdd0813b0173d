"""Writes every generated resource file: python3 -m tools.resgen [OUTPUT_ROOT]

OUTPUT_ROOT defaults to the source tree; the files go to switch/resources/ and lamp/resources/.
"""

import os
import sys

from . import click


def outputs():
    """Each generated file, by its path below the output root, and its bytes."""
    return {
        "switch/resources/klick.wav": click.wave_file(click.samples()),
    }


def main(argv):
    root = argv[1] if len(argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..")
    for path, content in outputs().items():
        target = os.path.join(root, path)
        os.makedirs(os.path.dirname(target), exist_ok=True)
        with open(target, "wb") as f:
            f.write(content)


if __name__ == "__main__":
    main(sys.argv)
