// panelbench_test.cpp - panelbench.exe run as a panel builder runs it: --render of the shipped
// panels before and after clicks, checked pixel by pixel against the modules' own bitmaps; a
// faulting gauge reported by name and routine; bad input refused with a reason.
#include "bench_test_support.h"
#include "build_settings.h"
#include "gauge_renderer.h"
#include "panel_driver.h"
#include "pixel_source.h"
#include "png_file.h"
#include "registry_fixture.h"
#include "test_support.h"

namespace {

std::string Bench() { return DistDir() + "/panelbench.exe"; }

DWORD RunBench(const std::string& arguments, std::string& output)
{
    DWORD code = RunProgramCapturing("\"" + Bench() + "\" " + arguments, output);
    std::cout << output;
    return code;
}

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

struct Point {
    int column, row;       // of the gauge
    PixelSource down, up;  // what shows there at value 0 and at value 1
};

// The switch's background is wholly black, so around the lever the panel shows; the lamp's
// picture 0 is wholly black, so the unlit lens of its background shows until the lit one covers it.
const Point kSwitchPoints[] = {
    {25, 85, PixelSource::Picture0, PixelSource::Panel},  // the paddle down
    {24, 12, PixelSource::Panel, PixelSource::Picture1},  // the paddle up
    {0, 0, PixelSource::Panel, PixelSource::Panel},
};
const Point kLampPoints[] = {
    {13, 14, PixelSource::Background, PixelSource::Picture1},   // the lens
    {14, 1, PixelSource::Background, PixelSource::Background},  // the bezel
    {0, 0, PixelSource::Panel, PixelSource::Panel},
};

struct RenderCase {
    const char* name;
    const char* panel;
    const char* clicks;  // the arguments of --click, or ""
    int scale;
    int lever;  // 0 down, 1 up
};

// As delivered the switch publishes one block and the lamp follows another, so the lamp stays
// unlit whatever the switch does; a build that gives both one StateName makes them follow each
// other. The paired modules always share one name: the lamp follows every flip.
bool LampFollows(const std::string& panel) { return panel == "paired" || kDeliveredFollow; }

const RenderCase kRenders[] = {
    {.name = "DeliveredAsLoaded", .panel = "delivered", .clicks = "", .scale = 1, .lever = 0},
    {.name = "DeliveredClickedOnce", .panel = "delivered", .clicks = "TAVR_TOGGLE", .scale = 1, .lever = 1},
    {.name = "DeliveredClickedTwice",
     .panel = "delivered",
     .clicks = "TAVR_TOGGLE TAVR_TOGGLE",
     .scale = 2,
     .lever = 0},
    {.name = "PairedAsLoaded", .panel = "paired", .clicks = "", .scale = 1, .lever = 0},
    {.name = "PairedClickedOnce", .panel = "paired", .clicks = "TAVR_TOGGLE", .scale = 1, .lever = 1},
    {.name = "PairedClickedOnceScaled", .panel = "paired", .clicks = "TAVR_TOGGLE", .scale = 3, .lever = 1},
    {.name = "PairedClickedTwiceByNameAndKey",
     .panel = "paired",
     .clicks = "TAVR_TOGGLE gauge00",
     .scale = 1,
     .lever = 0},
};

void PrintTo(const RenderCase& c, std::ostream* out) { *out << c.name; }

// Checks every screen pixel of each point of the gauge placed at `place` in `frame`.
void CheckGauge(const Canvas& frame, const PanelGauge& place, const std::vector<Point>& points, int value, int scale)
{
    GaugeHost host;  // the module the panel names, for its bitmaps
    ASSERT_TRUE(host.Load(DistDir() + "/" + place.file + ".gau")) << host.Error();
    for (const Point& point : points) {
        Rgba expected =
            SourceColour(host.Module(), value ? point.up : point.down, point.column, point.row, kPanelColour);
        for (int dy = 0; dy < scale; ++dy) {
            for (int dx = 0; dx < scale; ++dx) {
                int x = (place.x + point.column) * scale + dx, y = (place.y + point.row) * scale + dy;
                ASSERT_TRUE(frame.Contains(x, y));
                Rgba got = frame.At(x, y);
                EXPECT_EQ(got, expected) << place.gauge << " pixel " << point.column << "," << point.row << " +" << dx
                                         << "," << dy << ": " << int(got.r) << "," << int(got.g) << "," << int(got.b);
            }
        }
    }
}

std::vector<PanelGauge> ShippedPanel(const std::string& name)
{
    std::vector<PanelGauge> gauges;
    std::string error;
    EXPECT_TRUE(ReadPanelFile(SourcePath("panels/" + name + ".panel"), gauges, error)) << error;
    return gauges;
}

// Renders a shipped panel and checks the lever and the lamp.
void RenderAndCheck(const RenderCase& c)
{
    const int lamp = LampFollows(c.panel) ? c.lever : 0;
    std::string png = WorkPath(std::string("render-") + c.name + ".png");
    DeleteFileA(png.c_str());
    std::string arguments = Quoted(SourcePath(std::string("panels/") + c.panel + ".panel")) + " --render " +
                            Quoted(png) + " --scale " + std::to_string(c.scale);
    if (c.clicks[0]) arguments += std::string(" --click ") + c.clicks;
    std::string output;
    ASSERT_EQ(RunBench(arguments, output), 0u) << output;
    EXPECT_EQ(output, "TAVR_TOGGLE " + std::to_string(c.lever) + "   TAVR_BULB " + std::to_string(lamp) + "\r\n");

    Canvas frame;
    ASSERT_TRUE(ReadPng(png, frame)) << png;
    std::vector<PanelGauge> panel = ShippedPanel(c.panel);
    ASSERT_EQ(panel.size(), 2u);
    CheckGauge(frame, panel[0], {std::begin(kSwitchPoints), std::end(kSwitchPoints)}, c.lever, c.scale);
    CheckGauge(frame, panel[1], {std::begin(kLampPoints), std::end(kLampPoints)}, lamp, c.scale);
    EXPECT_EQ(frame.At(frame.Width() - 1, frame.Height() - 1), kPanelColour);
}

class RenderTest : public testing::TestWithParam<RenderCase> {};

TEST_P(RenderTest, LeverAndLampShowTheirPicturesAtTheirPlaces)
{
    if (std::string(GetParam().panel) == "paired" && !kPairedBuilt) GTEST_SKIP() << "this build makes no paired pair";
    FreshSettings settings;  // the switch starts with the lever down
    RenderAndCheck(GetParam());
}

INSTANTIATE_TEST_SUITE_P(ShippedPanels, RenderTest, testing::ValuesIn(kRenders),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(RenderTest, TheNextRunStartsWhereTheLastOneLeftTheSwitch)
{
    // The bench kills the gauges at the end of a run, and the switch stores its position then.
    if (!kPairedBuilt) GTEST_SKIP() << "this build makes no paired pair";
    FreshSettings settings;
    RenderAndCheck({.name = "PairedFirstRun", .panel = "paired", .clicks = "TAVR_TOGGLE", .scale = 1, .lever = 1});
    RenderAndCheck({.name = "PairedSecondRun", .panel = "paired", .clicks = "", .scale = 1, .lever = 1});
    RenderAndCheck({.name = "PairedThirdRun", .panel = "paired", .clicks = "TAVR_TOGGLE", .scale = 1, .lever = 0});
}

std::string WritePanel(const std::string& name, const std::string& text)
{
    std::string path = WorkPath(name);
    HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    EXPECT_NE(file, INVALID_HANDLE_VALUE) << path;
    DWORD written = 0;
    WriteFile(file, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
    CloseHandle(file);
    return path;
}

TEST(FaultTest, AFaultingGaugeIsReportedByNameAndRoutineAndThePanelIsStillDrawn)
{
    FaultChoice fault("initialize");
    std::string panel = WritePanel("faulty.panel", FaultyPanelText());
    std::string png = WorkPath("faulty.png");
    DeleteFileA(png.c_str());
    std::string output;
    EXPECT_EQ(RunBench(Quoted(panel) + " --render " + Quoted(png), output), 1u);
    EXPECT_NE(output.find("FAULTY faulted   TAVR_BULB 0\r\n"), std::string::npos) << output;
    EXPECT_NE(output.find("panelbench: FAULTY (gauge00): GaugeInitialize faulted: access violation writing "
                          "0xDEAD0000 at FAULTY.gau+0x"),
              std::string::npos)
        << output;
    Canvas frame;
    ASSERT_TRUE(ReadPng(png, frame)) << png;
    EXPECT_EQ(frame.At(0, 0), kFaultColour);
    CheckGauge(frame, {"gauge01", "TAVR_BULB", "TAVR_BULB", 40, 0, 2}, {std::begin(kLampPoints), std::end(kLampPoints)},
               0, 1);
}

struct Refusal {
    const char* name;
    std::string panelText;  // written to a panel file, or "" for the arguments alone
    std::string arguments;  // after the panel file
    std::string message;    // a part of the output
};

void PrintTo(const Refusal& c, std::ostream* out) { *out << c.name; }

class RefusalTest : public testing::TestWithParam<Refusal> {};

TEST_P(RefusalTest, EndsWithCodeTwoAndSaysWhy)
{
    std::string arguments = GetParam().arguments;
    if (!GetParam().panelText.empty()) {
        arguments = Quoted(WritePanel(std::string(GetParam().name) + ".panel", GetParam().panelText)) + " " + arguments;
    }
    std::string output;
    EXPECT_EQ(RunBench(arguments, output), 2u);
    EXPECT_NE(output.find(GetParam().message), std::string::npos) << output;
}

const Refusal kRefusals[] = {
    {"BadLine", "[Window00]\ngauge00=TAVR_BULB!TAVR_BULB, 0\n", "", ".panel: line 2: expected FILE!GAUGE, x, y"},
    {"NoModule", "gauge00=NO_SUCH!NO_SUCH, 0, 0\n", "", "line 1 (gauge00): LoadLibraryA("},
    {"NoGauge", "gauge00=TAVR_BULB!TAVR_LAMP, 0, 0\n", "", "has no gauge TAVR_LAMP; its gauges: TAVR_BULB"},
    {"LampTakesNoClick", "gauge00=TAVR_BULB!TAVR_BULB, 0, 0\n", "--render x.png --click TAVR_BULB",
     "panelbench: TAVR_BULB has no mouse area with a function to click"},
    {"ClickOnNoGauge", "gauge00=TAVR_BULB!TAVR_BULB, 0, 0\n", "--render x.png --click TAVR_TOGGLE",
     "panelbench: no gauge TAVR_TOGGLE on the panel"},
    {"NoPanel", "", "", "panelbench: no panel file given"},
    {"ListNothing", "", "--list NO_SUCH.gau", "panelbench: LoadLibraryA(NO_SUCH.gau) failed"},
};

INSTANTIATE_TEST_SUITE_P(Input, RefusalTest, testing::ValuesIn(kRefusals),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
