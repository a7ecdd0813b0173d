// zip_writer.cpp - the zip format's local headers, central directory and end record.
#include "outputs/zip_writer.h"

#include <array>

namespace gaugekit {
namespace {

constexpr uint16_t kVersion = 20;                       // 2.0: stored entries and folders
constexpr uint16_t kMadeOnUnix = 3 << 8;                // the system whose attributes the entries carry
constexpr uint16_t kUtf8Name = 0x0800;                  // the general purpose flag for a UTF-8 name
constexpr uint16_t kDosDate = (0 << 9) | (1 << 5) | 1;  // 1980-01-01, the earliest a zip entry carries
constexpr uint16_t kDosTime = 0;
constexpr uint32_t kAttributes = 0100644u << 16;  // a plain file, rw-r--r--

void Put(std::string* bytes, uint32_t value, int size)
{
    for (int i = 0; i < size; ++i) bytes->push_back(static_cast<char>(value >> (8 * i) & 0xFF));
}

bool IsAscii(std::string_view text)
{
    for (char c : text) {
        if (static_cast<unsigned char>(c) > 127) return false;
    }
    return true;
}

const std::array<uint32_t, 256>& CrcTable()
{
    static const std::array<uint32_t, 256> table = [] {
        std::array<uint32_t, 256> made{};
        for (uint32_t n = 0; n < 256; ++n) {
            uint32_t c = n;
            for (int k = 0; k < 8; ++k) c = c & 1 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            made[n] = c;
        }
        return made;
    }();
    return table;
}

// The fields a local header and its central directory entry share, from "version needed" on.
void PutCommon(std::string* out, const std::string& name, const std::string& content, uint32_t crc)
{
    Put(out, kVersion, 2);
    Put(out, IsAscii(name) ? 0 : kUtf8Name, 2);
    Put(out, 0, 2);  // stored
    Put(out, kDosTime, 2);
    Put(out, kDosDate, 2);
    Put(out, crc, 4);
    Put(out, static_cast<uint32_t>(content.size()), 4);  // compressed
    Put(out, static_cast<uint32_t>(content.size()), 4);
    Put(out, static_cast<uint32_t>(name.size()), 2);
    Put(out, 0, 2);  // no extra field
}

}  // namespace

uint32_t Crc32(std::string_view bytes)
{
    const std::array<uint32_t, 256>& table = CrcTable();
    uint32_t c = 0xFFFFFFFFu;
    for (char byte : bytes) c = table[(c ^ static_cast<uint8_t>(byte)) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

std::string ZipArchive(const std::vector<std::pair<std::string, std::string>>& entries)
{
    std::string archive, directory;
    for (const auto& [name, content] : entries) {
        const uint32_t crc = Crc32(content);
        const uint32_t offset = static_cast<uint32_t>(archive.size());
        Put(&archive, 0x04034B50, 4);
        PutCommon(&archive, name, content, crc);
        archive += name;
        archive += content;

        Put(&directory, 0x02014B50, 4);
        Put(&directory, kMadeOnUnix | kVersion, 2);
        PutCommon(&directory, name, content, crc);
        Put(&directory, 0, 2);  // no comment
        Put(&directory, 0, 2);  // disk 0
        Put(&directory, 0, 2);  // internal attributes: binary
        Put(&directory, kAttributes, 4);
        Put(&directory, offset, 4);
        directory += name;
    }
    const uint32_t directoryOffset = static_cast<uint32_t>(archive.size());
    archive += directory;
    Put(&archive, 0x06054B50, 4);
    Put(&archive, 0, 2);  // this disk
    Put(&archive, 0, 2);  // the directory's disk
    Put(&archive, static_cast<uint32_t>(entries.size()), 2);
    Put(&archive, static_cast<uint32_t>(entries.size()), 2);
    Put(&archive, static_cast<uint32_t>(directory.size()), 4);
    Put(&archive, directoryOffset, 4);
    Put(&archive, 0, 2);  // no comment
    return archive;
}

}  // namespace gaugekit
