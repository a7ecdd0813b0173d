"""The preferred load address of each module of a kit, derived from its name.

Every module of a kit is loaded into the one host process, so no two of them may ask for the same
address: a module that must be relocated still loads, but costs the loader time and its pages their
sharing. The address is a hash of the name (32-bit FNV-1a), so that it stays the same from one
build to the next, taken to one of the 256 KB slots from 0x64000000 to 0x6FFC0000: above the
delivered modules' 0x63100000 and 0x63200000 and below the platform's own libraries. A slot taken
by an earlier module of the kit passes the name on to the next free one.
"""

FIRST = 0x64000000
SLOT = 0x40000      # 256 KB: room for the module's image, a click of at most 128 KB included
SLOTS = 768         # to 0x70000000


def fnv1a(text):
    value = 0x811C9DC5
    for byte in text.encode("ascii"):
        value = ((value ^ byte) * 0x01000193) & 0xFFFFFFFF
    return value


def image_bases(names):
    """The base of each name, in order; no two the same."""
    taken, bases = set(), []
    for name in names:
        slot = fnv1a(name) % SLOTS
        while slot in taken:
            slot = (slot + 1) % SLOTS
        taken.add(slot)
        bases.append(FIRST + slot * SLOT)
    return bases
