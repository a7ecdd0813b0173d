// module_listing.cpp - the bench's --list: a module's records walked and printed.
#include "module_listing.h"

#include <stdarg.h>
#include <stdio.h>
#include <string.h>

#include <set>

#include "file_gauge.h"
#include "gauge_host.h"
#include "module_file.h"
#include "module_origin.h"
#include "gauge_renderer.h"
#include "module_bitmap.h"
#include "mouse_areas.h"
#include "path_text.h"
#include "pe_image.h"

namespace {

// Builds the listing of a module as text, first from the records lying in its image and then from
// what its gauges do when installed. ListModule loads and guards the module, prints the linkage
// and import table, then selects each gauge in turn for ListGauge. A Listing gathers the lines and
// turns addresses into text that stays the same wherever the module is loaded. Pointers found in
// the records are checked against the image before they are followed, and the walks have an end
// marker or a limit. This limit is the depth to which nested elements are followed.
constexpr int kMaxElementDepth = 16;

// Keeps a reference to the host, not a copy, so it must not be used after the host is gone.
class Listing {
public:
    explicit Listing(const GaugeHost& host) : host_(host) {}

    // Adds one line, indented two spaces for each step. The attribute counts the hidden `this` as
    // the first argument, which makes `format` the third and its values start at the fourth.
    void Line(int indent, const char* format, ...) __attribute__((format(printf, 3, 4)))
    {
        char buffer[512];
        va_list args;
        va_start(args, format);
        // Text past 511 characters is cut off, so a long name from the module cannot overrun the
        // buffer.
        vsnprintf(buffer, sizeof buffer, format, args);
        va_end(args);
        text_ += std::string(2 * indent, ' ') + buffer + "\n";
    }

    // "+0x3000" for an address in the module, "null", or the address itself for one outside it.
    std::string At(const void* address) const
    {
        if (!address) return "null";
        char text[32];
        // An offset does not change with the load address: with the module at 0x10000000, the
        // address 0x10003000 is written "+0x3000".
        uintptr_t value = reinterpret_cast<uintptr_t>(address), base = reinterpret_cast<uintptr_t>(host_.Module());
        if (InsideImage(host_.Module(), address)) {
            snprintf(text, sizeof text, "+0x%X", static_cast<unsigned>(value - base));
        } else {
            snprintf(text, sizeof text, "0x%08X (outside the module)", static_cast<unsigned>(value));
        }
        return text;
    }
    // Code is named by the section it lies in, not by its offset: where a routine lands moves with
    // every change to the code, while the records' places are what a listing is read for.
    template <typename Fn>
    std::string Routine(Fn function) const
    {
        const void* address = FunctionAddress(function);
        if (!address || !InsideImage(host_.Module(), address)) return At(address);
        const IMAGE_SECTION_HEADER* section = SectionOf(host_.Module(), address);
        // A pointer into the headers or into a section of data is shown with its offset, since the
        // section's name alone would hide that it is no routine.
        if (!section || !(section->Characteristics & IMAGE_SCN_MEM_EXECUTE)) return At(address) + " (not code)";
        const char* name = reinterpret_cast<const char*>(section->Name);
        // A section name that fills all eight bytes has no closing zero, so its length is bounded
        // here.
        return "in " + std::string(name, strnlen(name, IMAGE_SIZEOF_SHORT_NAME));
    }

    // True when all `size` bytes lie in the module's image. Ask this before reading through a
    // pointer that came out of a record.
    bool Readable(const void* address, size_t size) const { return InsideImage(host_.Module(), address, size); }

