// kit_cockpit_bench_test.cpp - the cockpit kit, a kit of every kind, on the panel bench:
// panelbench --render of the kit's own panel file after clicks at points of the controls (both
// halves of the three-position lever, both sides of the selectors' knobs, the buttons, the lamp
// test), every pixel checked against the kit modules' own bitmaps drawn for the icon values the
// kit's lines call for, and the status line of every icon's value; and the pictures of the kit in
// docs/kits.md are what the bench draws now.
#include <map>

#include "bench_test_support.h"
#include "composed_gauge.h"
#include "kit_kinds.h"
#include "kit_render.h"
#include "panel_driver.h"
#include "png_file.h"
#include "test_support.h"

namespace {

const KitModule& Gauge(const std::string& name)
{
    for (const KitModule& m : kCockpitKit)
        if (name == m.gauge) return m;
    ADD_FAILURE() << name << " is no gauge of the cockpit kit";
    return kCockpitKit[0];
}

// The state word of every control after the clicks, each from where it starts: a bare name clicks
// the first click area (a lever's upper half, a knob's left side), NAME@X,Y that point.
std::map<std::string, int> WordsAfter(const std::string& clicks)
{
    std::map<std::string, int> words;
    for (const KitModule& m : kCockpitKit)
        if (IsControl(m)) words[m.gauge] = ShapeOf(m).start;
    size_t from = 0;
    while (from < clicks.size()) {
        size_t end = clicks.find(' ', from);
        if (end == std::string::npos) end = clicks.size();
        const std::string click = clicks.substr(from, end - from);
        from = end + 1;
        const size_t at = click.find('@');
        const KitModule& m = Gauge(click.substr(0, at));
        int x = -1, y = -1;
        if (at != std::string::npos) sscanf(click.c_str() + at + 1, "%d,%d", &x, &y);
        bool back = false;
        if (m.kind == ModuleKind::Switch3) back = at != std::string::npos && y > 45;
        if (m.kind == ModuleKind::Selector) back = at == std::string::npos || x < 48;
        int& word = words[m.gauge];
        word = back ? Back(m, word) : Forward(m, word);
    }
    return words;
}

// The value of every icon of every gauge for those words, as the kit's lines say: each control
// shows its position; a light is lit while its condition holds or the lamp test (TEST) is on.
std::vector<std::vector<int>> IconValues(std::map<std::string, int> w)
{
    const bool test = w["TEST"] == 1;
    auto lit = [&](bool condition) { return test || condition ? 1 : 0; };
    std::map<std::string, std::vector<int>> values = {
        {"ALT_OFF", {lit(w["ALTERNATOR"] == 0)}},
        {"TAXI_ON", {lit(w["LANDING"] == 1)}},
        {"LAND_ON", {lit(w["LANDING"] == 2)}},
        {"LOW_FUEL", {lit(w["FUEL"] == 0)}},
        {"PUMP_ON", {lit(w["PUMP_L"] == 1 || w["PUMP_R"] == 1)}},
        // It flashes while its condition holds: the cases keep to its steady states.
        {"CAUTION", {lit(w["BATTERY"] == 1 && w["ALTERNATOR"] == 0)}},
    };
    std::vector<std::vector<int>> all;
    for (const KitModule& m : kCockpitKit) {
        const KindShape shape = ShapeOf(m);
        std::vector<int> icons;
        if (m.kind == ModuleKind::Switch || m.kind == ModuleKind::SwitchStart) {
            icons = {w[m.gauge]};
        } else if (m.kind == ModuleKind::Button) {
            icons = {w[m.gauge], lit(w[m.gauge] == 1)};
        } else if (shape.positions) {
            for (int k = 0; k < shape.positions; ++k) icons.push_back(w[m.gauge] == k ? 1 : 0);
        } else {
            icons = values.at(m.gauge);
        }
        all.push_back(icons);
    }
    return all;
}

// Each gauge's icon values, one for each icon its kind's records show.
void ExpectAValueForEachIcon(const std::vector<std::vector<int>>& values)
{
    for (size_t i = 0; i < std::size(kCockpitKit); ++i)
        EXPECT_EQ(values[i].size(), ShapeOf(kCockpitKit[i]).icons.size()) << kCockpitKit[i].gauge;
}

struct RenderCase {
    const char* name;
    const char* clicks;
    int scale;
};
void PrintTo(const RenderCase& c, std::ostream* out) { *out << c.name; }

// Each case ends in a state of its own; the three pictures of docs/kits.md below are cases too, at
// twice the size.
const RenderCase kRenders[] = {
    {"EachControlOnceByName", "BATTERY ALTERNATOR LANDING MAGNETOS FUEL PUMP_L PUMP_R TEST", 1},
    {"LeverAndKnobsPastTheirEnds",
     "LANDING@25,20 LANDING@25,20 LANDING@25,20 MAGNETOS@10,48 MAGNETOS@80,48 MAGNETOS@80,48 FUEL@80,48 FUEL@20,48", 1},
    {"LeverBelowTheBottomAndBothPumpsThenOneOff",
     "LANDING@25,20 LANDING@25,70 LANDING@25,70 PUMP_L@24,24 PUMP_R@5,40 PUMP_L@40,5", 1},
    {"FuelOffAlternatorDownLampTestOffAgain", "FUEL@10,48 FUEL@10,48 FUEL@10,48 ALTERNATOR TEST TEST", 1},
    {"LampTestOverTheMasterCaution", "BATTERY ALTERNATOR TEST@24,24", 1},
};

class CockpitRenderTest : public testing::TestWithParam<RenderCase> {};

TEST_P(CockpitRenderTest, EveryPixelIsTheModulesOwnBitmapsForTheValuesTheLinesCallFor)
{
    const RenderCase& c = GetParam();
    Canvas frame;
    std::string status;
    ASSERT_NO_FATAL_FAILURE(RenderKit("cockpit", c.clicks, c.scale, frame, status));
    const std::vector<std::vector<int>> values = IconValues(WordsAfter(c.clicks));
    ExpectAValueForEachIcon(values);
    EXPECT_EQ(status, StatusLine(kCockpitKit, values));
    EXPECT_EQ(PixelsDiffering(frame, Composed(kCockpitKit, values, frame.Width(), frame.Height(), c.scale), c.name), 0);

    int right = 0, bottom = 0;
    for (const KitModule& m : kCockpitKit) {
        right = std::max(right, m.x + ShapeOf(m).width);
        bottom = std::max(bottom, m.y + ShapeOf(m).height);
    }
    EXPECT_EQ(frame.Width(), (right + kPanelMargin) * c.scale);
    EXPECT_EQ(frame.Height(), (bottom + kPanelMargin) * c.scale);
}

INSTANTIATE_TEST_SUITE_P(CockpitKit, CockpitRenderTest, testing::ValuesIn(kRenders),
                         [](const auto& info) { return std::string(info.param.name); });

// The pictures of docs/kits.md, with the clicks docs/CMakeLists.txt gives the bench for them.
struct PictureCase {
    const char* file;
    const char* clicks;
};
void PrintTo(const PictureCase& c, std::ostream* out) { *out << c.file; }

const PictureCase kPictures[] = {
    {"docs/kit-cockpit-start.png", ""},
    {"docs/kit-cockpit-clicked.png", "ALTERNATOR LANDING@25,20 MAGNETOS@80,48 FUEL@10,48 FUEL@10,48 FUEL@10,48 PUMP_L"},
    {"docs/kit-cockpit-lamp-test.png",
     "LANDING@25,20 LANDING@25,20 MAGNETOS@80,48 MAGNETOS@80,48 MAGNETOS@80,48 FUEL@10,48 TEST"},
};

class CockpitPictureTest : public testing::TestWithParam<PictureCase> {};

TEST_P(CockpitPictureTest, IsWhatTheBenchDrawsNowAndTheModulesOwnBitmaps)
{
    Canvas frame, committed;
    std::string status;
    ASSERT_NO_FATAL_FAILURE(RenderKit("cockpit", GetParam().clicks, 2, frame, status));
    const std::vector<std::vector<int>> values = IconValues(WordsAfter(GetParam().clicks));
    ExpectAValueForEachIcon(values);
    EXPECT_EQ(status, StatusLine(kCockpitKit, values));
    EXPECT_EQ(PixelsDiffering(frame, Composed(kCockpitKit, values, frame.Width(), frame.Height(), 2), GetParam().file),
              0);
    ASSERT_TRUE(ReadPng(SourcePath(GetParam().file), committed)) << "cannot read " << GetParam().file;
    EXPECT_EQ(PixelsDiffering(frame, committed, std::string(GetParam().file) + " (run make docs)"), 0);
}

INSTANTIATE_TEST_SUITE_P(Docs, CockpitPictureTest, testing::ValuesIn(kPictures),
                         [](const auto& info) { return TestName(info.param.file); });

}  // namespace
