// kit_outputs.cpp - panel lines, the bench's panel, the zip and the compile plan of a kit.
#include "outputs/kit_outputs.h"

#include <stdio.h>

#include "kit/kit_file.h"
#include "outputs/zip_writer.h"
#include "platform/code_page.h"

namespace gaugekit {
namespace {

// Two digits at least, not at most: 7 gives "07" and 100 gives "100".
std::string TwoDigits(size_t value)
{
    char text[24];
    snprintf(text, sizeof text, "%02u", static_cast<unsigned>(value));
    return text;
}

// A command line's word, quoted when it holds a space.
std::string Word(const std::string& text) { return text.find(' ') == std::string::npos ? text : "\"" + text + "\""; }

// "gaugeNN=FOLDERNAME[!NAME], x, y" for each gauge; `folder` ("" or ending in "/") goes before
// each module's name.
std::string GaugeLines(const Kit& kit, const std::vector<Place>& places, const std::string& folder, bool named)
{
    std::string lines;
    // Stops at the shorter list, so a gauge without a place gets no line.
    for (size_t i = 0; i < kit.gauges.size() && i < places.size(); ++i) {
        const std::string& name = kit.gauges[i].name;
        // The folder goes before the module's name only, not before the gauge's: the fourth gauge,
        // Fuel, with folder "kit/", named and at 10, 20, gives "gauge03=kit/Fuel!Fuel, 10, 20".
        lines += "gauge" + TwoDigits(i) + "=" + folder + name + (named ? "!" + name : "") + ", " +
                 std::to_string(places[i].x) + ", " + std::to_string(places[i].y) + "\r\n";
    }
    return lines;
}

}  // namespace

std::string PanelLines(const Kit& kit, const std::vector<Place>& places)
{
    return GaugeLines(kit, places, "", kit.namedGauges);
}

std::string WindowTitle(const Kit& kit) { return kit.window.title.empty() ? kit.name : kit.window.title; }

std::string UnreadableWindowNames(const Kit& kit, const std::string& background)
{
    std::string ansi;
    uint32_t missing = 0;
    // The converted text is dropped; only success counts. The background is tried only once the
    // title has passed, so when neither can be converted the message tells of the title's letters.
    if (Utf8ToAnsi(WindowTitle(kit), &ansi, &missing) && Utf8ToAnsi(background, &ansi, &missing)) return "";
    // With no title of its own the window takes the kit's name, so the message then blames the
    // name for both and offers a title line as part of the cure.
    return "the kit's name " + kit.name + ", which names the window's background " + background +
           (kit.window.title.empty() ? " and, with no window line, its title," : "") + " holds " +
           OutsideHostCodePage(missing) + ": name the kit file in its letters" +
           (kit.window.title.empty() ? " (and give the window a title: window \"TITLE\")" : "");
}

// Built in UTF-8 and converted once at the end, so the kit's name in the comment goes through the
// same conversion as the title and the file name.
std::string WindowLines(const Kit& kit, const std::vector<Place>& places, const std::string& background, int width)
{
    const KitWindow& window = kit.window;
    std::string text = "// The window of the kit " + kit.name +
                       ", as window 00. In an aircraft's panel.cfg it takes the next free\r\n"
                       "// number (NN): its title goes to [Window Titles] as windowNN=, its section is [WindowNN],\r\n"
                       "// and " + background + " goes beside panel.cfg. gaugekit --install does all of it.\r\n"
                       "[Window Titles]\r\n"
                       "window00=" + WindowTitle(kit) + "\r\n\r\n"
                       "[Window00]\r\n"
                       "file=" + background + "\r\n"
                       "size_mm=" + std::to_string(width) + "\r\n";
    // These test whether the kit gave the key, not its value, so a given 0 is still written.
    if (window.position) text += "position=" + std::to_string(*window.position) + "\r\n";
    if (window.visible) text += "visible=" + std::to_string(*window.visible) + "\r\n";
    if (window.ident) text += "ident=" + std::to_string(*window.ident) + "\r\n";
    std::string ansi;
    // The gauge lines carry no section header of their own and must follow the [Window00] keys
    // directly to belong to that window.
    Utf8ToAnsi(text + PanelLines(kit, places), &ansi);
    return ansi;
}


// The opening comment and the gauge lines both depend on benchFolder and must agree on where the
// modules stand. Unlike WindowLines, the text is returned without conversion to the ANSI code
// page.
std::string BenchPanel(const Kit& kit, const std::vector<Place>& places, const std::string& benchFolder,
                       const std::string& background)
{
    const std::string panel = kit.name + ".panel";
    std::string text = "; " + panel + " - the gauges of " + kit.name +
                       ".kit on the panel bench. The bench looks for the modules in the\r\n"
                       "; folder --gauges names, or else in its own; ";
    if (benchFolder.empty()) {
        text +=
            "these stand beside this file, so in its folder run:\r\n; panelbench " + Word(panel) + " --gauges .\r\n";
    } else {
        // Folder and file are quoted as one word: "my kits" and "demo.panel" give panelbench "my
        // kits/demo.panel".
        text += "these stand in " + benchFolder + "/ below panelbench.exe's folder:\r\n; panelbench " +
                Word(benchFolder + "/" + panel) + "\r\n";
    }
    // The bench's own lines name each gauge in its module, whatever form the kit's panel lines take.
    return text + "[Window00]\r\n" + (background.empty() ? "" : "file=" + background + "\r\n") +
           GaugeLines(kit, places, benchFolder.empty() ? "" : benchFolder + "/", true);
}

std::string KitZip(const std::string& kitName, const std::vector<std::pair<std::string, std::string>>& files)
{
    std::vector<std::pair<std::string, std::string>> entries;
    // The prefix alone makes the folder, as no entry is added for the folder itself: "a.txt" in
    // the kit demo becomes "demo/a.txt". The order given is the order in the archive.
    for (const auto& [name, content] : files) entries.emplace_back(kitName + "/" + name, content);
    return ZipArchive(entries);
}

}  // namespace gaugekit
