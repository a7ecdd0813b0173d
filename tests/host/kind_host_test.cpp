// kind_host_test.cpp - the stand-in host on a module of each of the kit's kinds: the icons
// of the background's next-element list and the click areas it finds, and a click at points of
// each area (both halves of a three-position lever, both sides of a selector's knob, a button's
// face, the edges just outside them) with the value of every icon after it; and an annunciator
// lighting in one process while the button it follows is on.
#include "bench_test_support.h"
#include "registry_fixture.h"
#include "test_support.h"

namespace {

std::string KindPath(const std::string& gauge) { return FixtureDir() + "/kinds/" + gauge + ".gau"; }

struct Click {
    int x, y;  // of the gauge
    bool lands;
    std::vector<double> values;  // of each icon after the click
};

struct KindCase {
    const char* gauge;
    unsigned areas;              // of kind 2 with a function, each its own
    std::vector<double> values;  // of each icon at the start
    std::vector<Click> clicks;   // in order, each from where the one before left the gauge
};

void PrintTo(const KindCase& c, std::ostream* out) { *out << c.gauge; }

const KindCase kKinds[] = {
    // Down at the start; the upper half (1,1 to 50,45) steps up, the lower (1,46 to 50,90) down,
    // and neither moves past its end.
    {"HOST_SWITCH3",
     2,
     {1, 0, 0},
     {{25, 20, true, {0, 1, 0}},
      {1, 1, true, {0, 0, 1}},
      {50, 45, true, {0, 0, 1}},
      {25, 46, true, {0, 1, 0}},
      {0, 0, false, {0, 1, 0}},
      {51, 46, false, {0, 1, 0}},
      {50, 90, true, {1, 0, 0}},
      {25, 70, true, {1, 0, 0}},
      {25, 91, false, {1, 0, 0}}}},
    // At position 1 of 4 at the start; right of the knob's centre (48 to 94) turns it on, left of
    // it (1 to 47) back, and it stops at both ends.
    {"HOST_SELECTOR4",
     2,
     {0, 1, 0, 0},
     {{48, 48, true, {0, 0, 1, 0}},
      {94, 1, true, {0, 0, 0, 1}},
      {70, 48, true, {0, 0, 0, 1}},
      {47, 48, true, {0, 0, 1, 0}},
      {1, 94, true, {0, 1, 0, 0}},
      {10, 48, true, {1, 0, 0, 0}},
      {10, 48, true, {1, 0, 0, 0}},
      {0, 48, false, {1, 0, 0, 0}},
      {95, 48, false, {1, 0, 0, 0}},
      {48, 95, false, {1, 0, 0, 0}},
      {48, 0, false, {1, 0, 0, 0}}}},
    // Off at the start; its face (1,1 to 46,46) latches it on and off, pressed and lit together.
    {"HOST_BUTTON",
     1,
     {0, 0},
     {{24, 24, true, {1, 1}},
      {1, 1, true, {0, 0}},
      {46, 46, true, {1, 1}},
      {47, 47, false, {1, 1}},
      {0, 10, false, {1, 1}}}},
    // No click area at all; unlit while no button is on.
    {"HOST_ANNUNCIATOR", 0, {0}, {{10, 10, false, {0}}, {32, 16, false, {0}}}},
};

class KindHostTest : public testing::TestWithParam<KindCase> {
protected:
    // In a process of its own: a gauge never closes its state block, so a button of an earlier case
    // would still hold the one the annunciator reads, with its last word in it.
    void Start()
    {
        ASSERT_TRUE(host_.Load(KindPath(GetParam().gauge))) << host_.Error();
        ASSERT_EQ(host_.Install(0).exception, 0u);
        ASSERT_EQ(host_.Initialize().exception, 0u);
    }
    void TearDown() override
    {
        if (host_.Module()) {
            EXPECT_EQ(host_.Kill().exception, 0u);
        }
        EXPECT_EQ(host_.Recorder().Faults(), std::vector<std::string>());
    }

    std::vector<double> Values()
    {
        std::vector<double> values;
        for (unsigned i = 0; i < host_.Icons().size(); ++i) values.push_back(host_.CallIconValue(i).floating);
        return values;
    }

    FreshSettings settings_;  // nothing stored: each control starts where its settings say
    GaugeHost host_;
};

TEST_P(KindHostTest, FindsEveryIconAndClickAreaAndEachClickMovesWhatItsAreaSays)
{
    if (RanInFreshProcess()) return;
    ASSERT_NO_FATAL_FAILURE(Start());
    const KindCase& c = GetParam();
    ASSERT_EQ(host_.Icons().size(), c.values.size());
    EXPECT_EQ(host_.Icons()[0], host_.Icon());
    std::vector<MouseArea*> areas = host_.ClickAreas();
    ASSERT_EQ(areas.size(), c.areas);
    for (size_t i = 0; i < areas.size(); ++i) {
        for (size_t k = 0; k < i; ++k) EXPECT_NE(areas[i]->function, areas[k]->function) << "areas " << k << ", " << i;
    }
    EXPECT_EQ(Values(), c.values);
    for (size_t i = 0; i < c.clicks.size(); ++i) {
        const Click& click = c.clicks[i];
        EXPECT_EQ(host_.ClickAt(click.x, click.y), click.lands) << "click " << i << " at " << click.x << "," << click.y;
        EXPECT_EQ(Values(), click.values) << "click " << i << " at " << click.x << "," << click.y;
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, KindHostTest, testing::ValuesIn(kKinds),
                         [](const auto& info) { return std::string(info.param.gauge); });

TEST(KindHostTest, TheAnnunciatorLightsInTheSameProcessWhileTheButtonIsOn)
{
    if (RanInFreshProcess()) return;
    FreshSettings settings;
    GaugeHost button, annunciator;
    ASSERT_TRUE(button.Load(KindPath("HOST_BUTTON"))) << button.Error();
    ASSERT_TRUE(annunciator.Load(KindPath("HOST_ANNUNCIATOR"))) << annunciator.Error();
    for (GaugeHost* host : {&button, &annunciator}) host->Install(0);
    for (GaugeHost* host : {&button, &annunciator}) host->Initialize();
    const double lit[] = {1, 0, 1, 0};
    for (size_t i = 0; i < std::size(lit); ++i) {
        ASSERT_TRUE(button.ClickAt(24, 24)) << "click " << i;
        EXPECT_EQ(annunciator.CallIconValue(0).floating, lit[i]) << "click " << i;
        EXPECT_EQ(button.CallIconValue(1).floating, lit[i]) << "click " << i;
    }
    for (GaugeHost* host : {&annunciator, &button}) host->Kill();
    EXPECT_EQ(button.Recorder().Faults(), std::vector<std::string>());
    EXPECT_EQ(annunciator.Recorder().Faults(), std::vector<std::string>());
}

}  // namespace
