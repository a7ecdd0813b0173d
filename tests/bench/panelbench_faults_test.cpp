// panelbench_faults_test.cpp - panelbench.exe given modules that go wrong where a fault guard alone
// cannot save the bench: a routine that writes over its callers' stack and then faults, a routine
// that never returns, an entry point that never returns; and a module named on several lines,
// whose one gauge shows at each of its places.
#include <algorithm>
#include <memory>

#include "bench_test_support.h"
#include "png_file.h"
#include "private_registry.h"
#include "registry_fixture.h"
#include "test_support.h"

namespace {

// The lines of `output` that start "panelbench: ".
std::vector<std::string> Messages(const std::string& output)
{
    std::vector<std::string> lines;
    for (size_t at = 0; at < output.size();) {
        size_t end = output.find("\r\n", at);
        if (end == std::string::npos) end = output.size();
        std::string line = output.substr(at, end - at);
        if (line.starts_with("panelbench: ")) lines.push_back(line.substr(12));
        at = end + 2;
    }
    return lines;
}

struct Overrun {
    const char* name;
    const char* routine;  // FAULTY_GAUGE_FAULT
    unsigned bytes;       // written over the stack from the routine's frame up
    const char* click;    // --click, or ""
    const char* fault;    // after "FAULTY (gauge00): ", up to the module's offset
    bool pastStackTop;    // the writing reached the end of the call's stack
    const char* status;
};

// 64 bytes reach the routine's own return address, which it then returns to; more reach its
// callers' frames and the top of the call's stack, where the writing itself faults.
const Overrun kOverruns[] = {
    {"OwnReturnAddress", "initialize", 64, "",
     "GaugeInitialize faulted: access violation executing 0x0BADF00D at 0x0BADF00D", false,
     "FAULTY faulted   TAVR_BULB 0"},
    {"CallersFramesInInitialize", "initialize", 1024, "", "GaugeInitialize faulted: access violation writing 0x", true,
     "FAULTY faulted   TAVR_BULB 0"},
    {"WholeStackInInstall", "install", 65536, "", "GaugeInstall faulted: access violation writing 0x", true,
     "FAULTY faulted   TAVR_BULB 0"},
    {"CallersFramesInAClick", "click", 1024, "FAULTY", "mouse function faulted: access violation writing 0x", true,
     "FAULTY faulted   TAVR_BULB 0"},
    {"CallersFramesInTheValueCallback", "value", 1024, "", "value callback faulted: access violation writing 0x", true,
     "FAULTY faulted   TAVR_BULB 0"},
    {"CallersFramesInKill", "kill", 1024, "", "GaugeKill faulted: access violation writing 0x", true,
     "FAULTY 0   TAVR_BULB 0"},
};

void PrintTo(const Overrun& c, std::ostream* out) { *out << c.name; }

class StackOverrunTest : public testing::TestWithParam<Overrun> {};

TEST_P(StackOverrunTest, IsReportedOnceByGaugeAndRoutineAndThePanelIsDrawn)
{
    const Overrun& c = GetParam();
    FaultChoice fault(c.routine);
    EnvironmentChoice how("FAULTY_GAUGE_HOW", "overrun");
    EnvironmentChoice bytes("FAULTY_GAUGE_OVERRUN", std::to_string(c.bytes));
    std::string panel = WriteWorkFile(std::string("overrun-") + c.name + ".panel", FaultyPanelText());
    std::string png = WorkPath(std::string("overrun-") + c.name + ".png");
    DeleteFileA(png.c_str());
    std::string output;
    std::string arguments = Quoted(panel) + DistGauges() + " --render " + Quoted(png);
    if (c.click[0]) arguments += std::string(" --click ") + c.click;
    EXPECT_EQ(RunBench(arguments, output), 1u);
    EXPECT_TRUE(output.starts_with(std::string(c.status) + "\r\n")) << output;
    std::vector<std::string> messages = Messages(output);
    ASSERT_EQ(messages.size(), 1u) << output;
    const std::string expected = std::string("FAULTY (gauge00): ") + c.fault;
    EXPECT_TRUE(messages[0].starts_with(expected)) << messages[0];
    EXPECT_EQ(messages[0].find(" (past the top of its stack) at FAULTY.gau+0x") != std::string::npos, c.pastStackTop)
        << messages[0];
    Canvas frame;
    EXPECT_TRUE(ReadPng(png, frame)) << png;
    DeleteFileA(png.c_str());
}

INSTANTIATE_TEST_SUITE_P(Routines, StackOverrunTest, testing::ValuesIn(kOverruns),
                         [](const auto& info) { return std::string(info.param.name); });

// A run that a module holds for good ends at the time limit, one second here.
struct Hold {
    const char* name;
    std::string panelText;  // "{fixtures}" standing for FAULTY's folder; "" for --list
    const char* listed;     // the module --list reads
    const char* routine;    // FAULTY_GAUGE_FAULT, or ""
    const char* how;        // FAULTY_GAUGE_HOW: "loop" spinning, "wait" asleep
    const char* click;      // --click, or ""
    const char* message;    // the bench's last line, after "panelbench: "
};

const std::string kLampBeside = "gauge01=TAVR_BULB!TAVR_BULB, 40, 0\n";

const Hold kHolds[] = {
    {"LoopInInitialize", "gauge00={fixtures}/FAULTY!FAULTY, 0, 0\n" + kLampBeside, "", "initialize", "loop", "",
     "FAULTY (gauge00): GaugeInitialize did not return within 1 s: the run is ended"},
    {"WaitInTheValueCallback", "gauge00={fixtures}/FAULTY!FAULTY, 0, 0\n" + kLampBeside, "", "value", "wait", "",
     "FAULTY (gauge00): value callback did not return within 1 s: the run is ended"},
    {"WaitInAClick", "gauge00={fixtures}/FAULTY!FAULTY, 0, 0\n" + kLampBeside, "", "click", "wait", "FAULTY",
     "FAULTY (gauge00): mouse function did not return within 1 s: the run is ended"},
    // The entry point runs while the system loads the module, holding its loader lock.
    {"EntryPointOfAPanelsModule", kLampBeside + "gauge02={fixtures}/STUCK!FAULTY, 0, 0\n", "", "", "", "",
     "FAULTY (gauge02): STUCK.gau's DllMain did not return within 1 s: the run is ended"},
    {"EntryPointOfAListedModule", "", "STUCK", "", "", "",
     "STUCK.gau's DllMain did not return within 1 s: the run is ended"},
    {"WaitInInstallOfAListedModule", "", "FAULTY", "install", "wait", "",
     "FAULTY.gau: GaugeInstall did not return within 1 s: the run is ended"},
};

// The isolated runs' keys left in the registry: none once every run has ended.
DWORD PrivateKeysLeft()
{
    HKEY parent = nullptr;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, kPrivateRegistryParent, 0, KEY_READ, &parent) != ERROR_SUCCESS) return 0;
    DWORD keys = 0;
    RegQueryInfoKeyA(parent, nullptr, nullptr, nullptr, &keys, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                     nullptr);
    RegCloseKey(parent);
    return keys;
}

