// compile_plan.h - the compile plan of a kit for the build's own check of the modules gaugekit
// makes, and the tests' rows of its modules, both written by gaugekit-plan.
#pragma once

#include <stdint.h>

#include <string>
#include <vector>

#include "kit/kit.h"

namespace gaugekit {

// The build's add_kind_module calls, one per gauge, each module's settings by their fields; a gauge
// whose `carriesArt` is true takes its pictures and click from ${KIT_ART_DIR}/NAME.
std::string CompilePlanCMake(const Kit& kit, const std::vector<uint32_t>& bases, const std::vector<bool>& carriesArt);
// One GAUGE_KIT_MODULE(kit, kind, name, state name, colour, image base, x, y, art folder) line per
// gauge, for the tests that run every module of a kit: its kind as ModuleKind names it (Switch,
// SwitchStart, Switch3, ...); a light of its own settings has no state name.
std::string TestRows(const Kit& kit, const std::vector<uint32_t>& bases, const std::vector<Place>& places);

}  // namespace gaugekit
