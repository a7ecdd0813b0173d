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
    // The descriptor has no lookup table of its own: once the loader has bound the addresses over
    // the names, which functions the module takes from this DLL can no longer be read.
    bool unnamed = false;
};

const IMAGE_NT_HEADERS32* NtHeaders(HMODULE module);
ExportDirectory ReadExports(HMODULE module);
std::vector<ImportedDll> ReadImports(HMODULE module);
// The section that holds an address of the image, or null.
const IMAGE_SECTION_HEADER* SectionOf(HMODULE module, const void* address);
// True when [address, address + size) lies inside the module's image.
bool InsideImage(HMODULE module, const void* address, size_t size = 1);
// True when the address lies in a section of the image that holds code the module may run.
bool InsideCode(HMODULE module, const void* address);