// Every run held at once, side by side, as each waits out its limit of one second.
TEST(TimeLimitTest, EveryRunHeldEndsAtTheLimitNamingTheGaugeAndTheCallAndLeavesNothing)
{
    struct Run {
        const Hold* hold;
        std::string png;
        CapturedRun run;
        DWORD start = 0;
    };
    std::vector<std::unique_ptr<Run>> runs;
    for (const Hold& c : kHolds) {
        auto run = std::make_unique<Run>();
        run->hold = &c;
        run->png = WorkPath(std::string("held-") + c.name + ".png");
        DeleteFileA(run->png.c_str());
        std::string arguments;
        if (c.panelText.empty()) {
            arguments = "--list " + Quoted(FixtureDir() + "/" + c.listed + ".gau");
        } else {
            std::string text = c.panelText;
            for (size_t at; (at = text.find("{fixtures}")) != std::string::npos;) text.replace(at, 10, FixtureDir());
            arguments = Quoted(WriteWorkFile(std::string("held-") + c.name + ".panel", text)) + DistGauges() +
                        " --render " + Quoted(run->png) + (c.click[0] ? std::string(" --click ") + c.click : "");
        }
        FaultChoice fault(c.routine);  // what the run's FAULTY does: its environment from its start
        EnvironmentChoice how("FAULTY_GAUGE_HOW", c.how);
        run->start = GetTickCount();
        ASSERT_TRUE(run->run.Start(Quoted(Bench()) + " " + arguments + " --time-limit 1")) << c.name;
        runs.push_back(std::move(run));
    }
    for (auto& run : runs) {
        const Hold& c = *run->hold;
        std::string output;
        EXPECT_EQ(run->run.Finish(output), 3u) << c.name;
        const DWORD took = GetTickCount() - run->start;
        std::cout << output;
        std::vector<std::string> messages = Messages(output);
        EXPECT_EQ(messages.empty() ? "" : messages.back(), c.message) << c.name;
        EXPECT_GE(took, 1000u) << c.name << " ended before its limit";
        EXPECT_LT(took, 10000u) << c.name << ": the limit of one second did not end it";
        // The picture it claimed is gone with it.
        EXPECT_EQ(GetFileAttributesA(run->png.c_str()), INVALID_FILE_ATTRIBUTES) << run->png;
    }
    // And so are their private registry keys.
    EXPECT_EQ(PrivateKeysLeft(), 0u);
}

