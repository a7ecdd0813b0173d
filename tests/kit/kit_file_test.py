"""kit_file_test.py - the kit file as the kit tool reads it: every kind of line, good and bad, with
the exact message a bad one gives; the checks across lines; the layout and the image bases."""

import unittest

from tools.kit.image_base import FIRST, SLOT, SLOTS, fnv1a, image_bases
from tools.kit.kit_file import KitError, parse_kit
from tools.kit.layout import lay_out

# Every line below is tried as line 3 of this kit, whose gauges it may name.
BASE = "switch BATTERY SWT00010   # the battery master\nlamp BATTERY_ON follows BATTERY green\n"
SWITCH_SYNTAX = 'a switch line is "switch NAME STATE_NAME", then at=X,Y or art=DIR'
LAMP_SYNTAX = ('a lamp line is "lamp NAME STATE_NAME [COLOUR]" or "lamp NAME follows SWITCH [COLOUR]", then '
               'at=X,Y or art=DIR')
BAD_NAME = 'a name is 1 to 32 of A-Z, 0-9 and _, starting with a letter'
BAD_ART = ("a folder below the kit file's own, each part of A-Z, a-z, 0-9, _, - and . (not starting with . or -), "
           "parts joined by /")


def good(kind, name, state, colour=None, position=None, art=None, follows=None):
    return dict(kind=kind, name=name, state_name=state, colour=colour, position=position, art=art, follows=follows)