    std::string& Text() { return text_; }

private:
    const GaugeHost& host_;
    std::string text_;
};

// Writes the address and then the pairs up to and including the closing {0, 0}, as in "+0x3000
// {{2, 5}, {0, 0}}". A list without that pair ends after 16 pairs or at the end of the image.
std::string Failures(Listing& out, const FailurePair* list)
{
    std::string text = out.At(list);
    if (!list) return text;
    text += " {";
    for (unsigned i = 0; i < 16 && out.Readable(list + i, sizeof *list); ++i) {
        text += (i ? ", {" : "{") + std::to_string(list[i].first) + ", " + std::to_string(list[i].second) + "}";
        if (list[i].first == 0 && list[i].second == 0) break;
    }
    return text + "}";
}

// Writes one element, then its children one step further in. `seen` is shared by all the top-level
// elements of a gauge, so an element is written in full once at most, and records that point back
// at each other cannot recurse for ever.
void ListElement(Listing& out, const ElementHeader* element, int depth, std::set<const ElementHeader*>& seen)
{
    if (!out.Readable(element, sizeof *element)) {
        out.Line(depth + 2, "element %s lies outside the module", out.At(element).c_str());
        return;
    }
    if (!seen.insert(element).second || depth > kMaxElementDepth) {
        out.Line(depth + 2, "element %s again: the tree loops", out.At(element).c_str());
        return;
    }
    std::string failureText = Failures(out, element->failures);
    if (element->kind == kStaticImageKind) {
        out.Line(depth + 2, "static image %s: bitmap %u, flags 0x%08X, failures %s", out.At(element).c_str(),
                 element->resourceId, element->flags, failureText.c_str());
    } else if (element->kind == kIconKind && out.Readable(element, sizeof(IconElement))) {
        // Only the header was known to be readable at the top; the condition of this branch checks
        // the longer record before its own fields are read. An icon cut short by the end of the
        // image goes to the last branch, which needs the header alone.
        auto* icon = reinterpret_cast<const IconElement*>(element);
        out.Line(depth + 2,
                 "icon %s: bitmap %u, %u pictures, flags 0x%08X, variable %u, value callback %s, failures %s",
                 out.At(element).c_str(), element->resourceId, icon->pictureCount, element->flags, icon->source.id,
                 out.Routine(icon->valueCallback).c_str(), failureText.c_str());
    } else {
        out.Line(depth + 2, "element %s of kind %u: bitmap %u, flags 0x%08X", out.At(element).c_str(), element->kind,
                 element->resourceId, element->flags);
    }
    // The children are an array of pointers closed by a null one. Each slot is checked before it
    // is read, and the child it points to is checked by the call below.
    for (unsigned i = 0; element->next && out.Readable(element->next + i, sizeof(ElementHeader*)); ++i) {
        if (!element->next[i]) break;
        ListElement(out, element->next[i], depth + 1, seen);
    }
}

// A bitmap that cannot be loaded gets a line with the reason, and the listing goes on.
void ListPicture(Listing& out, HMODULE module, uint32_t id, const std::string& role)
{
    ModuleBitmap bitmap;
    if (bitmap.Load(module, id)) {
        out.Line(2, "bitmap %u: %d x %d, %s", id, bitmap.Width(), bitmap.Height(), role.c_str());
    } else {
        out.Line(2, "bitmap %u: %s (%s)", id, bitmap.Error().c_str(), role.c_str());
    }
}

const char* MouseKindName(uint32_t kind)
{
    switch (kind) {
    case kMouseOpen:
        return "open";
    case kMouseArea:
        return "click area";
    case kMouseClose:
        return "close";
    case kMouseListEnd:
        return "end";
    default:
        return "unknown";
    }
}

// Needs the gauge installed, because the list comes from the host and is handed over at install.
// The areas that have a function are added to `functions` as pointers into that list, for
// ListGauge to name under its callbacks.
void ListMouseAreas(Listing& out, const GaugeHost& host, std::vector<const MouseArea*>& functions)
{
    MouseArea* list = host.MouseAreas();
    if (!list) {
        out.Line(1, "mouse areas: none handed over at install");
        return;
    }
    out.Line(1, "mouse areas %s, as handed over at install:", out.At(list).c_str());
    std::vector<MouseEntry> entries;
    std::string error;
    // A list that breaks off part way still gives the entries read before that point; they are
    // printed first and the error after them.
    bool complete = ReadMouseAreas(host.Module(), list, entries, error);
    for (const MouseEntry& entry : entries) {
        const MouseArea& area = *entry.area;
        std::string line = std::to_string(entry.index) + " " + MouseKindName(area.kind);
        char detail[256];
        if (area.kind == kMouseOpen || area.kind == kMouseArea) {
            snprintf(detail, sizeof detail,
                     " at %d,%d size %d x %d (on the gauge %d,%d), cursor %d, help 0x%X, events 0x%08X", area.x, area.y,
                     area.width, area.height, entry.left, entry.top, area.cursor, area.helpId, area.eventFlags);
            line += detail;
        }
        // A click area without a function is shown with "function null", while the other kinds
        // mention a function only if they have one.
        if (area.function || area.kind == kMouseArea) line += ", function " + out.Routine(area.function);
        if (area.function) functions.push_back(&area);
        out.Line(entry.depth + 2, "%s", line.c_str());
    }
    if (!complete) out.Line(2, "%s", error.c_str());
}

// ", the same as mouse area 3's" where entry `i` of a gauge's callbacks of one sort calls the code
// an earlier entry calls, else "": code is named by its section only, so this is what tells that
// two areas (or icons) share a function.
template <typename T, typename Address, typename Name>
std::string SameAsEarlier(const std::vector<T>& entries, size_t i, Address address, Name name)
{
    // The search runs from the front, so if three icons share a callback, the second and the third
    // both name icon 1.
    for (size_t k = 0; k < i; ++k) {
        if (address(entries[k]) == address(entries[i])) return ", the same as " + name(k);
    }
    return "";
}

// The message boxes answered since the last look, each under the routine that showed it.
void TakeMessageBoxes(const GuardedModules& guarded, const char* routine, std::vector<std::string>& lines)
{
    // Take empties the record, so calling this right after a routine puts that routine's boxes,
    // and no others, under its name. Without a recorder the boxes were shown, and there is nothing
    // to take.
    if (!guarded.Boxes()) return;
    for (const std::string& box : guarded.Boxes()->Take()) lines.push_back(std::string(routine) + ": " + box);
}

// Lists the gauge the host has selected. The elements and pictures are read without running the
// gauge; then it is installed, its mouse areas are read, and it is killed again. The callbacks
// come last because the mouse functions are known only after the install.
void ListGauge(Listing& out, GaugeHost& host, const GuardedModules& guarded)
{
    GaugeHeader* header = host.Header();
    StaticImageElement* background = host.Background();
    std::vector<const IconElement*> icons;
    for (const IconElement* icon : host.Icons()) {
        if (icon->header.kind == kIconKind) icons.push_back(icon);  // shorter than an icon: its fields are not there
    }
    ModuleBitmap backgroundBitmap;  // the gauge's size
    std::string size =
        background && backgroundBitmap.Load(host.Module(), background->header.resourceId)
            ? std::to_string(backgroundBitmap.Width()) + " x " + std::to_string(backgroundBitmap.Height())
            : "of unknown size";
    out.Line(0, "gauge %s, %s", out.Readable(header->name, 1) ? header->name : "(unnamed)", size.c_str());
    out.Line(1, "header %s: version %u, word 11 %u, word 12 %u", out.At(header).c_str(), header->version,
             header->unknownAt40, header->unknownAt44);
    out.Line(1, "routines: query %s, install %s, initialize %s, update %s, generate %s, draw %s, kill %s",
             out.Routine(header->query).c_str(), out.Routine(header->install).c_str(),
             out.Routine(header->initialize).c_str(), out.Routine(header->update).c_str(),
             out.Routine(header->generate).c_str(), out.Routine(header->draw).c_str(),
             out.Routine(header->kill).c_str());

    out.Line(1, "elements %s:", out.At(header->elements).c_str());
    std::set<const ElementHeader*> seen;
    // The top-level elements are also closed by a null pointer, and the check of each slot ends
    // the loop if that pointer is missing.
    for (unsigned i = 0; out.Readable(header->elements + i, sizeof(ElementHeader*)) && header->elements[i]; ++i) {
        ListElement(out, header->elements[i], 0, seen);
    }

    out.Line(1, "pictures:");
    if (background) ListPicture(out, host.Module(), background->header.resourceId, "background");
    for (size_t i = 0; i < icons.size(); ++i) {
        // A gauge of one icon says "icon picture 1"; of several, "icon 2 picture 1".
        std::string which = icons.size() == 1 ? "icon" : "icon " + std::to_string(i + 1);
        // The count comes from the module's own record, so no more than 16 pictures are tried.
        // Pictures are numbered from 0, icons from 1.
        for (unsigned picture = 0; picture < icons[i]->pictureCount && picture < 16; ++picture) {
            ListPicture(out, host.Module(), IconPictureBitmap(icons[i]->header.resourceId, picture),
                        which + " picture " + std::to_string(picture));
        }
    }

    // Drops earlier faults, so that those printed below come from this gauge's install and kill
    // alone.
    host.Recorder().Clear();
    std::vector<std::string> boxes;
    host.Install(0);
    TakeMessageBoxes(guarded, "GaugeInstall", boxes);
    std::vector<const MouseArea*> functions;
    ListMouseAreas(out, host, functions);
    host.Kill();
    TakeMessageBoxes(guarded, "GaugeKill", boxes);
    // The boxes were held back until now so that their lines follow the mouse areas instead of
    // standing between the install and its results.
    for (const std::string& box : boxes) out.Line(1, "%s", box.c_str());
    for (const std::string& fault : host.Recorder().Faults()) out.Line(1, "fault: %s", fault.c_str());
    host.Recorder().Clear();

    out.Line(1, "callbacks:");
    if (icons.size() == 1) out.Line(2, "value callback %s, of the icon", out.Routine(icons[0]->valueCallback).c_str());
    // Does nothing for a single icon, which the line above has already listed without a number.
    for (size_t i = 0; icons.size() > 1 && i < icons.size(); ++i) {
        std::string same = SameAsEarlier(
            icons, i, [](const IconElement* icon) { return FunctionAddress(icon->valueCallback); },
            [](size_t k) { return "icon " + std::to_string(k + 1) + "'s"; });
        out.Line(2, "value callback %s, of icon %u%s", out.Routine(icons[i]->valueCallback).c_str(),
                 static_cast<unsigned>(i + 1), same.c_str());
    }
    for (size_t i = 0; i < functions.size(); ++i) {
        // The place of the area's record in the list, counted from 1: the third record is 2 past
        // the start and gets 3. Records of the other kinds count too. This runs after Kill, so the
        // host must still give the same list then.
        auto number = [&](size_t k) { return static_cast<unsigned>(functions[k] - host.MouseAreas()) + 1; };
        std::string same = SameAsEarlier(
            functions, i, [](const MouseArea* area) { return FunctionAddress(area->function); },
            [&](size_t k) { return "mouse area " + std::to_string(number(k)) + "'s"; });
        out.Line(2, "mouse function %s, of mouse area %u%s", out.Routine(functions[i]->function).c_str(), number(i),
                 same.c_str());
    }
    if (functions.empty()) out.Line(2, "no mouse function");
}

// Another maker's module, listed from its file: its records and pictures, nothing of it run.
bool ListModuleFile(const std::string& path, const pe::File& image, std::string& text, std::string& error)
{
    FileModule records;
    if (!records.Read(image, error)) {
        error = path + ": " + error;
        return false;
    }
    const std::string maker = MakerOf(image);
    auto at = [&](uint32_t address) {
        char offset[16];
        snprintf(offset, sizeof offset, "+0x%X", static_cast<unsigned>(address - records.ImageBase()));
        return std::string(offset);
    };
    const auto& gauges = records.Gauges();
    text = FileNameOf(path) + ": " + std::to_string(gauges.size()) + (gauges.size() == 1 ? " gauge" : " gauges") +
           " of another maker's module (" + (maker.empty() ? "no maker named" : maker) +
           "), read from its file: none of its code was run, so its mouse areas and callbacks, which a gauge "
           "hands over when it runs, are not known\n";
    for (const FileGauge& gauge : gauges) {
        text += "\ngauge " + gauge.Name() + ", " + std::to_string(gauge.Width()) + " x " +
                std::to_string(gauge.Height()) + "\n  header " + at(gauge.Header()) + "\n  static image " +
                at(gauge.BackgroundElement()) + ": bitmap " + std::to_string(gauge.BackgroundBitmap()) + "\n";
        for (const FileIcon& icon : gauge.Icons()) {
            text += "    icon " + at(icon.element) + ": bitmap " + std::to_string(icon.firstBitmap) + ", " +
                    std::to_string(icon.pictureCount) + (icon.pictureCount == 1 ? " picture\n" : " pictures\n");
        }
        text += "  pictures:\n";
        for (const FileGauge::Picture& picture : gauge.Pictures()) {
            text += "    bitmap " + std::to_string(picture.bitmap) + ": " + std::to_string(picture.width) + " x " +
                    std::to_string(picture.height) + "\n";
        }
    }
    return true;
}

}  // namespace

