// panelbench_icons_test.cpp - panelbench.exe on gauges of several icons and click areas (MULTI
// beside the delivered switch, and a module of each of the kit's kinds): --click GAUGE@X,Y
// at points of each area, the status line with each icon's value, every pixel of the frame against
// the modules' own bitmaps, a click on a point of no area refused with the gauge, the point and
// where its areas lie, and --list showing every icon and area of each kind.
#include <algorithm>

#include "bench_test_support.h"
#include "composed_gauge.h"
#include "panel_driver.h"
#include "png_file.h"
#include "registry_fixture.h"
#include "test_support.h"

namespace {

// The 4-pixel drop puts MULTI out of line with the switch, so its lower edge, 4 + 95 = 99, and not
// the switch's 95 sets the frame's height. The 7 columns between the switch's 53 pixels and x 60
// stay panel colour.
constexpr int kMultiX = 60, kMultiY = 4;  // the switch stands at 0,0

// The order of the two lines is the order of the gauges in the status line, and the keys gauge00
// and gauge01 are what the cases that click by key refer to. MULTI is named by its folder because
// it is a fixture and not one of the delivered modules.
std::string PanelText()
{
    return "gauge00=TAVR_TOGGLE!TAVR_TOGGLE, 0, 0\ngauge01=" + FixtureDir() + "/MULTI!MULTI, " +
           std::to_string(kMultiX) + ", " + std::to_string(kMultiY) + "\n";
}

// One run of the bench: the state it starts from, the clicks it is given, and the values that both
// the status line and the picture must then show.
struct RenderCase {
    const char* name;
    const char* start;  // MULTI's position at install
    // Targets separated by spaces, each a gauge's name or key with an optional @X,Y; "" leaves
    // --click off the command line.
    const char* clicks;
    int scale;
    // Each click on the switch flips it from its start at 0, so three clicks, as in the last row,
    // leave 1.
    int lever;                  // the switch's value after the clicks
    // One entry for each of the three icons, with a 1 at MULTI's position and 0 elsewhere: a start
    // at 0 and one step up give {0, 1, 0}.
    std::vector<double> multi;  // MULTI's icons' values after them
};

// GoogleTest finds this by the argument's namespace and prints the case's name in its messages;
// without it the struct would be shown as raw bytes.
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
    // Set before the bench is started, and kept in scope over the run, because MULTI takes its
    // position from it at install.
    EnvironmentChoice start("MULTI_GAUGE_START", c.start);
    std::string panel = WriteWorkFile(std::string(c.name) + ".panel", PanelText());
    std::string png = WorkPath(std::string(c.name) + ".png");
    // A picture left by an earlier run must not be taken for this run's.
    DeleteFileA(png.c_str());
    std::string arguments =
        Quoted(panel) + DistGauges() + " --render " + Quoted(png) + " --scale " + std::to_string(c.scale);
    // The clicks go in unquoted, so that the spaces between them make separate arguments, and they
    // come last on the command line.
    if (c.clicks[0]) arguments += std::string(" --click ") + c.clicks;
    std::string output;
    ASSERT_EQ(RunBench(arguments, output), 0u) << output;
    std::string values;
    // The cast drops the decimals std::to_string would give a double: {0, 1, 0} becomes "0,1,0"
    // and not "0.000000,1.000000,0.000000".
    for (double value : c.multi) values += (values.empty() ? "" : ",") + std::to_string(static_cast<int>(value));
    EXPECT_EQ(output, "TAVR_TOGGLE " + std::to_string(c.lever) + "   MULTI " + values + "\r\n");

    Canvas frame;
    ASSERT_TRUE(ReadPng(png, frame)) << png;
    DeleteFileA(png.c_str());
    // The margin is added once, past the right and lower edges, as the switch stands at 0,0: 60 +
    // 53 = 113 wide and max(95, 99) = 99 high, before the margin.
    const int width = kMultiX + 53 + kPanelMargin, height = std::max(95, kMultiY + 95) + kPanelMargin;
    // The margin is scaled with the gauges. Filling with the panel's colour first makes the
    // comparison cover the pixels that no gauge draws on, too.
    Canvas expected(width * c.scale, height * c.scale, kPanelColour);
    ComposeGauge(expected, ModulePath("TAVR_TOGGLE"), {static_cast<double>(c.lever)}, 0, 0, c.scale);
    // Positions are given unscaled, with the scale beside them. The values are the ones the status
    // line was checked against, so the text and the picture have to agree.
    ComposeGauge(expected, FixtureDir() + "/MULTI.gau", c.multi, kMultiX, kMultiY, c.scale);
    EXPECT_EQ(PixelsDiffering(frame, expected, c.name), 0);
}

