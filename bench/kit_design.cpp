// kit_design.cpp - the kit's gauges on the panel, their moves and undo, and saving their places.
#include "kit_design.h"

#include <windows.h>

#include <algorithm>

#include "file_replace.h"
#include "host_panel.h"
#include "path_text.h"

namespace {

constexpr size_t kMaxKitBytes = 1 << 20;

// The kit's name: its file's name without ".kit".
std::string KitName(const std::string& path)
{
    const std::string name = FileNameOf(path);
    return name.size() > 4 ? name.substr(0, name.size() - 4) : name;
}

bool ReadKit(const std::string& path, std::string& bytes, kit_places::KitText& text, std::string& error)
{
    if (!ReadWholeFile(path, kMaxKitBytes, bytes, error)) return false;
    if (kit_places::ReadKitText(bytes, &text, &error)) return true;
    error = path + ": " + error;
    return false;
}

// Whether a line of the panel names the kit's gauge: its module's file name is the gauge's NAME.
bool NamesKitGauge(const PanelGauge& place, const std::string& name)
{
    return panel_config::SameName(FileNameOf(place.file), name);
}

}  // namespace

bool AddKitToCome(BenchPanel& panel, const std::string& kitPath, std::string& note, std::string& error)
{
    note.clear();
    std::string bytes;
    kit_places::KitText kit;
    if (!ReadKit(kitPath, bytes, kit, error)) return false;
    if (panel.kind != PanelKind::HostPanel || !kit.into.given) return true;
    PanelWindow* window = nullptr;
    for (PanelWindow& candidate : panel.windows) {
        if (kit.into.title.empty() ? candidate.number == kit.into.number
                                   : panel_config::SameName(candidate.title, kit.into.title))
            window = &candidate;
    }
    if (!window) return true;  // not a window of this aircraft: the kit shows nowhere here
    for (const PanelGauge& place : window->gauges) {
        for (const kit_places::KitGauge& gauge : kit.gauges) {
            if (NamesKitGauge(place, gauge.name)) return true;  // installed already
        }
    }
    const std::string folder = FolderOf(FullPath(kitPath)) + "\\" + KitName(kitPath);
    const std::string made = folder + "\\" + KitName(kitPath) + ".panel";
    std::vector<PanelGauge> gauges;
    if (!ReadPanelFile(made, gauges, error)) {
        error += " (make the kit with gaugekit first: its gauges come from the folder it makes)";
        return false;
    }
    int number = 0;
    for (const PanelGauge& place : window->gauges) {
        bool canonical = false;
        number = std::max(number, panel_config::KeyNumber(place.key, panel_config::kGaugeStem, &canonical) + 1);
    }
    for (PanelGauge gauge : gauges) {
        gauge.file = folder + "\\" + gauge.file;
        gauge.key = panel_config::NumberedName(panel_config::kGaugeStem, number++);
        gauge.line = 0;
        window->gauges.push_back(gauge);
    }
    note = "the gauges of " + FileNameOf(kitPath) + " are added to " + window->Name() + " from " + made +
           ", where its install will put them";
    return true;
}

std::string KitDesign::FileName() const { return FileNameOf(path_); }

bool KitDesign::Open(const std::string& path, const PanelDriver& driver, std::string& error)
{
    path_ = path;
    saved_.clear();
    moves_.clear();
    std::string bytes;
    kit_places::KitText kit;
    if (!ReadKit(path, bytes, kit, error)) return false;
    const auto& places = driver.Places();
    for (size_t i = 0; i < places.size(); ++i) {
        if (places[i].gauge->Shown() != GaugeShown::Running) continue;
        for (const kit_places::KitGauge& gauge : kit.gauges) {
            if (NamesKitGauge(places[i].place, gauge.name)) saved_.push_back({i, places[i].place.x, places[i].place.y});
        }
    }
    if (saved_.empty()) {
        error = "no gauge of " + FileNameOf(path) + " is on this panel: open the kit with the panel it stands in";
        return false;
    }
    return true;
}

bool KitDesign::Movable(size_t place) const
{
    return std::any_of(saved_.begin(), saved_.end(), [&](const Saved& saved) { return saved.place == place; });
}

void KitDesign::Moved(size_t place, int fromX, int fromY) { moves_.push_back({place, fromX, fromY}); }

bool KitDesign::Undo(PanelDriver& driver, size_t& place)
{
    if (moves_.empty()) return false;
    const Move move = moves_.back();
    moves_.pop_back();
    driver.MovePlace(move.place, move.x, move.y);
    place = move.place;
    return true;
}

size_t KitDesign::MovedCount(const PanelDriver& driver) const
{
    size_t moved = 0;
    for (const Saved& saved : saved_) {
        const PanelGauge& now = driver.Places()[saved.place].place;
        if (now.x != saved.x || now.y != saved.y) ++moved;
    }
    return moved;
}

bool KitDesign::Unsaved(const PanelDriver& driver) const { return MovedCount(driver) > 0; }

bool KitDesign::Save(const PanelDriver& driver, std::string& said, std::string& error)
{
    std::string before;
    kit_places::KitText kit;
    if (!ReadKit(path_, before, kit, error)) return false;
    std::vector<kit_places::Placement> places;
    std::string moved, pinned;
    for (const kit_places::KitGauge& gauge : kit.gauges) {
        // The gauge's place on the panel: the one moved, when one of its places was.
        const PanelGauge* shown = nullptr;
        bool wasMoved = false;
        for (const Saved& saved : saved_) {
            const PanelGauge& now = driver.Places()[saved.place].place;
            if (!NamesKitGauge(now, gauge.name)) continue;
            const bool changed = now.x != saved.x || now.y != saved.y;
            if (!shown || changed) shown = &now;
            wasMoved = wasMoved || changed;
        }
        if (!shown || (!wasMoved && gauge.placed)) continue;
        places.push_back({gauge.name, shown->x, shown->y});
        (wasMoved ? moved : pinned) += " " + gauge.name + " " + kit_places::AtField(shown->x, shown->y) + ",";
    }
    if (moved.empty()) {
        said = "nothing to save: every gauge of " + FileName() + " stands where the kit has it";
        return true;
    }
    std::string after;
    if (!kit_places::WritePlaces(before, places, &after, &error)) {
        error = path_ + ": " + error;
        return false;
    }
    std::string backup;
    if (!ReplaceWithBackup(path_, before, after, backup, error)) return false;
    for (Saved& saved : saved_) {
        saved.x = driver.Places()[saved.place].place.x;
        saved.y = driver.Places()[saved.place].place.y;
    }
    moved.pop_back();
    said = "saved into " + FileName() + ":" + moved;
    if (!pinned.empty()) {
        pinned.pop_back();
        said += "; kept where the layout put them, which it would move:" + pinned;
    }
    said += "; the earlier kit is " + FileNameOf(backup) +
            ". Run gaugekit on the kit (or install it) to carry the places into the window.";
    return true;
}
