// import_patch.cpp - import address table patching for the stand-in host's tests.
#include "import_patch.h"

#include <string.h>

#include "pe_image.h"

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
    auto* base = reinterpret_cast<uint8_t*>(module);
    const IMAGE_DATA_DIRECTORY& entry = NtHeaders(module)->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
    if (entry.VirtualAddress == 0) return;
    for (auto* desc = reinterpret_cast<IMAGE_IMPORT_DESCRIPTOR*>(base + entry.VirtualAddress); desc->Name; ++desc) {
        if (_stricmp(reinterpret_cast<const char*>(base + desc->Name), dll) != 0) continue;
        if (desc->OriginalFirstThunk == 0) continue;  // no names left to match against
        auto* names = reinterpret_cast<IMAGE_THUNK_DATA32*>(base + desc->OriginalFirstThunk);
        auto* addresses = reinterpret_cast<const void**>(base + desc->FirstThunk);
        for (unsigned i = 0; names[i].u1.AddressOfData; ++i) {
            if (IMAGE_SNAP_BY_ORDINAL32(names[i].u1.Ordinal)) continue;
            auto* byName = reinterpret_cast<IMAGE_IMPORT_BY_NAME*>(base + names[i].u1.AddressOfData);
            if (strcmp(reinterpret_cast<const char*>(byName->Name), function) != 0) continue;
            slot_ = &addresses[i];
            original_ = *slot_;
            WriteProtectedWord(slot_, replacement);
            return;
        }
    }
}

ImportPatch::~ImportPatch()
{
    if (slot_) WriteProtectedWord(slot_, original_);
}
