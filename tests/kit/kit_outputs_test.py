"""kit_outputs_test.py - what the kit tool writes for a kit: the build's module calls, the tests' rows,
the panel lines, the bench's panel, and the zip, which is the same byte for byte from the same
modules; and the tool's command line, as the build runs it."""

import os
import subprocess
import sys
import tempfile
import unittest
import zipfile

from tools.kit import outputs
from tools.kit.image_base import image_bases
from tools.kit.kit_file import parse_kit
from tools.kit.package import package

KIT = b"""# a small panel
switch BATTERY SWT00010
lamp BATTERY_ON follows BATTERY green
lamp FAR_AWAY SWT00042 at=300,200
"""


class OutputsTest(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.TemporaryDirectory()
        self.root = self.folder.name
        self.gen = os.path.join(self.root, "gen")
        self.kit_path = os.path.join(self.root, "small.kit")
        with open(self.kit_path, "wb") as f:
            f.write(KIT)

    def tearDown(self):
        self.folder.cleanup()

    def configure(self):
        kit = parse_kit("small", "small.kit", KIT)
        faults, notes = outputs.configure(kit, self.kit_path, self.gen, "kits/small", os.path.basename, None,
                                          os.path.join(self.root, "cache"))
        self.assertEqual(faults, [])
        return notes

    def read(self, *path):
        with open(os.path.join(*path), "rb") as f:
            return f.read()

    def test_the_generated_files(self):
        self.assertEqual(self.configure(), [])
        bases = image_bases(["BATTERY", "BATTERY_ON", "FAR_AWAY"])
        self.assertEqual(self.read(self.gen, "panel.cfg"),
                         b"gauge00=BATTERY!BATTERY, 16, 16\r\n"
                         b"gauge01=BATTERY_ON!BATTERY_ON, 28, 119\r\n"
                         b"gauge02=FAR_AWAY!FAR_AWAY, 300, 200\r\n")
        self.assertEqual(self.read(self.gen, "small.panel"),
                         b"; small.panel - the gauges of small.kit on the panel bench, which finds them in\r\n"
                         b"; kits/small/ beside it: panelbench small.panel\r\n"
                         b"[Window00]\r\n"
                         b"gauge00=kits/small/BATTERY!BATTERY, 16, 16\r\n"
                         b"gauge01=kits/small/BATTERY_ON!BATTERY_ON, 28, 119\r\n"
                         b"gauge02=kits/small/FAR_AWAY!FAR_AWAY, 300, 200\r\n")
        self.assertEqual(self.read(self.gen, "kit.cmake").decode().splitlines()[1:], [
            'add_switch_module(NAME BATTERY TARGET ${KIT_TARGET_PREFIX}BATTERY OUTPUT_DIR "${KIT_OUTPUT_DIR}" '
            f"STATE_NAME SWT00010 IMAGE_BASE 0x{bases[0]:08X})",
            'add_lamp_module(NAME BATTERY_ON TARGET ${KIT_TARGET_PREFIX}BATTERY_ON OUTPUT_DIR "${KIT_OUTPUT_DIR}" '
            f'STATE_NAME SWT00010 IMAGE_BASE 0x{bases[1]:08X} RESOURCE_DIRS "${{KIT_ART_DIR}}/BATTERY_ON")',
            'add_lamp_module(NAME FAR_AWAY TARGET ${KIT_TARGET_PREFIX}FAR_AWAY OUTPUT_DIR "${KIT_OUTPUT_DIR}" '
            f"STATE_NAME SWT00042 IMAGE_BASE 0x{bases[2]:08X})",
            "set(KIT_MODULES BATTERY BATTERY_ON FAR_AWAY)",
        ])
        self.assertEqual(self.read(self.gen, "kit_modules.inc").decode().splitlines()[2:], [
            f'GAUGE_KIT_MODULE("small", Switch, "BATTERY", "SWT00010", "", 0x{bases[0]:08X}, 16, 16, "")',
            f'GAUGE_KIT_MODULE("small", Lamp, "BATTERY_ON", "SWT00010", "green", 0x{bases[1]:08X}, 28, 119, "")',
            f'GAUGE_KIT_MODULE("small", Lamp, "FAR_AWAY", "SWT00042", "red", 0x{bases[2]:08X}, 300, 200, "")',
        ])
        self.assertEqual(self.read(self.gen, "modules.txt"), b"BATTERY\nBATTERY_ON\nFAR_AWAY\n")
        self.assertEqual(self.read(self.gen, "depends.txt"), (self.kit_path + "\n").encode())
        # Only the green lamp carries pictures of its own; the red one takes the delivered lamp's.
        self.assertEqual(os.listdir(os.path.join(self.gen, "art")), ["BATTERY_ON"])

    def test_configuring_again_rewrites_nothing(self):
        self.configure()
        stamps = {}
        for folder, _, files in os.walk(self.gen):
            for name in files:
                path = os.path.join(folder, name)
                os.utime(path, ns=(1, 1))
                stamps[path] = self.read(path)
        self.configure()
        for path, content in stamps.items():
            self.assertEqual(os.stat(path).st_mtime_ns, 1, path)
            self.assertEqual(self.read(path), content, path)

    def package(self, out):
        os.makedirs(out, exist_ok=True)
        for name in ("BATTERY", "BATTERY_ON", "FAR_AWAY"):
            with open(os.path.join(out, name + ".gau"), "wb") as f:
                f.write(name.encode() * 100)
        return package(self.gen, out, "small")

    def test_the_zip_holds_the_modules_and_the_panel_lines_and_is_reproducible(self):
        self.configure()
        first, second = os.path.join(self.root, "out1"), os.path.join(self.root, "out2")
        self.package(first)
        with open(os.path.join(first, "OLD_GAUGE.gau"), "wb") as f:
            f.write(b"a module no longer in the kit")
        os.utime(os.path.join(first, "BATTERY.gau"), (86400 * 20000, 86400 * 20000))
        self.assertEqual(self.package(first), ["BATTERY", "BATTERY_ON", "FAR_AWAY"])
        self.package(second)
        self.assertEqual(self.read(first, "small.zip"), self.read(second, "small.zip"))
        self.assertEqual(sorted(os.listdir(first)), ["BATTERY.gau", "BATTERY_ON.gau", "FAR_AWAY.gau", "panel.cfg",
                                                     "small.panel", "small.zip"])
        self.assertEqual(self.read(first, "panel.cfg"), self.read(self.gen, "panel.cfg"))
        with zipfile.ZipFile(os.path.join(first, "small.zip")) as archive:
            self.assertIsNone(archive.testzip())
            infos = archive.infolist()
            self.assertEqual([i.filename for i in infos], ["small/BATTERY.gau", "small/BATTERY_ON.gau",
                                                           "small/FAR_AWAY.gau", "small/panel.cfg"])
            for info in infos:
                self.assertEqual(info.date_time, (1980, 1, 1, 0, 0, 0))
                self.assertEqual(info.compress_type, zipfile.ZIP_STORED)
                self.assertEqual(info.external_attr >> 16, 0o100644)
            self.assertEqual(archive.read("small/BATTERY.gau"), b"BATTERY" * 100)
            self.assertEqual(archive.read("small/panel.cfg"), self.read(self.gen, "panel.cfg"))


class CommandLineTest(unittest.TestCase):
    """The tool as the build runs it: notes on the standard output, faults on the error and exit 1."""

    def run_tool(self, kit_name, text):
        with tempfile.TemporaryDirectory() as root:
            kit = os.path.join(root, kit_name)
            with open(kit, "wb") as f:
                f.write(text)
            source = outputs.SOURCE_DIR
            result = subprocess.run([sys.executable, "-m", "tools.kit", "configure", kit, os.path.join(root, "gen"),
                                     "kits/x", os.path.join(root, "cache")], cwd=root, capture_output=True, text=True,
                                    env=dict(os.environ, PYTHONPATH=source, PYTHONDONTWRITEBYTECODE="1"))
            return result.returncode, result.stdout, result.stderr, os.path.exists(os.path.join(root, "gen"))

    def test_a_good_kit_prints_its_notes(self):
        code, out, err, written = self.run_tool("good.kit", b"lamp A SWT00001\n")
        self.assertEqual((code, err, written), (0, "", True))
        self.assertEqual(out, "good.kit:1: note: lamp A follows SWT00001, which no switch of this kit publishes\n")

    def test_a_bad_kit_prints_each_fault_and_writes_nothing(self):
        code, out, err, written = self.run_tool("bad.kit", b"switch A SWT00001\nswitch A SWT00002\nlamp b SWT1\n")
        self.assertEqual((code, out, written), (1, "", False))
        self.assertEqual(err, 'bad.kit:3: bad name "b": a name is 1 to 32 of A-Z, 0-9 and _, starting with a letter\n'
                              "bad.kit:2: two modules named A: the first is on line 1\n")

    def test_the_kit_files_name_is_the_kits(self):
        for name, expected in [
            ("panel.txt", 'panel.txt: a kit file is named NAME.kit, not "panel.txt"'),
            ("my panel.kit", 'my panel.kit: bad kit name "my panel": a kit file is NAME.kit, NAME 1 to 32 of A-Z, '
                             "a-z, 0-9, _ and -, starting with a letter or digit"),
            ("-x.kit", 'bad kit name "-x"'),
            ("a" * 33 + ".kit", "bad kit name"),
        ]:
            with self.subTest(name):
                code, out, err, written = self.run_tool(name, b"switch A SWT00001\n")
                self.assertEqual((code, written), (1, False))
                self.assertIn(expected, err)


if __name__ == "__main__":
    unittest.main()
