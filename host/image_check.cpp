// image_check.cpp - the loader's walk over a PE32 file, with every address checked first.
#include "image_check.h"

#include <algorithm>

#include "byte_order.h"
#include "hex_text.h"

namespace {

constexpr uint16_t kMachineI386 = 0x14C;
constexpr uint16_t kFileDll = 0x2000;
constexpr unsigned kCertificateDirectory = 4;  // a file offset, not an address of the image
constexpr unsigned kTlsDirectory = 9;
constexpr unsigned kLoadConfigDirectory = 10;
constexpr uint32_t kResourceSubdirectory = 0x80000000;
constexpr uint32_t kResourceNamed = 0x80000000;
constexpr unsigned kMaxCallbacks = 64;
constexpr unsigned kMaxResourceEntries = 65536;

const char* const kDirectoryNames[16] = {
    "export directory",     "import directory",   "resource directory", "exception directory",
    "certificate table",    "relocation table",   "debug directory",    "architecture directory",
    "global pointer",       "TLS directory",      "load configuration", "bound import directory",
    "import address table", "delay import table", "runtime header",     "reserved directory 15",
};

bool PowerOfTwo(uint32_t value) { return value != 0 && (value & (value - 1)) == 0; }

class ImageCheck {
public:
    explicit ImageCheck(const pe::File& image)
        : image_(image), size_(image.Header32(pe::field::kSizeOfImage)), base_(image.ImageBase())
    {
    }

    std::string Fault()
    {
        if (!Headers() || !Sections() || !EntryPoint() || !Directories() || !Imports() || !Relocations() ||
            !Exports() || !Tls() || !LoadConfig() || !Resources()) {
            return fault_;
        }
        return "";
    }

private:
    bool Fail(std::string why)
    {
        fault_ = std::move(why);
        return false;
    }

    // [rva, rva + size) inside the image.
    bool Inside(uint64_t rva, uint64_t size) const { return rva + size <= size_; }
    // A virtual address of the image at its preferred base, as the TLS and load records hold them.
    bool InsideAt(uint32_t address, uint64_t size) const { return address >= base_ && Inside(address - base_, size); }
    std::string ImageSize() const { return "the image (" + Hex(size_) + " bytes)"; }

    bool Headers()
    {
        if (image_.Header16(4) != kMachineI386)
            return Fail("it is not for 32-bit x86 (machine " + Hex(image_.Header16(4)) + ")");
        if (!(image_.Header16(pe::field::kCharacteristics) & kFileDll)) return Fail("it is a program, not a DLL");
        uint32_t section = image_.Header32(pe::field::kSectionAlignment),
                 file = image_.Header32(pe::field::kFileAlignment);
        if (!PowerOfTwo(section) || !PowerOfTwo(file) || file > section) {
            return Fail("its alignments (sections " + Hex(section) + ", file " + Hex(file) + ") are no powers of two");
        }
        if (base_ % 0x10000 != 0) return Fail("its preferred base " + Hex(base_) + " is not a multiple of 64 KiB");
        if (image_.Header32(pe::field::kSizeOfHeaders) > size_)
            return Fail("its headers are larger than " + ImageSize());
        return true;
    }

    bool Sections()
    {
        uint32_t alignment = image_.Header32(pe::field::kSectionAlignment);
        uint64_t end = image_.Header32(pe::field::kSizeOfHeaders);
        for (const pe::Section& section : image_.Sections()) {
            uint64_t size = std::max<uint64_t>(section.virtualSize, section.data.size());
            uint64_t last = section.virtualAddress + size;
            if (section.virtualAddress % alignment != 0 || section.virtualAddress < end ||
                !Inside(section.virtualAddress, size)) {
                return Fail("section " + section.name + " at " + Hex(section.virtualAddress) + " (" +
                            Hex(static_cast<uint32_t>(size)) + " bytes) overlaps another or lies outside " +
                            ImageSize());
            }
            end = last;
        }
        return true;
    }

    bool InCode(uint32_t rva) const
    {
        const pe::Section* section = image_.SectionAt(rva);
        return section && (section->characteristics & (pe::kSectionCode | pe::kSectionExecute));
    }

    bool EntryPoint()
    {
        uint32_t entry = image_.Header32(pe::field::kAddressOfEntryPoint);
        if (entry == 0 || InCode(entry)) return true;
        return Fail("its entry point at " + Hex(entry) + " is not in its code");
    }

    bool Directories()
    {
        for (unsigned i = 0; i < 16; ++i) {
            pe::DataDirectory entry = image_.Directory(i);
            if (i == kCertificateDirectory || (entry.rva == 0 && entry.size == 0)) continue;
            if (!Inside(entry.rva, entry.size)) {
                return Fail(std::string("its ") + kDirectoryNames[i] + " at " + Hex(entry.rva) + " (" +
                            std::to_string(entry.size) + " bytes) lies outside " + ImageSize());
            }
        }
        return true;
    }

    bool Imports()
    {
        std::vector<pe::ImportedDll> dlls;
        std::string error;
        if (!image_.Imports(&dlls, &error)) return Fail("its imports cannot be read: " + error);
        for (const pe::ImportedDll& dll : dlls) {
            for (uint32_t slot : dll.slots) {
                if (!Inside(slot, 4))
                    return Fail("its import address table for " + dll.dll + " lies outside " + ImageSize());
            }
        }
        return true;
    }