// The row's name becomes part of the test's name, so it must be unique in the table and hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Clicks, IconsRenderTest, testing::ValuesIn(kRenders),
                         [](const auto& info) { return std::string(info.param.name); });

// Used by both refusal suites, the one for MULTI beside the switch and the one for the kinds.
struct Refusal {
    const char* name;
    const char* clicks;
    // A std::string, not a pointer, as the rows are joined from a literal and the shared list of
    // areas.
    std::string message;  // of the line "panelbench: MESSAGE"
};

void PrintTo(const Refusal& c, std::ostream* out) { *out << c.name; }

// Each area is its left,top and then width x height, so 1,1 50 x 45 ends at 50,45 and 35,91 15 x 4
// at 49,94. The area with no function, where 31,92 lies, is not in the list. This must stay above
// the table that uses it, since globals in one source file are initialised in the order they are
// defined.
const std::string kMultiAreas = "its areas with one: 1,1 50 x 45, 1,46 50 x 45, 0,91 5 x 4, 35,91 15 x 4";

// The points lie just outside: 53 is the first column past a gauge 53 wide, and 51 the first past
// an area of columns 1 to 50. Two rows put a valid click first, so a bad target later in the list
// must still refuse the whole run.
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
    EXPECT_EQ(RunBench(Quoted(panel) + DistGauges() + " --render " + Quoted(png) + " --click " + c.clicks, output), 2u);
    // Searched for and not compared whole, so other output may stand around it; the closing line
    // break still ties down the message's end.
    EXPECT_NE(output.find("panelbench: " + c.message + "\r\n"), std::string::npos) << output;
    // This shows something only because the file was deleted before the run.
    EXPECT_EQ(GetFileAttributesA(png.c_str()), INVALID_FILE_ATTRIBUTES) << png << " was written";
}

INSTANTIATE_TEST_SUITE_P(Clicks, IconsRefusalTest, testing::ValuesIn(kRefusals),
                         [](const auto& info) { return std::string(info.param.name); });

// A module of each kind (tests/host/CMakeLists.txt), side by side; the annunciator lights
// while the button is on.
struct KindGauge {
    const char* gauge;
    // The size is used only to work out the expected frame; the panel file gives just the
    // position.
    int x, y, width, height;
};
// A gauge's index here is also the digit of its key and its place in the expected values, so a
// change of order must be made in those tables as well.
const KindGauge kKindPanel[] = {
    {"HOST_SWITCH3", 0, 0, 53, 95},
    {"HOST_SELECTOR4", 60, 0, 96, 96},
    {"HOST_BUTTON", 160, 0, 48, 48},
    {"HOST_ANNUNCIATOR", 160, 56, 64, 32},
};

std::string KindPath(const std::string& gauge) { return FixtureDir() + "/kinds/" + gauge + ".gau"; }

std::string KindPanelText()
{
    std::string text;
    for (size_t i = 0; i < std::size(kKindPanel); ++i) {
        const KindGauge& g = kKindPanel[i];
        // The key is "gauge0" and the index, which gives two digits for up to ten gauges. The
        // module is named without its extension, which KindPath adds where the file itself is
        // opened.
        text += "gauge0" + std::to_string(i) + "=" + FixtureDir() + "/kinds/" + g.gauge + "!" + g.gauge + ", " +
                std::to_string(g.x) + ", " + std::to_string(g.y) + "\n";
    }
    return text;
}

struct KindRender {
    const char* name;
    const char* clicks;
    int scale;
    // Needs one entry for each gauge of kKindPanel, in its order, since the test indexes it by
    // that table's index without a check.
    std::vector<std::vector<double>> values;  // of each gauge's icons after the clicks
};

void PrintTo(const KindRender& c, std::ostream* out) { *out << c.name; }

