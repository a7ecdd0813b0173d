// make_kit.cpp - gaugekit: a whole kit run. Everything is made in memory from the kit file and its
// art folders first, so that a refused kit writes nothing and a good one leaves nothing stale.
#include "make_kit.h"

#include <stdint.h>

#include "art/own_art.h"
#include "carried/templates.h"
#include "kit/kit_file.h"
#include "layout/image_base.h"
#include "layout/layout.h"
#include "module/module_maker.h"
#include "module/module_orders.h"
#include "outputs/kit_outputs.h"
#include "platform/files.h"

namespace gaugekit {

namespace {

const char kModuleSuffix[] = ".gau";

bool IsModuleFile(const std::string& name)
{
    const size_t suffix = sizeof kModuleSuffix - 1;
    if (name.size() <= suffix) return false;
    for (size_t i = 0; i < suffix; ++i) {
        char c = name[name.size() - suffix + i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != kModuleSuffix[i]) return false;
    }
    return true;
}

// Whether a bench panel file that gaugekit wrote stands in the folder: "X.panel" opening with the
// comment every run writes into it. Such a folder is a kit's, and its modules and panel lines are
// gaugekit's own to replace.
bool HoldsKitPanel(const std::vector<std::string>& names, const std::string& folder)
{
    const char suffix[] = ".panel";
    const size_t length = sizeof suffix - 1;
    for (const std::string& name : names) {
        if (name.size() <= length || name.compare(name.size() - length, length, suffix) != 0) continue;
        const std::string stem = name.substr(0, name.size() - length);
        const std::string opening = "; " + name + " - the gauges of " + stem + ".kit ";
        std::string bytes, why;
        if (ReadWholeFile(JoinPath(folder, name), 64 * 1024, &bytes, &why) && bytes.rfind(opening, 0) == 0) return true;
    }
    return false;
}

// Writes each file into the folder; `error` names the file that could not be written, and why.
bool WriteFiles(const std::string& folder, const std::vector<KitFile>& files, std::string* error)
{
    for (const KitFile& file : files) {
        std::string why;
        if (!WriteWholeFile(JoinPath(folder, file.first), file.second, &why)) {
            *error = JoinPath(folder, file.first) + ": " + why;
            return false;
        }
    }
    return true;
}

}  // namespace

bool MakeKitFiles(const Kit& kit, const std::string& kitDir, std::vector<KitFile>* files, KitReport* report)
{
    files->clear();
    std::vector<ModuleOrder> orders;
    if (!KitModuleOrders(kit, kitDir, &orders, &report->faults)) return false;

    std::vector<Place> places;
    std::string fault;
    if (!LayOut(kit, &places, &report->notes, &fault)) {
        report->faults.push_back(fault);
        return false;
    }
    for (size_t i = 0; i < kit.gauges.size(); ++i) {
        const KitGauge& gauge = kit.gauges[i];
        const ModuleOrder& order = orders[i];
        std::string module, error;
        if (!MakeModule(order, &module, &error)) {
            report->faults.push_back(kit.shown + ":" + std::to_string(gauge.line) + ": the module " + gauge.name +
                                     kModuleSuffix + " cannot be made: " + error);
            return false;
        }
        files->emplace_back(gauge.name + kModuleSuffix, std::move(module));
    }
    files->emplace_back("panel.cfg", PanelLines(kit, places, ""));
    // The zip holds what a panel builder hands on: the modules and the panel lines.
    const std::vector<KitFile> zipped(*files);
    files->emplace_back(kit.name + ".panel", BenchPanel(kit, places));
    files->emplace_back(kit.name + ".zip", KitZip(kit.name, zipped));
    return true;
}

bool WriteKitFolder(const std::string& folder, const std::vector<KitFile>& files, std::string* error)
{
    // The file layer says what is wrong; the message names the path it was wrong with.
    std::string why;
    if (!MakeDirectories(folder, &why)) {
        *error = folder + ": " + why;
        return false;
    }
    // Only a folder an earlier run wrote (it holds the panel lines and gaugekit's bench panel) loses
    // its other modules: any other folder, say the simulator's own gauges folder, keeps what it had.
    // Panel lines gaugekit did not write, such as an aircraft's own panel configuration, are never
    // written over.
    if (KindOf(JoinPath(folder, "panel.cfg")) != FileKind::kMissing) {
        std::vector<std::string> present;
        if (!ListDirectory(folder, &present, &why)) {
            *error = folder + ": " + why;
            return false;
        }
        if (!HoldsKitPanel(present, folder)) {
            *error = JoinPath(folder, "panel.cfg") +
                     ": no run of gaugekit wrote it (an aircraft's panel configuration?), so it is not written "
                     "over: make the kit into a folder of its own";
            return false;
        }
        for (const std::string& name : present) {
            if (!IsModuleFile(name)) continue;
            bool made = false;
            for (const KitFile& file : files) made = made || file.first == name;
            // Removed before the new ones are written: on Windows a stale "Battery.gau" is the
            // file the new BATTERY.gau would otherwise be written into, under its old spelling.
            if (!made && !RemoveFile(JoinPath(folder, name), &why)) {
                *error = JoinPath(folder, name) + ": " + why;
                return false;
            }
        }
    }
    return WriteFiles(folder, files, error);
}

KitOutcome MakeKit(const std::string& kitPath, const std::string& outDir, KitReport* report)
{
    Kit kit;
    if (!ReadKit(kitPath, &kit, &report->faults)) return kKitRefused;
    report->notes = kit.notes;
    std::vector<KitFile> files;
    // A kit file named without a folder lies in the working folder, whose art folders are below ".".
    const std::string kitDir = ParentPath(kitPath).empty() ? "." : ParentPath(kitPath);
    if (!MakeKitFiles(kit, kitDir, &files, report)) return kKitRefused;
    const std::string folder = outDir.empty() ? JoinPath(ParentPath(kitPath), kit.name) : outDir;
    std::string error;
    if (!WriteKitFolder(folder, files, &error)) {
        report->faults.push_back(error);
        return kKitNotWritten;
    }
    report->made = "kit " + kit.name + ": " + std::to_string(kit.gauges.size()) + " modules, panel.cfg, " + kit.name +
                   ".panel and " + kit.name + ".zip in " + folder;
    return kKitMade;
}

KitOutcome WriteGeneratedArt(const std::string& kindName, const std::string& colour, const std::string& folder,
                             KitReport* report)
{
    ModuleKind kind;
    if (kindName == "switch" && colour.empty()) {
        kind = ModuleKind::Switch;
    } else if (kindName == "lamp") {
        kind = ModuleKind::Lamp;
    } else {
        report->faults.push_back(kindName == "switch" ? "a switch has no colour: gaugekit --art switch DIR"
                                                      : "unknown kind \"" + kindName + "\": switch or lamp");
        return kKitRefused;
    }
    const std::string lampColour = kind == ModuleKind::Lamp && colour.empty() ? kDefaultColour : colour;
    ModuleArt art;
    if (!GeneratedArt(kind, lampColour, &art)) {
        std::string colours;
        for (const std::string& known : LampColours()) colours += (colours.empty() ? "" : ", ") + known;
        report->faults.push_back("unknown colour \"" + lampColour + "\": a lamp is one of " + colours);
        return kKitRefused;
    }
    const std::vector<std::string> names = ArtFilesOf(kind);
    const std::string* contents[] = {&art.background, &art.first, &art.second, &art.click};
    std::vector<KitFile> files;
    for (size_t i = 0; i < names.size() && i < 4; ++i) files.emplace_back(names[i], *contents[i]);
    // A folder of edited pictures is never written over: the edits would be lost without a word.
    std::string present;
    for (const KitFile& file : files) {
        if (KindOf(JoinPath(folder, file.first)) != FileKind::kMissing)
            present += (present.empty() ? "" : ", ") + file.first;
    }
    if (!present.empty()) {
        report->faults.push_back(folder + ": holds " + present +
                                 " already; gaugekit --art writes into a folder without them, so that no edited "
                                 "picture is lost");
        return kKitRefused;
    }
    std::string error;
    if (!MakeDirectories(folder, &error) || !WriteFiles(folder, files, &error)) {
        report->faults.push_back(error.rfind(folder, 0) == 0 ? error : folder + ": " + error);
        return kKitNotWritten;
    }
    std::string written;
    for (const KitFile& file : files) written += (written.empty() ? "" : ", ") + file.first;
    report->made = "art of a " + (kind == ModuleKind::Switch ? std::string("switch") : lampColour + " lamp") + ": " +
                   written + " in " + folder;
    return kKitMade;
}

}  // namespace gaugekit
