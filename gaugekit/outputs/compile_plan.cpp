// compile_plan.cpp - the compile plan of a kit and the tests' rows of its modules (compile_plan.h).
#include "outputs/compile_plan.h"

#include <stdio.h>

#include "module/kind_module.h"

namespace gaugekit {
namespace {

std::string Hex8(uint32_t value)
{
    char text[16];
    snprintf(text, sizeof text, "0x%08X", static_cast<unsigned>(value));
    return text;
}

// A template's name in the tests' rows: Switch, Lamp, SwitchStart, Switch3, Selector, Button,
// Annunciator, Light.
std::string KindLabel(const std::string& templateName)
{
    const std::string kind = ModuleKindOf(templateName);
    std::string label;
    bool upper = true;
    for (char c : kind) {
        if (c == '_') {
            upper = true;
            continue;
        }
        label += upper && c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
        upper = false;
    }
    return label;
}

}  // namespace

std::string CompilePlanCMake(const Kit& kit, const std::vector<uint32_t>& bases, const std::vector<bool>& carriesArt)
{
    std::string text = "# kit.cmake - the modules of " + kit.name +
                       ".kit, written by gaugekit-plan when the build folder is configured.\n";
    std::string names;
    for (size_t i = 0; i < kit.gauges.size(); ++i) {
        const KitGauge& gauge = kit.gauges[i];
        const std::string templateName = TemplateOf(kit, gauge);
        const std::string common =
            "NAME " + gauge.name + " TARGET ${KIT_TARGET_PREFIX}" + gauge.name + " OUTPUT_DIR \"${KIT_OUTPUT_DIR}\"";
        if (templateName == "switch" || templateName == "lamp") {
            text += std::string(templateName == "switch" ? "add_switch_module" : "add_lamp_module") + "(" + common +
                    " STATE_NAME " + gauge.stateName;
        } else {
            // The settings in bracket arguments: CMake hands on their quotes as they are.
            text += "add_kind_module(KIND " + ModuleKindOf(templateName) + " " + common;
            if (HasStateName(templateName)) text += " STATE_NAME " + gauge.stateName;
            if (const int positions = SelectorPositions(templateName))
                text += " POSITIONS " + std::to_string(positions);
            if (HasControl(templateName)) text += " CONTROL_SETTINGS [=[" + Initializer(ControlOf(gauge)) + "]=]";
            if (HasLight(templateName)) text += " LIGHT_SETTINGS [=[" + Initializer(LightOf(kit, gauge)) + "]=]";
        }
        text += " IMAGE_BASE " + Hex8(bases[i]);
        if (i < carriesArt.size() && carriesArt[i]) {
            text += " RESOURCE_DIRS \"${KIT_ART_DIR}/" + gauge.name + "\"";
            // A drawn control's click is the switch's own.
            if (IsDrawn(gauge.kind) && HasControl(templateName)) text += " \"${CMAKE_SOURCE_DIR}/switch/resources\"";
        }
        text += ")\n";
        names += " " + gauge.name;
    }
    return text + "set(KIT_MODULES" + names + ")\n";
}

std::string TestRows(const Kit& kit, const std::vector<uint32_t>& bases, const std::vector<Place>& places)
{
    std::string text = "// kit_modules.inc - the modules of " + kit.name +
                       ".kit, written by gaugekit-plan when the build folder is\n"
                       "// configured: GAUGE_KIT_MODULE(kit, kind, name, state name, colour, image base, x, y, art "
                       "folder).\n";
    for (size_t i = 0; i < kit.gauges.size(); ++i) {
        const KitGauge& gauge = kit.gauges[i];
        const std::string templateName = TemplateOf(kit, gauge);
        text += "GAUGE_KIT_MODULE(\"" + kit.name + "\", " + KindLabel(templateName) + ", \"" + gauge.name + "\", \"" +
                (HasStateName(templateName) ? gauge.stateName : "") + "\", \"" + gauge.colour + "\", " +
                Hex8(bases[i]) + ", " + std::to_string(places[i].x) + ", " + std::to_string(places[i].y) + ", \"" +
                gauge.art + "\")\n";
    }
    return text;
}

}  // namespace gaugekit
