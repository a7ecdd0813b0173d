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
    int lever;          // 0 down, 1 up
    bool live = false;  // --live: on the real registry and blocks
};

// As delivered the switch publishes one block and the lamp follows another, so the lamp stays
// unlit whatever the switch does; a build that gives both one StateName makes them follow each
// other. The paired modules always share one name: the lamp follows every flip.
bool LampFollows(const std::string& panel) { return panel == "paired" || kDeliveredFollow; }

const RenderCase kRenders[] = {
    {.name = "DeliveredAsLoaded", .panel = "delivered", .clicks = "", .scale = 1, .lever = 0},
    {.name = "DeliveredClickedOnce", .panel = "delivered", .clicks = "TAVR_TOGGLE", .scale = 1, .lever = 1},
    // Keys are named in any letter case, as the panel file may write them.
    {.name = "DeliveredClickedByKeyInCapitals", .panel = "delivered", .clicks = "GAUGE00", .scale = 1, .lever = 1},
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
    std::string arguments = Quoted(SourcePath(std::string("panels/") + c.panel + ".panel")) + DistGauges() +
                            " --render " + Quoted(png) + " --scale " + std::to_string(c.scale);
    if (c.clicks[0]) arguments += std::string(" --click ") + c.clicks;
    if (c.live) arguments += " --live";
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

TEST(RenderTest, ALiveRunStartsWhereTheLastOneLeftTheSwitchAndAnIsolatedOneFromNothingStored)
{
    // The bench kills the gauges at the end of a run, and the switch stores its position then, in
    // the real registry when the run is live.
    if (!kPairedBuilt) GTEST_SKIP() << "this build makes no paired pair";
    FreshSettings settings;
    RenderAndCheck(
        {.name = "PairedFirstRun", .panel = "paired", .clicks = "TAVR_TOGGLE", .scale = 1, .lever = 1, .live = true});
    RenderAndCheck({.name = "PairedSecondRun", .panel = "paired", .clicks = "", .scale = 1, .lever = 1, .live = true});
    RenderAndCheck({.name = "PairedIsolatedRun", .panel = "paired", .clicks = "", .scale = 1, .lever = 0});
    RenderAndCheck(
        {.name = "PairedThirdRun", .panel = "paired", .clicks = "TAVR_TOGGLE", .scale = 1, .lever = 0, .live = true});
}

TEST(FaultTest, AFaultingGaugeIsReportedByNameAndRoutineAndThePanelIsStillDrawn)
{
    FaultChoice fault("initialize");
    std::string panel = WriteWorkFile("faulty.panel", FaultyPanelText());
    std::string png = WorkPath("faulty.png");
    DeleteFileA(png.c_str());
    std::string output;
    EXPECT_EQ(RunBench(Quoted(panel) + DistGauges() + " --render " + Quoted(png), output), 1u);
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

enum class Match {
    Whole,    // the line is the message
    Start,    // the line starts with it
    InWords,  // the line is the message and then the platform's words for an error
};

struct Refusal {
    const char* name;
    std::string panelText;  // written to NAME.panel, or "" for the arguments alone
    // After the panel file and --gauges {dist}. In both, "{panel}" stands for the panel file,
    // "{work}" for the test's work folder, "{dist}" for the modules', "{gauges}" for the same as
    // the bench makes it a full path and "{out}" for {work}/refused.png.
    std::string arguments;
    std::string message;  // of a line "panelbench: MESSAGE"
    Match match = Match::Whole;
    // What the delivered switch stored, for a --live run that got as far as starting it: its
    // planted value stays, as every refusal before a gauge starts must leave it, unless given.
    std::optional<StoredValue> stored = std::nullopt;
    std::string target = "{out}";  // a file that must be as it was: not made, nor written over
};

void PrintTo(const Refusal& c, std::ostream* out) { *out << c.name; }

std::string Replaced(std::string text, const std::string& panel)
{
    std::string folder = DistDir();  // as the system names the bench's own folder
    for (char& c : folder) c = c == '/' ? '\\' : c;
    const std::pair<std::string, std::string> names[] = {{"{out}", "{work}/refused.png"},
                                                         {"{panel}", panel},
                                                         {"{work}", WorkPath("refusals")},
                                                         {"{dist}", DistDir()},
                                                         {"{gauges}", folder}};
    for (const auto& [name, value] : names) {
        for (size_t at = text.find(name); at != std::string::npos; at = text.find(name, at + value.size())) {
            text.replace(at, name.size(), value);
        }
    }
    return text;
}

std::optional<std::string> Contents(const std::string& path)
{
    HANDLE file =
        CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE) return std::nullopt;
    std::string text;
    char buffer[65536];
    DWORD got = 0;
    while (ReadFile(file, buffer, sizeof buffer, &got, nullptr) && got > 0) text.append(buffer, got);
    CloseHandle(file);
    return text;
}

// Lamps enough to pass the limit on the number of gauges by one.
std::string ManyGauges(size_t count)
{
    std::string text;
    for (size_t i = 0; i < count; ++i) text += "gauge" + std::to_string(i) + "=TAVR_BULB!TAVR_BULB, 0, 0\n";
    return text;
}

const StoredValue kPlanted{REG_DWORD, {1, 0, 0, 0}};

class RefusalTest : public testing::TestWithParam<Refusal> {
protected:
    void SetUp() override
    {
        CreateDirectoryA(WorkPath("refusals").c_str(), nullptr);
        WriteWorkFile("refusals/NOT_A_MODULE.gau", "a text, not a module\n");
    }
};

TEST_P(RefusalTest, EndsWithCodeTwoSaysWhyAndChangesNothing)
{
    const Refusal& c = GetParam();
    FreshSettings settings;
    PlantValue(kToggleStateName, kPlanted.type, kPlanted.bytes);
    std::string panel = WorkPath(std::string("refusals/") + c.name + ".panel");
    std::string arguments = Replaced(c.arguments, panel);
    if (!c.panelText.empty())
        arguments = Quoted(WriteWorkFile(std::string("refusals/") + c.name + ".panel", Replaced(c.panelText, panel))) +
                    DistGauges() + " " + arguments;
    const std::string target = Replaced(c.target, panel);
    DeleteFileA(Replaced("{out}", panel).c_str());
    const std::optional<std::string> before = Contents(target);

    std::string output;
    EXPECT_EQ(RunBench(arguments, output), 2u);
    const std::string message = "panelbench: " + Replaced(c.message, panel);
    size_t at = output.find(message);
    ASSERT_NE(at, std::string::npos) << output;
    std::string line = output.substr(at, output.find("\r\n", at) - at);
    if (c.match == Match::Whole) {
        EXPECT_EQ(line, message);
    } else if (c.match == Match::InWords) {
        EXPECT_TRUE(SaysInWords(line, message));
    }
    EXPECT_EQ(ReadValue(kToggleStateName), c.stored.value_or(kPlanted));
    EXPECT_EQ(Contents(target), before) << target << " was made or changed";
}

const std::string kSwitch = "gauge00=TAVR_TOGGLE!TAVR_TOGGLE, 16, 16\n";
const std::string kSwitchAndLamp = kSwitch + "gauge01=TAVR_BULB!TAVR_BULB, 88, 49\n";

const Refusal kRefusals[] = {
    {.name = "BadLine",
     .panelText = "[Window00]\ngauge00=TAVR_BULB!TAVR_BULB, 0\n",
     .arguments = "",
     .message = "{panel}: line 2: expected FILE!GAUGE, x, y after \"gauge00=\""},
    {.name = "NoGaugeLine",
     .panelText = "; a panel with nothing on it\n[Window00]\n",
     .arguments = "--render {out}",
     .message = "{panel}: no gauge line: a panel needs at least one gauge"},
    {.name = "PositionOutOfRange",
     .panelText = "gauge00=TAVR_TOGGLE!TAVR_TOGGLE, 20000, 20000\n",
     .arguments = "--render {out} --live",
     .message = "{panel}: line 1: position \"20000, 20000\" is out of range: x goes from -4096 to 4096"},
    {.name = "KeyRepeatedInOtherLetters",
     .panelText = kSwitch + "GAUGE00=TAVR_BULB!TAVR_BULB, 0, 0\n",
     .arguments = "--render {out} --live",
     .message = "{panel}: line 2: GAUGE00 is given already on line 1 (as gauge00)"},
    {.name = "TooManyGauges",
     .panelText = ManyGauges(kMaxPanelGauges + 1),
     .arguments = "--render {out}",
     .message = "{panel}: line 257: one gauge too many: a panel holds at most 256"},
    {.name = "PanelTooLarge",
     .panelText = "gauge00=TAVR_TOGGLE!TAVR_TOGGLE, 4096, 0\n",
     .arguments = "--render {out} --live",
     .message = "{panel}: the panel is 4165 x 111 pixels: the bench draws at most 4096 x 4096"},
    {.name = "PanelTooLargeAtItsScale",
     .panelText = "gauge00=TAVR_TOGGLE!TAVR_TOGGLE, 1000, 0\n",
     .arguments = "--render {out} --scale 16 --live",
     .message = "{panel}: the panel is 1069 x 111 pixels, 17104 x 1776 at scale 16: the bench draws at most 4096 x "
                "4096"},
    // Refused before any window opens; a window's zoom, which draws only what the view shows, is not
    // bound by it.
    {.name = "WindowTooLarge",
     .panelText = "gauge00=TAVR_TOGGLE!TAVR_TOGGLE, 4090, 0\n",
     .arguments = "--scale 16",
     .message = "{panel}: the panel is 4159 x 111 pixels: the bench draws at most 4096 x 4096"},
    // A panel file of the bench's is all there or refused: its background too.
    {.name = "NoBackground",
     .panelText = "file=NO_SUCH.bmp\n" + kSwitch,
     .arguments = "--render {out} --live",
     .message = "{panel}: cannot read the background ",
     .match = Match::Start},
    {.name = "NoModule",
     .panelText = "gauge00=NO_SUCH!NO_SUCH, 0, 0\n",
     .arguments = "",
     .message = "{panel}: line 1 (gauge00): cannot read the module {gauges}\\NO_SUCH.gau: 2: ",
     .match = Match::InWords},
    {.name = "NotAModule",
     .panelText = "gauge00={work}/NOT_A_MODULE!NOT_A_MODULE, 0, 0\n",
     .arguments = "",
     .message = "{panel}: line 1 (gauge00): {work}/NOT_A_MODULE.gau is not a module: no MZ header"},
    // Longer than the platform's paths: Windows and Wine say so with different codes.
    {.name = "ModuleNameTooLong",
     .panelText = "gauge00={work}/" + std::string(300, 'N') + "!N, 0, 0\n",
     .arguments = "",
     .message = "{panel}: line 1 (gauge00): cannot read the module {work}/" + std::string(300, 'N') + ".gau: ",
     .match = Match::Start},
    // What the line holds reaches the console escaped: here an escape that would clear its screen.
    {.name = "GaugeNameWithAnEscape",
     .panelText = "gauge00=TAVR_BULB!TAVR\x1B[2J, 0, 0\n",
     .arguments = "",
     .message = "{panel}: line 1 (gauge00): {gauges}\\TAVR_BULB.gau has no gauge TAVR\\x1B[2J; its gauges: TAVR_BULB"},
    {.name = "NoGauge",
     .panelText = "gauge00=TAVR_BULB!TAVR_LAMP, 0, 0\n",
     .arguments = "",
     .message = "{panel}: line 1 (gauge00): {gauges}\\TAVR_BULB.gau has no gauge TAVR_LAMP; its gauges: TAVR_BULB"},
    {.name = "OutputIsThePanelFile",
     .panelText = kSwitch,
     .arguments = "--render {panel} --live",
     .message = "will not write {panel}: it is the panel file {panel}",
     .target = "{panel}"},
    {.name = "OutputIsAModule",
     .panelText = kSwitch,
     .arguments = "--render {dist}/./TAVR_TOGGLE.gau --live",
     .message = "will not write {dist}/./TAVR_TOGGLE.gau: it is the module ",
     .match = Match::Start,
     .target = "{dist}/TAVR_TOGGLE.gau"},
    {.name = "OutputIsTheBench",
     .panelText = kSwitch,
     .arguments = "--render {dist}/panelbench.exe --live",
     .message = "will not write {dist}/panelbench.exe: it is the bench itself ",
     .match = Match::Start,
     .target = "{dist}/panelbench.exe"},
    {.name = "OutputIsAFolder",
     .panelText = kSwitch,
     .arguments = "--render {work} --live",
     .message = "cannot write {work}: it is a folder"},
    {.name = "OutputInNoFolder",
     .panelText = kSwitch,
     .arguments = "--render {work}/no-such-folder/out.png --live",
     .message = "cannot write {work}/no-such-folder/out.png: 3: ",
     .match = Match::InWords},
    {.name = "ClickOnNoGauge",
     .panelText = kSwitchAndLamp,
     .arguments = "--render {out} --click TAVR_TOGGLE TAVR_GAUGE --live",
     .message = "no gauge TAVR_GAUGE on the panel"},
    // A click the lamp cannot take is known only once the gauges have handed over their mouse areas
    // at install: the run ends before the first click, so the switch stores the position it started
    // with (as four bytes, as it always stores), not the click before the lamp's.
    {.name = "LampTakesNoClick",
     .panelText = kSwitchAndLamp,
     .arguments = "--render {out} --click TAVR_TOGGLE TAVR_BULB --live",
     .message = "TAVR_BULB has no mouse area with a function to click",
     .stored = StoredValue{REG_BINARY, {1, 0, 0, 0}}},
    {.name = "NoPanel", .panelText = "", .arguments = "", .message = "no panel file given"},
    {.name = "ListNothing",
     .panelText = "",
     .arguments = "--list NO_SUCH.gau",
     .message = "cannot read the module NO_SUCH.gau: 2: ",
     .match = Match::InWords},
};

INSTANTIATE_TEST_SUITE_P(Input, RefusalTest, testing::ValuesIn(kRefusals),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
