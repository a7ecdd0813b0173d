// module_guards.cpp - applying a run's guards to each module it loads.
#include "module_guards.h"

bool GuardedModules::Guard(HMODULE module, std::string& error)
{
    if (patches_.count(module)) return true;
    HMODULE held = nullptr;
    if (!GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS, reinterpret_cast<LPCWSTR>(module), &held)) {
        error = "cannot be held loaded while its imports are patched (error " + std::to_string(GetLastError()) + ")";
        return false;
    }
    std::vector<std::unique_ptr<ImportPatch>> patches;
    if (guards_.isolation && !guards_.isolation->Redirect(module, patches, error)) {
        patches.clear();  // puts back what was patched before the refusal
        FreeLibrary(held);
        return false;
    }
    if (guards_.boxes) guards_.boxes->Answer(module, patches);
    patches_[module] = std::move(patches);
    return true;
}

void GuardedModules::Release()
{
    for (auto& [module, patches] : patches_) {
        patches.clear();
        FreeLibrary(module);  // the reference Guard took
    }
    patches_.clear();
}
