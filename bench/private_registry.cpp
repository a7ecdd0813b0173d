// private_registry.cpp - the run's private registry key and the registry calls redirected to it.
#include "private_registry.h"

#include <shlwapi.h>  // SHDeleteKeyA: a key and all below it, on every Windows the bench runs on
#include <stdio.h>

#include "checked_call.h"
#include "win32_error.h"

namespace {

constexpr const char* kRootNames[] = {
    "HKEY_CLASSES_ROOT", "HKEY_CURRENT_USER", "HKEY_LOCAL_MACHINE", "HKEY_USERS", nullptr, "HKEY_CURRENT_CONFIG",
};

PrivateRegistry* g_registry = nullptr;

uint64_t ProcessStart(HANDLE process)
{
    FILETIME created = {}, exited, kernel, user;
    if (!GetProcessTimes(process, &created, &exited, &kernel, &user)) return 0;
    return (static_cast<uint64_t>(created.dwHighDateTime) << 32) | created.dwLowDateTime;
}

// True while the process that made a run's key, named "<id>-<start time in hex>", still runs.
bool RunIsAlive(const std::string& name)
{
    unsigned long id = 0;
    unsigned long long start = 0;
    if (sscanf(name.c_str(), "%lu-%llx", &id, &start) != 2) return true;  // not a run's key: leave it
    HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, id);
    if (!process) return false;
    bool alive = ProcessStart(process) == start;  // else the id has been given to another process
    CloseHandle(process);
    return alive;
}

void RemoveEndedRuns()
{
    HKEY parent = nullptr;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, kPrivateRegistryParent, 0, KEY_READ, &parent) != ERROR_SUCCESS) return;
    std::vector<std::string> ended;
    char name[256];
    for (DWORD i = 0;; ++i) {
        DWORD length = sizeof name;
        if (RegEnumKeyExA(parent, i, name, &length, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS) break;
        if (!RunIsAlive(name)) ended.push_back(name);
    }
    RegCloseKey(parent);
    for (const std::string& run : ended) {
        SHDeleteKeyA(HKEY_CURRENT_USER, (std::string(kPrivateRegistryParent) + "\\" + run).c_str());
    }
}

// The key a module's call acts on: the run's own in place of a predefined root, or null when the
// run offers none. Any other handle came from an earlier redirected call, so it is the run's too.
HKEY Redirected(HKEY key)
{
    if (!IsPredefinedKey(key)) return key;
    return g_registry ? g_registry->Root(key) : nullptr;
}

LONG WINAPI PrivateRegCreateKeyExA(HKEY key, LPCSTR subKey, DWORD reserved, LPSTR keyClass, DWORD options,
                                   REGSAM access, LPSECURITY_ATTRIBUTES security, PHKEY result, LPDWORD disposition)
{
    HKEY root = Redirected(key);
    // A symbolic link could lead out of the run's key; backup semantics bypass its security.
    if (!root || (options & (REG_OPTION_CREATE_LINK | REG_OPTION_OPEN_LINK | REG_OPTION_BACKUP_RESTORE))) {
        return ERROR_ACCESS_DENIED;
    }
    // Every key below the run's volatile one must be volatile too.
    return RegCreateKeyExA(root, subKey, reserved, keyClass, options | REG_OPTION_VOLATILE, access, security, result,
                           disposition);
}

LONG WINAPI PrivateRegOpenKeyExA(HKEY key, LPCSTR subKey, DWORD options, REGSAM access, PHKEY result)
{
    HKEY root = Redirected(key);
    return root ? RegOpenKeyExA(root, subKey, options, access, result) : ERROR_ACCESS_DENIED;
}

LONG WINAPI PrivateRegQueryValueExA(HKEY key, LPCSTR name, LPDWORD reserved, LPDWORD type, LPBYTE data, LPDWORD size)
{
    HKEY root = Redirected(key);
    return root ? RegQueryValueExA(root, name, reserved, type, data, size) : ERROR_ACCESS_DENIED;
}

