// pe_image.cpp - export, import and section walks over a loaded PE32 image; the directories are
// read by the PE library, from a copy of the image.
#include "pe_image.h"

#include "pe_file.h"

namespace {

// Answers questions about a module mapped in memory, taking its handle as the image's base
// address. Exports and imports go through the PE library, while the address tests read the mapped
// headers directly. The code test builds on the image and section tests, in that order. The
// headers are followed unchecked, so the handle must be that of a loaded image.
const uint8_t* Base(HMODULE module) { return reinterpret_cast<const uint8_t*>(module); }

template <typename T>
const T* At(HMODULE module, uint32_t rva)
{
    return reinterpret_cast<const T*>(Base(module) + rva);
}

}  // namespace

const IMAGE_NT_HEADERS32* NtHeaders(HMODULE module)
{
    auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(module);
    return At<IMAGE_NT_HEADERS32>(module, dos->e_lfanew);
}

ExportDirectory ReadExports(HMODULE module)
{
    ExportDirectory result;
    pe::File image;
    pe::ExportTable table;
    std::string error;
    // A failed read gives an empty result; the library's error text is dropped.
    if (!pe::File::FromImage(module, &image, &error) || !image.Exports(&table, &error)) return result;
    result.dllName = table.dllName;
    result.functionCount = table.functionCount;
    for (const pe::Export& item : table.exports) {
        // Exports without a name are left out here but still count in functionCount.
        if (!item.name.empty()) result.names.push_back({item.name, item.ordinal, item.rva});
    }
    return result;
}

std::vector<ImportedDll> ReadImports(HMODULE module)
{
    std::vector<ImportedDll> result;
    pe::File image;
    std::vector<pe::ImportedDll> dlls;
    std::string error;
    if (!pe::File::FromImage(module, &image, &error) || !image.Imports(&dlls, &error)) return result;
    for (pe::ImportedDll& dll : dlls) result.push_back({std::move(dll.dll), std::move(dll.functions), dll.unnamed});
    return result;
}

const IMAGE_SECTION_HEADER* SectionOf(HMODULE module, const void* address)
{
    const IMAGE_NT_HEADERS32* nt = NtHeaders(module);
    uint32_t rva = static_cast<uint32_t>(static_cast<const uint8_t*>(address) - Base(module));
    const IMAGE_SECTION_HEADER* section = IMAGE_FIRST_SECTION(nt);
    for (unsigned i = 0; i < nt->FileHeader.NumberOfSections; ++i, ++section) {
        // A section header with a zero virtual size is measured by its raw data instead.
        uint32_t size = section->Misc.VirtualSize ? section->Misc.VirtualSize : section->SizeOfRawData;
        // Subtracting the start first avoids a sum that could wrap. A section at 0x1000 of size
        // 0x200 holds 0x11FF but not 0x1200.
        if (rva >= section->VirtualAddress && rva - section->VirtualAddress < size) return section;
    }
    return nullptr;
}

bool InsideImage(HMODULE module, const void* address, size_t size)
{
    auto* p = static_cast<const uint8_t*>(address);
    uint32_t imageSize = NtHeaders(module)->OptionalHeader.SizeOfImage;
    // Comparing size with imageSize first keeps the subtraction from going below zero. In an image
    // of 0x5000 bytes, a 0x10-byte record may start no later than 0x4FF0.
    return p >= Base(module) && size <= imageSize && static_cast<size_t>(p - Base(module)) <= imageSize - size;
}

bool InsideCode(HMODULE module, const void* address)
{
    const IMAGE_SECTION_HEADER* section = InsideImage(module, address) ? SectionOf(module, address) : nullptr;
    return section && (section->Characteristics & IMAGE_SCN_MEM_EXECUTE);
}
