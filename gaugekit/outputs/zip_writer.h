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
// The archive of (name, content) pairs, in order. A name outside ASCII is marked as UTF-8, so that
// unzip programs show it as the system spells it.
std::string ZipArchive(const std::vector<std::pair<std::string, std::string>>& entries);

}  // namespace gaugekit
