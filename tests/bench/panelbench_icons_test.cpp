// panelbench_icons_test.cpp - panelbench.exe on a gauge of several icons and click areas (MULTI)
// beside the delivered switch: --click GAUGE@X,Y at points of each area, the status line with each
// icon's value, every pixel of the frame against the modules' own bitmaps, and a click on a point
// of no area refused with the gauge, the point and where its areas lie.
#include "bench_test_support.h"
#include "composed_gauge.h"
#include "panel_driver.h"
#include "png_file.h"
#include "registry_fixture.h"
#include "test_support.h"

namespace {

constexpr int kMultiX = 60, kMultiY = 4;  // the switch stands at 0,0

std::string PanelText()
{
    return "gauge00=TAVR_TOGGLE!TAVR_TOGGLE, 0, 0\ngauge01=" + FixtureDir() + "/MULTI!MULTI, " +
           std::to_string(kMultiX) + ", " + std::to_string(kMultiY) + "\n";
}

struct RenderCase {
    const char* name;
    const char* start;  // MULTI's position at install
    const char* clicks;
    int scale;
    int lever;                  // the switch's value after the clicks
    std::vector<double> multi;  // MULTI's icons' values after them
};

void PrintTo(const RenderCase& c, std::ostream* out) { *out << c.name; }

// MULTI steps up in its upper area (1,1 to 50,45), down in its lower one (1,46 to 50,90) and in
// one at 0,91 to 4,94, and goes to the top in one at 35,91 to 49,94; the switch flips in 1,1 to 50,90.
const RenderCase kRenders[] = {
    {"AsStarted", "0", "", 1, 0, {1, 0, 0}},
    {"UpperHalfOnce", "0", "MULTI@25,20", 1, 0, {0, 1, 0}},
    {"UpperHalfAtItsCornersStopsAtTheTop", "0", "MULTI@1,1 MULTI@50,45 MULTI@25,20", 1, 0, {0, 0, 1}},
    {"LowerHalfFromTheTop", "2", "MULTI@1,46", 1, 0, {0, 1, 0}},
    {"LowerHalfAtItsLastPixelStopsAtTheBottom", "1", "MULTI@50,90 MULTI@50,90", 1, 0, {1, 0, 0}},
    {"ByKeyInCapitals", "2", "GAUGE01@25,70", 1, 0, {0, 1, 0}},
    {"TheTopAreaUnderAnAreaWithNoFunction", "0", "MULTI@37,92", 1, 0, {0, 0, 1}},
    {"TheSecondStepDown", "2", "MULTI@0,91 MULTI@4,94", 1, 0, {1, 0, 0}},
    // A bare name clicks the first area, the upper one.
    {"FirstAreaByName", "0", "MULTI MULTI@25,20 MULTI", 1, 0, {0, 0, 1}},
    // The point is in the gauge's own pixels, whatever the scale.
    {"PointsAtScaleThree", "0", "MULTI@25,20 TAVR_TOGGLE@25,45", 3, 1, {0, 1, 0}},
    {"TheSwitchAtAPointAndByName", "1", "TAVR_TOGGLE@1,1 MULTI@25,80 TAVR_TOGGLE TAVR_TOGGLE@50,90", 1, 1, {1, 0, 0}},
};

class IconsRenderTest : public testing::TestWithParam<RenderCase> {};

TEST_P(IconsRenderTest, EachIconShowsItsOwnValueAndEveryPixelIsTheModulesBitmaps)
{
    const RenderCase& c = GetParam();
    FreshSettings settings;  // the switch starts down
    EnvironmentChoice start("MULTI_GAUGE_START", c.start);
    std::string panel = WriteWorkFile(std::string(c.name) + ".panel", PanelText());
    std::string png = WorkPath(std::string(c.name) + ".png");
    DeleteFileA(png.c_str());
    std::string arguments = Quoted(panel) + " --render " + Quoted(png) + " --scale " + std::to_string(c.scale);
    if (c.clicks[0]) arguments += std::string(" --click ") + c.clicks;
    std::string output;
    ASSERT_EQ(RunBench(arguments, output), 0u) << output;
    std::string values;
    for (double value : c.multi) values += (values.empty() ? "" : ",") + std::to_string(static_cast<int>(value));
    EXPECT_EQ(output, "TAVR_TOGGLE " + std::to_string(c.lever) + "   MULTI " + values + "\r\n");

    Canvas frame;
    ASSERT_TRUE(ReadPng(png, frame)) << png;
    DeleteFileA(png.c_str());
    const int width = kMultiX + 53 + kPanelMargin, height = std::max(95, kMultiY + 95) + kPanelMargin;
    Canvas expected(width * c.scale, height * c.scale, kPanelColour);
    ComposeGauge(expected, ModulePath("TAVR_TOGGLE"), {static_cast<double>(c.lever)}, 0, 0, c.scale);
    ComposeGauge(expected, FixtureDir() + "/MULTI.gau", c.multi, kMultiX, kMultiY, c.scale);
    EXPECT_EQ(PixelsDiffering(frame, expected, c.name), 0);
}

INSTANTIATE_TEST_SUITE_P(Clicks, IconsRenderTest, testing::ValuesIn(kRenders),
                         [](const auto& info) { return std::string(info.param.name); });

struct Refusal {
    const char* name;
    const char* clicks;
    std::string message;  // of the line "panelbench: MESSAGE"
};

void PrintTo(const Refusal& c, std::ostream* out) { *out << c.name; }

const std::string kMultiAreas = "its areas with one: 1,1 50 x 45, 1,46 50 x 45, 0,91 5 x 4, 35,91 15 x 4";

const Refusal kRefusals[] = {
    {"OutsideEveryArea", "MULTI@0,0", "MULTI has no mouse area with a function at 0,0 of the gauge; " + kMultiAreas},
    {"OnTheAreaWithNoFunction", "MULTI@31,92",
     "MULTI has no mouse area with a function at 31,92 of the gauge; " + kMultiAreas},
    {"PastTheGaugesEdge", "MULTI@25,20 MULTI@53,20",
     "MULTI has no mouse area with a function at 53,20 of the gauge; " + kMultiAreas},
    {"ByKeyBesideTheLever", "gauge00@51,45",
     "gauge00 has no mouse area with a function at 51,45 of the gauge; its areas with one: 1,1 50 x 90"},
    {"NoGauge", "MULTI@1,1 MULTY@1,1", "no gauge MULTY on the panel"},
};

class IconsRefusalTest : public testing::TestWithParam<Refusal> {};

TEST_P(IconsRefusalTest, EndsWithCodeTwoBeforeTheFirstClickAndWritesNoPicture)
{
    const Refusal& c = GetParam();
    FreshSettings settings;
    std::string panel = WriteWorkFile(std::string("refused-") + c.name + ".panel", PanelText());
    std::string png = WorkPath(std::string("refused-") + c.name + ".png");
    DeleteFileA(png.c_str());
    std::string output;
    EXPECT_EQ(RunBench(Quoted(panel) + " --render " + Quoted(png) + " --click " + c.clicks, output), 2u);
    EXPECT_NE(output.find("panelbench: " + c.message + "\r\n"), std::string::npos) << output;
    EXPECT_EQ(GetFileAttributesA(png.c_str()), INVALID_FILE_ATTRIBUTES) << png << " was written";
}

INSTANTIATE_TEST_SUITE_P(Clicks, IconsRefusalTest, testing::ValuesIn(kRefusals),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
