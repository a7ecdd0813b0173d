// kit_kind_persistence_test.cpp - the position of every control of the cockpit kit and of the tests'
// kit of every kind across kills and runs: where nothing is stored it starts at its kit line's start
// position, a stored position wins (a word out of its positions shown as the nearest end), a
// click moves it from there, kill stores the word in four binary bytes, and the next install
// reads it back.
#include <optional>

#include "kit_kinds.h"
#include "registry_fixture.h"
#include "shared_block.h"
#include "test_support.h"

namespace {

struct StoredCase {
    const KitModule* module;
    std::optional<int32_t> stored;  // none: the key holds no value of the control's name
    bool back;                      // clicked where it moves back, else where it moves on
};

std::string CaseName(const StoredCase& c)
{
    std::string stored = !c.stored       ? "None"
                         : *c.stored < 0 ? "Minus" + std::to_string(-*c.stored)
                                         : std::to_string(*c.stored);
    return KitModuleName(*c.module) + "_Stored" + stored + (c.back ? "_Back" : "_Forward");
}
void PrintTo(const StoredCase& c, std::ostream* out) { *out << CaseName(c); }

// For every control: nothing stored, each of its positions, a word below them and one past them;
// each clicked on and, for a control of two click areas, back.
std::vector<StoredCase> Cases()
{
    std::vector<StoredCase> cases;
    for (const KitModule* m : KindKitModules()) {
        if (!IsControl(*m)) continue;
        const KindShape shape = ShapeOf(*m);
        std::vector<std::optional<int32_t>> stored = {std::nullopt, -1, shape.positions + 1};
        for (int p = 0; p < shape.positions; ++p) stored.push_back(p);
        const bool twoAreas = m->kind == ModuleKind::Switch3 || m->kind == ModuleKind::Selector;
        for (const auto& s : stored) {
            cases.push_back({m, s, false});
            if (twoAreas) cases.push_back({m, s, true});
        }
    }
    return cases;
}

// What each icon of a control shows for a word: a switch's one icon the word itself, every icon k
// of the others 1 while the word, brought within the positions, is k.
std::vector<double> Shown(const KitModule& m, int word)
{
    const KindShape shape = ShapeOf(m);
    if (m.kind == ModuleKind::Switch || m.kind == ModuleKind::SwitchStart) return {double(word)};
    if (m.kind == ModuleKind::Button) return {Clamped(word, 2) == 1 ? 1.0 : 0.0};
    std::vector<double> shown;
    for (int k = 0; k < shape.positions; ++k) shown.push_back(Clamped(word, shape.positions) == k ? 1.0 : 0.0);
    return shown;
}

std::vector<double> ControlIconValues(GaugeHost& host, size_t count)
{
    std::vector<double> values;
    for (size_t k = 0; k < count; ++k) values.push_back(host.CallIconValue(unsigned(k)).floating);
    return values;
}

class KitControlStoredTest : public testing::TestWithParam<StoredCase> {};

TEST_P(KitControlStoredTest, StartsWhereStoredOrAtItsStartClicksFromThereAndKillStoresIt)
{
    const StoredCase& c = GetParam();
    const KitModule& m = *c.module;
    const KindShape shape = ShapeOf(m);
    FreshSettings settings;
    if (c.stored) PlantValue(m.stateName, REG_BINARY, WordBytes(*c.stored));
    SharedBlock block(m.stateName);
    ASSERT_TRUE(block.Ready());

    const int initial = c.stored ? *c.stored : shape.start;
    const int moved = c.back ? Back(m, initial) : Forward(m, initial);
    {
        GaugeHost host;
        ASSERT_TRUE(host.Load(KitModulePath(m))) << host.Error();
        host.Install(0);
        host.Initialize();
        EXPECT_EQ(block.Read(), initial) << "after install";
        const std::vector<double> shownBefore = Shown(m, initial);
        EXPECT_EQ(ControlIconValues(host, shownBefore.size()), shownBefore);
        const Point at = c.back ? shape.back : shape.forward;
        ASSERT_TRUE(host.ClickAt(at.x, at.y)) << "a click at " << at.x << "," << at.y;
        EXPECT_EQ(block.Read(), moved) << "after the click";
        const std::vector<double> shownAfter = Shown(m, moved);
        EXPECT_EQ(ControlIconValues(host, shownAfter.size()), shownAfter);
        host.Kill();
        EXPECT_EQ(ReadValue(m.stateName), (StoredValue{REG_BINARY, WordBytes(moved)}));
        EXPECT_THAT(host.Recorder().Faults(), testing::IsEmpty());
    }
    // The next run starts where this one stopped.
    block.Write(-7);
    GaugeHost again;
    ASSERT_TRUE(again.Load(KitModulePath(m))) << again.Error();
    again.Install(0);
    EXPECT_EQ(block.Read(), moved) << "read back at the next install";
    again.Kill();
}

INSTANTIATE_TEST_SUITE_P(Controls, KitControlStoredTest, testing::ValuesIn(Cases()),
                         [](const auto& info) { return TestName(CaseName(info.param)); });

}  // namespace
