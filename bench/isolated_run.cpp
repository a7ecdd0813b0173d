// isolated_run.cpp - which imports of a module an isolated run takes over, and which it refuses.
#include "isolated_run.h"

#include <ctype.h>

#include "pe_image.h"
#include "wide_text.h"

namespace {

// Checks a loaded module's import table entry by entry and either patches an import, lets it pass
// or refuses the whole module. Begin opens the private registry and makes it and the private
// blocks the ones in use, which has to happen before Redirect. Redirect looks each function up in
// the two replacement tables, and ReachesRegistryOrBlocks judges those without a replacement. This
// pointer names the one run in force in the process, and the destructor of that run clears it.
IsolatedRun* g_active = nullptr;

std::string Lower(std::string text)
{
    for (char& c : text) c = static_cast<char>(tolower(static_cast<unsigned char>(c)));
    return text;
}

bool Contains(const std::string& text, const char* part) { return text.find(part) != std::string::npos; }

// The DLLs that export registry or file-mapping functions.
bool ExportsRegistryOrBlocks(const std::string& dll)
{
    std::string name = Lower(dll);
    return name == "advapi32.dll" || name == "kernel32.dll" || name == "kernelbase.dll" || name == "ntdll.dll" ||
           name == "shlwapi.dll" || name.starts_with("api-ms-win-");
}

// Without the closing separator, as GetSystemDirectoryA gives its folder, so the two can be
// compared: "C:\Windows\System32\kernel32.dll" becomes "c:\windows\system32".
std::string Folder(const std::string& path) { return Lower(path.substr(0, path.find_last_of("\\/"))); }

// A DLL of the system, loaded from one of its folders; the API-set names stand for such DLLs.
bool IsSystemDll(const std::string& dll)
{
    std::string name = Lower(dll);
    if (name.starts_with("api-ms-win-") || name.starts_with("ext-ms-win-")) return true;
    HMODULE loaded = GetModuleHandleW(Wide(dll).c_str());
    wchar_t path[MAX_PATH] = {}, system[MAX_PATH] = {}, wow64[MAX_PATH] = {};
    if (!loaded || !GetModuleFileNameW(loaded, path, MAX_PATH)) return false;
    GetSystemDirectoryW(system, MAX_PATH);
    GetSystemWow64DirectoryW(wow64, MAX_PATH);  // fails on a 32-bit system: stays empty
    std::string folder = Folder(Utf8(path));
    return folder == Lower(Utf8(system)) || (wow64[0] && folder == Lower(Utf8(wow64)));
}

const void* ReplacementFor(const std::string& function)
{
    for (const auto* table : {&RegistryReplacements(), &BlockReplacements()}) {
        for (const Replacement& replacement : *table) {
            if (function == replacement.function) return replacement.address;
        }
    }
    return nullptr;
}

}  // namespace

bool ReachesRegistryOrBlocks(const std::string& dll, const std::string& function)
{
    if (!ExportsRegistryOrBlocks(dll)) return false;
    std::string name = Lower(dll);
    if (name == "ntdll.dll") {
        return Contains(function, "Key") || Contains(function, "Section") || Contains(function, "Registry") ||
               Contains(function, "CurrentUser");
    }
    if (name == "shlwapi.dll") {
        return Contains(function, "Key") || Contains(function, "Value") || Contains(function, "Reg");
    }
    // "RegOpenKeyExA" and "CreateFileMappingA" match; "RegisterEventSourceA" starts with Reg too,
    // but has nothing to do with the registry.
    return (function.starts_with("Reg") && !function.starts_with("Register")) || Contains(function, "FileMapping");
}

IsolatedRun::~IsolatedRun()
{
    // A run whose Begin failed must not switch off the one in force. This body runs before the
    // members are destroyed, so nothing points at the registry and blocks when they go.
    if (g_active != this) return;
    UsePrivateRegistry(nullptr);
    UsePrivateBlocks(nullptr);
    g_active = nullptr;
}

bool IsolatedRun::Begin(std::string& error)
{
    if (g_active) {
        error = "another isolated run of this process is going on";
        return false;
    }
    // Opened before anything shared is set, so a failure here leaves the process as it was.
    if (!registry_.Open(error)) return false;
    g_active = this;
    UsePrivateRegistry(&registry_);
    UsePrivateBlocks(&blocks_);
    begun_ = true;
    return true;
}

// On false, the patches made so far stay in `patches`, and the caller has to clear them to put the
// imports back.
bool IsolatedRun::Redirect(HMODULE module, std::vector<std::unique_ptr<ImportPatch>>& patches, std::string& error)
{
    if (!begun_) {
        error = "the isolated run has not begun";
        return false;
    }
    const std::string escape = ", so the run could not keep the registry and the state blocks to itself";
    for (const ImportedDll& dll : ReadImports(module)) {
        if (!IsSystemDll(dll.dll)) {
            error = "imports from " + dll.dll + ", a DLL outside the system's folders" + escape;
            return false;
        }
        bool exporter = ExportsRegistryOrBlocks(dll.dll);
        if (dll.unnamed && exporter) {
            error = "imports from " + dll.dll + " without a table of names" + escape;
            return false;
        }
        for (const std::string& function : dll.functions) {
            // An import by number has no name to judge, so it is refused from a DLL that exports
            // registry or mapping functions and passed over from others.
            if (function.starts_with("#")) {
                if (!exporter) continue;
                error = "imports " + function + " from " + dll.dll + " by number" + escape;
                return false;
            }
            const void* replacement = exporter ? ReplacementFor(function) : nullptr;
            if (replacement) {
                patches.push_back(
                    std::make_unique<ImportPatch>(module, dll.dll.c_str(), function.c_str(), replacement));
                // The patch is already in the list when it is tested, so one that did not apply is
                // also left for the caller to drop.
                if (patches.back()->Applied()) continue;
                error = "imports " + function + " from " + dll.dll + ", which the bench could not redirect";
                return false;
            }
            if (ReachesRegistryOrBlocks(dll.dll, function)) {
                error = "imports " + function + " from " + dll.dll + ", which the bench does not redirect" + escape;
                return false;
            }
        }
    }
    return true;
}
