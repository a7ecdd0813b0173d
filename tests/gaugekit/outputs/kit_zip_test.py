"""kit_zip_test.py WRITER WORK_DIR - the kit's zip as gaugekit writes it, unpacked by Python's own zip
reader: every entry under the kit's folder in the kit's order, stored, its bytes and CRC whole, one
fixed time and rw-r--r--, a name outside ASCII read back as written; and the same bytes each time."""

import os
import shutil
import subprocess
import sys
import zipfile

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
    for kit in ("small", "\u00c4rger \u2708 kit"):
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
            names = [info.filename for info in z.infolist()]
            if names != [f"{kit}/{name}" for name in files]:
                failures.append(f"{kit}: entries {names}")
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
            with open(os.path.join(work, "unpacked", kit, name), "rb") as f:
                if f.read() != content:
                    failures.append(f"{kit}: {name} extracted to other bytes")
    for failure in failures:
        print("FAIL:", failure)
    print(f"{len(failures)} failed" if failures else "the kit's zip: every check passed")
    sys.exit(1 if failures else 0)
finally:
    shutil.rmtree(work, ignore_errors=True)
