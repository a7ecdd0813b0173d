"""Each gauge's size and the switch's click area, read from the header the switch's records are
built from (kit_contract/gauge_geometry.h), so that the pictures are drawn to the sizes the
modules are built with."""

import os
import re

from .checks import GeneratorError

HEADER = os.path.join(os.path.dirname(__file__), "..", "..", "kit_contract", "gauge_geometry.h")
NAMES = ("kSwitchWidth", "kSwitchHeight", "kLampWidth", "kLampHeight",
         "kSwitchClickLeft", "kSwitchClickTop", "kSwitchClickWidth", "kSwitchClickHeight")
_CONSTANT = re.compile(r"^constexpr int (\w+) = (\d+);", re.MULTILINE)


def read(path=HEADER):
    """The header's constants by name; a GeneratorError names one that is missing or given twice."""
    try:
        with open(path, encoding="ascii") as f:
            text = f.read()
    except (OSError, UnicodeDecodeError) as error:
        raise GeneratorError(f"{path}: cannot read the gauges' geometry ({error})") from None
    values = {}
    for name, value in _CONSTANT.findall(text):
        if name in values:
            raise GeneratorError(f"{path}: {name} is given twice")
        values[name] = int(value)
    missing = [name for name in NAMES if name not in values]
    if missing:
        raise GeneratorError(f"{path}: no line \"constexpr int NAME = VALUE;\" for {', '.join(missing)}")
    return values


_VALUES = read()
SWITCH_SIZE = (_VALUES["kSwitchWidth"], _VALUES["kSwitchHeight"])
LAMP_SIZE = (_VALUES["kLampWidth"], _VALUES["kLampHeight"])
# (first column, first row, last column, last row)
SWITCH_CLICK_AREA = (_VALUES["kSwitchClickLeft"], _VALUES["kSwitchClickTop"],
                     _VALUES["kSwitchClickLeft"] + _VALUES["kSwitchClickWidth"] - 1,
                     _VALUES["kSwitchClickTop"] + _VALUES["kSwitchClickHeight"] - 1)