// A module named on several lines is loaded once, and its gauge is one gauge shown at each place:
// no false fault, one value for all its places, and a click at any place is a click on it.
struct Twice {
    const char* name;
    std::string panelText;  // "{dist}" standing for the delivered modules' folder
    const char* click;      // --click, or ""
    const char* status;
    int width, height;  // of the gauge, whose two places must show the same
    int secondX;        // where the second place lies, beside the first at 0,0
};

const Twice kTwice[] = {
    {"TheDeliveredLamp", "gauge00=TAVR_BULB!TAVR_BULB, 0, 0\ngauge01=TAVR_BULB!TAVR_BULB, 40, 0\n", "",
     "TAVR_BULB 0   TAVR_BULB 0", 29, 29, 40},
    {"TheLampInTwoWindows",
     "[Window00]\ngauge00=TAVR_BULB!TAVR_BULB, 0, 0\n[Window01]\ngauge00=TAVR_BULB!TAVR_BULB, 40, 0\n", "",
     "TAVR_BULB 0   TAVR_BULB 0", 29, 29, 40},
    {"TwoSwitchesClickedAtTheSecond", "gauge00=TAVR_TOGGLE!TAVR_TOGGLE, 0, 0\ngauge01=TAVR_TOGGLE!TAVR_TOGGLE, 60, 0\n",
     "gauge01", "TAVR_TOGGLE 1   TAVR_TOGGLE 1", 53, 95, 60},
    {"OneModuleByTwoSpellings",
     "gauge00=TAVR_TOGGLE!TAVR_TOGGLE, 0, 0\ngauge01={dist}/./tavr_toggle!TAVR_TOGGLE, 60, 0\n", "gauge00",
     "TAVR_TOGGLE 1   TAVR_TOGGLE 1", 53, 95, 60},
};

void PrintTo(const Twice& c, std::ostream* out) { *out << c.name; }

class ModuleTwiceTest : public testing::TestWithParam<Twice> {};

Canvas RenderTwice(const Twice& c, const std::string& clicks, std::string& output)
{
    std::string text = c.panelText;
    for (size_t at; (at = text.find("{dist}")) != std::string::npos;) text.replace(at, 6, DistDir());
    std::string panel = WriteWorkFile(std::string("twice-") + c.name + ".panel", text);
    std::string png = WorkPath(std::string("twice-") + c.name + ".png");
    EXPECT_EQ(RunBench(Quoted(panel) + DistGauges() + " --render " + Quoted(png) + clicks, output), 0u) << output;
    Canvas frame;
    EXPECT_TRUE(ReadPng(png, frame)) << png;
    DeleteFileA(png.c_str());
    return frame;
}

TEST_P(ModuleTwiceTest, ShowsTheOneGaugeAtEachPlace)
{
    FreshSettings settings;
    const Twice& c = GetParam();
    std::string output;
    const bool click = c.click[0] != '\0';
    const Canvas frame = RenderTwice(c, click ? std::string(" --click ") + c.click : "", output);
    EXPECT_EQ(output, std::string(c.status) + "\r\n");
    ASSERT_GE(frame.Width(), c.secondX + c.width);
    const Canvas unclicked = click ? RenderTwice(c, "", output) : frame;
    bool moved = false;
    for (int y = 0; y < c.height; ++y) {
        for (int x = 0; x < c.width; ++x) {
            ASSERT_EQ(frame.At(x, y), frame.At(c.secondX + x, y)) << "the places differ at " << x << "," << y;
            moved = moved || !(frame.At(x, y) == unclicked.At(x, y));
        }
    }
    EXPECT_EQ(moved, click) << "a click at one place shows at every place";
}

INSTANTIATE_TEST_SUITE_P(Panels, ModuleTwiceTest, testing::ValuesIn(kTwice),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
