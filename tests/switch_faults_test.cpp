// switch_faults_test.cpp - what the switch does when the platform refuses: registry failures and
// their message boxes, a state block that cannot be made, a value that cannot be read whole.
#include "build_settings.h"
#include "import_patch.h"
#include "registry_fixture.h"
#include "test_support.h"

namespace {

// Makes chosen platform calls of the loaded switch fail and checks its value, its message boxes
// and what stays in the registry. Each fault is an ImportPatch that points one import of the
// module at a replacement function here. The fixture loads the switch and patches its message box
// and active window calls in every case, so boxes land in `g_boxes` instead of stopping the run.
// The cases then drive the host through install, initialise, click and kill, with a fault in force
// for all or part of that sequence. Two parameterised fixtures run the same checks over tables of
// read faults and block faults.
constexpr const char* kStateName = kToggleStateName;
// A made-up handle that is only compared, never used as a window; finding it in a Box shows that
// the owner came from FakeActiveWindow.
const HWND kOwner = reinterpret_cast<HWND>(0x00C0FFEE);

struct Box {
    HWND owner;
    std::string text;
    std::string caption;
    UINT style;
    bool operator==(const Box&) const = default;
};
// GoogleTest finds this by overload and uses it to print the boxes when a comparison fails.
void PrintTo(const Box& b, std::ostream* os)
{
    *os << "{owner " << b.owner << ", \"" << b.text << "\", \"" << b.caption << "\", style " << b.style << "}";
}

std::vector<Box> g_boxes;
// Returns at once, as if OK had been pressed. A null text is stored as "(null)", since a
// std::string cannot be built from a null pointer.
int WINAPI RecordMessageBox(HWND owner, LPCSTR text, LPCSTR caption, UINT style)
{
    g_boxes.push_back({owner, text ? text : "(null)", caption ? caption : "(null)", style});
    return IDOK;
}
HWND WINAPI FakeActiveWindow() { return kOwner; }
LONG WINAPI RefuseCreateKey(HKEY, LPCSTR, DWORD, LPSTR, DWORD, REGSAM, LPSECURITY_ATTRIBUTES, PHKEY key, LPDWORD)
{
    *key = nullptr;
    return ERROR_ACCESS_DENIED;
}
HANDLE WINAPI RefuseMapping(HANDLE, LPSECURITY_ATTRIBUTES, DWORD, DWORD, DWORD, LPCSTR)
{
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
}
LPVOID WINAPI RefuseView(HANDLE, DWORD, DWORD, DWORD, SIZE_T)
{
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
}
LPVOID WINAPI RefuseAllocation(HANDLE, DWORD, SIZE_T) { return nullptr; }

// Lets the first query (the size) through and fails the second (the data).
int g_queries = 0;
LONG WINAPI FailSecondQuery(HKEY key, LPCSTR name, LPDWORD reserved, LPDWORD type, LPBYTE data, LPDWORD size)
{
    // Fails exactly the second call since SetUp set the count to 0; the first and any after the
    // second reach the real function.
    if (++g_queries == 2) return ERROR_MORE_DATA;
    return RegQueryValueExA(key, name, reserved, type, data, size);
}

// Member order matters: the patches call module(), so `gauge_` must be constructed before them.
// Destruction runs in reverse, so the patches go while the module is still loaded.
class SwitchFaultTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(boxes_.Applied());
        ASSERT_TRUE(window_.Applied());
        g_boxes.clear();
        g_queries = 0;
    }
    HMODULE module() { return gauge_.host.Module(); }
    FreshSettings settings_;
    LoadedGauge gauge_{"TAVR_TOGGLE"};
    GaugeHost& host = gauge_.host;
    ImportPatch boxes_{module(), "USER32.dll", "MessageBoxA", &RecordMessageBox};
    ImportPatch window_{module(), "USER32.dll", "GetActiveWindow", &FakeActiveWindow};
};

TEST_F(SwitchFaultTest, FirstRunShowsNoBox)
{
    host.Install(0);
    host.Initialize();
    host.Click();
    host.Kill();
    EXPECT_THAT(g_boxes, testing::IsEmpty());
    // One click from the down state stores 1 as four little-endian bytes.
    EXPECT_EQ(ReadValue(kStateName), (StoredValue{REG_BINARY, {1, 0, 0, 0}}));
}

TEST_F(SwitchFaultTest, KeyDeletedWhileRunningShowsOpenRegistryWriteAndStoresNothing)
{
    host.Install(0);
    host.Initialize();
    host.Click();
    // Deleted after the click, so there is a changed state to store and kill finds no key to store
    // it in.
    DeleteSettingsKey();
    host.Kill();
    EXPECT_EQ(g_boxes, (std::vector<Box>{{kOwner, "Open Registry Write", "TAVR Gauge Error", MB_OK}}));
    EXPECT_FALSE(SettingsKeyExists()) << "kill must not create the key";

    // The next install creates the key again, finds no value and starts down.
    g_boxes.clear();
    host.Install(0);
    EXPECT_THAT(g_boxes, testing::IsEmpty());
    EXPECT_TRUE(SettingsKeyExists());
    EXPECT_EQ(ReadValue(kStateName), std::nullopt);
    EXPECT_EQ(host.Value(), 0.0);
    host.Kill();
}

