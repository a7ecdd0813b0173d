// gauge_host.cpp - loading and driving one gauge module in the stand-in host.
#include "gauge_host.h"

#include "call_watch.h"
#include "module_file.h"
#include "mouse_areas.h"
#include "path_text.h"
#include "pe_image.h"
#include "record_check.h"
#include "wide_text.h"
#include "win32_error.h"

namespace {
// A module lists its gauges in Linkage, and a background its next elements, up to a null pointer;
// no module has anywhere near this many.
constexpr unsigned kMaxGauges = 64;
constexpr unsigned kMaxIcons = 64;
}  // namespace

bool GaugeHost::Load(const std::string& path, unsigned table)
{
    // Whatever was loaded before goes first, so even a failed Load ends the previous module and
    // all pointers into it.
    Unload();
    ModuleFile file;
    if (!file.Open(path, error_)) return false;
    {
        // The module's entry point runs inside the load.
        WatchedCall watched(caller_, (FileNameOf(file.FullPath()) + "'s DllMain").c_str());
        module_ = LoadLibraryW(Wide(file.FullPath()).c_str());
    }
    // Set only after the load, so that DllMain above is reported without a caller unless one was
    // set beforehand.
    if (caller_.empty()) caller_ = FileNameOf(path);
    if (!module_) {
        DWORD code = GetLastError();
        error_ = "LoadLibraryW(" + file.FullPath() + ") failed with " + Win32ErrorText(code, path);
        return false;
    }
    file.Close();
    linkage_ = reinterpret_cast<ModuleLinkage*>(GetProcAddress(module_, "Linkage"));
    gauge_ = 0;
    imports_ = reinterpret_cast<ImportEntry*>(GetProcAddress(module_, "ImportTable"));
    std::string why;
    // The records are checked only when both exports exist; if one is absent, the test further
    // down reports it. The check has to come before gauges[0] is read there.
    if (linkage_ && imports_ && !CheckModuleRecords(module_, linkage_, imports_, why)) {
        error_ = path + ": " + why;  // nothing of the module has run but its entry
        Unload();
        return false;
    }
    if (!linkage_ || !imports_ || !linkage_->gauges[0]) {
        error_ = path + " has no Linkage, ImportTable or gauge";
        Unload();
        return false;
    }
    // Comes last because UseTable walks imports_ without a null check.
    UseTable(table);
    return true;
}

// Every pointer handed out by Gauges(), Icons(), MouseAreas() and the like is dead after this.
// error_ and caller_ are kept, which lets Load set its message before calling here.
void GaugeHost::Unload()
{
    if (module_) FreeLibrary(module_);
    recorder_.Forget();
    module_ = nullptr;
    linkage_ = nullptr;
    imports_ = nullptr;
    gauge_ = 0;
}

std::vector<GaugeHeader*> GaugeHost::Gauges() const
{
    std::vector<GaugeHeader*> gauges;
    if (!linkage_) return gauges;
    // Each slot is checked to lie inside the image before it is read, so a list without a null
    // ends at the image's edge or after 64 entries.
    for (unsigned i = 0; i < kMaxGauges && InsideImage(module_, &linkage_->gauges[i], sizeof(GaugeHeader*)); ++i) {
        GaugeHeader* header = linkage_->gauges[i];
        if (!header) break;
        gauges.push_back(header);
    }
    return gauges;
}

bool GaugeHost::SelectGauge(const std::string& name)
{
    std::vector<GaugeHeader*> gauges = Gauges();
    for (size_t i = 0; i < gauges.size(); ++i) {
        const char* own = gauges[i]->name;
        // A name pointer outside the image is skipped rather than compared. If two gauges share a
        // name, the first is selected.
        if (own && InsideImage(module_, own) && name == own) return SelectGauge(static_cast<unsigned>(i));
    }
    return false;
}

bool GaugeHost::SelectGauge(unsigned index)
{
    // Header() indexes Linkage with gauge_ unchecked, so an index beyond the listed gauges must be
    // refused here; the earlier selection then stays.
    if (index >= Gauges().size()) return false;
    gauge_ = index;
    return true;
}

void GaugeHost::UseTable(unsigned index)
{
    // Only an entry with both fields zero ends the table. One with an identifier but null services
    // is still visited, as it may be the one waiting to be filled.
    for (ImportEntry* entry = imports_; entry->identifier != 0 || entry->services != nullptr; ++entry) {
        if (entry->identifier == kPanelServicesImportId) entry->services = recorder_.Table(index);
    }
}

StaticImageElement* GaugeHost::Background() const
{
    GaugeHeader* header = Header();
    return header ? reinterpret_cast<StaticImageElement*>(header->elements[0]) : nullptr;
}

// Returns the first entry as it stands: null when the list is empty, and with its kind unchecked,
// so a caller should look at header.kind before using fields that only icons have.
IconElement* GaugeHost::Icon() const
{
    StaticImageElement* background = Background();
    if (!background || !background->header.next) return nullptr;
    return reinterpret_cast<IconElement*>(background->header.next[0]);
}

std::vector<IconElement*> GaugeHost::Icons() const
{
    std::vector<IconElement*> icons;
    StaticImageElement* background = Background();
    if (!background) return icons;
    ElementHeader** next = background->header.next;
    // A null next gives an empty result, and the bounds are the same as in Gauges(): 64 entries,
    // each slot inside the image.
    for (unsigned i = 0; next && i < kMaxIcons && InsideImage(module_, next + i, sizeof *next); ++i) {
        if (!next[i]) break;
        icons.push_back(reinterpret_cast<IconElement*>(next[i]));
    }
    return icons;
}

