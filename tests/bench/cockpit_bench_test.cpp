// cockpit_bench_test.cpp - kits/cockpit.kit, the kit of every kind, on the panel bench as gaugekit
// makes it: panelbench --render of the kit's own panel file after clicks at points of every control,
// each gauge's icons in the status line as the kit's lines say they must stand, and every pixel of
// the frame the modules' own bitmaps for those values, the lamp test among them.
#include <algorithm>
#include <map>

#include "bench_test_support.h"
#include "composed_gauge.h"
#include "panel_driver.h"
#include "png_file.h"
#include "test_support.h"

namespace {

std::string CockpitFolder() { return DistDir() + "/kits/cockpit"; }

// Where the controls stand: the switches 0 down, 1 up; LANDING 0 OFF, 1 TAXI, 2 LAND; the selectors
// by their labels' order (MAGNETOS OFF,R,L,BOTH; FUEL OFF,LEFT,RIGHT,BOTH); the buttons 0 off, 1 on.
struct Controls {
    int battery = 0, alternator = 1, landing = 0, magnetos = 0, fuel = 3, pumpLeft = 0, pumpRight = 0, test = 0;
};

std::vector<double> Position(int position, int count)
{
    std::vector<double> values(count, 0.0);
    values[position] = 1.0;
    return values;
}

// Each gauge's icons' values as the kit's lines make them for `c`. CAUTION flashes while its
// condition holds: its value then is the one the bench saw, 0 or 1, taken from `caution`.
std::map<std::string, std::vector<double>> Expected(const Controls& c, double caution)
{
    const double test = c.test;
    auto light = [&](bool condition) { return std::vector<double>{condition || test ? 1.0 : 0.0}; };
    return {
        {"BATTERY", {double(c.battery)}},
        {"ALTERNATOR", {double(c.alternator)}},
        {"ALT_OFF", light(c.alternator == 0)},
        {"LANDING", Position(c.landing, 3)},
        {"TAXI_ON", light(c.landing == 1)},
        {"LAND_ON", light(c.landing == 2)},
        {"MAGNETOS", Position(c.magnetos, 4)},
        {"FUEL", Position(c.fuel, 4)},
        {"LOW_FUEL", light(c.fuel == 0)},
        {"PUMP_L", {double(c.pumpLeft), c.pumpLeft || test ? 1.0 : 0.0}},
        {"PUMP_R", {double(c.pumpRight), c.pumpRight || test ? 1.0 : 0.0}},
        {"PUMP_ON", light(c.pumpLeft || c.pumpRight)},
        {"CAUTION", test ? std::vector<double>{1} : std::vector<double>{c.battery && !c.alternator ? caution : 0.0}},
        {"TEST", {test, test}},
    };
}

bool CautionFlashes(const Controls& c) { return c.battery && !c.alternator && !c.test; }

std::vector<PanelGauge> CockpitPanel()
{
    std::vector<PanelGauge> gauges;
    std::string error;
    EXPECT_TRUE(ReadPanelFile(CockpitFolder() + "/cockpit.panel", gauges, error)) << error;
    return gauges;
}

std::string ValuesText(const std::vector<double>& values)
{
    std::string text;
    for (double value : values) text += (text.empty() ? "" : ",") + std::to_string(static_cast<int>(value));
    return text;
}

// The value of CAUTION in the bench's status line, or -1 when it has none.
double CautionIn(const std::string& status)
{
    size_t at = status.find("CAUTION ");
    if (at == std::string::npos) return -1;
    char value = status[at + 8];
    return value == '0' || value == '1' ? value - '0' : -1;
}

struct RenderCase {
    const char* name;
    const char* clicks;
    int scale;
    Controls after;
};

void PrintTo(const RenderCase& c, std::ostream* out) { *out << c.name; }

// The lever's upper half is 1,1 to 50,45 and its lower 1,46 to 50,90; a selector turns on right of
// its centre (48 on) and back left of it; a button's face is 1,1 to 46,46. A bare name clicks a
// gauge's first area: a switch's or button's one, the lever's upper half, a selector's left side.
const RenderCase kRenders[] = {
    {"AsStarted", "", 1, {}},
    {"EveryControlOnce",
     "BATTERY ALTERNATOR LANDING@25,20 MAGNETOS@70,48 FUEL@10,48 PUMP_L@24,24",
     1,
     {.battery = 1, .alternator = 0, .landing = 1, .magnetos = 1, .fuel = 2, .pumpLeft = 1}},
    {"EveryControlAtItsEnds",
     "LANDING@25,20 LANDING@1,1 LANDING@50,45 MAGNETOS@47,48 FUEL@94,94 FUEL FUEL@1,1 FUEL@10,48 FUEL@10,48",
     1,
     {.landing = 2, .magnetos = 0, .fuel = 0}},
    {"LampTestLightsEveryLight", "TEST@24,24 PUMP_R", 1, {.pumpRight = 1, .test = 1}},
    {"LampTestOverEveryCondition",
     "BATTERY ALTERNATOR LANDING LANDING FUEL@5,48 FUEL@5,48 FUEL@5,48 PUMP_L TEST@46,46",
     2,
     {.battery = 1, .alternator = 0, .landing = 2, .fuel = 0, .pumpLeft = 1, .test = 1}},
    {"OffAgainScaled",
     "TEST TEST PUMP_R@46,46 PUMP_R LANDING LANDING@25,70 MAGNETOS@70,48 MAGNETOS@70,48 MAGNETOS@70,48 "
     "MAGNETOS@70,48",
     3,
     {.landing = 0, .magnetos = 3}},
};

class CockpitRenderTest : public testing::TestWithParam<RenderCase> {};

TEST_P(CockpitRenderTest, EachGaugeStandsAsTheKitSaysAndEveryPixelIsTheModulesBitmaps)
{
    const RenderCase& c = GetParam();
    const std::string png = WorkPath(std::string("cockpit-") + c.name + ".png");
    DeleteFileA(png.c_str());
    std::string output;
    ASSERT_EQ(RunBench(Quoted(CockpitFolder() + "/cockpit.panel") + " --gauges " + Quoted(CockpitFolder()) +
                           " --render " + Quoted(png) + " --scale " + std::to_string(c.scale) +
                           (c.clicks[0] ? std::string(" --click ") + c.clicks : ""),
                       output),
              0u)
        << output;

    // A flashing CAUTION may be caught lit or unlit; steady, it is unlit unless the lamp test holds.
    const double caution = CautionIn(output);
    ASSERT_GE(caution, 0) << output;
    std::map<std::string, std::vector<double>> expected = Expected(c.after, caution);
    const std::vector<PanelGauge> panel = CockpitPanel();
    ASSERT_EQ(panel.size(), expected.size());
    std::string status;
    for (const PanelGauge& gauge : panel) {
        ASSERT_TRUE(expected.count(gauge.gauge)) << gauge.gauge << " is no gauge of cockpit.kit";
        status += (status.empty() ? "" : "   ") + gauge.gauge + " " + ValuesText(expected[gauge.gauge]);
    }
    EXPECT_EQ(output, status + "\r\n");
    if (!CautionFlashes(c.after)) {
        EXPECT_EQ(caution, c.after.test ? 1.0 : 0.0);
    }

    Canvas frame;
    ASSERT_TRUE(ReadPng(png, frame)) << png;
    DeleteFileA(png.c_str());
    int width = 0, height = 0;
    for (const PanelGauge& gauge : panel) {
        HMODULE module =
            LoadLibraryExA((CockpitFolder() + "/" + gauge.file + ".gau").c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
        ASSERT_NE(module, nullptr) << gauge.file;
        ModuleBitmap background;
        EXPECT_TRUE(background.Load(module, GAUGE_BACKGROUND_BITMAP)) << background.Error();
        width = std::max(width, gauge.x + background.Width());
        height = std::max(height, gauge.y + background.Height());
        FreeLibrary(module);
    }
    Canvas composed((width + kPanelMargin) * c.scale, (height + kPanelMargin) * c.scale, kPanelColour);
    for (const PanelGauge& gauge : panel) {
        ComposeGauge(composed, CockpitFolder() + "/" + gauge.file + ".gau", expected[gauge.gauge], gauge.x, gauge.y,
                     c.scale);
    }
    EXPECT_EQ(PixelsDiffering(frame, composed, c.name), 0);
}

INSTANTIATE_TEST_SUITE_P(CockpitKit, CockpitRenderTest, testing::ValuesIn(kRenders),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