LINES = [
    # Good lines, and the gauge each gives.
    ("switch PUMP SWT00020", good("switch", "PUMP", "SWT00020")),
    ("  switch\tPUMP \t SWT00020  ", good("switch", "PUMP", "SWT00020")),
    ("switch PUMP SWT00020 at=0,4095", good("switch", "PUMP", "SWT00020", position=(0, 4095))),
    ("switch PUMP SWT00020 art=art/pump at=5,6",
     good("switch", "PUMP", "SWT00020", position=(5, 6), art="art/pump")),
    ("switch PUMP SWT00020 ; comment", good("switch", "PUMP", "SWT00020")),
    ("switch PUMP SWT00020#comment", good("switch", "PUMP", "SWT00020")),
    ("switch A SWT99999", good("switch", "A", "SWT99999")),
    ("switch A2345678901234567890123456789012 SWT00020", good("switch", "A2345678901234567890123456789012", "SWT00020")),
    ("switch COM SWT00020", good("switch", "COM", "SWT00020")),
    ("switch CON1 SWT00020", good("switch", "CON1", "SWT00020")),
    ("lamp FUEL_LOW SWT00042", good("lamp", "FUEL_LOW", "SWT00042", colour="red")),
    ("lamp FUEL_LOW SWT00010 blue", good("lamp", "FUEL_LOW", "SWT00010", colour="blue")),
    ("lamp FUEL_LOW follows BATTERY", good("lamp", "FUEL_LOW", "SWT00010", colour="red", follows="BATTERY")),
    ("lamp FUEL_LOW follows BATTERY white at=1,2 art=x.y/a_b-c",
     good("lamp", "FUEL_LOW", "SWT00010", colour="white", position=(1, 2), art="x.y/a_b-c", follows="BATTERY")),
    ("lamp FUEL_LOW SWT00042 at=1,2", good("lamp", "FUEL_LOW", "SWT00042", colour="red", position=(1, 2))),
    ("lamp FOLLOWS SWT00042 amber", good("lamp", "FOLLOWS", "SWT00042", colour="amber")),
    ("# a comment alone", None),
    ("; another", None),
    ("   ", None),
    # Bad lines, and what each is refused for.
    ("toggle PUMP SWT00020", 'unknown kind "toggle": a line starts with switch or lamp'),
    ("Switch PUMP SWT00020", 'unknown kind "Switch": a line starts with switch or lamp'),
    ("switch PUMP", SWITCH_SYNTAX),
    ("switch", SWITCH_SYNTAX),
    ("lamp PUMP_ON", LAMP_SYNTAX),
    ("lamp PUMP_ON follows", LAMP_SYNTAX),
    ("switch pump SWT00020", f'bad name "pump": {BAD_NAME}'),
    ("switch 1PUMP SWT00020", f'bad name "1PUMP": {BAD_NAME}'),
    ("switch _PUMP SWT00020", f'bad name "_PUMP": {BAD_NAME}'),
    ("switch PUMP-2 SWT00020", f'bad name "PUMP-2": {BAD_NAME}'),
    ("switch PUMP.2 SWT00020", f'bad name "PUMP.2": {BAD_NAME}'),
    ("switch PUMP!2 SWT00020", f'bad name "PUMP!2": {BAD_NAME}'),
    ("switch PUMP,2 SWT00020", f'bad name "PUMP,2": {BAD_NAME}'),
    ("switch PUMP=2 SWT00020", f'bad name "PUMP=2": {BAD_NAME}'),
    ("switch A23456789012345678901234567890123 SWT00020", f'bad name "A23456789012345678901234567890123": {BAD_NAME}'),
    ("switch CON SWT00020", 'bad name "CON": Windows keeps CON for a device, so CON.gau is no file'),
    ("lamp NUL SWT00020", 'bad name "NUL": Windows keeps NUL for a device, so NUL.gau is no file'),
    ("switch COM1 SWT00020", 'bad name "COM1": Windows keeps COM1 for a device, so COM1.gau is no file'),
    ("switch LPT9 SWT00020", 'bad name "LPT9": Windows keeps LPT9 for a device, so LPT9.gau is no file'),
    ("switch PUMP SWT0002", 'bad state name "SWT0002": a state name is SWT and five digits'),
    ("switch PUMP SWT000200", 'bad state name "SWT000200": a state name is SWT and five digits'),
    ("switch PUMP swt00020", 'bad state name "swt00020": a state name is SWT and five digits'),
    ("switch PUMP SWT0002A", 'bad state name "SWT0002A": a state name is SWT and five digits'),
    ("lamp PUMP_ON XYZ00001", 'bad state name "XYZ00001": a state name is SWT and five digits'),
    ("switch PUMP SWT00020 green", 'a switch has no colour: "green"'),
    ("switch PUMP SWT00020 loud", f'unknown field "loud": {SWITCH_SYNTAX}'),
    ("switch PUMP SWT00020 size=3", f'unknown field "size=3": {SWITCH_SYNTAX}'),
    ("lamp PUMP_ON SWT00010 purple", 'unknown colour "purple": a lamp is one of red, green, amber, blue, white'),
    ("lamp PUMP_ON SWT00010 Green", 'unknown colour "Green": a lamp is one of red, green, amber, blue, white'),
    ("lamp PUMP_ON SWT00010 red blue", f'unknown field "blue": {LAMP_SYNTAX}'),
    ("lamp PUMP_ON SWT00010 at=1,2 red", f'unknown field "red": {LAMP_SYNTAX}'),
    ("lamp PUMP_ON SWT00010 at=1", 'bad position "at=1": at=X,Y takes two whole numbers from 0 to 4095'),
    ("lamp PUMP_ON SWT00010 at=1,-2", 'bad position "at=1,-2": at=X,Y takes two whole numbers from 0 to 4095'),
    ("lamp PUMP_ON SWT00010 at=4096,0", 'bad position "at=4096,0": at=X,Y takes two whole numbers from 0 to 4095'),
    ("lamp PUMP_ON SWT00010 at= 1,2", 'bad position "at=": at=X,Y takes two whole numbers from 0 to 4095'),
    ("lamp PUMP_ON SWT00010 at=1,2 at=3,4", "at= is given twice"),
    ("lamp PUMP_ON SWT00010 art=a art=b", "art= is given twice"),
    ("switch PUMP SWT00020 art=../outside", f'bad art folder "../outside": {BAD_ART}'),
    ("switch PUMP SWT00020 art=a/../../b", f'bad art folder "a/../../b": {BAD_ART}'),
    ("switch PUMP SWT00020 art=/etc", f'bad art folder "/etc": {BAD_ART}'),
    ("switch PUMP SWT00020 art=a\\b", f'bad art folder "a\\b": {BAD_ART}'),
    ("switch PUMP SWT00020 art=a//b", f'bad art folder "a//b": {BAD_ART}'),
    ("switch PUMP SWT00020 art=.hidden", f'bad art folder ".hidden": {BAD_ART}'),
    ("switch PUMP SWT00020 art=-rf", f'bad art folder "-rf": {BAD_ART}'),
    ("switch PUMP SWT00020 art=$(HOME)", f'bad art folder "$(HOME)": {BAD_ART}'),
    ("switch PUMP SWT00020 art=a\"b", f'bad art folder "a"b": {BAD_ART}'),
    ("switch PUMP SWT00020 art=", f'bad art folder "": {BAD_ART}'),
    ("switch PUMP SWT00020 art=" + "a" * 201, f'bad art folder "{"a" * 201}": {BAD_ART}'),
    # Against the gauges of the kit.
    ("switch BATTERY SWT00020", "two modules named BATTERY: the first is on line 1"),
    ("lamp BATTERY_ON SWT00010", "two modules named BATTERY_ON: the first is on line 2"),
    ("switch PUMP SWT00010",
     "switch PUMP publishes SWT00010 like BATTERY on line 1: two switches of one state name share one position"),
    ("lamp PUMP_ON follows PUMP", "lamp PUMP_ON follows PUMP, which is not a switch of this kit"),
    ("lamp PUMP_ON follows BATTERY_ON", "lamp PUMP_ON follows BATTERY_ON, which is a lamp, not a switch"),
]


