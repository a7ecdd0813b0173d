// import_patch.h - replaces one imported function of a loaded module by rewriting its import
// address table, and puts the original back when the patch goes out of scope.
#pragma once

#include <windows.h>

#include "checked_call.h"

class ImportPatch {
public:
    // Patches the import of `function` from `dll` (the DLL name in any letter case) in `module`:
    // the first entry of the module's import address table that names it.
    ImportPatch(HMODULE module, const char* dll, const char* function, const void* replacement);
    template <typename Fn>
    ImportPatch(HMODULE module, const char* dll, const char* function, Fn* replacement)
        : ImportPatch(module, dll, function, FunctionAddress(replacement))
    {
    }
    ~ImportPatch();
    ImportPatch(const ImportPatch&) = delete;
    ImportPatch& operator=(const ImportPatch&) = delete;

    bool Applied() const { return slot_ != nullptr; }
    // The function the module called before the patch, for a replacement that passes calls on.
    const void* Original() const { return original_; }
    template <typename Fn>
    Fn OriginalAs() const
    {
        return reinterpret_cast<Fn>(reinterpret_cast<uintptr_t>(original_));
    }

private:
    const void** slot_ = nullptr;
    const void* original_ = nullptr;
};

// Writes one pointer-sized word into a (possibly read-only) page of a loaded image.
void WriteProtectedWord(const void** where, const void* value);
