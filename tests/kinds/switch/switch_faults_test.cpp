// switch_faults_test.cpp - what the switch does when the platform refuses: registry failures and
// their message boxes, a state block that cannot be made, a stored value that cannot be read.
#include "build_settings.h"
#include "import_patch.h"
#include "registry_fixture.h"
#include "test_support.h"

namespace {

constexpr const char* kStateName = kToggleStateName;
const HWND kOwner = reinterpret_cast<HWND>(0x00C0FFEE);

struct Box {
    HWND owner;
    std::string text;
    std::string caption;
    UINT style;
    bool operator==(const Box&) const = default;
};
void PrintTo(const Box& b, std::ostream* os)
{
    *os << "{owner " << b.owner << ", \"" << b.text << "\", \"" << b.caption << "\", style " << b.style << "}";
}

std::vector<Box> g_boxes;
int WINAPI RecordMessageBox(HWND owner, LPCSTR text, LPCSTR caption, UINT style)
{
    g_boxes.push_back({owner, text ? text : "(null)", caption ? caption : "(null)", style});
    return IDOK;
}
HWND g_activeWindow = kOwner;
HWND WINAPI FakeActiveWindow() { return g_activeWindow; }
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

// A key the user may read but not change: an open that asks for more than reading is refused.
bool AsksToChange(REGSAM access) { return (access & ~static_cast<REGSAM>(KEY_READ)) != 0; }
LONG WINAPI CreateReadOnlyKey(HKEY parent, LPCSTR subkey, DWORD reserved, LPSTR cls, DWORD options, REGSAM access,
                              LPSECURITY_ATTRIBUTES security, PHKEY key, LPDWORD disposition)
{
    if (!AsksToChange(access))
        return RegCreateKeyExA(parent, subkey, reserved, cls, options, access, security, key, disposition);
    *key = nullptr;
    return ERROR_ACCESS_DENIED;
}
LONG WINAPI OpenReadOnlyKey(HKEY parent, LPCSTR subkey, DWORD options, REGSAM access, PHKEY key)
{
    if (!AsksToChange(access)) return RegOpenKeyExA(parent, subkey, options, access, key);
    *key = nullptr;
    return ERROR_ACCESS_DENIED;
}

// Lets the query for the size through and fails the one that reads the data, as when the value
// grew between the two.
LONG WINAPI FailSecondQuery(HKEY key, LPCSTR name, LPDWORD reserved, LPDWORD type, LPBYTE data, LPDWORD size)
{
    if (data) return ERROR_MORE_DATA;
    return RegQueryValueExA(key, name, reserved, type, data, size);
}
// Refuses every query of a value that is there with something other than "no such value".
LONG WINAPI RefuseSizeQuery(HKEY key, LPCSTR name, LPDWORD reserved, LPDWORD type, LPBYTE data, LPDWORD size)
{
    LONG result = RegQueryValueExA(key, name, reserved, type, data, size);
    return result == ERROR_FILE_NOT_FOUND ? result : ERROR_ACCESS_DENIED;
}

class SwitchFaultTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(boxes_.Applied());
        ASSERT_TRUE(window_.Applied());
        g_boxes.clear();
        g_activeWindow = kOwner;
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
    EXPECT_EQ(ReadValue(kStateName), (StoredValue{REG_BINARY, {1, 0, 0, 0}}));
}

TEST_F(SwitchFaultTest, KeyDeletedWhileRunningShowsOpenRegistryWriteAndStoresNothing)
{
    host.Install(0);
    host.Initialize();
    host.Click();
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
        PlantValue(kStateName, REG_BINARY, {1, 0, 0, 0});
        // The first install has found no window yet: the box has no owner. Nothing is read.
        host.Install(0);
        EXPECT_EQ(g_boxes, (std::vector<Box>{{nullptr, "Open Registry Create", "TAVR Gauge Error", MB_OK}}));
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
    PlantValue(kStateName, REG_BINARY, {2, 0, 0, 0});
    ImportPatch refuse(module(), "ADVAPI32.dll", "RegCreateKeyExA", &RefuseCreateKey);
    host.Install(0);
    EXPECT_EQ(g_boxes, (std::vector<Box>{{kOwner, "Open Registry Create", "TAVR Gauge Error", MB_OK}}));
    EXPECT_EQ(host.Value(), 1.0);
    host.Kill();
}

// Both of the switch's opens ask for more than reading, so one cycle shows both boxes: the first at
// the first install, before any window is known, the second owned by the window of initialise.
TEST_F(SwitchFaultTest, AKeyTheUserMayOnlyReadShowsBothBoxesInOneCycleAndKeepsItsValue)
{
    PlantValue(kStateName, REG_BINARY, {1, 0, 0, 0});
    ImportPatch create(module(), "ADVAPI32.dll", "RegCreateKeyExA", &CreateReadOnlyKey);
    ImportPatch open(module(), "ADVAPI32.dll", "RegOpenKeyExA", &OpenReadOnlyKey);
    ASSERT_TRUE(create.Applied());
    ASSERT_TRUE(open.Applied());
    host.Install(0);
    EXPECT_EQ(host.Value(), 0.0) << "nothing was read";
    host.Initialize();
    ASSERT_TRUE(host.Click());
    host.Kill();
    EXPECT_EQ(g_boxes, (std::vector<Box>{{nullptr, "Open Registry Create", "TAVR Gauge Error", MB_OK},
                                         {kOwner, "Open Registry Write", "TAVR Gauge Error", MB_OK}}));
    EXPECT_EQ(ReadValue(kStateName), (StoredValue{REG_BINARY, {1, 0, 0, 0}}));
    EXPECT_THAT(gauge_.recorder.Faults(), testing::IsEmpty());
}

