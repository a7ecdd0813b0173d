"""The finished kit in the distribution folder: the modules the build linked there, panel.cfg, the
bench's panel file and KIT.zip, which holds the modules and panel.cfg under a folder KIT/.

The zip is the same, byte for byte, whenever the modules are: its entries stand in the kit's order,
each stored (not compressed, so that no compressor's version shows in it) with one fixed time and
one fixed set of permissions.
"""

import io
import os
import zipfile

from .outputs import write_if_changed

ZIP_TIME = (1980, 1, 1, 0, 0, 0)  # the earliest time a zip entry can carry


def _entry(name, content):
    info = zipfile.ZipInfo(name, date_time=ZIP_TIME)
    info.compress_type = zipfile.ZIP_STORED
    info.create_system = 3  # made on a system with Unix permissions: the ones below
    info.external_attr = 0o100644 << 16
    return info, content


def zip_bytes(kit_name, files):
    """The zip of `files`, (name, content) pairs in order, under the folder `kit_name`/."""
    buffer = io.BytesIO()
    with zipfile.ZipFile(buffer, "w") as archive:
        for name, content in files:
            archive.writestr(*_entry(f"{kit_name}/{name}", content))
    return buffer.getvalue()


def package(gen_dir, out_dir, kit_name):
    with open(os.path.join(gen_dir, "modules.txt"), encoding="ascii") as f:
        modules = [line.strip() for line in f if line.strip()]
    files = []
    for module in modules:
        with open(os.path.join(out_dir, module + ".gau"), "rb") as f:
            files.append((module + ".gau", f.read()))
    for name in ("panel.cfg", kit_name + ".panel"):
        with open(os.path.join(gen_dir, name), "rb") as f:
            content = f.read()
        write_if_changed(os.path.join(out_dir, name), content)
        if name == "panel.cfg":
            files.append((name, content))
    # A module no longer in the kit would otherwise be handed on with it by mistake.
    wanted = {module + ".gau" for module in modules}
    for stale in sorted(set(os.listdir(out_dir)) - wanted):
        if stale.lower().endswith(".gau"):
            os.remove(os.path.join(out_dir, stale))
    write_if_changed(os.path.join(out_dir, kit_name + ".zip"), zip_bytes(kit_name, files))
    return modules
