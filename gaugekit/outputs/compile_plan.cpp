// compile_plan.cpp - the compile plan of a kit and the tests' rows of its modules (compile_plan.h).
#include "outputs/compile_plan.h"

#include <stdio.h>

#include "module/kind_module.h"

namespace gaugekit {
namespace {

// Upper-case and padded to eight digits: 0x10000 becomes "0x00010000".
std::string Hex8(uint32_t value)
{
    char text[16];
    snprintf(text, sizeof text, "0x%08X", static_cast<unsigned>(value));
    return text;
}

}  // namespace

// Gathers the calls in text and the names in a second string, which closes the file as the
// KIT_MODULES list. bases needs an element for each gauge; the ${...} references are written as
// they stand, for CMake to expand.
std::string CompilePlanCMake(const Kit& kit, const std::vector<uint32_t>& bases, const std::vector<bool>& carriesArt)
{
    std::string text = "# kit.cmake - the modules of " + kit.name +
                       ".kit, written by gaugekit-plan when the build folder is configured.\n";
    std::string names;
    for (size_t i = 0; i < kit.gauges.size(); ++i) {
        const KitGauge& gauge = kit.gauges[i];
        const ModuleKind kind = ModuleKindOf(kit, gauge);
        const KindRow& row = RowOf(kind);
        text += std::string("add_kind_module(KIND ") + row.name + " NAME " + gauge.name + " TARGET ${KIT_TARGET_PREFIX}" +
                gauge.name + " OUTPUT_DIR \"${KIT_OUTPUT_DIR}\"";
        if (row.stateName != kNoStateName) text += " STATE_NAME " + gauge.stateName;
        // Only a kind that allows a range of positions is told how many; where first and last are
        // equal, the kind settles the number.
        if (row.firstPositions != row.lastPositions) text += " POSITIONS " + std::to_string(PositionsOf(gauge));
        if (HasControlSettings(kind)) text += " " + ControlArguments(ControlOf(gauge));
        if (HasLightSettings(kind)) text += " " + LightArguments(LightOf(kit, gauge));
        text += " IMAGE_BASE " + Hex8(bases[i]);
        // carriesArt may be shorter than the gauges: one past its end counts as having no art.
        if (i < carriesArt.size() && carriesArt[i]) text += " RESOURCE_DIRS \"${KIT_ART_DIR}/" + gauge.name + "\"";
        text += ")\n";
        // Each name brings its own leading space, so gauges A and B give "set(KIT_MODULES A B)".
        names += " " + gauge.name;
    }
    return text + "set(KIT_MODULES" + names + ")\n";
}

// bases and places are read by the gauge's index, so both need an element for each gauge.
std::string TestRows(const Kit& kit, const std::vector<uint32_t>& bases, const std::vector<Place>& places)
{
    std::string text = "// kit_modules.inc - the modules of " + kit.name +
                       ".kit, written by gaugekit-plan when the build folder is\n"
                       "// configured: GAUGE_KIT_MODULE(kit, kind, name, state name, colour, image base, x, y, art "
                       "folder).\n";
    for (size_t i = 0; i < kit.gauges.size(); ++i) {
        const KitGauge& gauge = kit.gauges[i];
        const KindRow& row = RowOf(ModuleKindOf(kit, gauge));
        // The kind goes in without quotes, as a token for the macro, the texts as string literals.
        // A kind without a state name still writes "", so that the arguments after it keep their
        // places.
        text += "GAUGE_KIT_MODULE(\"" + kit.name + "\", " + row.id + ", \"" + gauge.name + "\", \"" +
                (row.stateName != kNoStateName ? gauge.stateName : "") + "\", \"" + gauge.colour + "\", " +
                Hex8(bases[i]) + ", " + std::to_string(places[i].x) + ", " + std::to_string(places[i].y) + ", \"" +
                gauge.art + "\")\n";
    }
    return text;
}

}  // namespace gaugekit