    bool Relocations()
    {
        std::vector<uint32_t> targets;
        std::string error;
        if (!image_.Relocations(&targets, &error)) return Fail("its relocations cannot be read: " + error);
        for (uint32_t target : targets) {
            if (!Inside(target, 4)) return Fail("a relocation at " + Hex(target) + " lies outside " + ImageSize());
        }
        return true;
    }

    bool Exports()
    {
        pe::ExportTable table;
        std::string error;
        if (!image_.Exports(&table, &error)) return Fail("its exports cannot be read: " + error);
        return true;
    }

    // The TLS record's addresses: the data the loader copies, the index it writes and the
    // callbacks it calls before the entry point.
    bool Tls()
    {
        pe::DataDirectory entry = image_.Directory(kTlsDirectory);
        if (entry.rva == 0) return true;
        std::string_view record;
        if (!image_.Read(entry.rva, 24, &record)) return Fail("its TLS directory is not in its sections' data");
        uint32_t start = pe::Get32(record, 0), end = pe::Get32(record, 4), index = pe::Get32(record, 8),
                 callbacks = pe::Get32(record, 12);
        if ((start || end) && (end < start || !InsideAt(start, end - start)))
            return Fail("its TLS data lies outside " + ImageSize());
        if (index && !InsideAt(index, 4)) return Fail("its TLS index lies outside " + ImageSize());
        for (unsigned i = 0; callbacks; ++i) {
            uint32_t callback = 0;
            if (i == kMaxCallbacks || !InsideAt(callbacks, 4 * (i + 1)) ||
                !image_.Read32(callbacks - base_ + 4 * i, &callback)) {
                return Fail("its TLS callback list has no end inside " + ImageSize());
            }
            if (callback == 0) break;
            if (!InsideAt(callback, 1) || !InCode(callback - base_))
                return Fail("its TLS callback at " + Hex(callback) + " is not in its code");
        }
        return true;
    }

    // The load configuration's security cookie, which the loader writes, and its table of handlers.
    bool LoadConfig()
    {
        pe::DataDirectory entry = image_.Directory(kLoadConfigDirectory);
        if (entry.rva == 0) return true;
        uint32_t size = 0;
        std::string_view record;
        if (!image_.Read32(entry.rva, &size) || !image_.Read(entry.rva, std::min<uint32_t>(size, 0x48), &record)) {
            return Fail("its load configuration is not in its sections' data");
        }
        uint32_t cookie = record.size() >= 0x40 ? pe::Get32(record, 0x3C) : 0;
        uint32_t handlers = record.size() >= 0x48 ? pe::Get32(record, 0x40) : 0;
        uint32_t count = record.size() >= 0x48 ? pe::Get32(record, 0x44) : 0;
        if (cookie && !InsideAt(cookie, 4)) return Fail("its security cookie lies outside " + ImageSize());
        if (handlers && !InsideAt(handlers, uint64_t{count} * 4))
            return Fail("its table of exception handlers lies outside " + ImageSize());
        return true;
    }

    // The resource tree as FindResource walks it: type, name, then language, each table and entry
    // and every resource's data in the image. Names and languages may be anything.
    bool Resources()
    {
        pe::DataDirectory entry = image_.Directory(pe::kResourceDirectory);
        unsigned budget = kMaxResourceEntries;
        return entry.rva == 0 || ResourceTable(entry.rva, 0, 0, budget);
    }

    bool ResourceTable(uint32_t root, uint32_t offset, int depth, unsigned& budget)
    {
        std::string_view header;
        if (!image_.Read(root + offset, 16, &header))
            return Fail("a table of its resources lies outside its sections' data");
        uint32_t entries = uint32_t{pe::Get16(header, 12)} + pe::Get16(header, 14);
        if (entries > budget)
            return Fail("its resources hold more than " + std::to_string(kMaxResourceEntries) + " entries");
        budget -= entries;
        for (uint32_t i = 0; i < entries; ++i) {
            std::string_view item;
            if (!image_.Read(root + offset + 16 + 8 * i, 8, &item))
                return Fail("an entry of its resources lies outside its sections' data");
            uint32_t name = pe::Get32(item, 0), target = pe::Get32(item, 4);
            std::string_view text;
            uint16_t length = 0;
            if ((name & kResourceNamed) && (!image_.Read16(root + (name & ~kResourceNamed), &length) ||
                                            !image_.Read(root + (name & ~kResourceNamed) + 2, 2u * length, &text))) {
                return Fail("a name of its resources lies outside its sections' data");
            }
            bool table = target & kResourceSubdirectory;
            if (table != (depth < 2)) return Fail("its resource tree is not three levels deep (type, name, language)");
            if (table) {
                if (!ResourceTable(root, target & ~kResourceSubdirectory, depth + 1, budget)) return false;
                continue;
            }
            std::string_view data;
            if (!image_.Read(root + target, 16, &data) || !Inside(pe::Get32(data, 0), pe::Get32(data, 4))) {
                return Fail("the data of a resource lies outside " + ImageSize());
            }
        }
        return true;
    }

    const pe::File& image_;
    uint32_t size_;
    uint32_t base_;
    std::string fault_;
};

}  // namespace

std::string LoaderFault(const pe::File& image) { return ImageCheck(image).Fault(); }
