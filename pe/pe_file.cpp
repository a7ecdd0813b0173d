// pe_file.cpp - reading and writing PE32 files (pe_file.h).
#include "pe_file.h"

#include <string.h>

#include <algorithm>

#include "byte_order.h"

namespace pe {

namespace {

constexpr uint32_t kSectionHeaderSize = 40;
constexpr uint32_t kDirectoryCount = 16;
// Absolute entries only pad a block to its alignment; a HighLow entry marks a 32-bit word that
// holds an address.
constexpr uint16_t kRelocationAbsolute = 0;
constexpr uint16_t kRelocationHighLow = 3;
// The same top bit as the next constant, but in another word of a resource entry: here the second
// word, which leads to a table or to data, there the first, which holds the id.
constexpr uint32_t kResourceSubdirectory = 0x80000000;
constexpr uint32_t kResourceNamed = 0x80000000;
// With this bit set, the low 16 bits of an import lookup word are an ordinal; without it the word
// is the RVA of a hint and a name.
constexpr uint32_t kImportByOrdinal = 0x80000000;

// Returns false whatever happens, so that a caller can report and leave in one statement. A null
// `error` just drops the message.
bool Fail(std::string* error, std::string message)
{
    if (error) *error = std::move(message);
    return false;
}

// Leading zeros are left out, but the last digit is always written: 0x1A30 gives "0x1a30" and 0
// gives "0x0".
std::string Hex(uint32_t value)
{
    static const char digits[] = "0123456789abcdef";
    std::string text = "0x";
    bool started = false;
    for (int shift = 28; shift >= 0; shift -= 4) {
        unsigned digit = (value >> shift) & 0xF;
        if (digit || started || shift == 0) {
            text += digits[digit];
            started = true;
        }
    }
    return text;
}

// An empty range counts as zero, which Parse needs when a section starts right where the one
// before it ends.
bool AllZero(std::string_view bytes)
{
    return std::all_of(bytes.begin(), bytes.end(), [](char c) { return c == 0; });
}

}  // namespace

// Rounds up by integer division: 0x1234 at 0x200 gives 0x1400, and a value already on a boundary
// stays. The alignment must not be zero.
uint32_t AlignUp(uint32_t value, uint32_t alignment) { return (value + alignment - 1) / alignment * alignment; }

// The PE image checksum: the file's 16-bit little-endian words summed with their carries, plus the
// file's length. The checksum's own field is passed over, which works only when its offset is
// even, as `i` goes in steps of two.
uint32_t CheckSum(std::string_view file, uint32_t checkSumOffset)
{
    uint32_t sum = 0;
    for (size_t i = 0; i < file.size(); i += 2) {
        if (i == checkSumOffset || i == checkSumOffset + 2) continue;
        uint32_t word = static_cast<uint8_t>(file[i]);
        // In a file of odd length the last byte is a word with a zero high half.
        if (i + 1 < file.size()) word |= static_cast<uint32_t>(static_cast<uint8_t>(file[i + 1])) << 8;
        sum += word;
        // Folds the carry back in at every word, which keeps the sum within 16 bits: 0xFFFF +
        // 0x0002 = 0x10001 becomes 0x0002.
        sum = (sum & 0xFFFF) + (sum >> 16);
    }
    return sum + static_cast<uint32_t>(file.size());
}

// Splits the file into its headers, the raw data of each section and the tail behind the last one,
// the parts Write() joins again. The result is built apart and moved into `*file` only at the end,
// so a failure leaves the caller's File as it was.
bool File::Parse(std::string_view bytes, File* file, std::string* error)
{
    if (bytes.size() < 0x40 || bytes[0] != 'M' || bytes[1] != 'Z') return Fail(error, "no MZ header");
    uint32_t nt = Get32(bytes, 0x3C);
    // The first comparison has to come first: it keeps the subtraction in the second from
    // wrapping.
    if (nt > bytes.size() || bytes.size() - nt < field::kDataDirectories ||
        bytes.substr(nt, 4) != std::string_view("PE\0\0", 4)) {
        return Fail(error, "no PE header");
    }
    if (Get16(bytes, nt + field::kMagic) != kPe32Magic) return Fail(error, "not PE32");
    uint32_t optionalSize = Get16(bytes, nt + field::kSizeOfOptionalHeader);
    uint32_t directories = Get32(bytes, nt + field::kNumberOfRvaAndSizes);
    // Exactly 16 directories, in an optional header of just the size they need, so an index below
    // 16 always lands inside the header and the section table starts right behind it.
    if (directories != kDirectoryCount ||
        optionalSize != field::kDataDirectories - field::kOptional + 8 * kDirectoryCount) {
        return Fail(error, "an optional header of " + std::to_string(optionalSize) + " bytes with " +
                               std::to_string(directories) + " data directories");
    }
    uint32_t count = Get16(bytes, nt + field::kNumberOfSections);
    uint32_t table = nt + field::kOptional + optionalSize;
    uint32_t headerSize = Get32(bytes, nt + field::kSizeOfHeaders);
    // The whole section table must lie within the headers, since Write() and LayOut() change its
    // entries in place in the copy kept of them.
    if (table + count * kSectionHeaderSize > headerSize || headerSize > bytes.size()) {
        return Fail(error, "the section table runs past the headers");
    }

    File result;
    result.ntOffset_ = nt;
    // The end of the bytes accounted for so far. It only grows, so sections with raw data must
    // come in file order.
    uint32_t end = headerSize;
    for (uint32_t i = 0; i < count; ++i) {
        uint32_t at = table + i * kSectionHeaderSize;
        Section section;
        // A name of the full eight bytes has no terminating zero; find then gives npos and all
        // eight are taken.
        section.name = std::string(bytes.substr(at, 8).substr(0, bytes.substr(at, 8).find('\0')));
        section.virtualSize = Get32(bytes, at + 8);
        section.virtualAddress = Get32(bytes, at + 12);
        uint32_t rawSize = Get32(bytes, at + 16);
        section.rawPointer = Get32(bytes, at + 20);
        section.characteristics = Get32(bytes, at + 36);
        // These twelve bytes place and count a section's own relocations and line numbers. They
        // would point at parts of the file that are not kept here.
        if (!AllZero(bytes.substr(at + 24, 12))) {
            return Fail(error, "section " + section.name + " has relocations or line numbers of its own");
        }
        // A section without raw data, such as one of uninitialised data, takes no room in the
        // file, and its raw pointer is not checked.
        if (rawSize != 0) {
            if (section.rawPointer < end || section.rawPointer > bytes.size() ||
                bytes.size() - section.rawPointer < rawSize) {
                return Fail(error, "section " + section.name + "'s raw data overlaps another's or runs past the file");
            }
            // Write() fills the gaps between sections with zeros, so a gap holding anything else
            // could not be reproduced and is refused.
            if (!AllZero(bytes.substr(end, section.rawPointer - end))) {
                return Fail(error, "bytes before section " + section.name + " that no section holds");
            }
            section.data = std::string(bytes.substr(section.rawPointer, rawSize));
            end = section.rawPointer + rawSize;
        }
        result.sections_.push_back(std::move(section));
    }
    result.headers_ = std::string(bytes.substr(0, headerSize));
    // Whatever follows the last raw data, kept as it is and written back at the end.
    result.tail_ = std::string(bytes.substr(end));
    *file = std::move(result);
    return true;
}

// Reads a module as it stands in memory by making a copy whose section headers say that the raw
// data lies at the virtual addresses, and giving that to Parse. `base` must be the start of a
// module mapped by the loader, as the extent to read comes from its own headers. The File holds
// copies and does not follow later changes in memory.
bool File::FromImage(const void* base, File* file, std::string* error)
{
    const char* image = static_cast<const char*>(base);
    // The headers first, to learn how much of the image there is.
    std::string_view dos(image, 0x40);
    if (dos[0] != 'M' || dos[1] != 'Z') return Fail(error, "no MZ header");
    uint32_t nt = Get32(dos, 0x3C);
    // Reaches as far as the data directories, which takes in the image size and section alignment
    // read next.
    std::string_view headers(image, nt + field::kDataDirectories);
    if (headers.substr(nt, 4) != std::string_view("PE\0\0", 4)) return Fail(error, "no PE header");
    uint32_t imageSize = Get32(headers, nt + field::kSizeOfImage);
    uint32_t sectionAlignment = Get32(headers, nt + field::kSectionAlignment);
    // The image read as a file whose sections' raw data stands where the loader mapped them.
    std::string copy(image, imageSize);
    uint32_t table = nt + field::kOptional + Get16(copy, nt + field::kSizeOfOptionalHeader);
    uint32_t count = Get16(copy, nt + field::kNumberOfSections);
    if (table + count * kSectionHeaderSize > imageSize) return Fail(error, "the section table runs past the image");
    for (uint32_t i = 0; i < count; ++i) {
        uint32_t at = table + i * kSectionHeaderSize;
        uint32_t address = Get32(copy, at + 12);
        // The loader maps whole units of the section alignment: a virtual size of 0x1234 at 0x1000
        // takes 0x2000 bytes.
        uint32_t size = AlignUp(Get32(copy, at + 8), sectionAlignment);
        if (address > imageSize) return Fail(error, "a section lies outside the image");
        // The check above keeps the subtraction from wrapping; the minimum stops a last section at
        // the end of the image.
        Put32(&copy, at + 16, std::min(size, imageSize - address));
        Put32(&copy, at + 20, address);
    }
    File result;
    if (!Parse(copy, &result, error)) return false;
    // Set after Parse, which replaces the whole object. Imports() goes by it, because in a loaded
    // image the import address table holds addresses in place of names.
    result.loaded_ = true;
    *file = std::move(result);
    return true;
}

// Works on a copy of the headers and puts only the section count and the section fields into it.
// It aligns nothing and computes no checksum: after a change to the sections' sizes, LayOut() and
// then SetCheckSum() have to run first.
std::string File::Write() const
{
    std::string out = headers_;
    uint32_t table = ntOffset_ + field::kOptional + Header16(field::kSizeOfOptionalHeader);
    Put16(&out, ntOffset_ + field::kNumberOfSections, static_cast<uint16_t>(sections_.size()));
    for (size_t i = 0; i < sections_.size(); ++i) {
        const Section& section = sections_[i];
        uint32_t at = table + static_cast<uint32_t>(i) * kSectionHeaderSize;
        // Cut or padded to exactly eight bytes, so a shorter name leaves nothing of the old one
        // behind.
        std::string name = section.name.substr(0, 8);
        name.resize(8, '\0');
        out.replace(at, 8, name);
        Put32(&out, at + 8, section.virtualSize);
        Put32(&out, at + 12, section.virtualAddress);
        Put32(&out, at + 16, static_cast<uint32_t>(section.data.size()));
        Put32(&out, at + 20, section.data.empty() ? 0 : section.rawPointer);
        Put32(&out, at + 36, section.characteristics);
    }
    for (const Section& section : sections_) {
        if (section.data.empty()) continue;
        if (out.size() < section.rawPointer) out.resize(section.rawPointer, '\0');
        // Anything already written beyond this raw pointer would be cut off here, so the sections
        // must stand in file order without overlapping.
        out.resize(section.rawPointer);
        out += section.data;
    }
    out += tail_;
    return out;
}

// Offsets count from the "PE" signature, for the file header and the optional header alike. These
// four work on the kept headers, so a changed field shows in the next Write().
uint16_t File::Header16(uint32_t offset) const { return Get16(headers_, ntOffset_ + offset); }
uint32_t File::Header32(uint32_t offset) const { return Get32(headers_, ntOffset_ + offset); }
void File::SetHeader16(uint32_t offset, uint16_t value) { Put16(&headers_, ntOffset_ + offset, value); }
void File::SetHeader32(uint32_t offset, uint32_t value) { Put32(&headers_, ntOffset_ + offset, value); }

// An entry is eight bytes, the RVA and then the size: entry 1 is read at 8 and 12 past the start
// of the directories. The index must be below 16.
DataDirectory File::Directory(unsigned index) const
{
    return {Header32(field::kDataDirectories + 8 * index), Header32(field::kDataDirectories + 8 * index + 4)};
}

void File::SetDirectory(unsigned index, DataDirectory entry)
{
    SetHeader32(field::kDataDirectories + 8 * index, entry.rva);
    SetHeader32(field::kDataDirectories + 8 * index + 4, entry.size);
}

// The first section of that name wins, null if there is none. The pointer leads into the File's
// own list and holds only while that list is unchanged.
Section* File::FindSection(std::string_view name)
{
    for (Section& section : sections_) {
        if (section.name == name) return &section;
    }
    return nullptr;
}

// The cast only reaches the overload above, which changes nothing itself.
const Section* File::FindSection(std::string_view name) const { return const_cast<File*>(this)->FindSection(name); }

const Section* File::SectionAt(uint32_t rva) const
{
    for (const Section& section : sections_) {
        // The larger of the two sizes counts: raw data padded past the virtual size is still
        // found, and so is the part of a section that has an address but no data. Read() turns
        // down the latter.
        uint32_t size = std::max<uint32_t>(section.virtualSize, static_cast<uint32_t>(section.data.size()));
        if (rva >= section.virtualAddress && rva - section.virtualAddress < size) return &section;
    }
    return nullptr;
}

// The range must lie whole in the data of one section; addresses beyond the raw data fail and do
// not read as zeros. With 0x200 bytes of data, 4 bytes at offset 0x1FE fail, as only 2 are left.
// The view points into the section's data and is good only until that changes.
bool File::Read(uint32_t rva, size_t size, std::string_view* bytes) const
{
    const Section* section = SectionAt(rva);
    if (!section) return false;
    size_t offset = rva - section->virtualAddress;
    if (offset > section->data.size() || section->data.size() - offset < size) return false;
    *bytes = std::string_view(section->data).substr(offset, size);
    return true;
}

bool File::Read32(uint32_t rva, uint32_t* value) const
{
    std::string_view bytes;
    if (!Read(rva, 4, &bytes)) return false;
    *value = Get32(bytes, 0);
    return true;
}

bool File::Read16(uint32_t rva, uint16_t* value) const
{
    std::string_view bytes;
    if (!Read(rva, 2, &bytes)) return false;
    *value = Get16(bytes, 0);
    return true;
}

// Overwrites bytes in place and never makes a section longer; a range that does not fit changes
// nothing. The overload without arguments is the one that builds the file.
bool File::Write(uint32_t rva, std::string_view bytes)
{
    auto* section = const_cast<Section*>(SectionAt(rva));
    if (!section) return false;
    size_t offset = rva - section->virtualAddress;
    if (offset > section->data.size() || section->data.size() - offset < bytes.size()) return false;
    section->data.replace(offset, bytes.size(), bytes);
    return true;
}

bool File::Write32(uint32_t rva, uint32_t value)
{
    std::string bytes(4, '\0');
    Put32(&bytes, 0, value);
    return Write(rva, bytes);
}

// The terminating zero must come before the section's data ends; otherwise the result is false and
// `*text` is untouched.
bool File::ReadString(uint32_t rva, std::string* text) const
{
    const Section* section = SectionAt(rva);
    if (!section || rva - section->virtualAddress >= section->data.size()) return false;
    std::string_view rest = std::string_view(section->data).substr(rva - section->virtualAddress);
    size_t end = rest.find('\0');
    if (end == std::string_view::npos) return false;
    *text = std::string(rest.substr(0, end));
    return true;
}

// Goes through the name table first, then through the address table for functions without a name.
// A file with no export directory succeeds with an empty table; after a failure the table may be
// partly filled.
bool File::Exports(ExportTable* table, std::string* error) const
{
    DataDirectory entry = Directory(kExportDirectory);
    *table = ExportTable();
    if (entry.rva == 0) return true;
    std::string_view dir;
    if (!Read(entry.rva, 40, &dir)) return Fail(error, "the export directory lies outside the sections");
    if (!ReadString(Get32(dir, 12), &table->dllName)) return Fail(error, "the export directory's name is unreadable");
    table->ordinalBase = Get32(dir, 16);
    // Counts the slots of the address table, unused ones included, so it can be larger than the
    // number of exports listed.
    table->functionCount = Get32(dir, 20);
    uint32_t names = Get32(dir, 24), functions = Get32(dir, 28), namePointers = Get32(dir, 32),
             ordinals = Get32(dir, 36);
    std::vector<bool> named(table->functionCount, false);
    for (uint32_t i = 0; i < names; ++i) {
        uint32_t nameRva = 0, rva = 0;
        uint16_t index = 0;
        Export item;
        // The ordinal table holds indexes into the address table, without the base: index 0 with
        // base 1 is ordinal 1. The index is checked before it is used to find the function's slot.
        // A function with two names is listed twice.
        if (!Read32(namePointers + 4 * i, &nameRva) || !Read16(ordinals + 2 * i, &index) ||
            !ReadString(nameRva, &item.name) || index >= table->functionCount || !Read32(functions + 4 * index, &rva)) {
            return Fail(error, "export name " + std::to_string(i) + " is unreadable");
        }
        item.ordinal = table->ordinalBase + index;
        item.rva = rva;
        named[index] = true;
        table->exports.push_back(item);
    }
    for (uint32_t index = 0; index < table->functionCount; ++index) {
        uint32_t rva = 0;
        if (!Read32(functions + 4 * index, &rva)) return Fail(error, "the export address table is unreadable");
        // A slot of zero is an unused ordinal and is left out.
        if (!named[index] && rva != 0) table->exports.push_back({"", table->ordinalBase + index, rva});
    }
    return true;
}

// Reads descriptors of 20 bytes until one that is all zero; the size in the directory is not
// consulted. For each DLL, `functions` and `slots` run in step.
bool File::Imports(std::vector<ImportedDll>* dlls, std::string* error) const
{
    dlls->clear();
    DataDirectory entry = Directory(kImportDirectory);
    if (entry.rva == 0) return true;
    for (uint32_t at = entry.rva;; at += 20) {
        std::string_view descriptor;
        if (!Read(at, 20, &descriptor)) return Fail(error, "an import descriptor lies outside the sections");
        if (AllZero(descriptor)) return true;
        ImportedDll dll;
        if (!ReadString(Get32(descriptor, 12), &dll.dll)) return Fail(error, "an imported DLL's name is unreadable");
        // Without a lookup table the names stood only in the address table, which the loader has
        // overwritten with addresses. So only the DLL's own name is given.
        if (loaded_ && Get32(descriptor, 0) == 0) {
            dll.unnamed = true;
            dlls->push_back(std::move(dll));
            continue;
        }
        // Names come from the lookup table, or from the address table when there is none. `slot`
        // always walks the address table, where the loader stores the function's address.
        uint32_t thunk = Get32(descriptor, 0) ? Get32(descriptor, 0) : Get32(descriptor, 16);
        for (uint32_t slot = Get32(descriptor, 16);; thunk += 4, slot += 4) {
            uint32_t value = 0;
            if (!Read32(thunk, &value)) return Fail(error, dll.dll + "'s import lookup table is unreadable");
            if (value == 0) break;
            std::string name;
            if (value & kImportByOrdinal) {
                name = "#" + std::to_string(value & 0xFFFF);
            } else if (!ReadString(value + 2, &name)) {
                return Fail(error, "an import name of " + dll.dll + " is unreadable");
            }
            dll.functions.push_back(std::move(name));
            dll.slots.push_back(slot);
        }
        dlls->push_back(std::move(dll));
    }
}

// Each block is a page RVA and a size that includes these eight bytes, then 16-bit words with the
// kind in the top 4 bits and the offset in the page in the low 12. Word 0x3024 in the block of
// page 0x1000 is kind 3 at 0x1024.
bool File::Relocations(std::vector<uint32_t>* rvas, std::string* error) const
{
    rvas->clear();
    DataDirectory entry = Directory(kRelocationDirectory);
    std::string_view blocks;
    if (entry.rva == 0) return true;
    if (!Read(entry.rva, entry.size, &blocks)) return Fail(error, "the relocations lie outside the sections");
    for (size_t at = 0; at < blocks.size();) {
        if (blocks.size() - at < 8) return Fail(error, "a relocation block is cut short");
        uint32_t page = Get32(blocks, at), size = Get32(blocks, at + 4);
        // A size of at least 8 makes the outer loop advance, an even one leaves no half word, and
        // the last test keeps the block inside the directory.
        if (size < 8 || size % 2 || size > blocks.size() - at) {
            return Fail(error, "a relocation block of " + std::to_string(size) + " bytes");
        }
        for (size_t i = at + 8; i < at + size; i += 2) {
            uint16_t word = Get16(blocks, i);
            uint16_t kind = word >> 12;
            if (kind == kRelocationAbsolute) continue;
            // Any other kind is refused and not skipped, as Rebase() would otherwise leave an
            // address unmoved.
            if (kind != kRelocationHighLow) {
                return Fail(error, "relocation of kind " + std::to_string(kind) + " at " + Hex(page + (word & 0xFFF)));
            }
            rvas->push_back(page + (word & 0xFFF));
        }
        at += size;
    }
    return true;
}

namespace {

// Walks one level of a resource tree; the levels are type, name, language.
struct ResourceWalk {
    const File& file;
    uint32_t root;  // the tree's RVA: every offset in it counts from here
    std::vector<Resource>* out;
    std::string* error;

