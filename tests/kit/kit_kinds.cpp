// kit_kinds.cpp - the shapes of the kits' modules of the further kinds, from each kind's records
// and the facts of each kit line that its kind alone does not give.
#include "kit_kinds.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "gauge_records.h"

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

constexpr IconShape Control(uint32_t firstBitmap, bool blankFirst = true) { return {firstBitmap, 3, 14, blankFirst}; }
constexpr IconShape Light(uint32_t firstBitmap, bool blankFirst = true) { return {firstBitmap, 7, 0, blankFirst}; }

constexpr AreaShape kOpen{.kind = kMouseOpen}, kClose{.kind = kMouseClose}, kEnd{.kind = kMouseListEnd};
constexpr AreaShape Enclosing(int32_t x, int32_t y, int32_t width, int32_t height)
{
    return {.kind = kMouseOpen, .x = x, .y = y, .width = width, .height = height, .helpId = 0xA13A};
}
constexpr AreaShape Click(int32_t x, int32_t y, int32_t width, int32_t height)
{
    return {.kind = kMouseArea,
            .x = x,
            .y = y,
            .width = width,
            .height = height,
            .cursor = 5,
            .eventFlags = 0x20000000,
            .hasFunction = true};
}

std::vector<IconShape> Positions(int count)
{
    std::vector<IconShape> icons;
    for (int k = 0; k < count; ++k) icons.push_back(Control(4096 + 16 * k));
    return icons;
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
    const std::vector<AreaShape> switchAreas = {kOpen, Enclosing(1, 1, 50, 90), Click(0, 0, 50, 90), kClose, kClose,
                                                kEnd};
    const std::vector<AreaShape> lampAreas = {kOpen, kClose, kEnd};
    switch (module.kind) {
    case GaugeKind::Switch:
    case GaugeKind::SwitchStart:
        return {53,          95,       0x40000000, true, {Control(4096, false)}, switchAreas, 2,
                facts.start, {25, 45}, {25, 45},   false};
    case GaugeKind::Switch3:
        return {53,
                95,
                0x40000000,
                true,
                Positions(3),
                {kOpen, Enclosing(1, 1, 50, 90), Click(0, 0, 50, 45), Click(0, 45, 50, 45), kClose, kClose, kEnd},
                3,
                facts.start,
                {25, 20},
                {25, 70},
                false};
    case GaugeKind::Selector:
        if (facts.positions < 2) ADD_FAILURE() << module.kit << " " << module.gauge << ": how many labels?";
        return {96,
                96,
                0x40000000,
                false,
                Positions(facts.positions),
                {kOpen, Enclosing(1, 1, 94, 94), Click(0, 0, 47, 94), Click(47, 0, 47, 94), kClose, kClose, kEnd},
                facts.positions,
                facts.start,
                {75, 48},
                {20, 48},
                false};
    case GaugeKind::Button:
        return {48,
                48,
                0x40000000,
                false,
                {Control(4096), Light(4112)},
                {kOpen, Enclosing(1, 1, 46, 46), Click(0, 0, 46, 46), kClose, kClose, kEnd},
                2,
                facts.start,
                {24, 24},
                {24, 24},
                true};
    case GaugeKind::Annunciator:
        if (!facts.width) ADD_FAILURE() << module.kit << " " << module.gauge << ": what size?";
        return {facts.width, facts.height, 1, false, {Light(4096)}, lampAreas, 0, 0, {}, {}, true};
    case GaugeKind::Lamp:
    case GaugeKind::Light:
        return {29, 29, 1, false, {Light(4096, false)}, lampAreas, 0, 0, {}, {}, true};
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
    case GaugeKind::Switch:
    case GaugeKind::SwitchStart:
        return word == 0 ? 1 : 0;  // the delivered switch's rule: every word but 0 goes down
    case GaugeKind::Button:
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
    if (module.kind == GaugeKind::Switch3 || module.kind == GaugeKind::Selector) {
        const int shown = Clamped(word, ShapeOf(module).positions);
        return shown == 0 ? word : shown - 1;
    }
    return Forward(module, word);
}

std::string KitModuleName(const KitModule& module) { return std::string(module.kit) + "_" + module.gauge; }
