// kind_module.cpp - a kit line's template, settings and pictures (kind_module.h).
#include "module/kind_module.h"

#include <string.h>

#include "kit/kit_file.h"
#include "resource_ids.h"

namespace gaugekit {

std::string TemplateOf(const Kit& kit, const KitGauge& gauge)
{
    switch (gauge.kind) {
    case GaugeKind::kSwitch:
        return gauge.start == 1 ? "switch_start" : "switch";
    case GaugeKind::kLamp:
        return gauge.terms.empty() && kit.lampTest.empty() ? "lamp" : "light";
    case GaugeKind::kSwitch3:
        return "switch3";
    case GaugeKind::kSelector:
        return "selector" + std::to_string(gauge.labels.size());
    case GaugeKind::kButton:
        return "button";
    case GaugeKind::kAnnunciator:
        return "annunciator";
    }
    return "";
}

std::string ModuleKindOf(const std::string& templateName)
{
    return SelectorPositions(templateName) ? "selector" : templateName;
}

int SelectorPositions(const std::string& templateName)
{
    const std::string prefix = "selector";
    if (templateName.size() != prefix.size() + 1 || templateName.compare(0, prefix.size(), prefix) != 0) return 0;
    return templateName.back() - '0';
}

bool HasControl(const std::string& name)
{
    return name == "switch_start" || name == "switch3" || name == "button" || SelectorPositions(name) != 0;
}

bool HasLight(const std::string& name) { return name == "button" || name == "annunciator" || name == "light"; }

bool HasStateName(const std::string& name) { return name != "annunciator" && name != "light"; }

ControlSettings ControlOf(const KitGauge& gauge)
{
    const int count = gauge.kind == GaugeKind::kSwitch ? 2 : static_cast<int>(PositionNames(gauge).size());
    return {gauge.start, count};
}

namespace {

LightTerm TermOf(const std::string& stateName, int position, int positionCount)
{
    LightTerm term{};
    memcpy(term.stateName, stateName.data(), stateName.size() < kSettingsNameSize ? stateName.size() : 0);
    term.position = position;
    term.positionCount = positionCount;
    return term;
}

std::string Quoted(const LightTerm& term)
{
    return "{\"" + std::string(term.stateName, strnlen(term.stateName, kSettingsNameSize)) + "\", " +
           std::to_string(term.position) + ", " + std::to_string(term.positionCount) + "}";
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
    if (terms.empty()) terms.push_back(TermOf(gauge.stateName, 1, gauge.kind == GaugeKind::kButton ? 2 : 0));
    light.termCount = static_cast<uint32_t>(terms.size());
    for (size_t i = 0; i < terms.size() && i < kMaxLightTerms; ++i) light.terms[i] = terms[i];
    for (const KitGauge& test : kit.gauges) {
        if (test.name == kit.lampTest)
            light.lampTest = TermOf(test.stateName, 1, test.kind == GaugeKind::kButton ? 2 : 0);
    }
    return light;
}

std::string Initializer(const ControlSettings& settings)
{
    return "{" + std::to_string(settings.startPosition) + ", " + std::to_string(settings.positionCount) + "}";
}

std::string Initializer(const LightSettings& settings)
{
    std::string terms;
    for (uint32_t i = 0; i < settings.termCount && i < kMaxLightTerms; ++i)
        terms += (i ? ", " : "") + Quoted(settings.terms[i]);
    return "{" + std::to_string(settings.mode) + ", " + std::to_string(settings.termCount) + ", " +
           std::to_string(settings.flashing) + ", " + Quoted(settings.lampTest) + ", {" + terms + "}}";
}

bool IsDrawn(GaugeKind kind) { return kind != GaugeKind::kSwitch && kind != GaugeKind::kLamp; }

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

std::vector<std::pair<uint16_t, std::string>> IconPictures(const std::string& name)
{
    auto icon = [](unsigned k, const std::string& file) {
        const uint16_t first = static_cast<uint16_t>(GAUGE_ICON_FIRST_BITMAP + GAUGE_ICON_BITMAP_STEP * k);
        return std::vector<std::pair<uint16_t, std::string>>{{first, "blank.bmp"},
                                                             {static_cast<uint16_t>(first + 3), file}};
    };
    std::vector<std::pair<uint16_t, std::string>> pictures;
    auto add = [&](unsigned k, const std::string& file) {
        for (auto& picture : icon(k, file)) pictures.push_back(picture);
    };
    if (name == "switch3") {
        add(0, "lever_down.bmp");
        add(1, "lever_centre.bmp");
        add(2, "lever_up.bmp");
    } else if (const int positions = SelectorPositions(name)) {
        for (int k = 0; k < positions; ++k) add(static_cast<unsigned>(k), "knob" + std::to_string(k) + ".bmp");
    } else if (name == "button") {
        add(0, "pressed.bmp");
        add(1, "lit.bmp");
    } else if (name == "annunciator") {
        add(0, "lit.bmp");
    }
    return pictures;
}

}  // namespace gaugekit
