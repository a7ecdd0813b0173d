// module_lookup.h - where the bench looks for the modules a panel file names: in the folder
// --gauges gives, or else where the panel file itself says, by the rule of its kind of file. The
// simulator finds its modules in its Gauges folder; a panel builder's panel file keeps them beside
// itself, as gaugekit writes a kit's NAME.panel beside the kit's modules. So a panel file given
// with its full path, or dropped onto panelbench.exe in Explorer (which starts the bench in another
// folder), finds its modules wherever the bench itself was started.
#pragma once

#include <string>

// The kinds of panel file the bench reads, each with its own rule.
enum class PanelKind {
    BenchPanel,  // lines gaugeNN=FILE!GAUGE, x, y: the modules lie beside the file
    // An aircraft's panel configuration, <simulator>\Aircraft\<aircraft>\<panel folder>\panel.cfg:
    // the modules lie in <simulator>\Gauges, where the host loads them from. One that stands
    // anywhere else (a kit's window.cfg) finds them beside itself.
    HostPanel,
};

// The full path of the folder the modules of `panelFile` are looked for in: `gaugesOption` (as
// --gauges gives it, made a full path) when it is not empty, else the folder the rule of `kind`
// names for that file. A module's FILE is looked for there (a sub-folder of it when FILE has one),
// unless FILE is a full path of its own.
std::string ModulesFolder(PanelKind kind, const std::string& panelFile, const std::string& gaugesOption);
// The module file of a panel line's FILE: FILE.gau in `folder` (a sub-folder of it when FILE has
// one), or FILE.gau as it stands when FILE is a full path of its own or `folder` is "".
std::string ModulePath(const std::string& folder, const std::string& file);
