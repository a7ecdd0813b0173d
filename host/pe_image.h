// pe_image.h - reading a loaded module's own PE directories, as a loader would.
#pragma once

#include <windows.h>

#include <stdint.h>

#include <string>
#include <vector>

struct ExportedName {
    std::string name;
    uint32_t ordinal;
    uint32_t rva;
};

struct ExportDirectory {
    std::string dllName;
    std::vector<ExportedName> names;
    uint32_t functionCount = 0;
};

struct ImportedDll {
    std::string dll;
    std::vector<std::string> functions;  // by name; by-ordinal imports appear as "#N"
};

const IMAGE_NT_HEADERS32* NtHeaders(HMODULE module);
ExportDirectory ReadExports(HMODULE module);
std::vector<ImportedDll> ReadImports(HMODULE module);
// The section that holds an address of the image, or null.
const IMAGE_SECTION_HEADER* SectionOf(HMODULE module, const void* address);
// True when [address, address + size) lies inside the module's image.
bool InsideImage(HMODULE module, const void* address, size_t size = 1);