class LineTest(unittest.TestCase):
    def test_each_line_is_read_or_refused_with_its_message(self):
        for number, (line, expected) in enumerate(LINES):
            with self.subTest(row=number, line=line):
                text = (BASE + line + "\n").encode("ascii")
                if isinstance(expected, str):
                    with self.assertRaises(KitError) as refused:
                        parse_kit("t", "t.kit", text)
                    self.assertEqual(refused.exception.messages, [f"t.kit:3: {expected}"])
                    continue
                kit = parse_kit("t", "t.kit", text)
                self.assertEqual(len(kit.gauges), 3 if expected else 2)
                if expected:
                    gauge = kit.gauges[2]
                    self.assertEqual({key: getattr(gauge, key) for key in expected}, expected)
                    self.assertEqual(gauge.line, 3)


class KitTest(unittest.TestCase):
    def refused(self, text):
        with self.assertRaises(KitError) as refused:
            parse_kit("t", "t.kit", text.encode("latin-1"))
        return refused.exception.messages

    def test_the_example_kits_shape_is_read_whole(self):
        kit = parse_kit("e", "e.kit", b"# electrical panel\r\n"
                                       b"switch BATTERY      SWT00010\r\n"
                                       b"lamp   BATTERY_ON   follows BATTERY   green\r\n"
                                       b"switch PITOT_HEAT   SWT00011\r\n"
                                       b"lamp   PITOT_ON     follows PITOT_HEAT amber\r\n"
                                       b"lamp   OTHER_LAMP   SWT00042          red      # made elsewhere\r\n")
        self.assertEqual([(g.kind, g.name, g.state_name, g.colour, g.line) for g in kit.gauges], [
            ("switch", "BATTERY", "SWT00010", None, 2),
            ("lamp", "BATTERY_ON", "SWT00010", "green", 3),
            ("switch", "PITOT_HEAT", "SWT00011", None, 4),
            ("lamp", "PITOT_ON", "SWT00011", "amber", 5),
            ("lamp", "OTHER_LAMP", "SWT00042", "red", 6),
        ])
        self.assertEqual(kit.notes,
                         ["e.kit:6: note: lamp OTHER_LAMP follows SWT00042, which no switch of this kit publishes"])

    def test_a_lamp_may_follow_a_switch_of_a_later_line_and_a_state_name_a_switch_publishes(self):
        kit = parse_kit("t", "t.kit", b"lamp A_ON follows A\nlamp B_ON SWT00002\nswitch A SWT00001\nswitch B SWT00002\n")
        self.assertEqual([g.state_name for g in kit.gauges], ["SWT00001", "SWT00002", "SWT00001", "SWT00002"])
        self.assertEqual(kit.notes, [])

    def test_every_fault_is_reported_not_only_the_first(self):
        self.assertEqual(self.refused("switch a SWT00001\nswitch B SWT1\nlamp C follows B\nlamp C SWT00001 pink\n"), [
            't.kit:1: bad name "a": a name is 1 to 32 of A-Z, 0-9 and _, starting with a letter',
            't.kit:2: bad state name "SWT1": a state name is SWT and five digits',
            't.kit:4: unknown colour "pink": a lamp is one of red, green, amber, blue, white',
        ])  # C follows B, which was refused already: not blamed a second time

    def test_a_kit_without_gauges_is_refused(self):
        self.assertEqual(self.refused("# nothing here\n\n"), ["t.kit: the kit names no gauge"])
        self.assertEqual(self.refused(""), ["t.kit: the kit names no gauge"])

    def test_at_most_a_hundred_gauges(self):
        lines = "".join(f"lamp L{i} SWT00001\n" for i in range(101))
        self.assertEqual(self.refused(lines), ["t.kit:101: a kit holds at most 100 gauges"])
        self.assertEqual(len(parse_kit("t", "t.kit", lines.encode()[:lines.rindex("lamp L100")]).gauges), 100)

    def test_only_plain_ascii(self):
        self.assertEqual(self.refused("switch A SWT00001\nlamp B\u00c4 SWT00001\n"),
                         ["t.kit:2: only plain ASCII text is read: byte 0xC4 in column 7"])
        self.assertEqual(self.refused("switch A SWT00001\x00\n"),
                         ["t.kit:1: only plain ASCII text is read: byte 0x00 in column 18"])
        kit = parse_kit("t", "t.kit", b"\xef\xbb\xbfswitch A SWT00001\n")  # a byte-order mark first
        self.assertEqual(kit.gauges[0].name, "A")

    def test_a_kit_file_is_at_most_256_kb(self):
        text = b"#" * (256 * 1024 + 1)
        with self.assertRaises(KitError) as refused:
            parse_kit("t", "t.kit", text)
        self.assertEqual(refused.exception.messages, ["t.kit: 262145 bytes; a kit file is at most 262144 bytes"])