// The selector starts at its second position. Its right half steps up and its left half down: two
// clicks at 94 take it from index 1 to 3, and two at 10 take it from 1 to 0, where it stays. One
// click on the button gives {1, 1} and lights the annunciator, {1}; a second puts both back to 0.
const KindRender kKindRenders[] = {
    {"AsStarted", "", 1, {{1, 0, 0}, {0, 1, 0, 0}, {0, 0}, {0}}},
    {"EachKindAtItsPoints",
     "HOST_SWITCH3@25,20 HOST_SWITCH3@25,20 HOST_SELECTOR4@70,48 HOST_BUTTON@24,24",
     1,
     {{0, 0, 1}, {0, 0, 1, 0}, {1, 1}, {1}}},
    {"EachBackAgainPastItsEnd",
     "HOST_SWITCH3@25,20 HOST_SWITCH3@25,70 HOST_SWITCH3@25,70 HOST_SELECTOR4@10,48 HOST_SELECTOR4@10,48 HOST_BUTTON "
     "HOST_BUTTON",
     1,
     {{1, 0, 0}, {1, 0, 0, 0}, {0, 0}, {0}}},
    {"ScaledByKeys", "gauge01@94,94 gauge01@94,1 gauge02", 2, {{1, 0, 0}, {0, 0, 0, 1}, {1, 1}, {1}}},
};

class KindRenderTest : public testing::TestWithParam<KindRender> {};

TEST_P(KindRenderTest, EveryIconOfEveryKindShowsItsOwnValueAndEveryPixelIsTheModulesBitmaps)
{
    const KindRender& c = GetParam();
    std::string panel = WriteWorkFile(std::string("kinds-") + c.name + ".panel", KindPanelText());
    std::string png = WorkPath(std::string("kinds-") + c.name + ".png");
    DeleteFileA(png.c_str());
    std::string arguments =
        Quoted(panel) + DistGauges() + " --render " + Quoted(png) + " --scale " + std::to_string(c.scale);
    if (c.clicks[0]) arguments += std::string(" --click ") + c.clicks;
    std::string output;
    ASSERT_EQ(RunBench(arguments, output), 0u) << output;
    std::string status;
    for (size_t i = 0; i < std::size(kKindPanel); ++i) {
        // Gauges are parted by three spaces and a gauge's icons by commas, as in "HOST_BUTTON 1,1
        // HOST_ANNUNCIATOR 1".
        status += std::string(i ? "   " : "") + kKindPanel[i].gauge + " ";
        for (size_t k = 0; k < c.values[i].size(); ++k)
            status += (k ? "," : "") + std::to_string(static_cast<int>(c.values[i][k]));
    }
    EXPECT_EQ(output, status + "\r\n");

    Canvas frame;
    ASSERT_TRUE(ReadPng(png, frame)) << png;
    DeleteFileA(png.c_str());
    // The frame reaches to the furthest right and lower edges, which different gauges set: the
    // annunciator gives 160 + 64 = 224 and the selector 96.
    int width = 0, height = 0;
    for (const KindGauge& g : kKindPanel) {
        width = std::max(width, g.x + g.width);
        height = std::max(height, g.y + g.height);
    }
    Canvas expected((width + kPanelMargin) * c.scale, (height + kPanelMargin) * c.scale, kPanelColour);
    for (size_t i = 0; i < std::size(kKindPanel); ++i) {
        const KindGauge& g = kKindPanel[i];
        ComposeGauge(expected, KindPath(g.gauge), c.values[i], g.x, g.y, c.scale);
    }
    EXPECT_EQ(PixelsDiffering(frame, expected, c.name), 0);
}

INSTANTIATE_TEST_SUITE_P(Kinds, KindRenderTest, testing::ValuesIn(kKindRenders),
                         [](const auto& info) { return std::string(info.param.name); });

// 51 is one column past the lever's areas, which end at 1 + 50 - 1 = 50. 95 is the selector's own
// last column, yet past its right area, which ends at 48 + 47 - 1 = 94. A gauge with no area to
// click gets a shorter message, with neither the point nor a list.
const Refusal kKindRefusals[] = {
    {"BesideTheLever", "HOST_SWITCH3@51,46",
     "HOST_SWITCH3 has no mouse area with a function at 51,46 of the gauge; its areas with one: 1,1 50 x 45, 1,46 "
     "50 x 45"},
    {"OnTheSelectorsEdge", "HOST_SELECTOR4@95,48",
     "HOST_SELECTOR4 has no mouse area with a function at 95,48 of the gauge; its areas with one: 1,1 47 x 94, 48,1 "
     "47 x 94"},
    {"AnAnnunciator", "HOST_ANNUNCIATOR@10,10", "HOST_ANNUNCIATOR has no mouse area with a function to click"},
};

