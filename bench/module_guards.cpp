// module_guards.cpp - applying a run's guards to each module it loads.
#include "module_guards.h"

bool GuardedModules::Guard(HMODULE module, std::string& error)
{
    if (patches_.count(module)) return true;
    std::vector<std::unique_ptr<ImportPatch>>& patches = patches_[module];
    if (guards_.isolation && !guards_.isolation->Redirect(module, patches, error)) {
        patches_.erase(module);  // puts back what was patched before the refusal
        return false;
    }
    if (guards_.boxes) guards_.boxes->Answer(module, patches);
    return true;
}
