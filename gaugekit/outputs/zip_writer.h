// zip_writer.h - a zip archive of stored entries that is the same, byte for byte, whenever its
// files are: entries in the order given, none compressed (so that no compressor's version shows in
// it), each with one fixed time and one fixed set of permissions.
#pragma once

#include <stdint.h>

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace gaugekit {

uint32_t Crc32(std::string_view bytes);

// An entry's name as the zip holds it. Explorer before Windows 10 reads the header's name in the
// system's OEM code page and takes no notice of the flag that marks a name as UTF-8, so an ASCII
// name stands as it is, and any other in the OEM code page that spells most of it (437, 850, 737
// Greek, 866 Cyrillic; "_" for a letter it lacks), with the name in UTF-8 beside it in Info-ZIP's
// Unicode path field (0x7075), which 7-Zip, Info-ZIP's unzip and later Explorers read.
struct ZipName {
    std::string header;  // the header's name
    std::string extra;   // the extra field: the Unicode path, or nothing for an ASCII name
};
ZipName EntryName(std::string_view utf8);

// The archive of (name, content) pairs, in order, each name in UTF-8.
std::string ZipArchive(const std::vector<std::pair<std::string, std::string>>& entries);

}  // namespace gaugekit
