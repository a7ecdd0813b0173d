#!/usr/bin/env python3
# check_module_layout_test.py CHECK_MODULE MODULE NAME - the module check refuses a module laid out
# otherwise than the era's compilers laid it out: copies of a built module, each with one header
# field or section changed, must each be refused with a message naming what is wrong, and the
# module itself must pass.
import os
import shutil
import struct
import subprocess
import sys
import tempfile

check, module, name = sys.argv[1:4]
with open(module, "rb") as f:
    original = f.read()
(pe,) = struct.unpack_from("<I", original, 0x3C)
optional = pe + 24
section_table = optional + struct.unpack_from("<H", original, pe + 20)[0]
section_count = struct.unpack_from("<H", original, pe + 6)[0]


def section(image, wanted):
    for i in range(section_count):
        header = section_table + 40 * i
        if image[header:header + 8].rstrip(b"\0") == wanted:
            return header
    raise SystemExit(f"{module} has no section {wanted}")


def set_word(offset, fmt, value):
    return lambda image: struct.pack_into(fmt, image, offset, value)


def rename(old, new):
    return lambda image: image.__setitem__(slice(section(image, old), section(image, old) + 8), new.ljust(8, b"\0"))


def make_writable(wanted):
    def change(image):
        header = section(image, wanted)
        (flags,) = struct.unpack_from("<I", image, header + 36)
        struct.pack_into("<I", image, header + 36, flags | 0x80000000)
    return change


def move_directory(entry, to):
    """Points a data directory entry at the start of another section."""
    def change(image):
        (address,) = struct.unpack_from("<I", image, section(image, to) + 12)
        struct.pack_into("<I", image, optional + 96 + 8 * entry, address)
    return change


def move_exports(to):
    """Moves the whole export directory, its tables and names, to the start of another section."""
    def change(image):
        target, source = section(image, to), section(image, b".rdata")
        address, raw = struct.unpack_from("<I", image, target + 12)[0], struct.unpack_from("<I", image, target + 20)[0]
        rva, size = struct.unpack_from("<II", image, optional + 96)
        start = struct.unpack_from("<I", image, source + 20)[0] + rva - struct.unpack_from("<I", image, source + 12)[0]
        image[raw:raw + size] = image[start:start + size]
        delta = address - rva
        for field in (12, 28, 32, 36):  # the name, the address, name and ordinal tables
            struct.pack_into("<I", image, raw + field, struct.unpack_from("<I", image, raw + field)[0] + delta)
        (names,) = struct.unpack_from("<I", image, raw + 24)
        table = raw + struct.unpack_from("<I", image, raw + 32)[0] - address
        for i in range(names):
            struct.pack_into("<I", image, table + 4 * i, struct.unpack_from("<I", image, table + 4 * i)[0] + delta)
        struct.pack_into("<I", image, optional + 96, address)
    return change


# (what is changed, the change, words the refusal must hold)
cases = [
    ("a .bss section", rename(b".data", b".bss"), "sections are not"),
    ("an .idata section", rename(b".rdata", b".idata"), "sections are not"),
    ("writable code", make_writable(b".text"), "both writable and executable"),
    ("FileAlignment 4096", set_word(optional + 36, "<I", 0x1000), "FileAlignment is 00001000"),
    ("SectionAlignment 8192", set_word(optional + 32, "<I", 0x2000), "SectionAlignment is 00002000"),
    ("subsystem version 6.0", set_word(optional + 48, "<H", 6), "subsystem version is 6.0"),
    ("no NX_COMPAT", set_word(optional + 70, "<H", 0x40), "lacks DYNAMIC_BASE"),
    ("no DYNAMIC_BASE", set_word(optional + 70, "<H", 0x100), "lacks DYNAMIC_BASE"),
    ("the export directory in .data", move_exports(b".data"), "entry 0"),
    ("the import directory in .data", move_directory(1, b".data"), "entry 1"),
    ("the import address table in .text", move_directory(12, b".text"), "entry c"),
]

failures = []
work = tempfile.mkdtemp()
try:
    copy = os.path.join(work, os.path.basename(module))
    shutil.copyfile(module, copy)
    result = subprocess.run([check, copy, name], capture_output=True, text=True)
    if result.returncode != 0:
        failures.append(f"the module itself was refused: {result.stderr.strip()}")
    for what, change, words in cases:
        image = bytearray(original)
        change(image)
        with open(copy, "wb") as f:
            f.write(image)
        result = subprocess.run([check, copy, name], capture_output=True, text=True)
        if result.returncode == 0:
            failures.append(f"{what}: accepted")
        elif words not in result.stderr:
            failures.append(f"{what}: refused without saying \"{words}\": {result.stderr.strip()}")
        else:
            print(f"{what}: {result.stderr.strip()}")
finally:
    shutil.rmtree(work)

for failure in failures:
    print(f"check_module_layout_test: {failure}", file=sys.stderr)
sys.exit(1 if failures else 0)
