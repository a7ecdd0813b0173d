// kit_outputs.cpp - panel lines, the bench's panel, the zip and the compile plan of a kit.
#include "outputs/kit_outputs.h"

#include <stdio.h>

#include "outputs/zip_writer.h"

namespace gaugekit {
namespace {

std::string TwoDigits(size_t value)
{
    char text[24];
    snprintf(text, sizeof text, "%02u", static_cast<unsigned>(value));
    return text;
}

// A command line's word, quoted when it holds a space.
std::string Word(const std::string& text) { return text.find(' ') == std::string::npos ? text : "\"" + text + "\""; }

}  // namespace

std::string PanelLines(const Kit& kit, const std::vector<Place>& places, const std::string& folder)
{
    std::string lines;
    for (size_t i = 0; i < kit.gauges.size() && i < places.size(); ++i) {
        const std::string& name = kit.gauges[i].name;
        lines += "gauge" + TwoDigits(i) + "=" + folder + name + "!" + name + ", " + std::to_string(places[i].x) + ", " +
                 std::to_string(places[i].y) + "\r\n";
    }
    return lines;
}

std::string BenchPanel(const Kit& kit, const std::vector<Place>& places, const std::string& benchFolder)
{
    const std::string panel = kit.name + ".panel";
    std::string text = "; " + panel + " - the gauges of " + kit.name +
                       ".kit on the panel bench. The bench looks for the modules in the\r\n"
                       "; folder --gauges names, or else in its own; ";
    if (benchFolder.empty()) {
        text +=
            "these stand beside this file, so in its folder run:\r\n; panelbench " + Word(panel) + " --gauges .\r\n";
    } else {
        text += "these stand in " + benchFolder + "/ below panelbench.exe's folder:\r\n; panelbench " +
                Word(benchFolder + "/" + panel) + "\r\n";
    }
    return text + "[Window00]\r\n" + PanelLines(kit, places, benchFolder.empty() ? "" : benchFolder + "/");
}

std::string KitZip(const std::string& kitName, const std::vector<std::pair<std::string, std::string>>& files)
{
    std::vector<std::pair<std::string, std::string>> entries;
    for (const auto& [name, content] : files) entries.emplace_back(kitName + "/" + name, content);
    return ZipArchive(entries);
}

}  // namespace gaugekit
