"""What the kit tool writes into a build folder when it is configured with a kit.

Into the kit's folder of generated files:
    kit.cmake         the add_switch_module and add_lamp_module calls, one per gauge
    kit_modules.inc   one GAUGE_KIT_MODULE(...) line per gauge, for the tests
    panel.cfg         the gaugeNN lines ready to paste into a panel configuration
    KIT.panel         the same gauges as a panel file for panelbench
    modules.txt       the module names in the kit's order, for the packaging
    depends.txt       every file the kit was made from, so that a change configures again
    art/NAME/         a gauge's own pictures and click and the pictures of its colour
Each file is written only when its content changes, so an unchanged kit rebuilds nothing. Every
name and number written here has been checked (tools/kit/names.py), and the folders reach the
build script only through variables the calling CMake code sets: a kit cannot put text of its own
into a build script or a generated source.
"""

import hashlib
import os
import shutil

from tools.resgen import lamp_art
from tools.resgen.lamp_colours import COLOURS

from . import art
from .image_base import image_bases
from .kit_file import DEFAULT_COLOUR
from .layout import lay_out

SOURCE_DIR = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", ".."))
DELIVERED_ART = {"switch": os.path.join(SOURCE_DIR, "switch", "resources"),
                 "lamp": os.path.join(SOURCE_DIR, "lamp", "resources")}


def write_if_changed(path, content):
    if isinstance(content, str):
        content = content.encode("utf-8")
    try:
        with open(path, "rb") as f:
            if f.read() == content:
                return
    except FileNotFoundError:
        pass
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path + ".new", "wb") as f:
        f.write(content)
    os.replace(path + ".new", path)


class ColourArt:
    """The generated pictures of each lamp colour, drawn once and kept in `cache_dir` under a digest
    of the generator's sources: drawing them takes a second, and every configure asks for them."""

    def __init__(self, cache_dir):
        self.cache_dir = cache_dir
        resgen = os.path.join(SOURCE_DIR, "tools", "resgen")
        digest = hashlib.sha256()
        for name in sorted(os.listdir(resgen)):
            if name.endswith(".py"):
                with open(os.path.join(resgen, name), "rb") as f:
                    digest.update(name.encode() + b"\0" + f.read() + b"\0")
        self.digest = digest.hexdigest()[:16]

    def files(self, colour):
        folder = os.path.join(self.cache_dir, f"{colour}-{self.digest}")
        names = art.PICTURES["lamp"]
        if not all(os.path.exists(os.path.join(folder, n)) for n in names):
            for name, content in lamp_art.files(COLOURS[colour]).items():
                write_if_changed(os.path.join(folder, name), content)
        result = {}
        for name in names:
            with open(os.path.join(folder, name), "rb") as f:
                result[name] = f.read()
        return result


def _generated_pictures(gauge, colours):
    """A gauge's pictures as the kit makes them without art of its own: the delivered files, or a
    lamp's pictures in its colour. The second value says whether the module carries them itself."""
    if gauge.kind == "lamp" and gauge.colour != DEFAULT_COLOUR:
        return colours.files(gauge.colour), True
    delivered = {}
    for name in art.PICTURES[gauge.kind]:
        with open(os.path.join(DELIVERED_ART[gauge.kind], name), "rb") as f:
            delivered[name] = f.read()
    return delivered, False


def gauge_art(gauge, kit_dir, shown, wave_check, colours):
    """The files the module of `gauge` carries in place of the delivered ones, by name, and the
    faults of its art folder."""
    generated, carried = _generated_pictures(gauge, colours)
    own, click, faults = {}, None, []
    folder = None
    if gauge.art is not None:
        folder = os.path.join(kit_dir, gauge.art)
        real = os.path.realpath(folder)
        if os.path.commonpath([real, os.path.realpath(kit_dir)]) != os.path.realpath(kit_dir):
            return {}, [f'art folder "{gauge.art}" leads out of the kit file\'s folder']
        if not os.path.isdir(folder):
            return {}, [f'art folder "{gauge.art}" is not a folder: {shown(folder)}']
        own, click, faults = art.read_art(folder, gauge.kind, shown, wave_check)
        if faults:
            return {}, faults
    size = art.SIZES[gauge.kind]
    pictures = {name: own.get(name) or art.read_bitmap(generated[name], size) for name in art.PICTURES[gauge.kind]}
    check = art.check_switch if gauge.kind == "switch" else art.check_lamp
    for name, fault in check(pictures):
        assert folder, f"{gauge.name}: the generated {name}: {fault}"
        where = shown(os.path.join(folder, name)) if name in own else f"{shown(folder)}, with the generated {name}"
        faults.append(f"{where}: {fault}")
    if faults:
        return {}, faults
    files = {name: picture.file() for name, picture in own.items()}
    if carried:
        files.update({name: content for name, content in generated.items() if name not in own})
    if click:
        with open(click, "rb") as f:
            files[art.CLICK] = f.read()
    return files, []


