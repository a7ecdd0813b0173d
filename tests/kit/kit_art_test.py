"""kit_art_test.py - a builder's own pictures and click, as the kit tool checks them before anything is
built: each refusal names the file and says what is wrong; what it accepts it writes in the one form
the modules carry. The click is read by the switch's own wave reader (KIT_WAVE_CHECK)."""

import os
import struct
import tempfile
import unittest

from tools.kit import outputs
from tools.kit.art import ArtError, read_bitmap
from tools.kit.kit_file import parse_kit
from tools.resgen.bmp import Picture, bitmap_file, row_stride

SOURCE = outputs.SOURCE_DIR
SWITCH_SIZE, LAMP_SIZE = (53, 95), (29, 29)


def delivered(path):
    with open(os.path.join(SOURCE, path), "rb") as f:
        return f.read()


def bitmap(width=53, height=95, bits=8, compression=0, planes=1, header=40, colours=0, table=None, top_down=False,
           pixels=None, offset=None, cut=0):
    """An 8-bit bitmap file written field by field, so that each field can be made wrong."""
    table = table or [(0, 0, 0)] + [(i, i, i) for i in range(1, 256)]
    entries = colours or 256
    stride = row_stride(width)
    rows = pixels or [bytes(width)] * height
    stored = rows if top_down else list(reversed(rows))
    data = b"".join(bytes(row) + bytes(stride - width) for row in stored)
    info = struct.pack("<IiiHHIIiiII", header, width, -height if top_down else height, planes, bits, compression,
                       len(data), 2204, 2204, colours, 0) + bytes(header - 40)
    palette = b"".join(struct.pack("<BBBB", b, g, r, 0) for r, g, b in table[:entries])
    start = 14 + len(info) + len(palette) if offset is None else offset
    content = b"BM" + struct.pack("<IHHI", start + len(data), 0, 0, start) + info + palette
    content = content + bytes(max(0, start - len(content))) + data
    return content[:len(content) - cut] if cut else content


def lever(rows_from, rows_to, columns=range(10, 40), index=5, width=53, height=95):
    pixels = [bytearray(width) for _ in range(height)]
    for r in range(rows_from, rows_to):
        for c in columns:
            pixels[r][c] = index
    return pixels


BITMAPS = [
    # (what, file, size, message or None)
    ("the delivered lever", delivered("switch/resources/lever_down.bmp"), SWITCH_SIZE, None),
    ("the delivered lit lens", delivered("lamp/resources/lit.bmp"), LAMP_SIZE, None),
    ("top-down, a later header, a short table", bitmap(top_down=True, header=124, colours=16), SWITCH_SIZE, None),
    ("not a bitmap", b"GIF89a" + bytes(100), SWITCH_SIZE, 'not a Windows bitmap: it does not start with "BM"'),
    ("too short to say", b"BM", SWITCH_SIZE, 'not a Windows bitmap: it does not start with "BM"'),
    ("an OS/2 header", bitmap(header=40)[:14] + struct.pack("<I", 12) + bytes(60), SWITCH_SIZE,
     "a bitmap header of 12 bytes; a picture has a BITMAPINFOHEADER of 40 bytes (or a later one of 52, 56, 108, 124)"),
    ("cut inside its header", bitmap()[:30], SWITCH_SIZE, "ends inside its header, after 30 bytes"),
    ("24 bits", bitmap(bits=24), SWITCH_SIZE, "24 bits per pixel; a picture has 8, each an index into its colour table"),
    ("4 bits", bitmap(bits=4), SWITCH_SIZE, "4 bits per pixel; a picture has 8, each an index into its colour table"),
    ("run-length coded", bitmap(compression=1), SWITCH_SIZE, "compressed (method 1); a picture is uncompressed (BI_RGB)"),
    ("two planes", bitmap(planes=2), SWITCH_SIZE, "2 planes; a bitmap has 1"),
    ("a column short", bitmap(width=52), SWITCH_SIZE, "52 x 95 pixels; this gauge's pictures are 53 x 95"),
    ("a switch's size for a lamp", bitmap(), LAMP_SIZE, "53 x 95 pixels; this gauge's pictures are 29 x 29"),
    ("too many colours", bitmap(colours=300, table=[(0, 0, 0)] * 300), SWITCH_SIZE,
     "a colour table of 300 entries; an 8-bit picture has at most 256"),
    ("a table into its pixels", bitmap(offset=14 + 40 + 100), SWITCH_SIZE,
     "its colour table of 256 entries runs into its pixels or past its end"),
    ("cut in its pixels", bitmap(cut=1), SWITCH_SIZE, "ends before its pixels do: 6397 bytes, the pixels need 6398"),
    ("an index past the table", bitmap(colours=4, pixels=lever(40, 50, index=7)), SWITCH_SIZE,
     "pixels use index 7, past the end of its 4 colours"),
    ("colour 0 not black", bitmap(table=[(1, 0, 0)] + [(9, 9, 9)] * 255), SWITCH_SIZE,
     "colour 0 is (1, 0, 0), not black: index 0 is the empty colour the host leaves undrawn"),
    ("black at another index", bitmap(table=[(0, 0, 0)] * 256, pixels=lever(40, 42, index=9)), SWITCH_SIZE,
     "60 pixels use black at index 9: black is index 0 only, the empty colour"),
]


