"""The names a kit gives: gauge names, state names and the kit's own name.

A gauge name is the module's file name without ".gau", its gauge name, its ProductName and the
name in its export directory, and it stands in panel lines "gaugeNN=FILE!GAUGE, x, y". So it holds
none of the characters those lines and Windows file names treat specially (= ! , ; # / \\ : * ? " <
> | and spaces), only upper-case letters, digits and "_": Windows file names ignore case, and two
names that differ only in case would name one file. It starts with a letter, is at most 32
characters, which leaves the rest of the switch's 255-character module path to the gauges folder,
and is none of the names Windows keeps for devices (CON.gau opens the console, not a file).
"""

import re

GAUGE_NAME_MAX = 32
_GAUGE_NAME = re.compile(r"[A-Z][A-Z0-9_]*\Z")
_DEVICE_NAMES = {"CON", "PRN", "AUX", "NUL"} | {f"{port}{n}" for port in ("COM", "LPT") for n in range(10)}
_STATE_NAME = re.compile(r"SWT[0-9]{5}\Z")
# A kit's name becomes a folder, a zip file and part of build target names.
KIT_NAME_MAX = 32
_KIT_NAME = re.compile(r"[A-Za-z0-9][A-Za-z0-9_-]*\Z")


def gauge_name_error(name):
    """Why `name` cannot be a gauge's name, or None when it can."""
    if not _GAUGE_NAME.match(name) or len(name) > GAUGE_NAME_MAX:
        return (f'bad name "{name}": a name is 1 to {GAUGE_NAME_MAX} of A-Z, 0-9 and _, '
                f'starting with a letter')
    if name in _DEVICE_NAMES:
        return f'bad name "{name}": Windows keeps {name} for a device, so {name}.gau is no file'
    return None


def state_name_error(name):
    if not _STATE_NAME.match(name):
        return f'bad state name "{name}": a state name is SWT and five digits'
    return None


def kit_name_error(name):
    if not _KIT_NAME.match(name) or len(name) > KIT_NAME_MAX:
        return (f'bad kit name "{name}": a kit file is NAME.kit, NAME 1 to {KIT_NAME_MAX} of A-Z, a-z, 0-9, _ and -, '
                f'starting with a letter or digit')
    return None