    // An id is a number of up to 16 bits or, with the top bit set, the offset of a name: a 16-bit
    // count of characters, then that many 16-bit characters. Only ASCII names are taken, so each
    // character fits in one char.
    bool Id(uint32_t word, ResourceId* id) const
    {
        if (!(word & kResourceNamed)) {
            if (word > 0xFFFF) return Fail(error, "resource id " + std::to_string(word));
            *id = ResourceId::Number(static_cast<uint16_t>(word));
            return true;
        }
        uint16_t length = 0;
        std::string_view chars;
        uint32_t at = root + (word & ~kResourceNamed);
        if (!file.Read16(at, &length) || !file.Read(at + 2, 2u * length, &chars)) {
            return Fail(error, "a resource name is unreadable");
        }
        std::string name;
        for (uint16_t i = 0; i < length; ++i) {
            uint16_t c = Get16(chars, 2u * i);
            if (c > 0x7F) return Fail(error, "a resource name outside ASCII");
            name += static_cast<char>(c);
        }
        *id = ResourceId::Name(std::move(name));
        return true;
    }

    // Depth 0 fills in the type and depth 1 the name in the one `path` shared by the walk; depth 2
    // adds the language and data and puts a copy in `out`. An entry overwrites what its sibling
    // left at that level. The check on the depth also ends the recursion at three levels, even if
    // a table leads back to itself.
    bool Level(uint32_t offset, int depth, Resource* path) const
    {
        std::string_view header;
        if (!file.Read(root + offset, 16, &header)) return Fail(error, "a resource table is unreadable");
        // Entries with names and entries with numbers are counted apart but stand in one row; Id()
        // tells them apart.
        uint32_t entries = static_cast<uint32_t>(Get16(header, 12)) + Get16(header, 14);
        for (uint32_t i = 0; i < entries; ++i) {
            std::string_view entry;
            if (!file.Read(root + offset + 16 + 8 * i, 8, &entry)) return Fail(error, "a resource entry is unreadable");
            uint32_t target = Get32(entry, 4);
            ResourceId id;
            if (!Id(Get32(entry, 0), &id)) return false;
            bool leaf = depth == 2;
            // Equal means wrong: a language entry must lead to data, with the bit clear, and a
            // type or name entry to a further table, with the bit set.
            if (leaf == static_cast<bool>(target & kResourceSubdirectory)) {
                return Fail(error, "a resource tree that is not three levels deep");
            }
            if (depth == 0) path->type = id;
            if (depth == 1) path->name = id;
            if (!leaf) {
                if (!Level(target & ~kResourceSubdirectory, depth + 1, path)) return false;
                continue;
            }
            if (id.named) return Fail(error, "a resource language given by name");
            path->language = id.id;
            std::string_view data, bytes;
            // The data entry is found from the root like everything else in the tree, but the
            // address it holds is an RVA in the image, so the root is not added.
            if (!file.Read(root + target, 16, &data) || !file.Read(Get32(data, 0), Get32(data, 4), &bytes)) {
                return Fail(error, "a resource's data is unreadable");
            }
            path->codePage = Get32(data, 8);
            path->data = std::string(bytes);
            out->push_back(*path);
        }
        return true;
    }
};

}  // namespace

bool File::Resources(std::vector<Resource>* resources, std::string* error) const
{
    resources->clear();
    DataDirectory entry = Directory(kResourceDirectory);
    if (entry.rva == 0) return true;
    Resource path;
    return ResourceWalk{*this, entry.rva, resources, error}.Level(0, 0, &path);
}

// Adds the difference of the bases to every relocated word. A failure partway leaves the words
// before it moved and the image base field as it was.
bool File::Rebase(uint32_t newBase, std::string* error)
{
    std::vector<uint32_t> rvas;
    if (!Relocations(&rvas, error)) return false;
    // Unsigned wrapping makes a move downwards work too: from 0x10000000 to 0x00400000 the
    // difference is 0xF0400000, and 0x10001024 becomes 0x00401024.
    uint32_t delta = newBase - ImageBase();
    for (uint32_t rva : rvas) {
        uint32_t value = 0;
        if (!Read32(rva, &value) || !Write32(rva, value + delta)) {
            return Fail(error, "relocated word at " + Hex(rva) + " lies outside the sections' data");
        }
    }
    // Comes last, because the difference is taken from the old base.
    SetHeader32(field::kImageBase, newBase);
    return true;
}

// Gives the sections new places in the file after their data has changed, in list order from the
// end of the headers. Virtual addresses, virtual sizes and the directories stay as they are;
// whoever makes a section longer has to set those.
void File::LayOut()
{
    // Linkers differ in what they count in SizeOfCode and SizeOfInitializedData besides the
    // sections' raw sizes (lld counts more than those): the fields move by what the raw sizes move
    // since the file was read or last laid out, and what else they held stays.
    uint32_t table = ntOffset_ + field::kOptional + Header16(field::kSizeOfOptionalHeader);
    int64_t codeMove = 0, initialisedMove = 0;
    uint32_t fileAlignment = Header32(field::kFileAlignment);
    uint32_t sectionAlignment = Header32(field::kSectionAlignment);
    uint32_t at = Header32(field::kSizeOfHeaders);
    uint32_t imageEnd = AlignUp(at, sectionAlignment);
    for (size_t i = 0; i < sections_.size(); ++i) {
        Section& section = sections_[i];
        uint32_t entry = table + static_cast<uint32_t>(i) * kSectionHeaderSize;
        // The data may already have its new length, but the kept header still has the raw size of
        // the last layout, as Write() changes only its own copy. It must be read before it is
        // replaced below.
        uint32_t before = Get32(headers_, entry + 16);
        section.data.resize(AlignUp(static_cast<uint32_t>(section.data.size()), fileAlignment), '\0');
        section.rawPointer = section.data.empty() ? 0 : at;
        uint32_t after = static_cast<uint32_t>(section.data.size());
        at += after;
        Put32(&headers_, entry + 16, after);
        // Signed, since a section can shrink: from 0x400 to 0x200 moves the total by -0x200.
        if (section.characteristics & kSectionCode) codeMove += int64_t{after} - before;
        if (section.characteristics & kSectionInitializedData) initialisedMove += int64_t{after} - before;
        // The image ends where the highest section ends in memory, by virtual size and not by raw
        // size.
        imageEnd = std::max(imageEnd, AlignUp(section.virtualAddress + section.virtualSize, sectionAlignment));
    }
    SetHeader32(field::kSizeOfCode, static_cast<uint32_t>(Header32(field::kSizeOfCode) + codeMove));
    SetHeader32(field::kSizeOfInitializedData,
                static_cast<uint32_t>(Header32(field::kSizeOfInitializedData) + initialisedMove));
    SetHeader32(field::kSizeOfImage, imageEnd);
}

// Has to be the last change before Write(), since the sum covers the whole file as written and any
// later change makes it stale.
void File::SetCheckSum()
{
    SetHeader32(field::kCheckSum, 0);
    SetHeader32(field::kCheckSum, CheckSum(Write(), CheckSumOffset()));
}

}  // namespace pe
