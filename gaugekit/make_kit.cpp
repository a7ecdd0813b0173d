// make_kit.cpp - gaugekit: a whole kit run. Everything is made in memory from the kit file and its
// art folders first, so that a refused kit writes nothing and a good one leaves nothing stale.
#include "make_kit.h"

#include <stdint.h>

#include <algorithm>

#include "art/own_art.h"
#include "carried/templates.h"
#include "folder/owned_folder.h"
#include "folder/sha256.h"
#include "kit/kit_file.h"
#include "kit/wording.h"
#include "layout/image_base.h"
#include "layout/layout.h"
#include "layout/window_layout.h"
#include "module/module_maker.h"
#include "module/module_orders.h"
#include "outputs/kit_outputs.h"
#include "platform/files.h"

namespace gaugekit {

namespace {

const char kModuleSuffix[] = ".gau";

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

bool MakeKitParts(const Kit& kit, const std::string& kitDir, KitParts* parts, KitReport* report)
{
    *parts = KitParts();
    std::vector<ModuleOrder> orders;
    // Every gauge's pictures and every placard checked, whatever is wrong with any, and what is
    // found said in the order of the kit's lines.
    const bool drawn = KitModuleOrders(kit, kitDir, &orders, &report->faults);
    const bool laidOut = LayOutWindow(kit, &parts->window, &report->notes, &report->faults);
    InLineOrder(kit.shown, &report->notes);
    InLineOrder(kit.shown, &report->faults);
    if (!drawn || !laidOut) return false;
    parts->places = parts->window.places;
    for (size_t i = 0; i < kit.gauges.size(); ++i) {
        const KitGauge& gauge = kit.gauges[i];
        std::string module, error;
        if (!MakeModule(orders[i], &module, &error)) {
            report->faults.push_back(kit.shown + ":" + std::to_string(gauge.line) + ": the module " + gauge.name +
                                     kModuleSuffix + " cannot be made: " + error);
            return false;
        }
        parts->modules.emplace_back(gauge.name + kModuleSuffix, std::move(module));
    }
    return true;
}

bool MakeKitFiles(const Kit& kit, const std::string& kitDir, std::vector<KitFile>* files, KitReport* report)
{
    files->clear();
    KitParts parts;
    if (!MakeKitParts(kit, kitDir, &parts, report)) return false;
    *files = parts.modules;
    const std::string unreadable = UnreadableWindowNames(kit, parts.window.backgroundName);
    if (!unreadable.empty()) report->notes.push_back(kit.shown + ": note: " + unreadable + "; window.cfg has ? for it");
    files->emplace_back("panel.cfg", PanelLines(kit, parts.places));
    files->emplace_back("window.cfg", WindowLines(kit, parts.places, parts.window.backgroundName, parts.window.plateWidth));
    files->emplace_back(parts.window.backgroundName, parts.window.background);
    // The zip holds what a panel builder hands on: the modules, the panel lines, the window and its
    // background.
    const std::vector<KitFile> zipped(*files);
    files->emplace_back(kit.name + ".panel", BenchPanel(kit, parts.places, "", parts.window.backgroundName));
    files->emplace_back(kit.name + ".zip", KitZip(kit.name, zipped));
    return true;
}

bool WriteKitFolder(const std::string& folder, const std::vector<KitFile>& files, KitReport* report, std::string* error)
{
    OwnedFolder owned;
    if (!owned.Open(folder, true, &report->notes, error)) return false;
    FolderRecord& record = owned.Record();
    FolderRecord next;
    next.blocks = record.blocks;
    for (const RecordedFile& file : record.files) {
        if (!file.owners.empty()) next.files.push_back(file);  // an install's, not this folder's kit's
    }
    std::vector<std::string> refused;
    for (const KitFile& file : files) {
        bool same = false;
        for (const std::string& spelt : owned.Spellings(file.first)) {
            const OwnedFolder::Standing standing = owned.StandingOf(spelt, file.second, "");
            if (standing == OwnedFolder::Standing::kSame && spelt == file.first) {
                same = true;
            } else if (standing == OwnedFolder::Standing::kOwn || standing == OwnedFolder::Standing::kSame) {
                // The earlier run's file under another spelling: Windows takes it for this one.
                if (spelt != file.first) owned.change.take.push_back(spelt);
            } else {
                refused.push_back(JoinPath(folder, spelt) + ": " + OwnedFolder::WhyKept(standing) +
                                  ", so it is not written over");
            }
        }
        const RecordedFile* earlier = FindRecorded(&record, file.first);
        // A file that holds these bytes and that no run of the kit wrote stays someone else's.
        if (same && !(earlier && earlier->owners.empty())) continue;
        next.files.push_back({file.first, Sha256Hex(file.second), {}});
        if (!same) owned.change.put.push_back(file);
    }
    for (const RecordedFile& file : record.files) {
        bool made = false;
        for (const KitFile& kit : files) made = made || SameFileName(kit.first, file.name);
        if (made || !file.owners.empty()) continue;
        for (const std::string& spelt : owned.Spellings(file.name)) {
            const OwnedFolder::Standing standing = owned.StandingOf(spelt, "", "");
            if (standing == OwnedFolder::Standing::kOwn) {
                owned.change.take.push_back(spelt);
                report->notes.push_back("removed " + JoinPath(folder, spelt) + ": the kit no longer makes it");
            } else {
                report->notes.push_back("left " + JoinPath(folder, spelt) + ": " + OwnedFolder::WhyKept(standing) +
                                        "; gaugekit no longer counts it as its own");
            }
        }
    }
    if (!refused.empty()) {
        for (size_t i = 0; i + 1 < refused.size(); ++i) report->faults.push_back(refused[i]);
        *error = refused.back();
        const std::string cfg = JoinPath(folder, "panel.cfg");
        for (const std::string& one : refused) {
            if (one.rfind(cfg + ":", 0) == 0)
                *error += "\n" + folder + ": an aircraft's panel folder? gaugekit --install " + folder +
                          " adds the kit's window to its panel.cfg";
        }
        *error += "\n" + folder + ": nothing written; make the kit into a folder of its own";
        return false;
    }
    record = next;
    return owned.Commit(error);
}

KitOutcome MakeKit(const std::string& kitPath, const std::string& outDir, KitReport* report)
{
    Kit kit;
    report->kit = kitPath;
    if (!ReadKit(kitPath, &kit, &report->faults)) return kKitRefused;
    report->notes = kit.notes;
    std::vector<KitFile> files;
    // A kit file named without a folder lies in the working folder, whose art folders are below ".".
    const std::string kitDir = ParentPath(kitPath).empty() ? "." : ParentPath(kitPath);
    if (!MakeKitFiles(kit, kitDir, &files, report)) return kKitRefused;
    const std::string folder = outDir.empty() ? JoinPath(ParentPath(kitPath), kit.name) : outDir;
    std::string error;
    if (!WriteKitFolder(folder, files, report, &error)) {
        report->faults.push_back(error);
        return kKitNotWritten;
    }
    report->made = "kit " + kit.name + ": " + Counted(kit.gauges.size(), "module") + ", panel.cfg, window.cfg, " +
                   kit.name + ".bmp, " + kit.name + ".panel and " + kit.name + ".zip in " + folder;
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
    report->made = "art of " + WithArticle(kind == ModuleKind::Switch ? "switch" : lampColour + " lamp") + ": " +
                   written + " in " + folder;
    return kKitMade;
}

}  // namespace gaugekit
