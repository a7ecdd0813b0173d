"""kit_zip_test.py WRITER WORK_DIR - the kit's zip as gaugekit writes it, unpacked by Python's own zip
reader: every entry under the kit's folder in the kit's order, stored, its bytes and CRC whole, one
fixed time and rw-r--r--; a name outside ASCII never marked as UTF-8 (Explorer before Windows 10
ignores the mark and reads the OEM code page) but spelt in the OEM code page of its script, with
the name as written in Info-ZIP's Unicode path field; and the same bytes each time."""

import os
import shutil
import subprocess
import sys
import zipfile
import zlib

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "support"))
from zip_directory import central_directory, unicode_paths  # noqa: E402



writer, work = sys.argv[1], sys.argv[2]
shutil.rmtree(work, ignore_errors=True)
os.makedirs(work)
try:
    files = {"BATTERY.gau": bytes(range(256)) * 300, "EMPTY.gau": b"", "panel.cfg": b"gauge00=BATTERY!BATTERY, 16, 16\r\n"}
    paths = []
    for name, content in files.items():
        path = os.path.join(work, name)
        with open(path, "wb") as f:
            f.write(content)
        paths.append(path)
    failures = []
    # Each kit name, and how Explorer of the Windows of its script spells it: in that code page.
    kits = {"small": None, "\u00c4rger \u2708 kit": ("cp437", "\u00c4rger _ kit"),
            "\u00c0 la carte": ("cp850", "\u00c0 la carte"),
            "\u0395\u03bb\u03ad\u03bd\u03b7": ("cp737", "\u0395\u03bb\u03ad\u03bd\u03b7"),
            "\u041c\u043e\u0439 \u043a\u0438\u0442": ("cp866", "\u041c\u043e\u0439 \u043a\u0438\u0442")}
    for kit, oem in kits.items():
        archive = os.path.join(work, "out.zip")
        subprocess.run([writer, kit, archive] + paths, check=True)
        with open(archive, "rb") as f:
            first = f.read()
        subprocess.run([writer, kit, archive] + paths, check=True)
        with open(archive, "rb") as f:
            if f.read() != first:
                failures.append(f"{kit}: two zips of the same files differ")
        with zipfile.ZipFile(archive) as z:
            bad = z.testzip()
            if bad is not None:
                failures.append(f"{kit}: {bad} fails its CRC")
            for info, name in zip(z.infolist(), files):
                header = info.orig_filename.encode("cp437")  # the header's bytes, as Python read them
                fields = unicode_paths(info.extra)
                if info.flag_bits & 0x800:
                    failures.append(f"{kit}: {name} is marked as UTF-8")
                if oem is None:
                    if header.decode("ascii") != f"{kit}/{name}" or fields:
                        failures.append(f"{kit}: {name} named {header} with the fields {fields}")
                    continue
                page, spelt = oem
                if header.decode(page) != f"{spelt}/{name}":
                    failures.append(f"{kit}: {name} reads {header.decode(page)!r} in {page}")
                if fields != [(1, zlib.crc32(header), f"{kit}/{name}")]:
                    failures.append(f"{kit}: {name}'s Unicode path fields are {fields}")
                central = [e for e in central_directory(first) if e["name"] == header]
                if len(central) != 1 or central[0]["flags"] & 0x800 or unicode_paths(central[0]["extra"]) != fields:
                    failures.append(f"{kit}: {name}'s central directory entry is {central}")
            for info in z.infolist():
                name = info.filename.split("/", 1)[1]
                if z.read(info) != files[name]:
                    failures.append(f"{kit}: {name} unpacks to other bytes")
                if info.compress_type != zipfile.ZIP_STORED or info.date_time != (1980, 1, 1, 0, 0, 0):
                    failures.append(f"{kit}: {name} compressed or dated {info.date_time}")
                if info.external_attr >> 16 != 0o100644:
                    failures.append(f"{kit}: {name} attributes {oct(info.external_attr >> 16)}")
            z.extractall(os.path.join(work, "unpacked"))
        for name, content in files.items():
            folder = kit if oem is None else oem[1].encode(oem[0]).decode("cp437")  # as Python names it
            with open(os.path.join(work, "unpacked", folder, name), "rb") as f:
                if f.read() != content:
                    failures.append(f"{kit}: {name} extracted to other bytes")
    for failure in failures:
        print("FAIL:", failure)
    print(f"{len(failures)} failed" if failures else "the kit's zip: every check passed")
    sys.exit(1 if failures else 0)
finally:
    shutil.rmtree(work, ignore_errors=True)