MouseArea* GaugeHost::MouseAreas() const
{
    return recorder_.MouseListOf(Header());  // the host learns the list only from install
}

MouseArea* GaugeHost::ClickArea() const
{
    // The walk relies on the kMouseListEnd entry to stop; a null list, as before install, yields
    // null.
    for (MouseArea* area = MouseAreas(); area && area->kind != kMouseListEnd; ++area) {
        if (area->kind == kMouseArea && area->function) return area;
    }
    return nullptr;
}

std::vector<MouseArea*> GaugeHost::ClickAreas() const
{
    // Read as the host reads the list, up to its end or to the first entry it cannot follow.
    std::vector<MouseArea*> areas;
    std::vector<MouseEntry> entries;
    std::string error;
    if (MouseAreas()) ReadMouseAreas(module_, MouseAreas(), entries, error);
    for (const MouseEntry& entry : entries) {
        // entry.index counts from 1, so index 3 is MouseAreas() + 2. Going through the list again
        // gives a pointer to the module's own area.
        if (entry.area->kind == kMouseArea && entry.area->function) areas.push_back(MouseAreas() + (entry.index - 1));
    }
    return areas;
}

CheckedResult GaugeHost::Call(const char* routine, const void* address, std::initializer_list<uint32_t> args,
                              bool returnsDouble)
{
    CheckedResult result;
    {
        // The inner scope ends the watch as soon as the routine is back, before anything is put on
        // the recorder's record.
        WatchedCall watched(caller_, routine);
        result = CallStdcall(address, args, returnsDouble);
    }
    // The exception is tested first because an abandoned call leaves imbalance at 0 and would
    // otherwise look balanced.
    if (result.exception != 0) {
        recorder_.Fault(std::string(routine) + " faulted: " + DescribeFault(result));
    } else if (result.imbalance != 0) {
        recorder_.Fault(std::string(routine) + " left the stack unbalanced by " + std::to_string(result.imbalance) +
                        " bytes");
    }
    return result;
}

// This and the wrappers below dereference linkage_ or Header() directly, so they need a successful
// Load first.
CheckedResult GaugeHost::Open() { return Call("ModuleOpen", FunctionAddress(linkage_->open), {}); }
CheckedResult GaugeHost::Close() { return Call("ModuleClose", FunctionAddress(linkage_->close), {}); }

CheckedResult GaugeHost::Query() { return Call("GaugeQuery", FunctionAddress(Header()->query), {}); }
CheckedResult GaugeHost::Install(uint32_t p) { return Call("GaugeInstall", FunctionAddress(Header()->install), {p}); }
CheckedResult GaugeHost::Initialize() { return Call("GaugeInitialize", FunctionAddress(Header()->initialize), {}); }
CheckedResult GaugeHost::Update() { return Call("GaugeUpdate", FunctionAddress(Header()->update), {}); }
CheckedResult GaugeHost::Generate(uint32_t p)
{
    return Call("GaugeGenerate", FunctionAddress(Header()->generate), {p});
}
CheckedResult GaugeHost::Draw() { return Call("GaugeDraw", FunctionAddress(Header()->draw), {}); }
CheckedResult GaugeHost::Kill() { return Call("GaugeKill", FunctionAddress(Header()->kill), {}); }

CheckedResult GaugeHost::CallValue(uint32_t parameter)
{
    // The final true asks for the floating-point result. Icon() is not tested here, so the gauge
    // must have an icon; CallIconValue does the checking for itself.
    return Call("value callback", FunctionAddress(Icon()->valueCallback), {parameter}, true);
}

CheckedResult GaugeHost::CallIconValue(unsigned index, uint32_t parameter)
{
    std::vector<IconElement*> icons = Icons();
    if (index >= icons.size()) {
        // The message counts from 1: index 2 on a gauge of two icons is reported as icon 3 of 2.
        recorder_.Fault("value callback of icon " + std::to_string(index + 1) + " of a gauge of " +
                        std::to_string(icons.size()) + " icon(s)");
        return {};
    }
    return Call("value callback", FunctionAddress(icons[index]->valueCallback), {parameter}, true);
}

bool GaugeHost::Click(uint32_t first, uint32_t second, int32_t* result)
{
    MouseArea* area = ClickArea();
    if (!area) {
        recorder_.Fault("click on a gauge without a mouse function");
        return false;
    }
    CheckedResult r = CallMouseFunction(*area, first, second);
    if (result) *result = static_cast<int32_t>(r.value);
    // True means that a function was called, not that it succeeded. After a fault *result is 0 and
    // the details are on the recorder.
    return true;
}

bool GaugeHost::ClickAt(int x, int y, int32_t* result)
{
    std::vector<MouseEntry> entries;
    std::string error;
    // A list that cannot be read to its end refuses the click outright, whereas ClickAreas() keeps
    // the entries read up to that point.
    if (!MouseAreas() || !ReadMouseAreas(module_, MouseAreas(), entries, error)) return false;
    for (const MouseEntry& entry : entries) {
        // Where areas overlap, the earliest in the list takes the click, since the loop returns
        // after one call.
        if (entry.area->kind != kMouseArea || !entry.area->function || !entry.Contains(x, y)) continue;
        // The function's first argument is the address of the area itself, passed as a 32-bit
        // word.
        CheckedResult r = CallMouseFunction(*entry.area, Word(entry.area), entry.area->eventFlags);
        if (result) *result = static_cast<int32_t>(r.value);
        return true;
    }
    return false;
}

CheckedResult GaugeHost::CallMouseFunction(const MouseArea& area, uint32_t first, uint32_t second)
{
    return Call("mouse function", FunctionAddress(area.function), {first, second});
}