bool ListModule(const std::string& path, const RunGuards& guards, std::string& text, std::string& error)
{
    {
        // Read as data first: another maker's module is listed from its file, never loaded.
        ModuleFile file;
        std::string why;
        if (file.Open(path, why) && !IsProjectModule(file.Image())) return ListModuleFile(path, file.Image(), text, error);
    }
    GaugeHost host;
    GuardedModules guarded(guards);
    if (!host.Load(path)) {
        error = host.Error();
        return false;
    }
    std::string refusal;
    if (!guarded.Guard(host.Module(), refusal)) {
        error = path + " " + refusal;
        return false;
    }
    Listing out(host);
    std::string file = FileNameOf(path);
    std::vector<GaugeHeader*> gauges = host.Gauges();
    ModuleLinkage* linkage = host.Linkage();
    out.Line(0, "%s: %u gauge%s", file.c_str(), static_cast<unsigned>(gauges.size()), gauges.size() == 1 ? "" : "s");
    out.Line(1, "Linkage %s: leading code 0x%X, ModuleOpen %s, ModuleClose %s", out.At(linkage).c_str(),
             linkage->leadingCode, out.Routine(linkage->open).c_str(), out.Routine(linkage->close).c_str());
    std::string imports;
    for (const ImportEntry* entry = host.Imports(); out.Readable(entry, sizeof *entry); ++entry) {
        if (entry->identifier == 0 && entry->services == nullptr) break;
        char text[64];
        snprintf(text, sizeof text, "entry 0x%02X%s, ", static_cast<unsigned>(entry->identifier),
                 entry->identifier == kPanelServicesImportId ? " (panel services)" : "");
        imports += text;
    }
    out.Line(1, "ImportTable %s: %send", out.At(host.Imports()).c_str(), imports.c_str());
    for (unsigned i = 0; i < gauges.size(); ++i) {
        out.Line(0, "%s", "");
        host.SelectGauge(i);
        ListGauge(out, host, guarded);
    }
    text = out.Text();
    return true;
}
