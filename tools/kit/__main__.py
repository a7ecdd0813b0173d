"""The kit tool, run by the build:

    python3 -m tools.kit configure KIT_FILE GEN_DIR BENCH_FOLDER CACHE_DIR [WAVE_CHECK]
        checks the kit and its art and writes the kit's generated files into GEN_DIR (see
        tools/kit/outputs.py); BENCH_FOLDER is where the bench finds the modules, relative to it.
        Notes go to the standard output; faults, each "FILE:LINE: what is wrong", to the standard
        error, and the exit code is then 1.
    python3 -m tools.kit package GEN_DIR OUT_DIR KIT_NAME
        writes panel.cfg, the bench panel and KIT_NAME.zip beside the modules in OUT_DIR.

Paths in messages are relative to the working folder when they lie below it.
"""

import os
import sys

from .kit_file import KitError, parse_kit
from .names import kit_name_error
from .outputs import configure
from .package import package


def shown(path):
    relative = os.path.relpath(path)
    return path if relative.startswith("..") else relative


def kit_name(path):
    base = os.path.basename(path)
    if not base.endswith(".kit"):
        return None, f'{shown(path)}: a kit file is named NAME.kit, not "{base}"'
    name = base[:-len(".kit")]
    error = kit_name_error(name)
    return name, error and f"{shown(path)}: {error}"


def run_configure(kit_path, gen_dir, bench_folder, cache_dir, wave_check):
    name, error = kit_name(kit_path)
    if error:
        return [error], []
    try:
        with open(kit_path, "rb") as f:
            data = f.read()
    except OSError as e:
        return [f"{shown(kit_path)}: cannot be read: {e.strerror}"], []
    try:
        kit = parse_kit(name, shown(kit_path), data)
    except KitError as e:
        return e.messages, []
    faults, notes = configure(kit, kit_path, gen_dir, bench_folder, shown, wave_check, cache_dir)
    return faults, kit.notes + notes


def main(argv):
    if len(argv) in (6, 7) and argv[1] == "configure":
        faults, notes = run_configure(argv[2], argv[3], argv[4], argv[5], argv[6] if len(argv) == 7 else None)
        for note in notes:
            print(note)
        for fault in faults:
            print(fault, file=sys.stderr)
        return 1 if faults else 0
    if len(argv) == 5 and argv[1] == "package":
        modules = package(argv[2], argv[3], argv[4])
        print(f"kit {argv[4]}: {len(modules)} modules, panel.cfg, {argv[4]}.panel and {argv[4]}.zip in "
              f"{shown(argv[3])}")
        return 0
    print(__doc__, file=sys.stderr)
    return 2


sys.exit(main(sys.argv))
