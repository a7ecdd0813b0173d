// kind_module.cpp - a kit line's kind of module, template, settings and pictures (kind_module.h).
#include "module/kind_module.h"

#include <string.h>

#include "kit/kit_file.h"
#include "resource_ids.h"

namespace gaugekit {

ModuleKind ModuleKindOf(const Kit& kit, const KitGauge& gauge)
{
    if (gauge.kind == ModuleKind::Switch && gauge.start == 1) return ModuleKind::SwitchStart;
    if (gauge.kind == ModuleKind::Lamp && !(gauge.terms.empty() && kit.lampTest.empty())) return ModuleKind::LampWhen;
    return gauge.kind;
}

unsigned PositionsOf(const KitGauge& gauge) { return static_cast<unsigned>(PositionNames(gauge).size()); }

std::string TemplateName(ModuleKind kind, unsigned positions)
{
    const KindRow& row = RowOf(kind);
    return row.firstPositions == row.lastPositions ? row.name : row.name + std::to_string(positions);
}

ControlSettings ControlOf(const KitGauge& gauge) { return {gauge.start, static_cast<int32_t>(PositionsOf(gauge))}; }

namespace {

LightTerm TermOf(const std::string& stateName, int position, int positionCount)
{
    LightTerm term{};
    memcpy(term.stateName, stateName.data(), stateName.size() < kSettingsNameSize ? stateName.size() : 0);
    term.position = position;
    term.positionCount = positionCount;
    return term;
}

// A term as add_kind_module takes it: STATE_NAME=POSITION, and /COUNT for a control of COUNT positions.
std::string TermArgument(const LightTerm& term)
{
    std::string text = std::string(term.stateName, strnlen(term.stateName, kSettingsNameSize)) + "=" +
                       std::to_string(term.position);
    if (term.positionCount != 0) text += "/" + std::to_string(term.positionCount);
    return text;
}

}  // namespace

LightSettings LightOf(const Kit& kit, const KitGauge& gauge)
{
    LightSettings light{};
    light.mode = gauge.mode == LightMode::kAll ? kLightAll : kLightAny;
    light.flashing = gauge.flashing ? 1 : 0;
    std::vector<LightTerm> terms;
    for (const KitTerm& term : gauge.terms) terms.push_back(TermOf(term.stateName, term.position, term.positionCount));
    // A lamp that follows a state word lights while it is 1, as the lamp shows it; a button while on.
    if (terms.empty()) terms.push_back(TermOf(gauge.stateName, 1, gauge.kind == ModuleKind::Button ? 2 : 0));
    light.termCount = static_cast<uint32_t>(terms.size());
    for (size_t i = 0; i < terms.size() && i < kMaxLightTerms; ++i) light.terms[i] = terms[i];
    for (const KitGauge& test : kit.gauges) {
        if (test.name == kit.lampTest)
            light.lampTest = TermOf(test.stateName, 1, test.kind == ModuleKind::Button ? 2 : 0);
    }
    return light;
}

std::string ControlArguments(const ControlSettings& settings)
{
    return "START " + std::to_string(settings.startPosition);
}

std::string LightArguments(const LightSettings& settings)
{
    std::string text = settings.mode == kLightAll ? "LIGHT_MODE all TERMS" : "TERMS";
    for (uint32_t i = 0; i < settings.termCount && i < kMaxLightTerms; ++i) text += " " + TermArgument(settings.terms[i]);
    if (settings.lampTest.stateName[0] != '\0') text += " LAMP_TEST " + TermArgument(settings.lampTest);
    if (settings.flashing) text += " FLASHING";
    return text;
}

ArtOrder ArtOrderOf(const KitGauge& gauge)
{
    ArtOrder order;
    order.kind = gauge.kind;
    order.colour = gauge.colour;
    order.labels = gauge.labels;
    order.legend = gauge.legend;
    order.width = gauge.width;
    order.height = gauge.height;
    return order;
}

std::vector<std::pair<uint16_t, std::string>> IconPictures(ModuleKind kind, unsigned positions)
{
    // The row's icons, "0/1 0/1 ...", an icon of "%" standing for one of each position.
    std::vector<std::string> icons;
    const std::string all = RowOf(kind).icons;
    for (size_t at = 0; at < all.size();) {
        size_t end = all.find(' ', at);
        if (end == std::string::npos) end = all.size();
        const std::string icon = all.substr(at, end - at);
        const size_t mark = icon.find('%');
        if (mark == std::string::npos) {
            icons.push_back(icon);
        } else {
            for (unsigned k = 0; k < positions; ++k)
                icons.push_back(icon.substr(0, mark) + std::to_string(k) + icon.substr(mark + 1));
        }
        at = end + 1;
    }
    std::vector<std::pair<uint16_t, std::string>> pictures;
    for (size_t k = 0; k < icons.size(); ++k) {
        const uint16_t first = static_cast<uint16_t>(GAUGE_ICON_FIRST_BITMAP + GAUGE_ICON_BITMAP_STEP * k);
        const size_t slash = icons[k].find('/');
        pictures.push_back({first, icons[k].substr(0, slash) + ".bmp"});
        pictures.push_back({static_cast<uint16_t>(first + 3), icons[k].substr(slash + 1) + ".bmp"});
    }
    return pictures;
}

}  // namespace gaugekit
