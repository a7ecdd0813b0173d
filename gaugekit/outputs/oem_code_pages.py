"""Writes oem_code_pages.inc, the OEM code pages a zip entry's name may be read in, from Python's own
codecs: python3 gaugekit/outputs/oem_code_pages.py [--check]

Explorer before Windows 10 reads a zip entry's name in the system's OEM code page: 437 (United
States), 850 (Western Europe), 737 (Greek) or 866 (Cyrillic) on the Windows a panel builder has.
Each row gives the Unicode letter of each byte from 0x80 to 0xFF. With --check it writes nothing
and fails when the committed table differs from what the codecs give.
"""

import os
import sys

CODE_PAGES = (437, 850, 737, 866)  # in the order a name's code page is chosen among them
TABLE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "oem_code_pages.inc")


def table():
    lines = [
        "// oem_code_pages.inc - written by oem_code_pages.py from Python's codecs; do not edit. For each OEM",
        "// code page a zip entry's name may be read in, the Unicode letter of each byte from 0x80 to 0xFF.",
    ]
    for page in CODE_PAGES:
        letters = [ord(bytes([byte]).decode(f"cp{page}")) for byte in range(0x80, 0x100)]
        lines.append(f"OEM_CODE_PAGE({page},")
        for row in range(0, 128, 8):
            values = ", ".join(f"0x{letter:04X}" for letter in letters[row:row + 8])
            lines.append(f"              {values}{')' if row == 120 else ','}")
    return "\n".join(lines) + "\n"


def main(argv):
    text = table()
    if "--check" in argv:
        with open(TABLE, encoding="ascii") as f:
            if f.read() != text:
                sys.exit(f"{TABLE} is not what the codecs give: run python3 {argv[0]}")
        return
    with open(TABLE, "w", encoding="ascii", newline="\n") as f:
        f.write(text)


if __name__ == "__main__":
    main(sys.argv)
