// panel_driver_test.cpp - the bench's driver in this process: loading a panel's modules, where a
// click lands, faults put on record under the gauge and routine, and the panel's size and status.
#include "bench_test_support.h"
#include "panel_driver.h"
#include "registry_fixture.h"
#include "test_support.h"

namespace {

std::vector<PanelGauge> Panel(const std::string& text)
{
    std::vector<PanelGauge> gauges;
    std::string error;
    EXPECT_TRUE(ParsePanel(text, gauges, error)) << error;
    return gauges;
}

std::vector<PanelGauge> FaultyPanel() { return Panel(FaultyPanelText()); }

TEST(PanelDriverLoadTest, AModuleThatCannotBeHadIsNamedWithItsLine)
{
    struct Case {
        std::string panel;
        std::string error;  // the start of the message
    };
    const Case cases[] = {
        {"; a comment\ngauge03=NO_SUCH!NO_SUCH, 0, 0",
         "line 2 (gauge03): cannot read the module " + DistDir() + "\\NO_SUCH.gau: 2: "},
        {"gauge00=TAVR_BULB!TAVR_LAMP, 0, 0",
         "line 1 (gauge00): " + DistDir() + "\\TAVR_BULB.gau has no gauge TAVR_LAMP; its gauges: TAVR_BULB"},
    };
    for (const Case& c : cases) {
        PanelDriver driver;
        std::string error;
        EXPECT_FALSE(driver.Load(Panel(c.panel), DistDir(), error));
        EXPECT_TRUE(error.starts_with(c.error)) << error;
    }
}

// The host draws only icons over a background: a gauge whose background's next-element list holds
// another kind of element is refused at load, with where in the list it lies. The module is the one
// a host here holds already, with that element's kind changed in memory.
TEST(PanelDriverLoadTest, AnElementOfTheNextListThatIsNoIconIsRefused)
{
    GaugeHost held;
    ASSERT_TRUE(held.Load(FixtureDir() + "/MULTI.gau")) << held.Error();
    IconElement* icon = held.Icons()[2];
    const uint32_t kind = icon->header.kind;
    icon->header.kind = kStaticImageKind;
    PanelDriver driver;
    std::string error;
    const bool loaded = driver.Load(Panel("gauge00=" + FixtureDir() + "/MULTI!MULTI, 0, 0"), DistDir(), error);
    icon->header.kind = kind;
    EXPECT_FALSE(loaded);
    EXPECT_EQ(error,
              "line 1 (gauge00): MULTI has an element of kind 0 in its background's next-element list, at 3: the host "
              "draws only icons over the background");
}

TEST(PanelDriverTest, ThePanelEnclosesEveryGaugeWithAMargin)
{
    FreshSettings settings;
    PanelDriver driver;
    std::string error;
    ASSERT_TRUE(driver.Load(Panel("gauge00=TAVR_TOGGLE!TAVR_TOGGLE, 16, 16\ngauge01=TAVR_BULB!TAVR_BULB, 88, 49"),
                            DistDir(), error))
        << error;
    EXPECT_EQ(driver.Width(), 88 + 29 + kPanelMargin);
    EXPECT_EQ(driver.Height(), 16 + 95 + kPanelMargin);
    Canvas frame = driver.Render(3);
    EXPECT_EQ(frame.Width(), 3 * driver.Width());
    EXPECT_EQ(frame.Height(), 3 * driver.Height());
    EXPECT_EQ(frame.At(0, 0), kPanelColour);
    driver.Start();
    driver.Tick();
    EXPECT_EQ(driver.StatusLine(), "TAVR_TOGGLE 0   TAVR_BULB 0");
    EXPECT_EQ(driver.Faults(), std::vector<std::string>());
}

struct ClickCase {
    int dx, dy;  // from the gauge's corner
    bool lands;
};

// FAULTY's one area covers its 29 x 29 from its corner; a click that reaches its function faults,
// so the fault shows whether the click landed.
const ClickCase kFaultyClicks[] = {
    {.dx = 0, .dy = 0, .lands = true},   {.dx = 28, .dy = 28, .lands = true}, {.dx = 14, .dy = 0, .lands = true},
    {.dx = 29, .dy = 0, .lands = false}, {.dx = 0, .dy = 29, .lands = false}, {.dx = -1, .dy = 5, .lands = false},
    {.dx = 5, .dy = -1, .lands = false},
};

TEST(PanelDriverClickTest, AClickReachesTheFunctionOfTheAreaUnderIt)
{
    FaultChoice fault("click");
    for (const ClickCase& c : kFaultyClicks) {
        PanelDriver driver;
        std::string error;
        ASSERT_TRUE(driver.Load(Panel("gauge00=" + FixtureDir() + "/FAULTY!FAULTY, 7, 9"), DistDir(), error)) << error;
        driver.Start();
        EXPECT_EQ(driver.OverClickArea(7 + c.dx, 9 + c.dy), c.lands) << c.dx << "," << c.dy;
        EXPECT_EQ(driver.ClickAt(7 + c.dx, 9 + c.dy), c.lands) << c.dx << "," << c.dy;
        EXPECT_EQ(driver.Faults().size(), c.lands ? 1u : 0u) << c.dx << "," << c.dy;
        driver.Stop();
    }
}

// The switch's area of kind 2 stands at 0,0 inside an area opened at 1,1: on the gauge it covers
// 1,1 to 50,90. Each click that lands flips the lever, which the next frame's value shows.
const ClickCase kSwitchClicks[] = {
    {.dx = 1, .dy = 1, .lands = true},    {.dx = 50, .dy = 90, .lands = true}, {.dx = 25, .dy = 45, .lands = true},
    {.dx = 0, .dy = 0, .lands = false},   {.dx = 0, .dy = 45, .lands = false}, {.dx = 51, .dy = 45, .lands = false},
    {.dx = 25, .dy = 91, .lands = false},
};

TEST(PanelDriverClickTest, TheSwitchFlipsOnlyForAClickInsideItsNestedArea)
{
    for (const ClickCase& c : kSwitchClicks) {
        FreshSettings settings;  // every case starts with the lever down
        PanelDriver driver;
        std::string error;
        ASSERT_TRUE(driver.Load(Panel("gauge00=TAVR_TOGGLE!TAVR_TOGGLE, 16, 16"), DistDir(), error)) << error;
        driver.Start();
        driver.Tick();
        ASSERT_EQ(driver.Gauges()[0]->values[0], 0.0);
        EXPECT_EQ(driver.ClickAt(16 + c.dx, 16 + c.dy), c.lands) << c.dx << "," << c.dy;
        driver.Tick();
        EXPECT_EQ(driver.Gauges()[0]->values[0], c.lands ? 1.0 : 0.0) << c.dx << "," << c.dy;
        EXPECT_EQ(driver.Faults(), std::vector<std::string>());
        driver.Stop();
    }
}

// The window's mouse on MULTI, whose areas lie in two brackets: every area with a function is
// reached at its own points, and each icon's value shows where the click left the position.
TEST(PanelDriverClickTest, TheWindowsMouseReachesEveryAreaOfAGaugeOfSeveral)
{
    struct Case {
        int dx, dy;  // from the gauge's corner
        bool lands;
        std::vector<double> values;  // after the click, from the position 1
    };
    const Case cases[] = {
        {25, 20, true, {0, 0, 1}},  {25, 70, true, {1, 0, 0}}, {2, 93, true, {1, 0, 0}},   {40, 93, true, {0, 0, 1}},
        {32, 93, false, {0, 1, 0}}, {0, 0, false, {0, 1, 0}},  {25, 95, false, {0, 1, 0}}, {51, 45, false, {0, 1, 0}},
    };
    EnvironmentChoice start("MULTI_GAUGE_START", "1");
    for (const Case& c : cases) {
        PanelDriver driver;
        std::string error;
        ASSERT_TRUE(driver.Load(Panel("gauge00=" + FixtureDir() + "/MULTI!MULTI, 7, 9"), DistDir(), error)) << error;
        driver.Start();
        driver.Tick();
        ASSERT_EQ(driver.StatusLine(), "MULTI 0,1,0");
        EXPECT_EQ(driver.OverClickArea(7 + c.dx, 9 + c.dy), c.lands) << c.dx << "," << c.dy;
        EXPECT_EQ(driver.ClickAt(7 + c.dx, 9 + c.dy), c.lands) << c.dx << "," << c.dy;
        driver.Tick();
        EXPECT_EQ(driver.Gauges()[0]->values, c.values) << c.dx << "," << c.dy;
        EXPECT_EQ(driver.Faults(), std::vector<std::string>());
        driver.Stop();
    }
}

// One module's gauge is one gauge: named on two lines, it is loaded and run once, and the window's
// click at either place reaches it, as both places then show.
TEST(PanelDriverClickTest, AGaugeNamedTwiceIsOneGaugeClickedAtEitherPlace)
{
    for (int second : {0, 1}) {
        FreshSettings settings;
        PanelDriver driver;
        std::string error;
        ASSERT_TRUE(driver.Load(Panel("gauge00=TAVR_TOGGLE!TAVR_TOGGLE, 0, 0\ngauge01=TAVR_TOGGLE!TAVR_TOGGLE, 60, 0"),
                                DistDir(), error))
            << error;
        ASSERT_EQ(driver.Gauges().size(), 1u);
        ASSERT_EQ(driver.Places().size(), 2u);
        EXPECT_EQ(driver.Places()[1].gauge, driver.Gauges()[0].get());
        driver.Start();
        driver.Tick();
        EXPECT_TRUE(driver.ClickAt(60 * second + 25, 45)) << "place " << second;
        driver.Tick();
        EXPECT_EQ(driver.StatusLine(), "TAVR_TOGGLE 1   TAVR_TOGGLE 1") << "place " << second;
        driver.Stop();
        EXPECT_EQ(driver.Faults(), std::vector<std::string>());
    }
}

// A fault of a gauge named twice is that one gauge's, reported once under both its lines.
TEST(PanelDriverFaultTest, AFaultOfAGaugeNamedTwiceIsReportedOnceUnderBothLines)
{
    FaultChoice fault("initialize");
    PanelDriver driver;
    std::string error;
    const std::string faulty = FixtureDir() + "/FAULTY!FAULTY";
    ASSERT_TRUE(driver.Load(
        Panel("gauge00=" + faulty + ", 0, 0\ngauge05=TAVR_BULB!TAVR_BULB, 40, 0\ngauge07=" + faulty + ", 80, 0"),
        DistDir(), error))
        << error;
    driver.Start();
    driver.Tick();
    driver.Stop();
    ASSERT_EQ(driver.Faults().size(), 1u);
    EXPECT_TRUE(driver.Faults()[0].starts_with("FAULTY (gauge00, gauge07): GaugeInitialize faulted: "))
        << driver.Faults()[0];
    EXPECT_EQ(driver.StatusLine(), "FAULTY faulted   TAVR_BULB 0   FAULTY faulted");
}

struct FaultCase {
    const char* fault;    // what FAULTY_GAUGE_FAULT names
    bool click;           // the fault needs a click to show
    const char* message;  // how the fault is put on record, up to the module's offset
};

const FaultCase kFaults[] = {
    {.fault = "install",
     .click = false,
     .message = "FAULTY (gauge00): GaugeInstall faulted: access violation writing 0xDEAD0000 at FAULTY.gau+0x"},
    {.fault = "initialize",
     .click = false,
     .message = "FAULTY (gauge00): GaugeInitialize faulted: access violation writing 0xDEAD0000 at FAULTY.gau+0x"},
    {.fault = "value",
     .click = false,
     .message = "FAULTY (gauge00): value callback faulted: integer division by zero at FAULTY.gau+0x"},
    {.fault = "click",
     .click = true,
     .message = "FAULTY (gauge00): mouse function faulted: access violation writing 0xDEAD0000 at FAULTY.gau+0x"},
    {.fault = "kill",
     .click = false,
     .message = "FAULTY (gauge00): GaugeKill faulted: access violation writing 0xDEAD0000 at FAULTY.gau+0x"},
};

void PrintTo(const FaultCase& c, std::ostream* out) { *out << c.fault; }

class PanelDriverFaultTest : public testing::TestWithParam<FaultCase> {};

TEST_P(PanelDriverFaultTest, IsOnRecordUnderTheGaugeAndRoutineAndTheOtherGaugeGoesOn)
{
    FaultChoice fault(GetParam().fault);
    PanelDriver driver;
    std::string error;
    ASSERT_TRUE(driver.Load(FaultyPanel(), DistDir(), error)) << error;
    driver.Start();
    driver.Tick();
    if (GetParam().click) {
        EXPECT_TRUE(driver.ClickAt(3, 3));
    }
    driver.Tick();
    driver.Tick();
    const BenchGauge& faulty = *driver.Gauges()[0];
    const BenchGauge& lamp = *driver.Gauges()[1];
    bool beforeKill = std::string(GetParam().fault) != "kill";
    EXPECT_EQ(faulty.faulted, beforeKill);
    EXPECT_FALSE(lamp.faulted);
    EXPECT_EQ(driver.StatusLine(), beforeKill ? "FAULTY faulted   TAVR_BULB 0" : "FAULTY 0   TAVR_BULB 0");
    // A faulted gauge takes no more clicks; one that has not faulted yet still does. The one fault is
    // reported once, however often it came.
    EXPECT_EQ(driver.ClickAt(3, 3), !beforeKill);
    driver.Stop();
    ASSERT_EQ(driver.Faults().size(), 1u);
    const std::string& message = driver.Faults()[0];
    EXPECT_TRUE(message.starts_with(GetParam().message)) << message;
}

INSTANTIATE_TEST_SUITE_P(Routines, PanelDriverFaultTest, testing::ValuesIn(kFaults),
                         [](const auto& info) { return std::string(info.param.fault); });

TEST(PanelDriverFaultTest, AGaugeThatFaultedIsFramedOnThePanel)
{
    FaultChoice fault("initialize");
    PanelDriver driver;
    std::string error;
    ASSERT_TRUE(driver.Load(FaultyPanel(), DistDir(), error)) << error;
    driver.Start();
    Canvas frame = driver.Render(2);
    EXPECT_EQ(frame.At(0, 0), kFaultColour);
    EXPECT_EQ(frame.At(57, 57), kFaultColour);  // FAULTY's last pixel, at scale 2
    EXPECT_EQ(frame.At(80, 0), kPanelColour);   // the lamp's corner, index 0, is not framed
    driver.Stop();
}

TEST(PanelDriverFaultTest, ACallOfAServiceSlotNoGaugeMayCallIsOnRecordAndTheBenchGoesOn)
{
    FaultChoice fault("slot");
    PanelDriver driver;
    std::string error;
    ASSERT_TRUE(driver.Load(FaultyPanel(), DistDir(), error)) << error;
    driver.Start();
    driver.Tick();
    driver.Stop();
    for (const std::string& message : driver.Faults()) std::cout << "on record: " << message << "\n";
    ASSERT_EQ(driver.Faults().size(), 2u);
    EXPECT_EQ(driver.Faults()[0], "FAULTY (gauge00): GaugeInitialize: call to unused service slot 30");
    // The slot took none of the two arguments, so the gauge's own return goes astray: whatever that
    // leads to is on record under the routine, and the lamp beside it goes on.
    EXPECT_TRUE(driver.Faults()[1].starts_with("FAULTY (gauge00): GaugeInitialize ")) << driver.Faults()[1];
    EXPECT_FALSE(driver.Gauges()[1]->faulted);
}

// Mouse-area lists made here, in this program's own image, which stands in for a module's: what
// the bench refuses of a list a gauge hands over at install.
int32_t __stdcall SomeMouseFunction(uint32_t, uint32_t) { return 0; }

MouseArea g_areas[300];  // in this program's data

struct AreaListCase {
    const char* name;
    std::vector<MouseArea> (*list)();
    std::string error;  // "" for a list that is read whole
};

MouseArea Area(uint32_t kind, MouseFunction function = nullptr)
{
    return {kind, 0, 0, 10, 10, 5, 0, 0, 0, function, 0};
}

MouseFunction Wild(uintptr_t address) { return reinterpret_cast<MouseFunction>(address); }

const AreaListCase kAreaLists[] = {
    {"FunctionInCode",
     [] {
         return std::vector{Area(kMouseOpen), Area(kMouseArea, SomeMouseFunction), Area(kMouseClose), Area(0)};
     },
     ""},
    {"FunctionOutside",
     [] {
         return std::vector{Area(kMouseOpen), Area(kMouseArea, Wild(0xDEAD0000)), Area(kMouseClose), Area(0)};
     },
     "mouse area 2's function at 0xDEAD0000 is not in the module's code"},
    {"FunctionInData",
     [] {
         return std::vector{Area(kMouseArea, Wild(reinterpret_cast<uintptr_t>(&g_areas[5]))), Area(0)};
     },
     "mouse area 1's function at " + Hex(&g_areas[5]) + " is not in the module's code"},
    {"UnknownKind",
     [] {
         return std::vector{Area(kMouseOpen), Area(7), Area(kMouseClose), Area(0)};
     },
     "mouse area 2 has the unknown kind 7"},
    {"CloseWithoutOpen",
     [] {
         return std::vector{Area(kMouseClose), Area(0)};
     },
     "mouse area 1 closes an area that was never opened"},
    {"EndWithAreaOpen",
     [] {
         return std::vector{Area(kMouseOpen), Area(0)};
     },
     "mouse area 2 ends the list with 1 area(s) still open"},
    {"NoEnd", [] { return std::vector<MouseArea>(300, Area(kMouseArea)); },
     "the mouse-area list has no end within 256 entries"},
};

void PrintTo(const AreaListCase& c, std::ostream* out) { *out << c.name; }

class MouseAreaListTest : public testing::TestWithParam<AreaListCase> {};

TEST_P(MouseAreaListTest, IsReadWholeOrRefusedNamingTheEntry)
{
    std::vector<MouseArea> list = GetParam().list();
    ASSERT_LE(list.size(), std::size(g_areas));
    std::copy(list.begin(), list.end(), g_areas);
    std::vector<MouseEntry> entries;
    std::string error;
    bool read = ReadMouseAreas(GetModuleHandleA(nullptr), g_areas, entries, error);
    EXPECT_EQ(read, GetParam().error.empty()) << error;
    EXPECT_EQ(error, GetParam().error);
    if (read) {
        EXPECT_EQ(entries.size(), list.size());  // the end entry included
    }
}

INSTANTIATE_TEST_SUITE_P(Lists, MouseAreaListTest, testing::ValuesIn(kAreaLists),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
