// kit_bench_test.cpp - the example kit on the panel bench: panelbench --render of the kit's own panel
// file with some switches clicked, every pixel checked against the kit modules' own bitmaps, colours
// and all; and the README's picture of the kit is that render.
#include <map>
#include <set>

#include "bench_test_support.h"
#include "composed_gauge.h"
#include "kit_modules.h"
#include "kit_render.h"
#include "lamp_looks.h"
#include "panel_driver.h"
#include "png_file.h"
#include "registry_fixture.h"
#include "test_support.h"

namespace {

// The README's picture: the kit at twice its size with the battery and the landing light on.
constexpr char kPictureClicks[] = "BATTERY LANDING";
constexpr int kPictureScale = 2;

// The values after clicking the switches named, each once, from all down: each gauge's one icon's.
std::vector<std::vector<int>> ValuesAfter(const std::set<std::string>& clicked)
{
    std::map<std::string, int> positions;
    for (const KitModule& m : kExampleKit)
        if (m.kind == ModuleKind::Switch) positions[m.stateName] = clicked.count(m.gauge) ? 1 : 0;
    std::vector<std::vector<int>> values;
    for (const KitModule& m : kExampleKit)
        values.push_back({positions.count(m.stateName) ? positions[m.stateName] : 0});
    return values;
}

struct RenderCase {
    const char* name;
    const char* clicks;
    std::set<std::string> on;  // the switches up after the clicks
    int scale;
};

void PrintTo(const RenderCase& c, std::ostream* out) { *out << c.name; }

const RenderCase kRenders[] = {
    {"AsStarted", "", {}, 1},
    {"BatteryAndLanding", "BATTERY LANDING", {"BATTERY", "LANDING"}, 1},
    {"EverySwitchOnceAndTheBatteryTwice", "BATTERY PITOT_HEAT LANDING gauge00", {"PITOT_HEAT", "LANDING"}, 1},
    {"PitotScaled", "PITOT_HEAT", {"PITOT_HEAT"}, 3},
};

class KitRenderTest : public testing::TestWithParam<RenderCase> {};

TEST_P(KitRenderTest, EveryPixelIsTheModulesOwnBitmapsOrThePanel)
{
    FreshSettings settings;  // every switch starts down
    const RenderCase& c = GetParam();
    Canvas frame;
    std::string status;
    ASSERT_NO_FATAL_FAILURE(RenderKit("example", c.clicks, c.scale, frame, status));
    const std::vector<std::vector<int>> values = ValuesAfter(c.on);
    EXPECT_EQ(status, StatusLine(kExampleKit, values));
    EXPECT_EQ(PixelsDiffering(frame, Composed(kExampleKit, values, frame.Width(), frame.Height(), c.scale), c.name), 0);

    // The panel ends a margin past the right-most and the lowest gauge.
    int right = 0, bottom = 0;
    for (const KitModule& m : kExampleKit) {
        right = std::max(right, m.x + (m.kind == ModuleKind::Switch ? 53 : 29));
        bottom = std::max(bottom, m.y + (m.kind == ModuleKind::Switch ? 95 : 29));
    }
    EXPECT_EQ(frame.Width(), (right + kPanelMargin) * c.scale);
    EXPECT_EQ(frame.Height(), (bottom + kPanelMargin) * c.scale);
}

INSTANTIATE_TEST_SUITE_P(ExampleKit, KitRenderTest, testing::ValuesIn(kRenders),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(KitRenderTest, EachLampShowsItsOwnColour)
{
    // Every switch up: the middle of each lens shows its lamp's colour, lit or, for a lamp that
    // follows no switch of the kit, unlit.
    FreshSettings settings;
    Canvas frame;
    std::string status;
    ASSERT_NO_FATAL_FAILURE(RenderKit("example", "BATTERY PITOT_HEAT LANDING", 1, frame, status));
    const std::vector<std::vector<int>> values = ValuesAfter({"BATTERY", "PITOT_HEAT", "LANDING"});
    int lit = 0;
    for (size_t i = 0; i < std::size(kExampleKit); ++i) {
        const KitModule& m = kExampleKit[i];
        if (m.kind != ModuleKind::Lamp) continue;
        const Rgba c = frame.At(m.x + 13, m.y + 14);
        const int value = values[i][0];
        lit += value;
        EXPECT_TRUE(value ? LooksLit(m.colour, c.r, c.g, c.b) : LooksUnlit(m.colour, c.r, c.g, c.b))
            << m.gauge << " (" << m.colour << (value ? ", lit" : ", unlit") << ") shows " << int(c.r) << ","
            << int(c.g) << "," << int(c.b);
    }
    EXPECT_EQ(lit, 4) << "the example kit's lamps that follow its switches";
}

TEST(KitPictureTest, TheReadmesPictureIsWhatTheBenchDrawsNow)
{
    FreshSettings settings;
    Canvas frame, committed;
    std::string status;
    ASSERT_NO_FATAL_FAILURE(RenderKit("example", kPictureClicks, kPictureScale, frame, status));
    ASSERT_TRUE(ReadPng(SourcePath("docs/kit-example.png"), committed)) << "cannot read docs/kit-example.png";
    EXPECT_EQ(PixelsDiffering(frame, committed, "docs/kit-example.png (run make docs)"), 0);
}

}  // namespace
