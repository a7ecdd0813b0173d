// private_registry.h - the registry an isolated run gives its modules: a volatile key of the run's
// own, with one empty key in it for each root the modules name, removed when the run ends.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "import_replacement.h"

// Under HKEY_CURRENT_USER: one key per run, "<process id>-<process start time>", so a run can tell
// the keys of runs whose process has ended (and that could not remove their own) from live ones.
constexpr char kPrivateRegistryParent[] = "Software\\panelbench isolated runs";

class PrivateRegistry {
public:
    PrivateRegistry() = default;
    ~PrivateRegistry();  // removes the run's key, and the parent when no other run holds a key there
    PrivateRegistry(const PrivateRegistry&) = delete;
    PrivateRegistry& operator=(const PrivateRegistry&) = delete;

    // Removes the keys of ended runs and makes this run's. False, with `error`, when it cannot.
    bool Open(std::string& error);
    const std::string& Path() const { return path_; }  // of the run's key, under HKEY_CURRENT_USER
    // Removes the run's key with all below it, its handles left open: for a run ended from another
    // thread while this one is stuck in a module that may be using them.
    void Abandon();

    // The run's own key in place of a predefined root (HKEY_CURRENT_USER, HKEY_LOCAL_MACHINE...),
    // made on first use; null for a predefined key the run does not offer (performance data, say).
    HKEY Root(HKEY predefined);

private:
    std::string path_;
    HKEY run_ = nullptr;
    HKEY roots_[6] = {};  // by the low bits of the predefined key
};

// True for the predefined keys, HKEY_CLASSES_ROOT (0x80000000) and those after it.
bool IsPredefinedKey(HKEY key);

// The registry functions an isolated run takes over and their stand-ins, which act on the keys of
// the PrivateRegistry given (one at a time), and refuse every call while none is.
const std::vector<Replacement>& RegistryReplacements();
void UsePrivateRegistry(PrivateRegistry* registry);
