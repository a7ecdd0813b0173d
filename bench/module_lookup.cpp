// module_lookup.cpp - each kind of panel file's rule for where its modules are.
#include "module_lookup.h"

#include <windows.h>

#include "path_text.h"
#include "wide_text.h"

namespace {

// The simulator's Gauges folder, from its aircraft's panel folder; "" when the folder is not one.
std::string SimulatorGauges(const std::string& panelFolder)
{
    const std::string aircraftFolder = FolderOf(FolderOf(panelFolder));
    if (lstrcmpiW(Wide(FileNameOf(aircraftFolder)).c_str(), L"Aircraft") != 0) return "";
    const std::string gauges = FolderOf(aircraftFolder) + "\\Gauges";
    const DWORD attributes = GetFileAttributesW(Wide(gauges).c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_DIRECTORY)) return "";
    return gauges;
}

bool IsAbsolute(const std::string& path)
{
    return (path.size() > 1 && path[1] == ':') || (!path.empty() && (path[0] == '\\' || path[0] == '/'));
}

}  // namespace

std::string ModulesFolder(PanelKind kind, const std::string& panelFile, const std::string& gaugesOption)
{
    if (!gaugesOption.empty()) return FullPath(gaugesOption);
    const std::string file = FullPath(panelFile);
    switch (kind) {
    case PanelKind::BenchPanel:
        return FolderOf(file);
    case PanelKind::HostPanel: {
        const std::string gauges = SimulatorGauges(FolderOf(file));
        return gauges.empty() ? FolderOf(file) : gauges;
    }
    }
    return FolderOf(file);  // not reached: every kind has its case
}

std::string ModulePath(const std::string& folder, const std::string& file)
{
    std::string path = IsAbsolute(file) || folder.empty() ? file : folder + "\\" + file;
    return path + ".gau";
}
