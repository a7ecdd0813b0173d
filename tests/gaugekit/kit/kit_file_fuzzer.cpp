// kit_file_fuzzer.cpp - libFuzzer target for the kit file's reading, built natively with the address
// and undefined-behaviour sanitizers. Each input is the whole text of a kit file. A refused kit says
// what is wrong, on which line, in every fault; a kit taken holds only gauges the modules can be
// made of: good and distinct names, a state name for every gauge, a lamp's colour, a position on the
// panel and an art folder below the kit's; laid out, its gauges stand where the kit puts them and
// the others on the panel clear of every gauge, or the layout says why it finds no room. Whatever its
// bytes, every text a kit holds (a legend, a placard, a label, a title) is UTF-8. A text of LF line
// ends reads the same with CR LF or CR ones. The input is tried as a kit's name too.
#include <stddef.h>
#include <stdint.h>
#include <stdlib.h>

#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz_require.h"
#include "gauge_geometry.h"
#include "kind_settings.h"
#include "kit/kit_file.h"
#include "kit/names.h"
#include "kit/utf8.h"
#include "layout/layout.h"

namespace {

constexpr char kShown[] = "fuzz.kit";

bool StartsWith(std::string_view text, std::string_view start) { return text.substr(0, start.size()) == start; }

// "fuzz.kit: what" or "fuzz.kit:LINE: what", with LINE from 1 and a message after it.
void RequireFault(const std::string& fault)
{
    const std::string_view prefix = kShown;
    Require(StartsWith(fault, prefix) && fault.size() > prefix.size());
    std::string_view rest = std::string_view(fault).substr(prefix.size());
    if (StartsWith(rest, ":") && !StartsWith(rest, ": ")) {
        rest.remove_prefix(1);
        size_t digits = 0;
        while (digits < rest.size() && rest[digits] >= '0' && rest[digits] <= '9') ++digits;
        Require(digits > 0 && rest[0] != '0');
        rest.remove_prefix(digits);
    }
    Require(StartsWith(rest, ": ") && rest.size() > 2 && rest[2] != ' ');
}

void RequireArtFolder(const std::string& art)
{
    Require(art.size() <= gaugekit::kArtPathMax);
    if (art.empty()) return;
    size_t start = 0;
    while (true) {
        const size_t end = art.find('/', start);
        const std::string part = art.substr(start, end == art.npos ? art.npos : end - start);
        Require(!part.empty() && part[0] != '.' && part[0] != '-' && part[0] != ' ' && part.back() != '.' &&
                part.back() != ' ' && part.find_first_of("\\\"") == part.npos);
        if (end == art.npos) return;
        start = end + 1;
    }
}

bool IsColour(const std::string& name)
{
    for (const std::string& colour : gaugekit::LampColours()) {
        if (name == colour) return true;
    }
    return false;
}

// A light's terms each read a state word and want a position the control it reads has.
void RequireTerms(const gaugekit::KitGauge& gauge)
{
    Require(gauge.terms.size() <= kMaxLightTerms);
    for (const gaugekit::KitTerm& term : gauge.terms) {
        Require(gaugekit::StateNameError(term.stateName).empty());
        Require(term.positionCount == 0 || (term.positionCount >= static_cast<int>(kMinPositions) &&
                                            term.positionCount <= static_cast<int>(kMaxPositions)));
        Require(term.position >= 0 && (term.positionCount == 0 || term.position < term.positionCount));
    }
}

void RequireKit(const gaugekit::Kit& kit)
{
    Require(!kit.gauges.empty() && kit.gauges.size() <= gaugekit::kMaxKitGauges);
    std::set<std::string> names, published;
    for (const gaugekit::KitGauge& gauge : kit.gauges) {
        Require(gaugekit::GaugeNameError(gauge.name).empty() && names.insert(gauge.name).second);
        RequireTerms(gauge);
        if (IsControl(gauge.kind)) {
            Require(gaugekit::StateNameError(gauge.stateName).empty() && published.insert(gauge.stateName).second);
            Require(gauge.start >= 0 && gauge.start < (gauge.kind == ModuleKind::Switch
                                                           ? 2
                                                           : static_cast<int>(gaugekit::PositionNames(gauge).size())));
        }
        switch (gauge.kind) {
        case ModuleKind::Switch:
            Require(gauge.colour.empty() && gauge.follows.empty() && gauge.terms.empty());
            break;
        case ModuleKind::Lamp:
            Require(IsColour(gauge.colour));
            Require(gauge.terms.empty() ? gaugekit::StateNameError(gauge.stateName).empty()
                                        : gauge.stateName.empty() && gauge.follows.empty());
            break;
        case ModuleKind::Switch3:
            Require(gauge.colour.empty() && gauge.terms.empty() && gauge.art.empty());
            break;
        case ModuleKind::Selector:
            Require(gauge.labels.size() >= RowOf(ModuleKind::Selector).firstPositions &&
                    gauge.labels.size() <= RowOf(ModuleKind::Selector).lastPositions && gauge.art.empty());
            break;
        case ModuleKind::Button:
        case ModuleKind::Annunciator:
            Require(IsColour(gauge.colour) && !gauge.legend.empty() && gauge.legend.size() <= 2 && gauge.art.empty());
            for (const std::string& line : gauge.legend) Require(!line.empty() && line.find('"') == line.npos);
            if (gauge.kind == ModuleKind::Annunciator)
                Require(!gauge.terms.empty() && gauge.stateName.empty() && gauge.width >= kAnnunciatorMinWidth &&
                        gauge.width <= kAnnunciatorMaxWidth && gauge.height >= kAnnunciatorMinHeight &&
                        gauge.height <= kAnnunciatorMaxHeight);
            break;
        default:
            Require(false);  // no line names its kind
        }
        if (gauge.placed) {
            Require(gauge.x >= 0 && gauge.x <= gaugekit::MaxGaugeX(gauge));
            Require(gauge.y >= 0 && gauge.y <= gaugekit::MaxGaugeY(gauge));
        }
        RequireArtFolder(gauge.art);
        for (const std::vector<std::string>* texts : {&gauge.legend, &gauge.placard, &gauge.labels}) {
            for (const std::string& text : *texts) Require(gaugekit::IsUtf8(text));
        }
    }
    Require(gaugekit::IsUtf8(kit.window.title) && gaugekit::IsUtf8(kit.window.existingTitle));
    for (size_t i = 0; i < kit.gauges.size(); ++i) {
        const gaugekit::KitGauge& gauge = kit.gauges[i];
        Require(gauge.line >= 1 && (i == 0 || gauge.line > kit.gauges[i - 1].line));
        if (gauge.follows.empty()) continue;
        bool found = false;
        for (const gaugekit::KitGauge& other : kit.gauges) {
            if (other.name != gauge.follows) continue;
            Require(other.kind == ModuleKind::Switch && other.stateName == gauge.stateName);
            found = true;
        }
        Require(found);
    }
    if (!kit.lampTest.empty()) {
        bool found = false;
        for (const gaugekit::KitGauge& gauge : kit.gauges) {
            if (gauge.name == kit.lampTest)
                found = gauge.kind == ModuleKind::Switch || gauge.kind == ModuleKind::Button;
        }
        Require(found);
    }
    for (const std::string& note : kit.notes) Require(StartsWith(note, std::string(kShown) + ":"));
}

bool Overlap(const gaugekit::KitGauge& a, const gaugekit::Place& at, const gaugekit::KitGauge& b,
             const gaugekit::Place& bt)
{
    return at.x < bt.x + gaugekit::GaugeWidth(b) && bt.x < at.x + gaugekit::GaugeWidth(a) &&
           at.y < bt.y + gaugekit::GaugeHeight(b) && bt.y < at.y + gaugekit::GaugeHeight(a);
}

void RequireLayout(const gaugekit::Kit& kit)
{
    std::vector<gaugekit::Place> places;
    std::vector<std::string> notes;
    std::string fault;
    if (!gaugekit::LayOut(kit, &places, &notes, &fault)) {
        Require(StartsWith(fault, std::string(kShown) + ": ") && fault.size() > sizeof kShown + 1);
        return;
    }
    Require(fault.empty() && places.size() == kit.gauges.size());
    for (size_t i = 0; i < places.size(); ++i) {
        const gaugekit::KitGauge& gauge = kit.gauges[i];
        const gaugekit::Place& at = places[i];
        if (gauge.placed) Require(at.x == gauge.x && at.y == gauge.y);
        Require(at.x >= 0 && at.x <= gaugekit::MaxGaugeX(gauge));
        Require(at.y >= 0 && at.y <= gaugekit::MaxGaugeY(gauge));
        for (size_t j = 0; j < i; ++j) {
            if (!gauge.placed || !kit.gauges[j].placed) Require(!Overlap(gauge, at, kit.gauges[j], places[j]));
        }
    }
    for (const std::string& note : notes) Require(StartsWith(note, std::string(kShown) + ":"));
}

bool SameGauges(const gaugekit::Kit& a, const gaugekit::Kit& b)
{
    if (a.gauges.size() != b.gauges.size() || a.notes != b.notes) return false;
    for (size_t i = 0; i < a.gauges.size(); ++i) {
        const gaugekit::KitGauge &x = a.gauges[i], &y = b.gauges[i];
        if (x.kind != y.kind || x.name != y.name || x.line != y.line || x.stateName != y.stateName ||
            x.follows != y.follows || x.colour != y.colour || x.placed != y.placed || x.x != y.x || x.y != y.y ||
            x.art != y.art || x.labels != y.labels || x.legend != y.legend || x.start != y.start ||
            x.terms.size() != y.terms.size() || x.width != y.width || x.flashing != y.flashing)
            return false;
    }
    return true;
}

// The text with each LF replaced by `end`.
std::string WithLineEnds(std::string_view text, std::string_view end)
{
    std::string changed;
    for (char c : text) {
        if (c == '\n') {
            changed += end;
        } else {
            changed += c;
        }
    }
    return changed;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    gaugekit::Kit kit;
    std::vector<std::string> faults;
    const bool taken = gaugekit::ParseKit(text, kShown, "fuzz", &kit, &faults);
    Require(taken == faults.empty());
    for (const std::string& fault : faults) RequireFault(fault);
    if (taken) {
        RequireKit(kit);
        RequireLayout(kit);
    }
    // Not for UTF-16, whose line ends are two bytes each.
    const bool utf16 = text.substr(0, 2) == "\xFF\xFE" || text.substr(0, 2) == "\xFE\xFF";
    if (!utf16 && text.find('\r') == text.npos && text.find('\n') != text.npos &&
        text.size() <= gaugekit::kKitFileMaxBytes / 2) {
        for (const char* end : {"\r\n", "\r"}) {
            gaugekit::Kit other;
            std::vector<std::string> otherFaults;
            const std::string changed = WithLineEnds(text, end);
            Require(gaugekit::ParseKit(changed, kShown, "fuzz", &other, &otherFaults) == taken);
            Require(otherFaults == faults && SameGauges(other, kit));
        }
    }

    const std::string nameError = gaugekit::KitNameError(text);
    if (!nameError.empty()) Require(StartsWith(nameError, "bad kit name \""));
    return 0;
}
