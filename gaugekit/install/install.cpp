// install.cpp - the two runs: each reads and checks everything first, then keeps panel.cfg's
// backup, then switches the Gauges folder and the panel folder, each whole (folder/folder_switch.h).
#include "install/install.h"

#include "folder/owned_folder.h"
#include "folder/sha256.h"
#include "host_panel.h"
#include "install/install_record.h"
#include "kit/kit_file.h"
#include "kit/names.h"
#include "kit/wording.h"
#include "outputs/kit_outputs.h"
#include "panel_edits.h"
#include "panel_text.h"
#include "platform/code_page.h"

namespace gaugekit {
namespace {

using Standing = OwnedFolder::Standing;

const char kPanelConfig[] = "panel.cfg";

// Both folders of an aircraft's install, locked and settled, and its panel.cfg read.
struct Aircraft {
    // Both folders' locks live as long as this object, so the whole run, from reading panel.cfg to
    // the last switch, works under them.
    OwnedFolder panel, gauges;
    std::string cfgName;  // panel.cfg as spelt in the folder
    // The bytes as read. Write compares the new text with them to tell whether panel.cfg changes
    // at all, and puts them into the backup.
    std::string cfgBytes;
    panel_config::PanelText text;
    std::string panelKey;  // the aircraft, as the Gauges record names the installs for it
};

// Gives false so that a bool function can return it directly. Functions that return a KitOutcome
// put the outcome after a comma, which drops the false.
bool Refused(KitReport* report, const std::string& why)
{
    report->faults.push_back(why);
    return false;
}

// The simulator's Gauges folder, from <simulator>/Aircraft/<aircraft>/<panel folder>.
std::string FoundGauges(const std::string& panel)
{
    // For SIM/Aircraft/Glider/Panel the parents are SIM/Aircraft/Glider, then SIM/Aircraft, then
    // SIM. RealPath comes first because a relative path such as "." has no parents to climb. An
    // empty result makes the caller ask for --gauges.
    const std::string aircraft = ParentPath(RealPath(panel));
    const std::string aircraftFolder = ParentPath(aircraft);
    if (aircraft.empty() || !SameFileName(FileName(aircraftFolder), "Aircraft")) return std::string();
    const std::string simulator = ParentPath(aircraftFolder);
    std::vector<std::string> names;
    std::string why;
    if (!ListDirectory(simulator, &names, &why)) return std::string();
    // The listing is searched, instead of joining the name "Gauges", to get the folder as it is
    // spelt there, whatever its case; a plain file of that name is passed over.
    for (const std::string& name : names) {
        if (SameFileName(name, "Gauges") && KindOf(JoinPath(simulator, name)) == FileKind::kDirectory)
            return JoinPath(simulator, name);
    }
    return std::string();
}

// Opens both folders without making either, then leaves panel.cfg read and parsed. Faults that can
// be told from the paths alone come before the locks are taken.
bool OpenAircraft(const std::string& panelFolder, const std::string& gaugesFolder, Aircraft* aircraft,
                  KitReport* report)
{
    if (KindOf(panelFolder) != FileKind::kDirectory)
        return Refused(report, panelFolder + ": no such folder; name the aircraft's panel folder, which holds its panel.cfg");
    const std::string gauges = gaugesFolder.empty() ? FoundGauges(panelFolder) : gaugesFolder;
    if (gauges.empty())
        return Refused(report, panelFolder + ": the simulator's Gauges folder cannot be told from it (an aircraft's "
                                             "panel folder is SIMULATOR\\Aircraft\\AIRCRAFT\\Panel): name it with --gauges DIR");
    if (KindOf(gauges) != FileKind::kDirectory) return Refused(report, gauges + ": no such folder");
    // Has to come before the folders are opened: one folder opened twice would be locked twice,
    // and two copies of its record would each be written over the other. Real paths are compared,
    // so two spellings of one folder are caught.
    if (RealPath(gauges) == RealPath(panelFolder))
        return Refused(report, gauges + ": the Gauges folder is the panel folder itself");
    std::string error;
    if (!aircraft->panel.Open(panelFolder, false, &report->notes, &error) ||
        !aircraft->gauges.Open(gauges, false, &report->notes, &error))
        return Refused(report, error);
    aircraft->panelKey = RealPath(panelFolder);
    // Looked up without regard to case, and the spelling found is the one written back, so
    // PANEL.CFG stays PANEL.CFG. With two such files there is no telling which one counts, so the
    // run refuses.
    const std::vector<std::string> spellings = aircraft->panel.Spellings(kPanelConfig);
    if (spellings.size() != 1)
        return Refused(report, JoinPath(panelFolder, kPanelConfig) +
                                   (spellings.empty() ? ": no such file; name the folder that holds the aircraft's panel.cfg"
                                                      : ": there are several files of that name but for case"));
    aircraft->cfgName = spellings[0];
    const std::string cfg = JoinPath(panelFolder, aircraft->cfgName);
    std::string why;
    // When the first test fails the read is not tried and why stays empty, which picks the "not a
    // plain file" message.
    if (!IsPlainFile(cfg) || !ReadWholeFile(cfg, panel_config::kMaxPanelConfigBytes, &aircraft->cfgBytes, &why))
        return Refused(report, cfg + ": " + (why.empty() ? "not a plain file" : why));
    panel_config::Fault fault;
    // The parsed text must write back to the very bytes read. Later edits then change just their
    // own lines, and an unedited text compares equal to cfgBytes in Write. A text that parses but
    // writes back differently has no fault to quote, hence the general wording.
    if (!panel_config::ParsePanelText(aircraft->cfgBytes, &aircraft->text, &fault) ||
        panel_config::WritePanelText(aircraft->text) != aircraft->cfgBytes)
        return Refused(report, cfg + ":" + (fault.line ? std::to_string(fault.line) + ":" : std::string()) + " " +
                                   (fault.what.empty() ? "its lines cannot be written back as they are" : fault.what) +
                                   "; gaugekit changes only a panel configuration it can write back byte for byte");
    return true;
}

// Several aircraft share the Gauges folder, so the owner names the aircraft too. A kit "engine"
// installed in two aircraft gives its module two owners, and taking it out of one leaves the
// module for the other. These texts are stored in the record: change their form and earlier
// installs are no longer recognised as the kit's own.
std::string GaugesOwner(const Aircraft& aircraft, const std::string& kit)
{
    return "install " + kit + " for " + aircraft.panelKey;
}
// The panel folder belongs to one aircraft, so the kit's name is enough.
std::string PanelOwner(const std::string& kit) { return "install " + kit; }

// The kit's earlier install in this aircraft, or false; a block that cannot be read refuses the run.
bool EarlierInstall(OwnedFolder& panel, const std::string& kit, InstallEntry* entry, bool* found, KitReport* report)
{
    *found = false;
    for (const RecordBlock& block : panel.Record().blocks) {
        if (block.name != InstallBlockName(kit)) continue;
        // An unreadable block is not treated as no install: the run would then add the kit's lines
        // a second time, with no way to take the first ones back.
        if (!ReadInstallBlock(block, entry))
            return Refused(report, JoinPath(panel.Path(), kRecordFileName) + ": the install of " + kit +
                                       " cannot be read; the aircraft is left as it is");
        *found = true;
    }
    return true;
}

// A file of the run into one folder, for one owner: put in when it may replace what stands there,
// refused (naming it) when not. The record gets the file with the owner added.
bool PlaceFile(OwnedFolder& folder, const KitFile& file, const std::string& owner, std::vector<std::string>* refused,
               std::vector<std::string>* notes)
{
    // Becomes true when the folder already holds these bytes under exactly this spelling, so that
    // the file need not be written.
    bool same = false;
    // Works on the change and the record in memory; the disk is untouched until Write. A refusal
    // is added to the list and the loop goes on, so the caller must look at the list before it
    // writes.
    for (const std::string& spelt : folder.Spellings(file.first)) {
        const Standing standing = folder.StandingOf(spelt, file.second, owner);
        const std::string path = JoinPath(folder.Path(), spelt);
        if (standing == Standing::kSame) {
            // The right bytes under another spelling, say ALT.GAU for alt.gau, are taken away and
            // put in again under the kit's spelling.
            same = spelt == file.first;
            if (!same) folder.change.take.push_back(spelt);
        } else if (standing == Standing::kOwn) {
            // A file of exactly this name needs no removal, since the switch moves it aside when
            // it puts the new one in its place.
            if (spelt != file.first) folder.change.take.push_back(spelt);
        } else if (standing == Standing::kShared) {
            refused->push_back(path + ": installed for another aircraft too, whose panels still use it as it is");
        } else {
            refused->push_back(path + ": " + OwnedFolder::WhyKept(standing) +
                               (standing == Standing::kAnother ? " (another maker's gauge of the same file name?)" : "") +
                               ", so it is not written over");
        }
    }
    RecordedFile* recorded = FindRecorded(&folder.Record(), file.first);
    // A file that gaugekit has no record of is kept out of the record, with no owner added.
    // Release goes by the record, so an uninstall will not remove it.
    if (same && !recorded) {
        notes->push_back("kept " + JoinPath(folder.Path(), file.first) +
                         ": it holds the kit's module already, put there by hand, and stays when the kit is uninstalled");
        return true;
    }
    // With the bytes already there nothing is written, yet the record below still gains the owner.
    // That is how a second aircraft comes to share a module.
    if (!same) folder.change.put.push_back(file);
    if (!recorded) {
        folder.Record().files.push_back({file.first, Sha256Hex(file.second), {owner}});
    } else {
        // The name follows the kit's new spelling and the hash its new bytes, as the next run's
        // StandingOf checks the file on the disk against this hash.
        recorded->name = file.first;
        recorded->hash = Sha256Hex(file.second);
        if (!HasOwner(recorded->owners, owner)) recorded->owners.push_back(owner);
    }
    return true;
}

// Lets go of every file `owner` has in the folder but those of `keep`: a file no other owner has
// is removed when it is as written, else left; each said.
void Release(OwnedFolder& folder, const std::string& owner, const std::vector<KitFile>& keep,
             std::vector<std::string>* notes)
{
    // A reference into the live record: entries change and go as the loop runs, so i moves on only
    // past an entry that stays.
    std::vector<RecordedFile>& files = folder.Record().files;
    for (size_t i = 0; i < files.size();) {
        RecordedFile& file = files[i];
        bool kept = false;
        for (const KitFile& one : keep) kept = kept || SameFileName(one.first, file.name);
        if (kept || !HasOwner(file.owners, owner)) {
            ++i;
            continue;
        }
        // Stepping k back after an erase looks again at the slot the next owner moved into. At 0
        // the unsigned k wraps round, and the loop's ++k brings it back to 0.
        for (size_t k = 0; k < file.owners.size(); ++k) {
            if (SameFileName(file.owners[k], owner)) file.owners.erase(file.owners.begin() + static_cast<long>(k--));
        }
        // Somebody else still uses the file, so it stays on the disk and in the record with the
        // shorter owner list.
        if (!file.owners.empty()) {
            ++i;
            continue;
        }
        for (const std::string& spelt : folder.Spellings(file.name)) {
            const std::string path = JoinPath(folder.Path(), spelt);
            // Asked with no owner, now that the list is empty, so an unchanged file comes out as
            // kOwn. The entry must still be in the record at this point: erased earlier, the file
            // would be kAnother and stay behind.
            const Standing standing = folder.StandingOf(spelt, "", "");
            if (standing == Standing::kOwn) {
                folder.change.take.push_back(spelt);
                notes->push_back("removed " + path);
            } else {
                notes->push_back("left " + path + ": changed since gaugekit installed it");
            }
        }
        // The entry goes whether the file was removed, left or already missing, so a file left
        // behind is no longer gaugekit's.
        files.erase(files.begin() + static_cast<long>(i));
    }
}

// With an entry, replaces the kit's block where it stands or appends a new one; with null, removes
// it. Returning at the first match also keeps the loop from going on with an index the erase has
// shifted.
void SetInstallBlock(OwnedFolder& panel, const std::string& kit, const InstallEntry* entry)
{
    std::vector<RecordBlock>& blocks = panel.Record().blocks;
    for (size_t i = 0; i < blocks.size(); ++i) {
        if (blocks[i].name != InstallBlockName(kit)) continue;
        if (entry)
            blocks[i] = InstallBlock(*entry);
        else
            blocks.erase(blocks.begin() + static_cast<long>(i));
        return;
    }
    if (entry) blocks.push_back(InstallBlock(*entry));
}

// Checks both folders' changes, keeps panel.cfg's backup when it changes, then switches the Gauges
// folder and the panel folder.
bool Write(Aircraft& aircraft, const std::string& newCfg, std::string* backup, KitReport* report)
{
    // Has to come before Prepare, which then checks panel.cfg for being read-only or in use and
    // adds the record behind it as the last file.
    if (newCfg != aircraft.cfgBytes) aircraft.panel.change.put.emplace_back(aircraft.cfgName, newCfg);
    std::string error;
    // Both folders are checked before the backup is made or either is switched, so a read-only
    // file in the panel folder is found while the Gauges folder is still as it was.
    if (!aircraft.gauges.Prepare(&error) || !aircraft.panel.Prepare(&error)) return Refused(report, error);
    if (newCfg != aircraft.cfgBytes) {
        // Takes the lowest free number: with .bak1 and .bak2 there, the backup becomes .bak3.
        // Spellings catches a name that differs in case, and PathExists one that appeared after
        // the folder was listed. The backup stays even when a switch below fails.
        for (int number = 1;; ++number) {
            const std::string name = aircraft.cfgName + ".bak" + std::to_string(number);
            if (!aircraft.panel.Spellings(name).empty() || PathExists(JoinPath(aircraft.panel.Path(), name))) continue;
            std::string why;
            if (!CreateNewFile(JoinPath(aircraft.panel.Path(), name), aircraft.cfgBytes, &why))
                return Refused(report, JoinPath(aircraft.panel.Path(), name) + ": " + why + "; nothing changed");
            *backup = name;
            break;
        }
    }
    // The modules go in first, so an install does not leave panel.cfg naming modules that are not
    // there yet. The folders are switched one after the other, and a failure in the second does
    // not undo the first; the message then says which half is new.
    if (!aircraft.gauges.Switch(&error)) return Refused(report, error + "; nothing changed");
    if (!aircraft.panel.Switch(&error))
        return Refused(report, error + "; the modules in " + aircraft.gauges.Path() +
                                   " are the new ones, panel.cfg and the rest of the panel folder as they were: run "
                                   "gaugekit again");
    return true;
}

// The window of the aircraft a kit names, by its number or title.
bool FindWindow(const Aircraft& aircraft, const KitWindow& window, int* number, KitReport* report)
{
    // A window number of 0 or more decides alone; otherwise the title is compared without regard
    // to case. A match that the host does not make, or that has no section line, is passed over
    // and the search goes on, so a later window of the same title can still be found.
    const panel_config::HostPanel host = panel_config::ReadHostPanel(aircraft.text);
    std::string title;  // as panel.cfg spells it, in the host's code page
    Utf8ToAnsi(window.existingTitle, &title);
    for (const panel_config::HostWindow& one : host.windows) {
        const bool match = window.existingNumber >= 0 ? one.number == window.existingNumber
                                                      : one.title.Given() && SameFileName(one.title.value, title);
        if (match && one.made && one.sectionLine) {
            *number = one.number;
            return true;
        }
    }
    return Refused(report, JoinPath(aircraft.panel.Path(), aircraft.cfgName) + ": the aircraft has no window " +
                               (window.existingNumber >= 0 ? std::to_string(window.existingNumber)
                                                           : "\"" + window.existingTitle + "\"") +
                               " that the host makes, which the kit names");
}

}  // namespace

// The kit is read and its parts are made before a folder is opened, so a faulty kit is refused
// without touching the aircraft. The edits to panel.cfg, the file changes and the record are then
// prepared in memory, and Write puts them on the disk at the end.
KitOutcome InstallKit(const std::string& kitPath, const std::string& panelFolder, const std::string& gaugesFolder,
                      KitReport* report)
{
    Kit kit;
    report->kit = kitPath;
    if (!ReadKit(kitPath, &kit, &report->faults)) return kKitRefused;
    report->notes = kit.notes;
    KitParts parts;
    // A bare file name has no parent path, so "." stands for the current folder.
    const std::string kitDir = ParentPath(kitPath).empty() ? "." : ParentPath(kitPath);
    if (!MakeKitParts(kit, kitDir, &parts, report)) return kKitRefused;
    // The aircraft's window names its background and its title in the code page the host reads.
    const std::string unreadable = UnreadableWindowNames(kit, parts.window.backgroundName);
    // Gauges put into a window the aircraft already has write neither a title nor a background
    // name into panel.cfg, so the check is skipped for them.
    if (!kit.window.existing && !unreadable.empty())
        return Refused(report, kit.shown + ": " + unreadable + "; nothing is installed"), kKitRefused;

    Aircraft aircraft;
    if (!OpenAircraft(panelFolder, gaugesFolder, &aircraft, report)) return kKitNotWritten;
    InstallEntry earlier;
    bool installed = false;
    if (!EarlierInstall(aircraft.panel, kit.name, &earlier, &installed, report)) return kKitNotWritten;
    const std::string cfgPath = JoinPath(aircraft.panel.Path(), aircraft.cfgName);

    std::vector<panel_config::NewGauge> gauges;
    // Places and gauges are matched by index, so parts.places must hold one entry for each of the
    // kit's gauges, in the same order.
    for (size_t i = 0; i < kit.gauges.size(); ++i)
        gauges.push_back({kit.gauges[i].name, kit.namedGauges ? kit.gauges[i].name : "", parts.places[i].x,
                          parts.places[i].y, false, 0, 0});
    // Its edit is filled in by AddWindow or AddGauges below. Stored in the record, it is what a
    // later run hands to TakeBack to find these lines again.
    InstallEntry entry;
    entry.kit = kit.name;
    entry.gauges = aircraft.gauges.Path();
    entry.ownWindow = !kit.window.existing;
    panel_config::PanelText text = aircraft.text;
    panel_config::Fault fault;
    // The earlier install's lines are replaced in place when the new ones go where they went.
    int number = -1;
    // Searched in aircraft.text, before any earlier lines are taken out. For a window of the kit's
    // own, number stays -1 until one is picked further down.
    if (kit.window.existing && !FindWindow(aircraft, kit.window, &number, report)) return kKitNotWritten;
    // An earlier install in window 2 is replaced in place when the kit names window 2 again. When
    // it now names window 3, or wants its own window instead, the old lines are taken back first
    // and the new ones added as for a first install.
    const bool inPlace = installed && earlier.ownWindow == entry.ownWindow && (entry.ownWindow || earlier.edit.window == number);
    if (installed && !inPlace && !panel_config::TakeBack(&text, earlier.edit, &fault))
        return Refused(report, cfgPath + ":" + std::to_string(fault.line) + ": " + fault.what +
                                   ": the lines the last install of the kit wrote were changed since; uninstall it "
                                   "or put them back as they were"),
               kKitNotWritten;
    bool edited = false;
    if (entry.ownWindow) {
        if (inPlace) {
            // Reinstalling keeps the window's number. Otherwise a free one is sought in text, from
            // which the lines of an earlier install have already gone.
            number = earlier.edit.window;
        } else if (!panel_config::NextFreeWindow(text, panel_config::kLaterHighestWindow, &number, &fault)) {
            return Refused(report, cfgPath + ": no window for the kit: " + fault.what), kKitNotWritten;
        }
        panel_config::NewWindow window;
        Utf8ToAnsi(WindowTitle(kit), &window.title);
        Utf8ToAnsi(parts.window.backgroundName, &window.file);
        window.sizeWidth = parts.window.plateWidth;
        window.position = kit.window.position;
        window.visible = kit.window.visible;
        window.ident = kit.window.ident;
        window.gauges = gauges;
        // The earlier edit is handed over just for a replacement in place; null means that the
        // lines are new.
        edited = panel_config::AddWindow(&text, number, window, &entry.edit, &fault, inPlace ? &earlier.edit : nullptr);
    } else {
        edited = panel_config::AddGauges(&text, number, gauges, panel_config::kHighestGauge, &entry.edit, &fault,
                                         inPlace ? &earlier.edit : nullptr);
    }
    if (!edited)
        return Refused(report, cfgPath + ":" + (fault.line ? std::to_string(fault.line) + ":" : std::string()) + " " +
                                   fault.what + (inPlace ? ": the lines the last install of the kit wrote were "
                                                           "changed since; uninstall it or put them back as they were"
                                                         : "")),
               kKitNotWritten;

    std::vector<std::string> refused;
    const std::string owner = GaugesOwner(aircraft, kit.name);
    // All the modules are gone through before the run refuses, so the user gets the whole list of
    // files in the way at once.
    for (const KitFile& module : parts.modules) PlaceFile(aircraft.gauges, module, owner, &refused, &report->notes);
    // Comes after the new modules are placed, and drops what the earlier install had and this one
    // lacks: if it wrote alt and asi and the kit now makes alt and vsi, asi is released.
    Release(aircraft.gauges, owner, parts.modules, &report->notes);
    // The kit's own window stands on its background, beside panel.cfg; gauges put into a window
    // the aircraft has stand on that window's.
    std::vector<KitFile> panelFiles;
    if (entry.ownWindow) panelFiles.emplace_back(parts.window.backgroundName, parts.window.background);
    for (const KitFile& file : panelFiles) PlaceFile(aircraft.panel, file, PanelOwner(kit.name), &refused, &report->notes);
    // With an empty list, when the kit moved from its own window into the aircraft's, this
    // releases the background the earlier install put in.
    Release(aircraft.panel, PanelOwner(kit.name), panelFiles, &report->notes);
    // The changes and both records exist only in memory so far, so leaving here drops them and the
    // kit's files are not written.
    if (!refused.empty()) {
        for (const std::string& one : refused) report->faults.push_back(one);
        report->faults.push_back(kit.name + ": nothing installed; give the kit's gauges other names, or remove the "
                                            "files named");
        return kKitNotWritten;
    }
    // Has to come before Write, where Prepare turns the record into the text that is stored.
    SetInstallBlock(aircraft.panel, kit.name, &entry);
    std::string backup;
    if (!Write(aircraft, panel_config::WritePanelText(text), &backup, report)) return kKitNotWritten;
    // Write names a backup just when panel.cfg changed, so installing the same kit again with the
    // same lines mentions none.
    report->made = "kit " + kit.name + " installed: " +
                   (entry.ownWindow ? "window " + std::to_string(number) + " \"" +
                                          (kit.window.title.empty() ? kit.name : kit.window.title) + "\""
                                    : Counted(gauges.size(), "gauge") + " in window " + std::to_string(number)) +
                   " of " + cfgPath + (backup.empty() ? "" : " (the earlier one kept as " + backup + ")") + ", " +
                   Counted(parts.modules.size(), "module") + " in " + aircraft.gauges.Path() +
                   (entry.ownWindow ? ", its background " + parts.window.backgroundName + " beside panel.cfg" : "");
    return kKitMade;
}

// Goes by the kit's name and the record alone. The kit file is not opened, so an uninstall works
// when it was edited since or is gone.
KitOutcome UninstallKit(const std::string& kitPath, const std::string& panelFolder, const std::string& gaugesFolder,
                        KitReport* report)
{
    std::string name = FileName(kitPath);
    // Cuts the ending in any case: Engine.KIT gives Engine. A name that is nothing but ".kit" has
    // 4 characters and is left whole for KitNameError to judge.
    if (name.size() > 4 && SameFileName(name.substr(name.size() - 4), ".kit")) name.resize(name.size() - 4);
    const std::string bad = KitNameError(name);
    if (!bad.empty()) return Refused(report, kitPath + ": " + bad), kKitRefused;

    // The Gauges folder the install wrote into, unless named.
    std::string gauges = gaugesFolder;
    // OpenAircraft needs the Gauges folder before it can open anything, so the record is read once
    // ahead of it, without the lock. A failure here is not reported: gauges stays empty, and
    // OpenAircraft looks for the folder itself and reads the record again under the lock.
    if (gauges.empty()) {
        FolderRecord record;
        bool present = false;
        std::string error;
        if (ReadFolderRecord(panelFolder, &record, &present, &error)) {
            for (const RecordBlock& block : record.blocks) {
                InstallEntry entry;
                if (block.name == InstallBlockName(name) && ReadInstallBlock(block, &entry)) gauges = entry.gauges;
            }
        }
    }
    Aircraft aircraft;
    if (!OpenAircraft(panelFolder, gauges, &aircraft, report)) return kKitNotWritten;
    InstallEntry entry;
    bool installed = false;
    if (!EarlierInstall(aircraft.panel, name, &entry, &installed, report)) return kKitNotWritten;
    if (!installed)
        return Refused(report, panelFolder + ": the kit " + name + " is not installed here (" + kRecordFileName +
                                   " names no install of it)"),
               kKitNotWritten;
    const std::string cfgPath = JoinPath(aircraft.panel.Path(), aircraft.cfgName);
    panel_config::PanelText text = aircraft.text;
    panel_config::Fault fault;
    // Where an install refuses, an uninstall goes on: lines changed since are left, with a note
    // saying where, and the files and the record are still let go. The text is set back to the one
    // read, in case TakeBack had already altered it, so Write sees no change to panel.cfg and
    // makes no backup.
    if (!panel_config::TakeBack(&text, entry.edit, &fault)) {
        text = aircraft.text;
        report->notes.push_back("left " + (entry.ownWindow ? "window " + std::to_string(entry.edit.window)
                                                           : "the kit's gauge lines in window " +
                                                                 std::to_string(entry.edit.window)) +
                                " in " + cfgPath + ": changed since the install (line " + std::to_string(fault.line) +
                                ": " + fault.what + ")");
    }
    // With nothing to keep, the kit gives up every file it owns here. Modules that another
    // aircraft's install also owns stay.
    Release(aircraft.gauges, GaugesOwner(aircraft, name), {}, &report->notes);
    Release(aircraft.panel, PanelOwner(name), {}, &report->notes);
    // When this was the last thing the record held, Prepare removes the record file as well.
    SetInstallBlock(aircraft.panel, name, nullptr);
    std::string backup;
    if (!Write(aircraft, panel_config::WritePanelText(text), &backup, report)) return kKitNotWritten;
    report->made = "kit " + name + " uninstalled from " + cfgPath +
                   (backup.empty() ? "" : " (the earlier one kept as " + backup + ")");
    return kKitMade;
}

}  // namespace gaugekit
