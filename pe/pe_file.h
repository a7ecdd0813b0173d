// pe_file.h - a PE32 file read into a model and written back: headers, sections, exports, imports,
// base relocations and resources; rebasing and the header checksum. Portable C++: it needs no
// Windows header, so the build machine's tools and the Windows programs share it.
#pragma once

#include <stddef.h>
#include <stdint.h>

#include <string>
#include <string_view>
#include <vector>

namespace pe {

// Offsets of the header fields this library reads or writes, from the start of the NT headers
// ("PE\0\0"), for a PE32 (not PE32+) file.
namespace field {
constexpr uint32_t kNumberOfSections = 6;
constexpr uint32_t kTimeDateStamp = 8;
constexpr uint32_t kSizeOfOptionalHeader = 20;
constexpr uint32_t kCharacteristics = 22;
constexpr uint32_t kOptional = 24;  // the optional header
constexpr uint32_t kMagic = kOptional + 0;
constexpr uint32_t kSizeOfCode = kOptional + 4;
constexpr uint32_t kSizeOfInitializedData = kOptional + 8;
constexpr uint32_t kSizeOfUninitializedData = kOptional + 12;
constexpr uint32_t kAddressOfEntryPoint = kOptional + 16;
constexpr uint32_t kImageBase = kOptional + 28;
constexpr uint32_t kSectionAlignment = kOptional + 32;
constexpr uint32_t kFileAlignment = kOptional + 36;
constexpr uint32_t kMajorSubsystemVersion = kOptional + 48;
constexpr uint32_t kMinorSubsystemVersion = kOptional + 50;
constexpr uint32_t kSizeOfImage = kOptional + 56;
constexpr uint32_t kSizeOfHeaders = kOptional + 60;
constexpr uint32_t kCheckSum = kOptional + 64;
constexpr uint32_t kDllCharacteristics = kOptional + 70;
constexpr uint32_t kNumberOfRvaAndSizes = kOptional + 92;
constexpr uint32_t kDataDirectories = kOptional + 96;
}  // namespace field

constexpr uint16_t kPe32Magic = 0x10B;

enum Directory : unsigned {
    kExportDirectory = 0,
    kImportDirectory = 1,
    kResourceDirectory = 2,
    kRelocationDirectory = 5,
    kImportAddressTable = 12,
};

constexpr uint32_t kSectionCode = 0x00000020;
constexpr uint32_t kSectionInitializedData = 0x00000040;
constexpr uint32_t kSectionUninitializedData = 0x00000080;
constexpr uint32_t kSectionExecute = 0x20000000;
constexpr uint32_t kSectionRead = 0x40000000;
constexpr uint32_t kSectionWrite = 0x80000000;

struct Section {
    std::string name;  // up to eight characters
    uint32_t virtualSize = 0;
    uint32_t virtualAddress = 0;
    uint32_t rawPointer = 0;
    uint32_t characteristics = 0;
    std::string data;  // the raw bytes, as many as the file holds for it (SizeOfRawData)
};

struct DataDirectory {
    uint32_t rva = 0;
    uint32_t size = 0;
};

struct Export {
    std::string name;  // "" for a function exported by ordinal only
    uint32_t ordinal = 0;
    uint32_t rva = 0;
};

struct ExportTable {
    std::string dllName;
    uint32_t ordinalBase = 0;
    uint32_t functionCount = 0;
    std::vector<Export> exports;  // in the order of the name table, then those without a name
};

struct ImportedDll {
    std::string dll;
    std::vector<std::string> functions;  // by name; by-ordinal imports appear as "#N"
    std::vector<uint32_t> slots;         // the RVA of each function's import address table entry
    // In a loaded image, a descriptor without a lookup table of its own: the loader has bound the
    // addresses over the names, so which functions the module takes from the DLL cannot be read.
    bool unnamed = false;
};

// A resource name or type: a number, or a string (upper-case ASCII as resource compilers store it).
struct ResourceId {
    bool named = false;
    uint16_t id = 0;
    std::string name;