def boxes(kit, places):
    sizes = {"switch": (53, 95), "lamp": (29, 29)}
    return [(x, y, x + sizes[g.kind][0], y + sizes[g.kind][1]) for g, (x, y) in zip(kit.gauges, places)]


def overlaps(a, b):
    return a[0] < b[2] and b[0] < a[2] and a[1] < b[3] and b[1] < a[3]


class LayoutTest(unittest.TestCase):
    def test_each_switch_a_column_with_its_lamps_below_and_loose_lamps_last(self):
        kit = parse_kit("t", "t.kit", b"switch A SWT00001\nlamp A1 follows A\nswitch B SWT00002\nlamp B1 SWT00002\n"
                                       b"lamp B2 follows B\nlamp X SWT00009\nlamp Y SWT00008\n")
        places, notes = lay_out(kit)
        self.assertEqual(places, [(16, 16), (28, 119), (91, 16), (85, 119), (122, 119), (167, 16), (167, 53)])
        self.assertEqual(notes, [])

    def test_nothing_overlaps_unless_the_kit_gives_the_positions(self):
        text = (b"switch A SWT00001 at=0,0\nlamp A1 follows A\nlamp A2 follows A at=40,40\nswitch B SWT00002\n"
                b"lamp B1 follows B at=300,0\nlamp B2 follows B\nlamp C SWT00003\n")
        kit = parse_kit("t", "t.kit", text)
        places, notes = lay_out(kit)
        self.assertEqual(places[0], (0, 0))
        self.assertEqual(places[2], (40, 40))
        self.assertEqual(places[4], (300, 0))
        all_boxes = boxes(kit, places)
        for i, box in enumerate(all_boxes):
            for j in range(i):
                if kit.gauges[i].position is None or kit.gauges[j].position is None:
                    self.assertFalse(overlaps(box, all_boxes[j]), (kit.gauges[i].name, kit.gauges[j].name))
        self.assertGreaterEqual(min(box[0] for g, box in zip(kit.gauges, all_boxes) if g.position is None), 329 + 16)
        self.assertEqual(notes, ["t.kit:3: note: A2 at 40,40 overlaps A of line 1"])


class ImageBaseTest(unittest.TestCase):
    def test_bases_come_from_the_names_and_differ_even_when_the_hashes_meet(self):
        self.assertEqual(fnv1a("LAMP11") % SLOTS, fnv1a("LAMP86") % SLOTS)  # two names of one slot
        first, second, third = image_bases(["LAMP11", "LAMP86", "OTHER"])
        self.assertEqual(first, FIRST + (fnv1a("LAMP11") % SLOTS) * SLOT)
        self.assertEqual(second, first + SLOT)
        self.assertEqual(image_bases(["LAMP11", "LAMP86", "OTHER"]), [first, second, third])
        self.assertEqual(image_bases(["OTHER"]), [third])

    def test_a_full_kit_keeps_every_base_apart_and_within_its_range(self):
        names = [f"GAUGE_{i}" for i in range(100)]
        bases = image_bases(names)
        self.assertEqual(len(set(bases)), 100)
        for base in bases:
            self.assertEqual(base % 0x10000, 0, hex(base))  # the system's allocation granularity
            self.assertTrue(0x64000000 <= base <= 0x70000000 - SLOT, hex(base))

    def test_the_fnv1a_hash_of_known_strings(self):
        self.assertEqual(fnv1a(""), 0x811C9DC5)
        self.assertEqual(fnv1a("a"), 0xE40C292C)
        self.assertEqual(fnv1a("foobar"), 0xBF9CF968)


if __name__ == "__main__":
    unittest.main()
