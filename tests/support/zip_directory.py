"""The central directory of a zip archive as Explorer reads it, entry by entry from the end record:
for the tests that check what a zip's names and their fields are, byte for byte."""

import struct


def central_directory(data):
    """Each entry of the archive's central directory: its flags, its name's bytes and its extra field."""
    end = data.rfind(b"PK\x05\x06")
    if end < 0:
        raise ValueError("no end record")
    count, size, at = struct.unpack_from("<HII", data, end + 10)
    entries = []
    for _ in range(count):
        if data[at:at + 4] != b"PK\x01\x02":
            raise ValueError(f"no directory entry at {at}")
        flags, = struct.unpack_from("<H", data, at + 8)
        name_size, extra_size, comment_size = struct.unpack_from("<HHH", data, at + 28)
        name = data[at + 46:at + 46 + name_size]
        extra = data[at + 46 + name_size:at + 46 + name_size + extra_size]
        entries.append({"flags": flags, "name": name, "extra": extra})
        at += 46 + name_size + extra_size + comment_size
    return entries


def unicode_paths(extra):
    """The Info-ZIP Unicode path fields (0x7075) of an extra field: (version, name CRC, name) each."""
    fields, at = [], 0
    while at + 4 <= len(extra):
        tag, size = struct.unpack_from("<HH", extra, at)
        body = extra[at + 4:at + 4 + size]
        if tag == 0x7075:
            fields.append((body[0], struct.unpack_from("<I", body, 1)[0], body[5:].decode("utf-8")))
        at += 4 + size
    return fields