    static ResourceId Number(uint16_t number) { return {false, number, {}}; }
    static ResourceId Name(std::string text) { return {true, 0, std::move(text)}; }
    bool operator==(const ResourceId&) const = default;
};

struct Resource {
    ResourceId type;
    ResourceId name;
    uint16_t language = 0;
    uint32_t codePage = 0;
    std::string data;
};

// One PE32 file. Parse keeps every byte: Write gives back the bytes it was given, unless the
// model was changed in between.
class File {
public:
    static bool Parse(std::string_view bytes, File* file, std::string* error);
    // A copy of an image the loader has mapped at `base`, each section as it stands in memory
    // (rawPointer is then its RVA); its import address tables hold bound addresses.
    static bool FromImage(const void* base, File* file, std::string* error);
    std::string Write() const;

    // Header fields, by their offset from the NT headers (see namespace field).
    uint16_t Header16(uint32_t offset) const;
    uint32_t Header32(uint32_t offset) const;
    void SetHeader16(uint32_t offset, uint16_t value);
    void SetHeader32(uint32_t offset, uint32_t value);
    uint32_t NtOffset() const { return ntOffset_; }  // where "PE\0\0" stands in the file
    uint32_t CheckSumOffset() const { return ntOffset_ + field::kCheckSum; }

    uint32_t ImageBase() const { return Header32(field::kImageBase); }
    DataDirectory Directory(unsigned index) const;
    void SetDirectory(unsigned index, DataDirectory entry);

    std::vector<Section>& Sections() { return sections_; }
    const std::vector<Section>& Sections() const { return sections_; }
    Section* FindSection(std::string_view name);
    const Section* FindSection(std::string_view name) const;
    // The section whose memory holds the RVA (its virtual size, or its raw size when larger).
    const Section* SectionAt(uint32_t rva) const;

    // The bytes [rva, rva + size) as the file holds them; false when they are not all in one
    // section's raw data.
    bool Read(uint32_t rva, size_t size, std::string_view* bytes) const;
    bool Read32(uint32_t rva, uint32_t* value) const;
    bool Read16(uint32_t rva, uint16_t* value) const;
    bool Write32(uint32_t rva, uint32_t value);
    bool Write(uint32_t rva, std::string_view bytes);
    // The NUL-terminated string at the RVA; false when it runs out of its section.
    bool ReadString(uint32_t rva, std::string* text) const;

    bool Exports(ExportTable* table, std::string* error) const;
    bool Imports(std::vector<ImportedDll>* dlls, std::string* error) const;
    // The RVAs of the words the loader adds the base's move to (IMAGE_REL_BASED_HIGHLOW); the
    // padding entries (ABSOLUTE) are skipped, any other kind is an error.
    bool Relocations(std::vector<uint32_t>* rvas, std::string* error) const;
    // The resource tree as a list, in the tree's order: types, then names, then languages.
    bool Resources(std::vector<Resource>* resources, std::string* error) const;

    // Moves the image to another preferred base: the delta is added to every relocated word and
    // ImageBase is set.
    bool Rebase(uint32_t newBase, std::string* error);

    // Pads each section's raw data to a multiple of the file alignment (a section's zero-filled
    // end may lie beyond its raw data) and lays the sections out one after another from the end of
    // the headers. SizeOfImage follows; SizeOfCode and SizeOfInitializedData move by what the raw
    // sizes moved. The section table in the headers is rewritten by Write.
    void LayOut();

    // Sets the header checksum to the one the file's bytes give.
    void SetCheckSum();

private:
    std::string headers_;  // the first SizeOfHeaders bytes of the file
    uint32_t ntOffset_ = 0;
    std::vector<Section> sections_;
    std::string tail_;     // anything after the last section's raw data
    bool loaded_ = false;  // made by FromImage
};

// The header checksum of a file's bytes: their 16-bit words summed with end-around carry, the
// checksum field taken as 0, plus the file's length.
uint32_t CheckSum(std::string_view file, uint32_t checkSumOffset);

uint32_t AlignUp(uint32_t value, uint32_t alignment);

}  // namespace pe
