// pe_image.cpp - export, import and section walks over a loaded PE32 image.
#include "pe_image.h"

namespace {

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
    const IMAGE_DATA_DIRECTORY& entry = NtHeaders(module)->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_EXPORT];
    if (entry.VirtualAddress == 0) return result;
    auto* dir = At<IMAGE_EXPORT_DIRECTORY>(module, entry.VirtualAddress);
    result.dllName = At<char>(module, dir->Name);
    result.functionCount = dir->NumberOfFunctions;
    auto* names = At<uint32_t>(module, dir->AddressOfNames);
    auto* ordinals = At<uint16_t>(module, dir->AddressOfNameOrdinals);
    auto* functions = At<uint32_t>(module, dir->AddressOfFunctions);
    for (uint32_t i = 0; i < dir->NumberOfNames; ++i) {
        result.names.push_back({At<char>(module, names[i]), dir->Base + ordinals[i], functions[ordinals[i]]});
    }
    return result;
}

std::vector<ImportedDll> ReadImports(HMODULE module)
{
    std::vector<ImportedDll> result;
    const IMAGE_DATA_DIRECTORY& entry = NtHeaders(module)->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
    if (entry.VirtualAddress == 0) return result;
    for (auto* desc = At<IMAGE_IMPORT_DESCRIPTOR>(module, entry.VirtualAddress); desc->Name != 0; ++desc) {
        ImportedDll dll{At<char>(module, desc->Name), {}};
        if (desc->OriginalFirstThunk == 0) {
            // The only table is the one the loader wrote addresses into: read as names, it points anywhere.
            dll.unnamed = true;
            result.push_back(std::move(dll));
            continue;
        }
        for (auto* thunk = At<IMAGE_THUNK_DATA32>(module, desc->OriginalFirstThunk); thunk->u1.AddressOfData != 0;
             ++thunk) {
            if (IMAGE_SNAP_BY_ORDINAL32(thunk->u1.Ordinal)) {
                dll.functions.push_back("#" + std::to_string(IMAGE_ORDINAL32(thunk->u1.Ordinal)));
            } else {
                dll.functions.push_back(At<IMAGE_IMPORT_BY_NAME>(module, thunk->u1.AddressOfData)->Name);
            }
        }
        result.push_back(std::move(dll));
    }
    return result;
}

const IMAGE_SECTION_HEADER* SectionOf(HMODULE module, const void* address)
{
    const IMAGE_NT_HEADERS32* nt = NtHeaders(module);
    uint32_t rva = static_cast<uint32_t>(static_cast<const uint8_t*>(address) - Base(module));
    const IMAGE_SECTION_HEADER* section = IMAGE_FIRST_SECTION(nt);
    for (unsigned i = 0; i < nt->FileHeader.NumberOfSections; ++i, ++section) {
        uint32_t size = section->Misc.VirtualSize ? section->Misc.VirtualSize : section->SizeOfRawData;
        if (rva >= section->VirtualAddress && rva - section->VirtualAddress < size) return section;
    }
    return nullptr;
}

bool InsideImage(HMODULE module, const void* address, size_t size)
{
    auto* p = static_cast<const uint8_t*>(address);
    uint32_t imageSize = NtHeaders(module)->OptionalHeader.SizeOfImage;
    return p >= Base(module) && size <= imageSize && static_cast<size_t>(p - Base(module)) <= imageSize - size;
}

bool InsideCode(HMODULE module, const void* address)
{
    const IMAGE_SECTION_HEADER* section = InsideImage(module, address) ? SectionOf(module, address) : nullptr;
    return section && (section->Characteristics & IMAGE_SCN_MEM_EXECUTE);
}
