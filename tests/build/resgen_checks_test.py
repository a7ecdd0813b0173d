"""The resource generator's checks stop it with a message also when Python runs with its asserts off
(python3 -O, as CTest runs this), and its reader of the gauges' geometry refuses a header it cannot
use. Run: python3 -O -m unittest tests.build.resgen_checks_test"""

import os
import tempfile
import unittest
from unittest import mock

from tools.resgen import __main__ as resgen
from tools.resgen import click, geometry, switch_art
from tools.resgen.checks import GeneratorError


class GeneratorChecks(unittest.TestCase):
    def test_runs_with_asserts_off(self):
        self.assertFalse(__debug__, "run with python3 -O, so that an assert left in the generator would vanish")

    def test_a_click_that_breaks_its_shape_stops_the_generator_naming_the_fault(self):
        quiet = [0] * (click.TAIL_START + 40)
        late_peak = list(quiet)
        late_peak[click.ONSET] = click.FULL_SCALE // 2
        late_peak[click.PEAK + 1] = click.FULL_SCALE
        cases = {
            "a flat click": (quiet, "transient does not start at the onset"),
            "a loud lead-in": ([click.FULL_SCALE] + quiet[1:], "lead-in is not quiet"),
            "a late peak": (late_peak, "peak is not at PEAK"),
        }
        for name, (samples, message) in cases.items():
            with self.subTest(name), self.assertRaises(GeneratorError) as caught:
                click.check(samples)
            self.assertIn(message, str(caught.exception))

    def test_a_lever_outside_its_bounds_stops_the_generator(self):
        with mock.patch.dict(switch_art.LEVER_BOUNDS, {"down": (0, 0, 52, 94)}), \
                self.assertRaises(GeneratorError) as caught:
            switch_art.pictures()
        self.assertIn("lever down lies in (1, 37, 50, 93), not (0, 0, 52, 94)", str(caught.exception))

    def test_a_centre_lever_outside_its_bounds_stops_the_generator(self):
        with mock.patch.object(switch_art, "CENTRE_LEVER_BOUNDS", (1, 40, 50, 56)), \
                self.assertRaises(GeneratorError) as caught:
            switch_art.switch3_pictures()
        self.assertIn("lever centre lies in (2, 37, 49, 60), not (1, 40, 50, 56)", str(caught.exception))

    def test_the_command_exits_with_the_message_and_writes_nothing(self):
        # A tail that starts a sample later than the click falls quiet.
        with tempfile.TemporaryDirectory() as root, mock.patch.object(click, "TAIL_START", click.TAIL_START + 1):
            with self.assertRaises(SystemExit) as caught:
                resgen.main(["resgen", root])
            self.assertEqual(os.listdir(root), [])
        self.assertEqual(caught.exception.code, "resgen: the click falls below an eighth after 397, not 398")


class GeometryReader(unittest.TestCase):
    def read(self, text):
        with tempfile.TemporaryDirectory() as folder:
            path = os.path.join(folder, "gauge_geometry.h")
            with open(path, "w", encoding="ascii") as f:
                f.write(text)
            return geometry.read(path)

    def test_the_switch_area_is_given_by_its_last_column_and_row(self):
        left, top, last_column, last_row = geometry.SWITCH_CLICK_AREA
        values = geometry.read()
        self.assertEqual((left, top), (values["kSwitchClickLeft"], values["kSwitchClickTop"]))
        self.assertEqual(last_column - left + 1, values["kSwitchClickWidth"])
        self.assertEqual(last_row - top + 1, values["kSwitchClickHeight"])
        self.assertEqual(switch_art.WIDTH, values["kSwitchWidth"], "the switch is drawn at the records' size")

    def test_reads_each_constant_of_its_own_line(self):
        text = "".join(f"constexpr int {name} = {n};\n" for n, name in enumerate(geometry.NAMES))
        self.assertEqual(self.read("// sizes\n" + text + "static_assert(kLampWidth > 0);\n"),
                         {name: n for n, name in enumerate(geometry.NAMES)})

    def test_refuses_a_header_it_cannot_use(self):
        lines = [f"constexpr int {name} = 1;\n" for name in geometry.NAMES]
        cases = {
            "a constant missing": ("".join(lines[1:]), "for kSwitchWidth"),
            "a constant given twice": ("".join(lines + lines[:1]), "kSwitchWidth is given twice"),
            "a value that is no number": ("".join(lines[1:]) + "constexpr int kSwitchWidth = 5 * 10;\n",
                                          "for kSwitchWidth"),
        }
        for name, (text, message) in cases.items():
            with self.subTest(name), self.assertRaises(GeneratorError) as caught:
                self.read(text)
            self.assertIn(message, str(caught.exception))


if __name__ == "__main__":
    unittest.main()