class BitmapTest(unittest.TestCase):
    def test_each_bitmap_is_read_or_refused_with_its_message(self):
        for what, content, size, expected in BITMAPS:
            with self.subTest(what):
                if expected:
                    with self.assertRaises(ArtError) as refused:
                        read_bitmap(content, size)
                    self.assertEqual(str(refused.exception), expected)
                else:
                    read_bitmap(content, size)

    def test_an_accepted_picture_is_written_in_the_modules_form(self):
        for name in ("switch/resources/lever_up.bmp", "lamp/resources/background.bmp", "lamp/resources/lit.bmp"):
            self.assertEqual(read_bitmap(delivered(name), LAMP_SIZE if "lamp" in name else SWITCH_SIZE).file(),
                             delivered(name), name)
        # Top-down, a V5 header and 16 colours: the same picture, bottom row first, 40-byte header, 256 colours.
        table = [(0, 0, 0)] + [(10 * i, 200, 30) for i in range(1, 16)]
        pixels = lever(3, 60, index=15)
        pixels[3][10] = 2
        made = read_bitmap(bitmap(top_down=True, header=124, colours=16, table=table, pixels=pixels),
                           SWITCH_SIZE).file()
        picture = Picture(53, 95)
        picture.rows = [bytearray(row) for row in pixels]
        self.assertEqual(made, bitmap_file(picture, table + [(0, 0, 0)] * 240))


def wave(tag=1, channels=1, rate=11025, bits=16, align=None, per_second=None, fmt_size=16, data=b"\x01\x00" * 50,
         riff=b"RIFF"):
    align = channels * bits // 8 if align is None else align
    per_second = rate * align if per_second is None else per_second
    fmt = struct.pack("<HHIIHH", tag, channels, rate, per_second, align, bits)[:fmt_size]
    fmt += bytes(max(0, fmt_size - len(fmt)))
    body = b"WAVE" + b"fmt " + struct.pack("<I", fmt_size) + fmt + b"data" + struct.pack("<I", len(data)) + data
    return riff + struct.pack("<I", len(body)) + body


WAVES = [
    ("the delivered click", delivered("switch/resources/klick.wav"), None),
    ("stereo, 8 bits, 22050 per second", wave(channels=2, bits=8, rate=22050), None),
    ("big-endian RIFX", wave(riff=b"RIFX"), 'the switch\'s wave reader finds no "fmt " and "data" chunks in it: not '
                                           'RIFF WAVE, or a chunk runs past the end'),
    ("a data chunk past the end", wave()[:-1], 'the switch\'s wave reader finds no "fmt " and "data" chunks in it: '
                                               'not RIFF WAVE, or a chunk runs past the end'),
    ("a short format", wave(fmt_size=14), 'its "fmt " chunk is 14 bytes; PCM needs 16'),
    ("floating point", wave(tag=3, bits=16), "its format is 3, not PCM (1)"),
    ("three channels", wave(channels=3), "3 channels; a click is mono or stereo"),
    ("24 bits", wave(bits=24, data=bytes(30)), "24 bits per sample; a click has 8 or 16"),
    ("too slow", wave(rate=4000), "4000 samples per second; a click has 8000 to 48000"),
    ("too fast", wave(rate=96000), "96000 samples per second; a click has 8000 to 48000"),
    ("a wrong alignment", wave(align=4), "block alignment 4, not 2 (channels times bytes per sample)"),
    ("a wrong rate of bytes", wave(per_second=11025),
     "11025 bytes per second, not 22050 (samples per second times block alignment)"),
    ("no samples", wave(data=b""), 'its "data" chunk holds no samples'),
    ("half a frame", wave(data=b"\x01\x02\x03"), 'its "data" chunk of 3 bytes is not whole frames of 2 bytes'),
    ("too long", wave(data=bytes(2 * 65536)), "131116 bytes; a click is at most 131072 bytes"),
]


