// modules_under_test.h - every module the record, resource, behaviour and persistence tests run on:
// the delivered pair, with this build folder's state names, then each module of the example kit, as
// gaugekit-plan lists them in its kit_modules.inc. A test written for the delivered pair runs on
// every module of the same kind; one that holds for any module runs on the cockpit kit's too, of
// every kind (whose own tests are tests/kit/kit_kind_*).
#pragma once

#include <stddef.h>

#include <string>
#include <vector>

#include "build_settings.h"
#include "module_kinds.h"  // ModuleKind, the table of kinds
#include "test_support.h"  // TestName

struct ModuleUnderTest {
    const char* gauge;  // its gauge name, file name without ".gau" and ProductName
    const char* file;   // its file below the distribution folder, without ".gau", for ModulePath
    ModuleKind kind;
    const char* stateName;  // the block a switch publishes, or a lamp follows
    const char* colour;     // a lamp's colour; "" for a switch
};

#define GAUGE_KIT_MODULE(kit, kind, gauge, state, colour, base, x, y, art)                                             \
    {gauge, "kits/" kit "/" gauge, ModuleKind::kind, state, colour},
inline constexpr ModuleUnderTest kModulesUnderTest[] = {
    {"TAVR_TOGGLE", "TAVR_TOGGLE", ModuleKind::Switch, kToggleStateName, ""},
    {"TAVR_BULB", "TAVR_BULB", ModuleKind::Lamp, kBulbStateName, "red"},
#include "kit_example/kit_modules.inc"
};
#undef GAUGE_KIT_MODULE

// The module under test of a file; the delivered switch for a file that is none of them.
inline const ModuleUnderTest& UnderTest(const std::string& file)
{
    for (const ModuleUnderTest& m : kModulesUnderTest)
        if (file == m.file) return m;
    return kModulesUnderTest[0];
}

// The files of the modules under test, of one kind or of both.
inline std::vector<const char*> ModuleFiles()
{
    std::vector<const char*> files;
    for (const ModuleUnderTest& m : kModulesUnderTest) files.push_back(m.file);
    return files;
}
inline std::vector<const char*> ModuleFiles(ModuleKind kind)
{
    std::vector<const char*> files;
    for (const ModuleUnderTest& m : kModulesUnderTest)
        if (m.kind == kind) files.push_back(m.file);
    return files;
}

// The files of the cockpit kit's modules (kits/cockpit.kit, which holds every kind), below the
// distribution folder: for the tests that hold for a module of any kind.
#define GAUGE_KIT_MODULE(kit, kind, gauge, state, colour, base, x, y, art) "kits/" kit "/" gauge,
inline constexpr const char* kCockpitFiles[] = {
#include "kit_cockpit/kit_modules.inc"
};
#undef GAUGE_KIT_MODULE

// The files of the modules under test and of the cockpit kit's.
inline std::vector<const char*> ModuleFilesOfEveryKind()
{
    std::vector<const char*> files = ModuleFiles();
    files.insert(files.end(), std::begin(kCockpitFiles), std::end(kCockpitFiles));
    return files;
}

// Cases written for the delivered pair, copied for every module under test: TAVR_TOGGLE's for each
// switch, TAVR_BULB's for each lamp, with the copy's `gauge` naming that module's file.
template <typename Case, size_t N>
std::vector<Case> ForEveryModule(const Case (&cases)[N])
{
    std::vector<Case> all;
    for (const ModuleUnderTest& m : kModulesUnderTest) {
        const std::string delivered = m.kind == ModuleKind::Switch ? "TAVR_TOGGLE" : "TAVR_BULB";
        for (const Case& c : cases) {
            if (delivered != c.gauge) continue;
            all.push_back(c);
            all.back().gauge = m.file;
        }
    }
    return all;
}
