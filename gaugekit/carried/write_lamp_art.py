"""Writes the generated pictures of every lamp colour: python3 write_lamp_art.py SOURCE_DIR OUTPUT_DIR

Each colour's background.bmp, unlit.bmp and lit.bmp go to OUTPUT_DIR/COLOUR/, drawn by the same
generator as the delivered lamp's pictures, for gaugekit to carry inside itself.
"""

import os
import sys


def main(source_dir, output_dir):
    sys.path.insert(0, source_dir)
    from tools.resgen import lamp_art
    from tools.resgen.lamp_colours import COLOURS

    for name, colour in COLOURS.items():
        folder = os.path.join(output_dir, name)
        os.makedirs(folder, exist_ok=True)
        for file_name, content in lamp_art.files(colour).items():
            with open(os.path.join(folder, file_name), "wb") as f:
                f.write(content)


if __name__ == "__main__":
    sys.dont_write_bytecode = True
    main(sys.argv[1], sys.argv[2])