class ArtFolderTest(unittest.TestCase):
    """A kit with art folders, configured as the build configures it."""

    def setUp(self):
        self.folder = tempfile.TemporaryDirectory()
        self.root = self.folder.name
        self.wave_check = os.environ.get("KIT_WAVE_CHECK")

    def tearDown(self):
        self.folder.cleanup()

    def write(self, path, content):
        path = os.path.join(self.root, "kit", path)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "wb") as f:
            f.write(content)

    def configure(self, text, wave_check=None):
        kit_path = os.path.join(self.root, "kit", "t.kit")
        self.write("t.kit", text.encode("ascii"))
        kit = parse_kit("t", "t.kit", text.encode("ascii"))
        faults, notes = outputs.configure(kit, kit_path, os.path.join(self.root, "gen"), "kits/t",
                                          lambda p: os.path.relpath(p, os.path.join(self.root, "kit")),
                                          self.wave_check if wave_check is None else wave_check,
                                          os.path.join(self.root, "cache"))
        return faults

    def generated(self, *path):
        with open(os.path.join(self.root, "gen", *path), "rb") as f:
            return f.read()

    def test_own_pictures_and_click_go_into_the_module_in_its_form(self):
        if not self.wave_check:
            self.skipTest("KIT_WAVE_CHECK names no wave check")
        up = bitmap(top_down=True, colours=8, table=[(0, 0, 0)] + [(200, 30 * i, 0) for i in range(1, 8)],
                    pixels=lever(5, 60, index=3))
        click = wave(channels=2, bits=8, rate=22050)
        self.write("own/lever_up.bmp", up)
        self.write("own/klick.wav", click)
        self.write("own/notes.txt", b"other files are left alone")
        self.write("lamp/lit.bmp", bitmap(29, 29, pixels=lever(8, 20, columns=range(8, 20), width=29, height=29)))
        self.assertEqual(self.configure("switch OWN SWT00001 art=own\nlamp OWN_ON follows OWN green art=lamp\n"), [])
        self.assertEqual(sorted(os.listdir(os.path.join(self.root, "gen", "art", "OWN"))), ["klick.wav", "lever_up.bmp"])
        self.assertEqual(self.generated("art", "OWN", "lever_up.bmp"), read_bitmap(up, SWITCH_SIZE).file())
        self.assertEqual(self.generated("art", "OWN", "klick.wav"), click)
        # The green lamp takes its own lit lens and the green lamp's background and unlit picture.
        green = outputs.ColourArt(os.path.join(self.root, "cache")).files("green")
        self.assertEqual(self.generated("art", "OWN_ON", "background.bmp"), green["background.bmp"])
        self.assertNotEqual(self.generated("art", "OWN_ON", "lit.bmp"), green["lit.bmp"])
        cmake = self.generated("kit.cmake").decode()
        self.assertIn('add_switch_module(NAME OWN TARGET ${KIT_TARGET_PREFIX}OWN OUTPUT_DIR "${KIT_OUTPUT_DIR}" '
                      'STATE_NAME SWT00001 IMAGE_BASE 0x', cmake)
        self.assertIn('RESOURCE_DIRS "${KIT_ART_DIR}/OWN")', cmake)

        # The art changed back: the module's own files go with it.
        os.remove(os.path.join(self.root, "kit", "own", "klick.wav"))
        self.assertEqual(self.configure("switch OWN SWT00001 art=own\nlamp OWN_ON follows OWN\n"), [])
        self.assertEqual(os.listdir(os.path.join(self.root, "gen", "art", "OWN")), ["lever_up.bmp"])
        self.assertEqual(os.listdir(os.path.join(self.root, "gen", "art")), ["OWN"])

    def test_each_click_is_taken_or_refused_with_its_message(self):
        if not self.wave_check:
            self.skipTest("KIT_WAVE_CHECK names no wave check")
        for what, content, expected in WAVES:
            with self.subTest(what):
                self.write("own/klick.wav", content)
                faults = self.configure("switch OWN SWT00001 art=own\n")
                self.assertEqual(faults, [f"t.kit:1: own/klick.wav: {expected}"] if expected else [])

    def test_a_click_without_a_wave_check_is_refused(self):
        self.write("own/klick.wav", delivered("switch/resources/klick.wav"))
        self.assertEqual(self.configure("switch OWN SWT00001 art=own\n", wave_check=""), [
            "t.kit:1: own/klick.wav: cannot be checked: this build found no native C++ compiler for the switch's "
            "wave reader"])

    def test_pictures_that_do_not_fit_the_gauge_are_refused_naming_the_file(self):
        cases = [
            ("switch S SWT00001 art=a", {"a/lever_down.bmp": bitmap()},
             ["t.kit:1: a/lever_down.bmp: the lever is not drawn: every pixel is index 0"]),
            ("switch S SWT00001 art=a", {"a/lever_up.bmp": bitmap(pixels=lever(88, 95, columns=range(0, 53)))},
             ["t.kit:1: a/lever_up.bmp: the lever lies in columns 0 to 52, rows 88 to 94, mostly outside the click "
              "area (columns 1 to 50, rows 1 to 90): a click on it would miss"]),
            # Other indices, the same colours: the same picture to the eye.
            ("switch S SWT00001 art=a", {"a/lever_down.bmp": bitmap(pixels=lever(10, 50, index=4)),
                                         "a/lever_up.bmp": bitmap(pixels=lever(10, 50, index=5),
                                                                  table=[(0, 0, 0)] + [(4, 4, 4)] * 255)},
             ["t.kit:1: a/lever_up.bmp: shows the same lever as lever_down.bmp: a click would show no change"]),
            ("lamp L SWT00001 art=a", {"a/lit.bmp": bitmap(29, 29)},
             ["t.kit:1: a/lit.bmp: the lit lens is not drawn: every pixel is index 0"]),
            ("lamp L SWT00001 art=a", {"a/lit.bmp": bitmap(29, 29, pixels=lever(0, 3, columns=range(0, 3), width=29,
                                                                                 height=29))},
             ["t.kit:1: a/lit.bmp: 9 pixels of the lit lens, the first at column 0, row 0, lie where background.bmp "
              "is index 0: over the panel, not over the lamp"]),
            ("lamp L SWT00001 blue art=a", {"a/background.bmp": bitmap(29, 29, pixels=lever(0, 10, range(0, 29), 1,
                                                                                              29, 29))},
             ["t.kit:1: a, with the generated lit.bmp: 254 pixels of the lit lens, the first at column 5, row 10, "
              "lie where background.bmp is index 0: over the panel, not over the lamp"]),
            ("switch S SWT00001 art=a", {"a/lever_dwn.bmp": bitmap(), "a/lever_up.bmp": bitmap(bits=24)},
             ["t.kit:1: a/lever_dwn.bmp: not a file of a switch's art; that is background.bmp, lever_down.bmp, "
              "lever_up.bmp, klick.wav",
              "t.kit:1: a/lever_up.bmp: 24 bits per pixel; a picture has 8, each an index into its colour table"]),
            ("lamp L SWT00001 art=a", {"a/klick.wav": delivered("switch/resources/klick.wav")},
             ["t.kit:1: a/klick.wav: not a file of a lamp's art; that is background.bmp, unlit.bmp, lit.bmp"]),
            ("lamp L SWT00001 art=a", {"a/readme.txt": b"no pictures"},
             ["t.kit:1: a: holds none of background.bmp, unlit.bmp, lit.bmp"]),
            ("lamp L SWT00001 art=b", {"a/lit.bmp": b""}, ['t.kit:1: art folder "b" is not a folder: b']),
            ("lamp L SWT00001 art=a", {"a/lit.bmp": bytes(1024 * 1024 + 1)},
             ["t.kit:1: a/lit.bmp: 1048577 bytes; a picture is at most 1048576"]),
        ]
        for number, (line, files, expected) in enumerate(cases):
            with self.subTest(row=number, line=line):
                self.folder.cleanup()
                os.makedirs(self.root)
                for path, content in files.items():
                    self.write(path, content)
                self.assertEqual(self.configure(line + "\n"), expected)
                self.assertFalse(os.path.exists(os.path.join(self.root, "gen", "kit.cmake")), "written though refused")

    def test_no_art_leads_out_of_the_kits_folder(self):
        outside = os.path.join(self.root, "outside")
        os.makedirs(outside)
        with open(os.path.join(outside, "lit.bmp"), "wb") as f:
            f.write(delivered("lamp/resources/lit.bmp"))
        os.makedirs(os.path.join(self.root, "kit", "a"))
        os.symlink(outside, os.path.join(self.root, "kit", "linked"))
        os.symlink(os.path.join(outside, "lit.bmp"), os.path.join(self.root, "kit", "a", "lit.bmp"))
        self.assertEqual(self.configure("lamp L SWT00001 art=linked\n"),
                         ['t.kit:1: art folder "linked" leads out of the kit file\'s folder'])
        self.assertEqual(self.configure("lamp L SWT00001 art=a\n"),
                         ["t.kit:1: a/lit.bmp: not a plain file in the art folder"])


if __name__ == "__main__":
    unittest.main()
