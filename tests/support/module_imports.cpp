// module_imports.cpp - a loaded module's imports read from its headers, and the loader's binding.
#include "module_imports.h"

#include <gtest/gtest.h>

#include <ctype.h>
#include <string.h>

#include <utility>

#include "hex_text.h"
#include "pe_image.h"

// Compares what a mapped module imports with what is expected of it, in two ways.
// ImportedFunctions gives the names as a set, in the same spelling as the two fixed sets here, so
// that a test can compare them whole. ExpectImportTableFilled walks the descriptors and thunks in
// memory itself and holds each bound slot against GetProcAddress. It adds the headers' relative
// addresses straight to the module handle, so the module must be mapped and bound by the loader,
// not merely read from disk.
const std::set<std::string>& SwitchImports()
{
    static const std::set<std::string> imports = {
        "ADVAPI32.DLL!RegCloseKey",        "ADVAPI32.DLL!RegCreateKeyExA", "ADVAPI32.DLL!RegOpenKeyExA",
        "ADVAPI32.DLL!RegQueryValueExA",   "ADVAPI32.DLL!RegSetValueExA",  "DSOUND.DLL!DirectSoundCreate",
        "KERNEL32.DLL!CreateFileMappingA", "KERNEL32.DLL!FindResourceA",   "KERNEL32.DLL!GetModuleFileNameA",
        "KERNEL32.DLL!GetModuleHandleA",   "KERNEL32.DLL!GetProcessHeap",  "KERNEL32.DLL!HeapAlloc",
        "KERNEL32.DLL!HeapFree",           "KERNEL32.DLL!LoadResource",    "KERNEL32.DLL!LockResource",
        "KERNEL32.DLL!MapViewOfFile",      "KERNEL32.DLL!SizeofResource",  "KERNEL32.DLL!UnmapViewOfFile",
        "USER32.DLL!GetActiveWindow",      "USER32.DLL!MessageBoxA"};
    return imports;
}

const std::set<std::string>& LampImports()
{
    static const std::set<std::string> imports = {"KERNEL32.DLL!CreateFileMappingA", "KERNEL32.DLL!MapViewOfFile",
                                                  "KERNEL32.DLL!UnmapViewOfFile"};
    return imports;
}

std::set<std::string> ImportedFunctions(HMODULE module)
{
    std::set<std::string> imports;
    for (const ImportedDll& dll : ReadImports(module)) {
        std::string name = dll.dll;
        // DLL names are matched without regard to case, so one spelling is enough; function names
        // are case-sensitive and stay as they are. The cast to unsigned char is needed because
        // toupper is undefined for a negative char.
        for (char& c : name) c = static_cast<char>(toupper(static_cast<unsigned char>(c)));
        for (const std::string& function : dll.functions) imports.insert(name + "!" + function);
    }
    return imports;
}

namespace {

std::string SectionName(const IMAGE_SECTION_HEADER* section)
{
    // A section name fills up to 8 bytes and has no terminator when it uses them all, so the
    // length is bounded.
    return std::string(reinterpret_cast<const char*>(section->Name),
                       strnlen(reinterpret_cast<const char*>(section->Name), 8));
}

}  // namespace

void ExpectImportTableFilled(HMODULE module, size_t functions)
{
    const auto* base = reinterpret_cast<const uint8_t*>(module);
    const IMAGE_OPTIONAL_HEADER32& header = NtHeaders(module)->OptionalHeader;
    const IMAGE_DATA_DIRECTORY& imports = header.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
    const IMAGE_DATA_DIRECTORY& addresses = header.DataDirectory[IMAGE_DIRECTORY_ENTRY_IAT];
    const std::pair<const char*, IMAGE_DATA_DIRECTORY> kDirectories[] = {
        {"import directory", imports},
        {"import address table", addresses},
        {"export directory", header.DataDirectory[IMAGE_DIRECTORY_ENTRY_EXPORT]},
    };
    for (const auto& [what, entry] : kDirectories) {
        ASSERT_NE(entry.VirtualAddress, 0u) << what;
        const IMAGE_SECTION_HEADER* first = SectionOf(module, base + entry.VirtualAddress);
        ASSERT_NE(first, nullptr) << what << " at " << Hex(entry.VirtualAddress) << " lies in no section";
        EXPECT_EQ(SectionName(first), ".rdata") << what << " at " << Hex(entry.VirtualAddress);
        // The last byte is looked up, not the one after it, so that a directory ending exactly at
        // its section's end passes: at 0x2000 with 0x100 bytes, that is 0x20FF.
        EXPECT_EQ(SectionOf(module, base + entry.VirtualAddress + entry.Size - 1), first)
            << what << " at " << Hex(entry.VirtualAddress) << " runs out of " << SectionName(first) << " ("
            << entry.Size << " bytes)";
    }

    size_t slots = 0;
    const auto* descriptor = reinterpret_cast<const IMAGE_IMPORT_DESCRIPTOR*>(base + imports.VirtualAddress);
    // A descriptor with no name ends the table.
    for (; descriptor->Name != 0; ++descriptor) {
        const char* dll = reinterpret_cast<const char*>(base + descriptor->Name);
        // GetModuleHandleA loads nothing: it finds the DLL only if it is already in the process,
        // as it must be once the module's imports are bound.
        const HMODULE system = GetModuleHandleA(dll);
        ASSERT_NE(system, nullptr) << dll << " is imported but not loaded";
        // The names come from OriginalFirstThunk, because the loader has overwritten the
        // FirstThunk entries with addresses.
        const auto* name = reinterpret_cast<const IMAGE_THUNK_DATA32*>(base + descriptor->OriginalFirstThunk);
        uint32_t slot = descriptor->FirstThunk;
        for (; name->u1.AddressOfData != 0; ++name, slot += sizeof(IMAGE_THUNK_DATA32), ++slots) {
            // An ordinal import holds a number where the address of a name would be, so the walk
            // must stop before reading it as one.
            ASSERT_FALSE(IMAGE_SNAP_BY_ORDINAL32(name->u1.Ordinal)) << dll << " is imported by ordinal";
            const char* function = reinterpret_cast<const IMAGE_IMPORT_BY_NAME*>(base + name->u1.AddressOfData)->Name;
            // The whole 4-byte slot must fit: in a table at 0x2000 of 0x50 bytes the last slot
            // allowed is 0x204C.
            EXPECT_TRUE(slot >= addresses.VirtualAddress && slot + 4 <= addresses.VirtualAddress + addresses.Size)
                << dll << "!" << function << ": slot " << Hex(slot) << " lies outside the import address table at "
                << Hex(addresses.VirtualAddress) << " (" << addresses.Size << " bytes)";
            const auto filled = *reinterpret_cast<const uint32_t*>(base + slot);
            EXPECT_EQ(Hex(filled), Hex(reinterpret_cast<const void*>(GetProcAddress(system, function))))
                << dll << "!" << function << " in slot " << Hex(slot);
        }
    }
    // Without the count, an import table that is empty or ends early would pass every check above.
    EXPECT_EQ(slots, functions) << "slots walked";
}