LONG WINAPI PrivateRegSetValueExA(HKEY key, LPCSTR name, DWORD reserved, DWORD type, const BYTE* data, DWORD size)
{
    HKEY root = Redirected(key);
    return root ? RegSetValueExA(root, name, reserved, type, data, size) : ERROR_ACCESS_DENIED;
}

LONG WINAPI PrivateRegCloseKey(HKEY key)
{
    // A predefined key stands for the run's own root, which stays open until the run ends.
    return IsPredefinedKey(key) ? ERROR_SUCCESS : RegCloseKey(key);
}

}  // namespace

bool IsPredefinedKey(HKEY key)
{
    auto value = reinterpret_cast<uintptr_t>(key);
    return value >= 0x80000000u && value < 0x80000100u;
}

PrivateRegistry::~PrivateRegistry()
{
    if (g_registry == this) g_registry = nullptr;
    for (HKEY& root : roots_) {
        if (root) RegCloseKey(root);
        root = nullptr;
    }
    if (!run_) return;
    RegCloseKey(run_);
    Abandon();
}

void PrivateRegistry::Abandon()
{
    if (path_.empty()) return;
    SHDeleteKeyA(HKEY_CURRENT_USER, path_.c_str());
    RegDeleteKeyA(HKEY_CURRENT_USER, kPrivateRegistryParent);  // fails while another run has its key there
}

bool PrivateRegistry::Open(std::string& error)
{
    RemoveEndedRuns();
    char name[64];
    snprintf(name, sizeof name, "%lu-%llx", GetCurrentProcessId(),
             static_cast<unsigned long long>(ProcessStart(GetCurrentProcess())));
    path_ = std::string(kPrivateRegistryParent) + "\\" + name;
    // Volatile: should the bench be stopped before it can remove the key, the key goes with the session.
    DWORD disposition = 0;
    LONG result = RegCreateKeyExA(HKEY_CURRENT_USER, path_.c_str(), 0, nullptr, REG_OPTION_VOLATILE, KEY_ALL_ACCESS,
                                  nullptr, &run_, &disposition);
    if (result != ERROR_SUCCESS) {
        run_ = nullptr;
        error = "cannot make the run's private registry key HKEY_CURRENT_USER\\" + path_ + ": " +
                Win32ErrorText(static_cast<DWORD>(result));
        return false;
    }
    if (disposition != REG_CREATED_NEW_KEY) {
        // Another run of this process has it: two private registries would share it.
        RegCloseKey(run_);
        run_ = nullptr;
        error = "another isolated run of this process holds HKEY_CURRENT_USER\\" + path_;
        return false;
    }
    return true;
}

HKEY PrivateRegistry::Root(HKEY predefined)
{
    unsigned index = static_cast<unsigned>(reinterpret_cast<uintptr_t>(predefined) - 0x80000000u);
    if (!run_ || index >= sizeof roots_ / sizeof roots_[0] || !kRootNames[index]) return nullptr;
    if (!roots_[index]) {
        HKEY root = nullptr;
        if (RegCreateKeyExA(run_, kRootNames[index], 0, nullptr, REG_OPTION_VOLATILE, KEY_ALL_ACCESS, nullptr, &root,
                            nullptr) == ERROR_SUCCESS) {
            roots_[index] = root;
        }
    }
    return roots_[index];
}

const std::vector<Replacement>& RegistryReplacements()
{
    static const std::vector<Replacement> replacements = {
        {"RegCreateKeyExA", FunctionAddress(PrivateRegCreateKeyExA)},
        {"RegOpenKeyExA", FunctionAddress(PrivateRegOpenKeyExA)},
        {"RegQueryValueExA", FunctionAddress(PrivateRegQueryValueExA)},
        {"RegSetValueExA", FunctionAddress(PrivateRegSetValueExA)},
        {"RegCloseKey", FunctionAddress(PrivateRegCloseKey)},
    };
    return replacements;
}

void UsePrivateRegistry(PrivateRegistry* registry) { g_registry = registry; }
