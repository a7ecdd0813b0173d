// import_patch.cpp - import address table patching for the stand-in host's tests.
#include "import_patch.h"

#include <string.h>

#include "pe_file.h"

// Import slots may lie in read-only pages, so the page is opened for the write and then given back
// the protection it had.
void WriteProtectedWord(const void** where, const void* value)
{
    DWORD old = 0;
    VirtualProtect(where, sizeof(*where), PAGE_READWRITE, &old);
    *where = value;
    VirtualProtect(where, sizeof(*where), old, &old);
    FlushInstructionCache(GetCurrentProcess(), where, sizeof(*where));
}

ImportPatch::ImportPatch(HMODULE module, const char* dll, const char* function, const void* replacement)
{
    pe::File image;
    std::vector<pe::ImportedDll> imports;
    std::string error;
    if (!pe::File::FromImage(module, &image, &error) || !image.Imports(&imports, &error)) return;
    // The DLL name is compared without regard to case, the function name exactly. Only the first
    // matching slot is patched; without a match nothing is written.
    for (const pe::ImportedDll& imported : imports) {
        // A descriptor without names of its own has none left to match against.
        if (_stricmp(imported.dll.c_str(), dll) != 0 || imported.unnamed) continue;
        for (size_t i = 0; i < imported.functions.size(); ++i) {
            if (imported.functions[i] != function) continue;
            // Names and slots run in parallel, and a slot is an offset from the module's base.
            slot_ = reinterpret_cast<const void**>(reinterpret_cast<uint8_t*>(module) + imported.slots[i]);
            original_ = *slot_;
            WriteProtectedWord(slot_, replacement);
            return;
        }
    }
}

// The module must still be loaded, as slot_ points into its image. Two patches of the same slot
// must be undone in reverse order, or the earlier replacement comes back.
ImportPatch::~ImportPatch()
{
    if (slot_) WriteProtectedWord(slot_, original_);
}
