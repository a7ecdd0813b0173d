// panel_listing.cpp - a panel's windows and gauges, each module's file read as data only.
#include "panel_listing.h"

#include "bench_panel.h"
#include "file_gauge.h"
#include "module_file.h"
#include "module_lookup.h"
#include "module_origin.h"
#include "path_text.h"

namespace {

// How the bench shows the gauge of a module: it runs, or it is drawn from its file, or it is not had.
std::string Shown(const std::string& module, const std::string& gauge)
{
    ModuleFile file;
    std::string why;
    if (!file.Open(module, why)) return "not had: " + why;
    if (IsProjectModule(file.Image())) return "the project's module: it runs";
    FileModule records;
    if (!records.Read(file.Image(), why)) return "not had: its records cannot be read: " + why;
    if (!records.Gauge(gauge)) return "not had: the module has no gauge " + gauge;
    const std::string maker = MakerOf(file.Image());
    return "another maker's module (" + (maker.empty() ? std::string("no maker named") : maker) +
           "): drawn from its file, not run";
}

}  // namespace

bool ListPanel(const std::string& path, const std::string& gaugesOption, std::string& text, std::string& error)
{
    BenchPanel panel;
    if (!ReadBenchPanel(path, panel, error)) return false;
    const std::string folder = ModulesFolder(panel.kind, path, gaugesOption);
    const bool host = panel.kind == PanelKind::HostPanel;
    text = FileNameOf(path) + ": " + (host ? "an aircraft's panel configuration" : "a panel file of the bench's") +
           ", " + std::to_string(panel.windows.size()) + (panel.windows.size() == 1 ? " window" : " windows") +
           "; its modules from " + folder + "\n";
    for (const std::string& note : panel.notes) text += "  note: " + note + "\n";
    for (const PanelWindow& window : panel.windows) {
        text += "\n" + (window.Name().empty() ? std::string("the panel") : window.Name()) + ": ";
        text += window.background.empty() ? "no background" : "background " + FileNameOf(window.background);
        if (window.sizeWidth > 0)
            text += ", size_mm " + std::to_string(window.sizeWidth) +
                    (window.sizeHeight > 0 ? "," + std::to_string(window.sizeHeight) : "");
        text += ", " + std::to_string(window.gauges.size()) + (window.gauges.size() == 1 ? " gauge" : " gauges") + "\n";
        for (const PanelGauge& gauge : window.gauges) {
            const std::string module = ModulePath(folder, gauge.file);
            text += "  " + gauge.key + " (line " + std::to_string(gauge.line) + ") " + ShownName(gauge) + " at " +
                    std::to_string(gauge.x) + "," + std::to_string(gauge.y) + ": " + Shown(module, gauge.gauge) + "\n";
        }
    }
    return true;
}
