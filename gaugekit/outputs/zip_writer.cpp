// zip_writer.cpp - the zip format's local headers, central directory and end record, and an entry's
// name in an OEM code page beside its Unicode path.
#include "outputs/zip_writer.h"

#include <array>

#include "kit/utf8.h"

namespace gaugekit {
namespace {

constexpr uint16_t kVersion = 20;                       // 2.0: stored entries and folders
constexpr uint16_t kMadeOnUnix = 3 << 8;                // the system whose attributes the entries carry
constexpr uint16_t kUnicodePath = 0x7075;               // Info-ZIP's extra field: the name in UTF-8, for the header's
constexpr uint16_t kDosDate = (0 << 9) | (1 << 5) | 1;  // 1980-01-01, the earliest a zip entry carries
constexpr uint16_t kDosTime = 0;
constexpr uint32_t kAttributes = 0100644u << 16;  // a plain file, rw-r--r--

void Put(std::string* bytes, uint32_t value, int size)
{
    for (int i = 0; i < size; ++i) bytes->push_back(static_cast<char>(value >> (8 * i) & 0xFF));
}

// The OEM code pages and each one's letters of the bytes 0x80 to 0xFF (oem_code_pages.py).
struct OemCodePage {
    int number;
    uint16_t letters[128];
};
constexpr OemCodePage kOemCodePages[] = {
#define OEM_CODE_PAGE(number, ...) {number, {__VA_ARGS__}},
#include "outputs/oem_code_pages.inc"
#undef OEM_CODE_PAGE
};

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
void PutCommon(std::string* out, const ZipName& name, const std::string& content, uint32_t crc)
{
    Put(out, kVersion, 2);
    Put(out, 0, 2);  // no flags: the name is in an OEM code page, not marked as UTF-8
    Put(out, 0, 2);  // stored
    Put(out, kDosTime, 2);
    Put(out, kDosDate, 2);
    Put(out, crc, 4);
    Put(out, static_cast<uint32_t>(content.size()), 4);  // compressed
    Put(out, static_cast<uint32_t>(content.size()), 4);
    Put(out, static_cast<uint32_t>(name.header.size()), 2);
    Put(out, static_cast<uint32_t>(name.extra.size()), 2);
}

}  // namespace

ZipName EntryName(std::string_view utf8)
{
    std::vector<uint32_t> letters;
    bool ascii = true;
    for (size_t at = 0; at < utf8.size();) {
        letters.push_back(NextCodePoint(utf8, &at));
        ascii = ascii && letters.back() < 0x80;
    }
    if (ascii) return {std::string(utf8), ""};
    // The code page that spells most of the name; a letter it lacks becomes "_".
    const OemCodePage* best = nullptr;
    size_t bestSpelt = 0;
    const auto byteOf = [](const OemCodePage& page, uint32_t letter) {
        if (letter < 0x80) return static_cast<int>(letter);
        for (int i = 0; i < 128; ++i) {
            if (page.letters[i] == letter) return 0x80 + i;
        }
        return -1;
    };
    for (const OemCodePage& page : kOemCodePages) {
        size_t spelt = 0;
        for (uint32_t letter : letters) spelt += byteOf(page, letter) >= 0;
        if (!best || spelt > bestSpelt) best = &page, bestSpelt = spelt;
    }
    ZipName name;
    for (uint32_t letter : letters) {
        const int byte = byteOf(*best, letter);
        name.header.push_back(static_cast<char>(byte >= 0 ? byte : '_'));
    }
    Put(&name.extra, kUnicodePath, 2);
    Put(&name.extra, static_cast<uint32_t>(1 + 4 + utf8.size()), 2);
    name.extra.push_back(1);  // the field's version
    Put(&name.extra, Crc32(name.header), 4);
    name.extra += utf8;
    return name;
}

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
    for (const auto& [utf8, content] : entries) {
        const ZipName name = EntryName(utf8);
        const uint32_t crc = Crc32(content);
        const uint32_t offset = static_cast<uint32_t>(archive.size());
        Put(&archive, 0x04034B50, 4);
        PutCommon(&archive, name, content, crc);
        archive += name.header + name.extra;
        archive += content;

        Put(&directory, 0x02014B50, 4);
        Put(&directory, kMadeOnUnix | kVersion, 2);
        PutCommon(&directory, name, content, crc);
        Put(&directory, 0, 2);  // no comment
        Put(&directory, 0, 2);  // disk 0
        Put(&directory, 0, 2);  // internal attributes: binary
        Put(&directory, kAttributes, 4);
        Put(&directory, offset, 4);
        directory += name.header + name.extra;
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
