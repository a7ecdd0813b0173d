"""windows_package_test.py SOURCE_DIR ZIP ENTRY=FILE... - gaugekit's Windows zip as a panel builder on
Windows gets it, read back by Python's own zip reader and field by field:

- it is named with the project's version (the file VERSION), the version the programs carry;
- it holds exactly the entries given, in their order, each the very file the build made;
- every entry's name is ASCII and marked as nothing else (Explorer before Windows 10 reads a name in
  the OEM code page and takes no notice of the UTF-8 mark): no flag, no extra field;
- its texts (the guide and the example kits) end every line in CR LF, as Notepad before Windows 10
  needs to show them as lines;
- the guide stands alone: it names no file of the project that is not in the zip (no manual of
  docs/, no path with /), and neither it nor the kits tell a Windows user to run make.
"""

import os
import re
import sys
import zipfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from zip_directory import central_directory  # noqa: E402

source, archive, pairs = sys.argv[1], sys.argv[2], sys.argv[3:]
expected = [pair.split("=", 1) for pair in pairs]
failures = []

with open(os.path.join(source, "VERSION"), encoding="ascii") as f:
    version = f.read().strip()
if os.path.basename(archive) != f"gaugekit-{version}-windows.zip":
    failures.append(f"the zip is {os.path.basename(archive)}, not named with the version {version}")

with open(archive, "rb") as f:
    data = f.read()
with zipfile.ZipFile(archive) as z:
    infos = z.infolist()
    if [info.filename for info in infos] != [entry for entry, _ in expected]:
        failures.append(f"the zip holds {[info.filename for info in infos]}, not {[e for e, _ in expected]}")
    if z.testzip() is not None:
        failures.append(f"{z.testzip()} fails its CRC")
    contents = {info.filename: z.read(info) for info in infos}
    for info in infos:
        if not info.orig_filename.isascii() or info.flag_bits & 0x800 or info.extra:
            failures.append(f"{info.orig_filename!r}: flags {info.flag_bits:#x}, extra field {info.extra!r}")
# The central directory's own names and fields, as Explorer reads them.
for entry in central_directory(data):
    if not entry["name"].isascii() or entry["flags"] & 0x800 or entry["extra"]:
        failures.append(f"the central directory names {entry['name']!r} with flags {entry['flags']:#x} and the "
                        f"extra field {entry['extra']!r}")

for entry, path in expected:
    with open(path, "rb") as f:
        if contents.get(entry) != f.read():
            failures.append(f"{entry} is not {path}")

texts = {entry: content for entry, content in contents.items() if entry.endswith((".txt", ".kit"))}
for entry, content in texts.items():
    lone = len(re.findall(rb"(?<!\r)\n|\r(?!\n)", content))
    if lone or not content.endswith(b"\r\n"):
        failures.append(f"{entry}: {lone} line ends that are not CR LF")
    text = content.decode("utf-8")
    for word in re.findall(r"`make[^`]*`|\bmake (?:kit|docs|test)\b|\bdist/\S*", text):
        failures.append(f"{entry} tells a Windows user {word!r}")

guide = texts.get("gaugekit/README.txt", b"").decode("utf-8")
if not guide:
    failures.append("no guide in the zip")
inside = {os.path.basename(entry) for entry in contents}
for path in re.findall(r"[\w.-]+/[\w./-]*\.\w+", guide):
    failures.append(f"the guide points to {path}, which is not in the zip")
for name in re.findall(r"\b[\w-]+\.(?:md|txt|kit|exe)\b", guide):
    if name not in inside and not name.startswith("NAME."):
        failures.append(f"the guide names {name}, which is not in the zip")

for failure in failures:
    print("FAIL:", failure)
print(f"{len(failures)} failed" if failures else f"{os.path.basename(archive)}: every check passed")
sys.exit(1 if failures else 0)
