// panelbench_state_test.cpp - what panelbench.exe changes of the state a user or a running host has:
// --list and --render leave a block a running host holds and a stored value of another type as
// they were, and leave no key of their own behind, while --render --live acts on both as the host
// does; message boxes are printed and answered, the switch's own ones in a live run included.
#include <aclapi.h>

#include "bench_test_support.h"
#include "build_settings.h"
#include "private_registry.h"
#include "registry_fixture.h"
#include "shared_block.h"
#include "test_support.h"

namespace {

// A value of another type than the switch writes, holding 0, and a block a host would hold at 1:
// a switch that read the value would put 0 into the block, and its kill would store 0 as
// REG_BINARY.
const StoredValue kPlanted{REG_DWORD, {0, 0, 0, 0}};
constexpr int32_t kHeldWord = 1;

struct StateCase {
    const char* name;
    const char* panel;      // a shipped panel for --render, or "" for --list of the switch
    const char* arguments;  // after --render OUT.png
    int lever, lamp;        // what the status line shows
    bool live;              // the real value and block end as the lever, else as they were
};

const StateCase kStates[] = {
    {.name = "ListTheSwitch", .panel = "", .arguments = "", .lever = 0, .lamp = 0, .live = false},
    {.name = "RenderDelivered", .panel = "delivered", .arguments = "", .lever = 0, .lamp = 0, .live = false},
    {.name = "RenderDeliveredClicked",
     .panel = "delivered",
     .arguments = "--click TAVR_TOGGLE",
     .lever = 1,
     .lamp = 0,
     .live = false},
    {.name = "RenderPaired", .panel = "paired", .arguments = "", .lever = 0, .lamp = 0, .live = false},
    // The lamp follows the switch inside the run, in a block of the run's own.
    {.name = "RenderPairedClicked",
     .panel = "paired",
     .arguments = "--click TAVR_TOGGLE",
     .lever = 1,
     .lamp = 1,
     .live = false},
    {.name = "LiveDeliveredClicked",
     .panel = "delivered",
     .arguments = "--click TAVR_TOGGLE --live",
     .lever = 1,
     .lamp = 0,
     .live = true},
    {.name = "LivePaired", .panel = "paired", .arguments = "--live", .lever = 0, .lamp = 0, .live = true},
};

void PrintTo(const StateCase& c, std::ostream* out) { *out << c.name; }

class RunStateTest : public testing::TestWithParam<StateCase> {};

TEST_P(RunStateTest, OnlyALiveRunChangesTheStoredValueAndTheHeldBlock)
{
    const StateCase& c = GetParam();
    const bool paired = std::string(c.panel) == "paired";
    if (paired && !kPairedBuilt) GTEST_SKIP() << "this build makes no paired pair";
    const char* name = paired ? kPairedStateName : kToggleStateName;
    FreshSettings settings;
    PlantValue(name, kPlanted.type, kPlanted.bytes);
    SharedBlock block(name);
    ASSERT_TRUE(block.Ready());
    block.Write(kHeldWord);

    std::string output, png = WorkPath(std::string("state-") + c.name + ".png");
    DWORD code = c.panel[0] ? RunBench(Quoted(SourcePath(std::string("panels/") + c.panel + ".panel")) + DistGauges() +
                                           " --render " + Quoted(png) + " " + c.arguments,
                                       output)
                            : RunBench("--list " + Quoted(ModulePath("TAVR_TOGGLE")), output);
    EXPECT_EQ(code, 0u) << output;
    const int lamp = !paired && kDeliveredFollow ? c.lever : c.lamp;
    if (c.panel[0]) {
        EXPECT_EQ(output, "TAVR_TOGGLE " + std::to_string(c.lever) + "   TAVR_BULB " + std::to_string(lamp) + "\r\n");
    } else {
        EXPECT_TRUE(output.starts_with("TAVR_TOGGLE.gau: 1 gauge\r\n")) << output;
    }
    if (c.live) {
        EXPECT_EQ(ReadValue(name), (StoredValue{REG_BINARY, WordBytes(c.lever)}));
        EXPECT_EQ(block.Read(), c.lever);
    } else {
        EXPECT_EQ(ReadValue(name), kPlanted);
        EXPECT_EQ(block.Read(), kHeldWord);
    }
    EXPECT_FALSE(KeyExists(kPrivateRegistryParent)) << "the run left its private registry behind";
}

INSTANTIATE_TEST_SUITE_P(Runs, RunStateTest, testing::ValuesIn(kStates),
                         [](const auto& info) { return std::string(info.param.name); });

struct BoxRun {
    const char* name;
    const char* function;  // what FAULTY shows its box with
    UINT style;
    bool list;            // --list FAULTY.gau, else --render of FAULTY alone
    const char* status;   // what --render's status line shows: FAULTY's value is the answer
    const char* printed;  // the line for the box
};

const BoxRun kBoxRuns[] = {
    {.name = "RenderYesNo",
     .function = "MessageBoxA",
     .style = MB_YESNO | MB_ICONQUESTION,
     .list = false,
     .status = "FAULTY 6",
     .printed = "panelbench: FAULTY (gauge00): GaugeInstall: message box \"FAULTY says \\\"stop\\\"\\nnow\" (caption "
                "\"FAULTY\", owner none) answered Yes"},
    {.name = "RenderWide",
     .function = "MessageBoxW",
     .style = MB_OK,
     .list = false,
     .status = "FAULTY 1",
     .printed = "panelbench: FAULTY (gauge00): GaugeInstall: message box \"FAULTY says gr\xC3\xBC\xC3\x9F dich\" "
                "(caption \"FAULTY wide\", owner none) answered OK"},
    {.name = "List",
     .function = "MessageBoxA",
     .style = MB_OK,
     .list = true,
     .status = "",
     .printed = "  GaugeInstall: message box \"FAULTY says \\\"stop\\\"\\nnow\" (caption \"FAULTY\", owner none) "
                "answered OK"},
};

void PrintTo(const BoxRun& c, std::ostream* out) { *out << c.name; }

class MessageBoxTest : public testing::TestWithParam<BoxRun> {};

TEST_P(MessageBoxTest, IsPrintedWithItsCaptionTextAndOwnerAndAnsweredAtOnce)
{
    const BoxRun& c = GetParam();
    EnvironmentChoice box("FAULTY_GAUGE_BOX", c.function);
    EnvironmentChoice style("FAULTY_GAUGE_BOX_STYLE", std::to_string(c.style));
    std::string output;
    if (c.list) {
        EXPECT_EQ(RunBench("--list " + Quoted(FixtureDir() + "/FAULTY.gau"), output), 0u);
    } else {
        std::string panel = WriteWorkFile(std::string("box-") + c.name + ".panel",
                                          "gauge00=" + FixtureDir() + "/FAULTY!FAULTY, 0, 0\n");
        EXPECT_EQ(RunBench(Quoted(panel) + " --render " + Quoted(WorkPath("box.png")), output), 0u);
        EXPECT_NE(output.find(std::string(c.status) + "\r\n"), std::string::npos) << output;
    }
    EXPECT_NE(output.find(std::string(c.printed) + "\r\n"), std::string::npos) << output;
}

INSTANTIATE_TEST_SUITE_P(Boxes, MessageBoxTest, testing::ValuesIn(kBoxRuns),
                         [](const auto& info) { return std::string(info.param.name); });

// The switch's settings key as a user may have it: there, but closed to the user. Opened again and
// removed at the end.
class LockedSettingsKey {
public:
    LockedSettingsKey()
    {
        HKEY key = nullptr;
        EXPECT_EQ(
            RegCreateKeyExA(HKEY_CURRENT_USER, kSettingsKeyPath, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr),
            ERROR_SUCCESS);
        ACL empty;
        InitializeAcl(&empty, sizeof empty, ACL_REVISION);
        EXPECT_EQ(SetSecurityInfo(key, SE_REGISTRY_KEY, DACL_SECURITY_INFORMATION, nullptr, nullptr, &empty, nullptr),
                  static_cast<DWORD>(ERROR_SUCCESS));
        RegCloseKey(key);
    }
    ~LockedSettingsKey()
    {
        HKEY key = nullptr;  // its owner may always change its security
        if (RegOpenKeyExA(HKEY_CURRENT_USER, kSettingsKeyPath, 0, WRITE_DAC, &key) == ERROR_SUCCESS) {
            SetSecurityInfo(key, SE_REGISTRY_KEY, DACL_SECURITY_INFORMATION, nullptr, nullptr, nullptr, nullptr);
            RegCloseKey(key);
        }
        DeleteSettingsKey();
    }
    LockedSettingsKey(const LockedSettingsKey&) = delete;
    LockedSettingsKey& operator=(const LockedSettingsKey&) = delete;
};

TEST(SwitchMessageBoxTest, ALiveRunPrintsAndAnswersBothRegistryMessagesAndAnIsolatedRunHasNone)
{
    FreshSettings settings;
    LockedSettingsKey locked;
    HKEY probe = nullptr;
    ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, kSettingsKeyPath, 0, KEY_SET_VALUE, &probe), ERROR_ACCESS_DENIED)
        << "the key is not closed to the user, so the switch would show no message";
    const std::string panel =
        Quoted(SourcePath("panels/delivered.panel")) + DistGauges() + " --render " + Quoted(WorkPath("locked.png"));
    std::string output;
    EXPECT_EQ(RunBench(panel + " --live", output), 0u);
    EXPECT_EQ(output, "TAVR_TOGGLE 0   TAVR_BULB 0\r\n"
                      "panelbench: TAVR_TOGGLE (gauge00): GaugeInstall: message box \"Open Registry Create\" (caption "
                      "\"TAVR Gauge Error\", owner none) answered OK\r\n"
                      "panelbench: TAVR_TOGGLE (gauge00): GaugeKill: message box \"Open Registry Write\" (caption "
                      "\"TAVR Gauge Error\", owner none) answered OK\r\n");
    EXPECT_EQ(RunBench(panel, output), 0u);
    EXPECT_EQ(output, "TAVR_TOGGLE 0   TAVR_BULB 0\r\n") << "an isolated run reached the real settings key";
}

}  // namespace