TEST_F(SwitchFaultTest, KeyThatCannotBeCreatedShowsOpenRegistryCreateAndKeepsTheLastState)
{
    {
        ImportPatch refuse(module(), "ADVAPI32.dll", "RegCreateKeyExA", &RefuseCreateKey);
        ASSERT_TRUE(refuse.Applied());
        // The patch is on the module's import, so the test can still plant a value while the
        // switch is refused the key.
        PlantValue(kStateName, REG_BINARY, {1, 0, 0, 0});
        // The first install has found no window yet: the box has no owner. Nothing is read.
        host.Install(0);
        EXPECT_EQ(g_boxes, (std::vector<Box>{{nullptr, "Open Registry Create", "TAVR Gauge Error", MB_OK}}));
        // The planted 1 would show as 1.0 had it been read.
        EXPECT_EQ(host.Value(), 0.0);
        host.Initialize();
        host.Kill();
    }
    // With the key readable again, install reads what it holds.
    PlantValue(kStateName, REG_BINARY, {1, 0, 0, 0});
    host.Install(0);
    EXPECT_EQ(host.Value(), 1.0);
    host.Initialize();
    host.Kill();

    // Refused again: the box now has the owner found at initialise, and the state of the previous
    // install stays, whatever the registry holds.
    g_boxes.clear();
    // A stored 2 differs from the 1 read by the previous install, so the 1.0 below can only be the
    // kept state.
    PlantValue(kStateName, REG_BINARY, {2, 0, 0, 0});
    ImportPatch refuse(module(), "ADVAPI32.dll", "RegCreateKeyExA", &RefuseCreateKey);
    host.Install(0);
    EXPECT_EQ(g_boxes, (std::vector<Box>{{kOwner, "Open Registry Create", "TAVR Gauge Error", MB_OK}}));
    EXPECT_EQ(host.Value(), 1.0);
    host.Kill();
}

struct ReadFault {
    const char* name;
    const char* dll;
    const char* function;
    const void* replacement;
};
const ReadFault kReadFaults[] = {
    {"SecondQueryFails", "ADVAPI32.dll", "RegQueryValueExA", FunctionAddress(&FailSecondQuery)},
    {"AllocationFails", "KERNEL32.dll", "HeapAlloc", FunctionAddress(&RefuseAllocation)},
};

class ReadFaultTest : public SwitchFaultTest, public testing::WithParamInterface<ReadFault> {};

// The planted value is 1, so a successful read would give 1.0; 0.0 shows that the failed read was
// dropped. The fault covers only install, and the failure must stay silent.
TEST_P(ReadFaultTest, GivesNoValueAndTheLeverStartsDown)
{
    PlantValue(kStateName, REG_BINARY, {1, 0, 0, 0});
    {
        ImportPatch fault(module(), GetParam().dll, GetParam().function, GetParam().replacement);
        ASSERT_TRUE(fault.Applied());
        host.Install(0);
    }
    EXPECT_EQ(host.Value(), 0.0);
    EXPECT_THAT(g_boxes, testing::IsEmpty());
    host.Kill();
}

INSTANTIATE_TEST_SUITE_P(Faults, ReadFaultTest, testing::ValuesIn(kReadFaults),
                         [](const auto& info) { return std::string(info.param.name); });

struct BlockFault {
    const char* name;
    const char* function;
    const void* replacement;
};
const BlockFault kBlockFaults[] = {
    {"MappingRefused", "CreateFileMappingA", FunctionAddress(&RefuseMapping)},
    {"ViewRefused", "MapViewOfFile", FunctionAddress(&RefuseView)},
};

class BlockFaultTest : public SwitchFaultTest, public testing::WithParamInterface<BlockFault> {};

// The fault stays in force through kill. A stored 2 is used because neither the 0 the switch
// reports nor the 1 of a first click could be mistaken for it, so any write at kill would show.
TEST_P(BlockFaultTest, SwitchWithoutABlockReadsZeroIgnoresClicksAndStoresNothing)
{
    PlantValue(kStateName, REG_BINARY, {2, 0, 0, 0});
    ImportPatch fault(module(), "KERNEL32.dll", GetParam().function, GetParam().replacement);
    ASSERT_TRUE(fault.Applied());
    host.Install(0);
    host.Initialize();
    EXPECT_EQ(host.Value(), 0.0);
    // Starts at -1 so that the 0 expected below must have been written by the click.
    int32_t result = -1;
    host.Click(0, 0, &result);
    EXPECT_EQ(result, 0);
    EXPECT_EQ(host.Value(), 0.0);
    host.Kill();
    EXPECT_EQ(ReadValue(kStateName), (StoredValue{REG_BINARY, {2, 0, 0, 0}})) << "a state never read was stored";
    EXPECT_THAT(g_boxes, testing::IsEmpty());
    EXPECT_THAT(gauge_.recorder.Faults(), testing::IsEmpty());
}

// Names each case after its table row, such as Faults/BlockFaultTest with the suffix ViewRefused,
// so row names must be unique and hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Faults, BlockFaultTest, testing::ValuesIn(kBlockFaults),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
