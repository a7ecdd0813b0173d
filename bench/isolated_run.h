// isolated_run.h - a run of the bench that changes nothing the user or a running host has: the
// modules it loads keep their registry key and their state blocks in a registry and blocks of the
// run's own, which start empty and are gone when the run ends.
#pragma once

#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "import_patch.h"
#include "private_blocks.h"
#include "private_registry.h"

class IsolatedRun {
public:
    IsolatedRun() = default;
    ~IsolatedRun();
    IsolatedRun(const IsolatedRun&) = delete;
    IsolatedRun& operator=(const IsolatedRun&) = delete;

    // Makes the run's private registry key. False, with `error`, when it cannot, or when another
    // isolated run of this process is going on.
    bool Begin(std::string& error);
    // Points `module`'s registry and file-mapping imports at the run's own; the patches go into
    // `patches`, which must be let go before the module is unloaded. False, with `error` naming the
    // import, for a module that could still reach the real registry or blocks: one that imports
    // such a function the run does not take over, imports from a system DLL by number or without
    // names, or imports from a DLL outside the system's folders, whose own calls no patch reaches.
    bool Redirect(HMODULE module, std::vector<std::unique_ptr<ImportPatch>>& patches, std::string& error);

    const std::string& RegistryPath() const { return registry_.Path(); }
    // Removes the run's private registry key, for a run ended while a module is stuck: what the
    // destructor would do, with nothing the module may be using closed under it.
    void Abandon() { registry_.Abandon(); }

private:
    PrivateRegistry registry_;
    PrivateBlocks blocks_;
    bool begun_ = false;
};

// True for a function that reaches the registry or named file mappings, by its DLL and name.
bool ReachesRegistryOrBlocks(const std::string& dll, const std::string& function);