class KindRefusalTest : public testing::TestWithParam<Refusal> {};

TEST_P(KindRefusalTest, EndsWithCodeTwoBeforeTheFirstClickAndWritesNoPicture)
{
    const Refusal& c = GetParam();
    std::string panel = WriteWorkFile(std::string("kinds-refused-") + c.name + ".panel", KindPanelText());
    std::string png = WorkPath(std::string("kinds-refused-") + c.name + ".png");
    DeleteFileA(png.c_str());
    std::string output;
    EXPECT_EQ(RunBench(Quoted(panel) + DistGauges() + " --render " + Quoted(png) + " --click " + c.clicks, output), 2u);
    EXPECT_NE(output.find("panelbench: " + c.message + "\r\n"), std::string::npos) << output;
    EXPECT_EQ(GetFileAttributesA(png.c_str()), INVALID_FILE_ATTRIBUTES) << png << " was written";
}

INSTANTIATE_TEST_SUITE_P(Kinds, KindRefusalTest, testing::ValuesIn(kKindRefusals),
                         [](const auto& info) { return std::string(info.param.name); });

// The expected counts in the listing; `functions` also stands for the number of click areas, as
// each has its own function.
struct KindListing {
    const char* gauge;
    unsigned icons, functions;
};

void PrintTo(const KindListing& c, std::ostream* out) { *out << c.gauge; }

const KindListing kKindListings[] = {
    {"HOST_SWITCH3", 3, 2},
    {"HOST_SELECTOR4", 4, 2},
    {"HOST_BUTTON", 2, 1},
    {"HOST_ANNUNCIATOR", 1, 0},
};

// Counts occurrences, not lines: two on one line count as two. The search goes on after the end of
// each match, so `part` must not be empty, or it would never advance.
unsigned LinesWith(const std::string& text, const std::string& part)
{
    unsigned count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++count;
    return count;
}

class KindListingTest : public testing::TestWithParam<KindListing> {};

TEST_P(KindListingTest, ShowsEveryIconWithItsPicturesAndEveryAreaWithItsOwnFunction)
{
    const KindListing& c = GetParam();
    std::string output;
    ASSERT_EQ(RunBench("--list " + Quoted(KindPath(c.gauge)), output), 0u) << output;
    // The line break and the six spaces tie the match to elements at that depth of the listing.
    EXPECT_EQ(LinesWith(output, "\r\n      icon +0x"), c.icons) << "icon elements under the background";
    for (unsigned k = 0; k < c.icons; ++k) {
        const unsigned base = GAUGE_ICON_FIRST_BITMAP + GAUGE_ICON_BITMAP_STEP * k;
        // A lone icon is listed without a number; several are numbered from 1.
        const std::string which = c.icons == 1 ? "icon" : "icon " + std::to_string(k + 1);
        for (unsigned picture = 0; picture < 2; ++picture) {
            // An icon's two pictures have bitmap numbers 3 apart, starting at its base. The colon
            // keeps a number from matching the start of a longer one.
            const std::string line = "bitmap " + std::to_string(base + 3 * picture) + ": ";
            EXPECT_EQ(LinesWith(output, line), 1u) << line;
            EXPECT_EQ(LinesWith(output, ", " + which + " picture " + std::to_string(picture) + "\r\n"), 1u)
                << which << " picture " << picture;
        }
    }
    EXPECT_EQ(LinesWith(output, "value callback in .text, of "), c.icons);
    EXPECT_EQ(LinesWith(output, " click area at "), c.functions);
    EXPECT_EQ(LinesWith(output, "mouse function in .text, of mouse area "), c.functions);
    EXPECT_EQ(LinesWith(output, "the same as"), 0u) << "each area has a function of its own";
    // The annunciator, with no function, must say so exactly once, and the other kinds not at all.
    EXPECT_EQ(LinesWith(output, "no mouse function"), c.functions ? 0u : 1u);
}

INSTANTIATE_TEST_SUITE_P(Kinds, KindListingTest, testing::ValuesIn(kKindListings),
                         [](const auto& info) { return std::string(info.param.gauge); });

}  // namespace
