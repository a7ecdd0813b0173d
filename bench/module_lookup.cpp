// module_lookup.cpp - each kind of panel file's rule for where its modules are.
#include "module_lookup.h"

#include "path_text.h"

std::string ModulesFolder(PanelKind kind, const std::string& panelFile, const std::string& gaugesOption)
{
    if (!gaugesOption.empty()) return FullPath(gaugesOption);
    const std::string file = FullPath(panelFile);
    switch (kind) {
    case PanelKind::BenchPanel:
        return FolderOf(file);
    }
    return FolderOf(file);  // not reached: every kind has its case
}