// Each initialise finds the active window afresh: after one that finds none, the boxes have no
// owner, also when an earlier initialise found one.
TEST_F(SwitchFaultTest, NoActiveWindowAtInitialiseLeavesTheBoxesWithoutOwner)
{
    host.Install(0);
    host.Initialize();
    host.Kill();
    g_activeWindow = nullptr;
    host.Install(0);
    host.Initialize();
    DeleteSettingsKey();
    host.Kill();
    ImportPatch refuse(module(), "ADVAPI32.dll", "RegCreateKeyExA", &RefuseCreateKey);
    ASSERT_TRUE(refuse.Applied());
    host.Install(0);
    host.Kill();
    EXPECT_EQ(g_boxes, (std::vector<Box>{{nullptr, "Open Registry Write", "TAVR Gauge Error", MB_OK},
                                         {nullptr, "Open Registry Create", "TAVR Gauge Error", MB_OK},
                                         {nullptr, "Open Registry Write", "TAVR Gauge Error", MB_OK}}));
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
    {"SizeQueryRefused", "ADVAPI32.dll", "RegQueryValueExA", FunctionAddress(&RefuseSizeQuery)},
};

class ReadFaultTest : public SwitchFaultTest, public testing::WithParamInterface<ReadFault> {
protected:
    void InstallUnread()
    {
        ImportPatch fault(module(), GetParam().dll, GetParam().function, GetParam().replacement);
        ASSERT_TRUE(fault.Applied());
        host.Install(0);
    }
};

// A stored position that install cannot read is never overwritten by one nobody read or clicked:
// the lever keeps the last position the module knew (down, when it has known none), kill leaves the
// stored value alone, and only a click gives kill a position of its own to store.
TEST_P(ReadFaultTest, KeepsTheLastKnownPositionAndStoresOnlyAClickedOne)
{
    PlantValue(kStateName, REG_BINARY, {1, 0, 0, 0});
    InstallUnread();
    EXPECT_EQ(host.Value(), 0.0) << "a module just loaded knows no position: down";
    host.Initialize();
    host.Kill();
    EXPECT_EQ(ReadValue(kStateName), (StoredValue{REG_BINARY, {1, 0, 0, 0}})) << "kill stored a position never read";

    host.Install(0);
    EXPECT_EQ(host.Value(), 1.0) << "readable again, the stored position comes back";
    host.Kill();

    PlantValue(kStateName, REG_BINARY, {2, 0, 0, 0});
    InstallUnread();
    EXPECT_EQ(host.Value(), 1.0) << "the last known position";
    host.Kill();
    EXPECT_EQ(ReadValue(kStateName), (StoredValue{REG_BINARY, {2, 0, 0, 0}})) << "kill stored a position never read";

    InstallUnread();
    ASSERT_TRUE(host.Click());
    EXPECT_EQ(host.Value(), 0.0);
    host.Kill();
    EXPECT_EQ(ReadValue(kStateName), (StoredValue{REG_BINARY, {0, 0, 0, 0}})) << "the clicked position was not stored";

    // A value that is simply not there is no unread position: kill stores the lever down.
    DeleteSettingsKey();
    InstallUnread();
    host.Kill();
    EXPECT_EQ(ReadValue(kStateName), (StoredValue{REG_BINARY, {0, 0, 0, 0}}));
    EXPECT_THAT(g_boxes, testing::IsEmpty());
    EXPECT_THAT(gauge_.recorder.Faults(), testing::IsEmpty());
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

TEST_P(BlockFaultTest, SwitchWithoutABlockReadsZeroIgnoresClicksAndStoresNothing)
{
    PlantValue(kStateName, REG_BINARY, {2, 0, 0, 0});
    ImportPatch fault(module(), "KERNEL32.dll", GetParam().function, GetParam().replacement);
    ASSERT_TRUE(fault.Applied());
    host.Install(0);
    host.Initialize();
    EXPECT_EQ(host.Value(), 0.0);
    int32_t result = -1;
    host.Click(0, 0, &result);
    EXPECT_EQ(result, 0);
    EXPECT_EQ(host.Value(), 0.0);
    host.Kill();
    EXPECT_EQ(ReadValue(kStateName), (StoredValue{REG_BINARY, {2, 0, 0, 0}})) << "a state never read was stored";
    EXPECT_THAT(g_boxes, testing::IsEmpty());
    EXPECT_THAT(gauge_.recorder.Faults(), testing::IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(Faults, BlockFaultTest, testing::ValuesIn(kBlockFaults),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
