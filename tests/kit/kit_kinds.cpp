// kit_kinds.cpp - the shapes of the kits' modules of the other kinds, from each kind's records
// (kind_shapes.h) and the facts of each kit line that its kind alone does not give.
#include "kit_kinds.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// What a line of the two kits says beyond its kind: a selector's number of labels, the start
// position of a control that gives one, an annunciator's size.
struct LineFacts {
    const char* kit;
    const char* gauge;
    int positions = 0;  // a selector's
    int start = 0;
    int width = 0, height = 0;  // an annunciator's
};

const LineFacts kLineFacts[] = {
    {.kit = "cockpit", .gauge = "ALTERNATOR", .start = 1},
    {.kit = "cockpit", .gauge = "MAGNETOS", .positions = 4},
    {.kit = "cockpit", .gauge = "FUEL", .positions = 4, .start = 3},
    {.kit = "cockpit", .gauge = "ALT_OFF", .width = 64, .height = 32},
    {.kit = "cockpit", .gauge = "LOW_FUEL", .width = 64, .height = 32},
    {.kit = "cockpit", .gauge = "CAUTION", .width = 96, .height = 40},
    {.kit = "kinds", .gauge = "STARTS_UP", .start = 1},
    {.kit = "kinds", .gauge = "OWN_UP", .start = 1},
    {.kit = "kinds", .gauge = "THREE", .start = 1},
    {.kit = "kinds", .gauge = "SEL2", .positions = 2},
    {.kit = "kinds", .gauge = "SEL3", .positions = 3, .start = 2},
    {.kit = "kinds", .gauge = "SEL4", .positions = 4, .start = 3},
    {.kit = "kinds", .gauge = "SEL5", .positions = 5},
    {.kit = "kinds", .gauge = "SEL6", .positions = 6, .start = 2},
    {.kit = "kinds", .gauge = "SEL7", .positions = 7},
    {.kit = "kinds", .gauge = "SEL8", .positions = 8, .start = 7},
    {.kit = "kinds", .gauge = "LATCH", .start = 1},
    {.kit = "kinds", .gauge = "SMALL", .width = 40, .height = 20},
    {.kit = "kinds", .gauge = "LARGE", .width = 160, .height = 64},
};

LineFacts FactsOf(const KitModule& module)
{
    for (const LineFacts& facts : kLineFacts)
        if (std::string(facts.kit) == module.kit && std::string(facts.gauge) == module.gauge) return facts;
    return {.kit = module.kit, .gauge = module.gauge};
}

}  // namespace

std::vector<const KitModule*> KindKitModules()
{
    std::vector<const KitModule*> modules;
    for (const KitModule& m : kCockpitKit) modules.push_back(&m);
    for (const KitModule& m : kKindsKit) modules.push_back(&m);
    return modules;
}

KindShape ShapeOf(const KitModule& module)
{
    const LineFacts facts = FactsOf(module);
    const RecordShape records = RecordShapeOf(module.kind, facts.positions);
    switch (module.kind) {
    case ModuleKind::Switch:
    case ModuleKind::SwitchStart:
        return {records, 53, 95, 2, facts.start, {25, 45}, {25, 45}, false};
    case ModuleKind::Switch3:
        return {records, 53, 95, 3, facts.start, {25, 20}, {25, 70}, false};
    case ModuleKind::Selector:
        if (facts.positions < 2) ADD_FAILURE() << module.kit << " " << module.gauge << ": how many labels?";
        return {records, 96, 96, facts.positions, facts.start, {75, 48}, {20, 48}, false};
    case ModuleKind::Button:
        return {records, 48, 48, 2, facts.start, {24, 24}, {24, 24}, true};
    case ModuleKind::Annunciator:
        if (!facts.width) ADD_FAILURE() << module.kit << " " << module.gauge << ": what size?";
        return {records, facts.width, facts.height, 0, 0, {}, {}, true};
    case ModuleKind::Lamp:
    case ModuleKind::LampWhen:
        return {records, 29, 29, 0, 0, {}, {}, true};
    }
    ADD_FAILURE() << module.gauge << " is of no kind this file knows";
    return {};
}

bool IsControl(const KitModule& module) { return ShapeOf(module).positions > 0; }

int Clamped(int word, int positions) { return std::clamp(word, 0, positions - 1); }

int Forward(const KitModule& module, int word)
{
    const KindShape shape = ShapeOf(module);
    switch (module.kind) {
    case ModuleKind::Switch:
    case ModuleKind::SwitchStart:
        return word == 0 ? 1 : 0;  // the delivered switch's rule: every word but 0 goes down
    case ModuleKind::Button:
        return Clamped(word, 2) ? 0 : 1;
    default: {
        // At the last position a click changes nothing, not even a word past the positions.
        const int shown = Clamped(word, shape.positions);
        return shown == shape.positions - 1 ? word : shown + 1;
    }
    }
}

int Back(const KitModule& module, int word)
{
    if (module.kind == ModuleKind::Switch3 || module.kind == ModuleKind::Selector) {
        const int shown = Clamped(word, ShapeOf(module).positions);
        return shown == 0 ? word : shown - 1;
    }
    return Forward(module, word);
}

std::string KitModuleName(const KitModule& module) { return std::string(module.kit) + "_" + module.gauge; }