def _cmake(kit, bases, art_files):
    lines = [f"# kit.cmake - the modules of {kit.name}.kit, written by tools/kit when the build folder is configured."]
    for gauge, base in zip(kit.gauges, bases):
        call = "add_switch_module" if gauge.kind == "switch" else "add_lamp_module"
        line = (f'{call}(NAME {gauge.name} TARGET ${{KIT_TARGET_PREFIX}}{gauge.name} OUTPUT_DIR "${{KIT_OUTPUT_DIR}}" '
                f"STATE_NAME {gauge.state_name} IMAGE_BASE 0x{base:08X}")
        if art_files[gauge.name]:
            line += f' RESOURCE_DIRS "${{KIT_ART_DIR}}/{gauge.name}"'
        lines.append(line + ")")
    lines.append("set(KIT_MODULES " + " ".join(g.name for g in kit.gauges) + ")")
    return "\n".join(lines) + "\n"


def _test_rows(kit, bases, places):
    lines = [f"// kit_modules.inc - the modules of {kit.name}.kit, written by tools/kit when the build folder is",
             "// configured: GAUGE_KIT_MODULE(kit, kind, name, state name, colour, image base, x, y, art folder).",
             ]
    for gauge, base, (x, y) in zip(kit.gauges, bases, places):
        kind = "Switch" if gauge.kind == "switch" else "Lamp"
        lines.append(f'GAUGE_KIT_MODULE("{kit.name}", {kind}, "{gauge.name}", "{gauge.state_name}", '
                     f'"{gauge.colour or ""}", 0x{base:08X}, {x}, {y}, "{gauge.art or ""}")')
    return "\n".join(lines) + "\n"


def panel_lines(kit, places, folder=""):
    return "".join(f"gauge{i:02d}={folder}{g.name}!{g.name}, {x}, {y}\r\n"
                   for i, (g, (x, y)) in enumerate(zip(kit.gauges, places)))


def _bench_panel(kit, places, bench_folder):
    return (f"; {kit.name}.panel - the gauges of {kit.name}.kit on the panel bench, which finds them in\r\n"
            f"; {bench_folder}/ beside it: panelbench {kit.name}.panel\r\n"
            "[Window00]\r\n" + panel_lines(kit, places, bench_folder + "/"))


def configure(kit, kit_path, gen_dir, bench_folder, shown, wave_check, cache_dir):
    """Checks the kit's art and writes every file of the kit into `gen_dir`. Returns the faults of
    the art as "FILE:LINE: ..." messages (nothing is written then) and the notes."""
    colours = ColourArt(cache_dir)
    kit_dir = os.path.dirname(os.path.abspath(kit_path))
    art_files, faults = {}, []
    for gauge in kit.gauges:
        files, gauge_faults = gauge_art(gauge, kit_dir, shown, wave_check, colours)
        art_files[gauge.name] = files
        faults += [f"{kit.shown}:{gauge.line}: {fault}" for fault in gauge_faults]
    if faults:
        return faults, []
    places, notes = lay_out(kit)
    bases = image_bases([g.name for g in kit.gauges])

    art_dir = os.path.join(gen_dir, "art")
    for gauge in kit.gauges:
        folder = os.path.join(art_dir, gauge.name)
        for name, content in art_files[gauge.name].items():
            write_if_changed(os.path.join(folder, name), content)
        if os.path.isdir(folder):
            for stale in set(os.listdir(folder)) - set(art_files[gauge.name]):
                os.remove(os.path.join(folder, stale))
    if os.path.isdir(art_dir):
        for stale in set(os.listdir(art_dir)) - {g.name for g in kit.gauges if art_files[g.name]}:
            shutil.rmtree(os.path.join(art_dir, stale))

    depends = [os.path.abspath(kit_path)]
    for gauge in kit.gauges:
        if gauge.art is not None:
            folder = os.path.join(kit_dir, gauge.art)
            depends.append(folder)
            depends += [os.path.join(folder, n) for n in art.files_of(gauge.kind) if os.path.exists(os.path.join(folder, n))]
    write_if_changed(os.path.join(gen_dir, "kit.cmake"), _cmake(kit, bases, art_files))
    write_if_changed(os.path.join(gen_dir, "kit_modules.inc"), _test_rows(kit, bases, places))
    write_if_changed(os.path.join(gen_dir, "panel.cfg"), panel_lines(kit, places))
    write_if_changed(os.path.join(gen_dir, kit.name + ".panel"), _bench_panel(kit, places, bench_folder))
    write_if_changed(os.path.join(gen_dir, "modules.txt"), "".join(g.name + "\n" for g in kit.gauges))
    write_if_changed(os.path.join(gen_dir, "depends.txt"), "".join(d + "\n" for d in depends))
    return [], notes
