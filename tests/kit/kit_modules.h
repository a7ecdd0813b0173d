// kit_modules.h - the modules of the kits the tests build, as gaugekit-plan lists them in each kit's
// kit_modules.inc: kind, name, state name, colour, preferred base, place on the panel, art folder.
#pragma once

#include <stdint.h>

#include <string>
#include <vector>

#include "modules_under_test.h"  // ModuleKind

struct KitModule {
    const char* kit;
    ModuleKind kind;
    const char* gauge;
    const char* stateName;  // a lamp's is the one it follows
    const char* colour;     // a lamp's; "" for a switch
    uint32_t imageBase;     // the preferred base gaugekit gave it
    int x, y;               // its place on the kit's panel
    const char* art;        // the kit's art folder for it, or ""
};

#define GAUGE_KIT_MODULE(kit, kind, gauge, state, colour, base, x, y, art)                                             \
    {kit, ModuleKind::kind, gauge, state, colour, base, x, y, art},
inline constexpr KitModule kExampleKit[] = {
#include "kit_example/kit_modules.inc"
};
inline constexpr KitModule kOwnArtKit[] = {
#include "test_kit_own_art/kit_modules.inc"
};
// The kit of every kind, and the tests' own kit of every kind and option.
inline constexpr KitModule kCockpitKit[] = {
#include "kit_cockpit/kit_modules.inc"
};
inline constexpr KitModule kKindsKit[] = {
#include "test_kit_kinds/kit_modules.inc"
};
#undef GAUGE_KIT_MODULE

// Windows path of the folder a kit's modules are built into, from GAUGE_KIT_FOLDER_<kit>.
std::string KitFolder(const std::string& kit);
// Windows path of a kit module's file.
inline std::string KitModulePath(const KitModule& module)
{
    return KitFolder(module.kit) + "/" + module.gauge + ".gau";
}
