// switch_persistence_test.cpp - the switch's position across kills and runs: what install reads
// from the registry, what clicks do to it and what kill stores. Every switch under test:
// TAVR_TOGGLE and each switch of the example kit, each under its own state name.
#include <optional>

#include "build_settings.h"
#include "modules_under_test.h"
#include "registry_fixture.h"
#include "test_support.h"

namespace {

struct StoredCase {
    const char* name;
    std::optional<StoredValue> planted;
    double initial;                     // value after install
    double afterClick;                  // value after one click
    std::vector<BYTE> storedUnclicked;  // the four bytes kill stores without a click
    std::vector<BYTE> storedClicked;    // ... and after one click
};

const StoredCase kStoredCases[] = {
    {.name = "None",
     .planted = std::nullopt,
     .initial = 0,
     .afterClick = 1,
     .storedUnclicked = {0, 0, 0, 0},
     .storedClicked = {1, 0, 0, 0}},
    {.name = "Binary00",
     .planted = StoredValue{REG_BINARY, {0, 0, 0, 0}},
     .initial = 0,
     .afterClick = 1,
     .storedUnclicked = {0, 0, 0, 0},
     .storedClicked = {1, 0, 0, 0}},
    {.name = "Binary01",
     .planted = StoredValue{REG_BINARY, {1, 0, 0, 0}},
     .initial = 1,
     .afterClick = 0,
     .storedUnclicked = {1, 0, 0, 0},
     .storedClicked = {0, 0, 0, 0}},
    {.name = "Binary02",
     .planted = StoredValue{REG_BINARY, {2, 0, 0, 0}},
     .initial = 2,
     .afterClick = 0,
     .storedUnclicked = {2, 0, 0, 0},
     .storedClicked = {0, 0, 0, 0}},
    {.name = "AllBits",
     .planted = StoredValue{REG_BINARY, {0xFF, 0xFF, 0xFF, 0xFF}},
     .initial = -1,
     .afterClick = 0,
     .storedUnclicked = {0xFF, 0xFF, 0xFF, 0xFF},
     .storedClicked = {0, 0, 0, 0}},
    {.name = "Dword1",
     .planted = StoredValue{REG_DWORD, {1, 0, 0, 0}},
     .initial = 1,
     .afterClick = 0,
     .storedUnclicked = {1, 0, 0, 0},
     .storedClicked = {0, 0, 0, 0}},
    {.name = "EightBytes",
     .planted = StoredValue{REG_BINARY, {1, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF}},
     .initial = 1,
     .afterClick = 0,
     .storedUnclicked = {1, 0, 0, 0},
     .storedClicked = {0, 0, 0, 0}},
    // Shorter values count with their missing high bytes as zero.
    {.name = "Empty",
     .planted = StoredValue{REG_BINARY, {}},
     .initial = 0,
     .afterClick = 1,
     .storedUnclicked = {0, 0, 0, 0},
     .storedClicked = {1, 0, 0, 0}},
    {.name = "OneByte",
     .planted = StoredValue{REG_BINARY, {1}},
     .initial = 1,
     .afterClick = 0,
     .storedUnclicked = {1, 0, 0, 0},
     .storedClicked = {0, 0, 0, 0}},
    {.name = "TwoBytes",
     .planted = StoredValue{REG_BINARY, {1, 2}},
     .initial = 513,
     .afterClick = 0,
     .storedUnclicked = {1, 2, 0, 0},
     .storedClicked = {0, 0, 0, 0}},
    {.name = "ThreeBytes",
     .planted = StoredValue{REG_BINARY, {0xFF, 0xFF, 0xFF}},
     .initial = 16777215,
     .afterClick = 0,
     .storedUnclicked = {0xFF, 0xFF, 0xFF, 0},
     .storedClicked = {0, 0, 0, 0}},
};

void PrintTo(const StoredCase& c, std::ostream* os) { *os << c.name; }

// The parameters are the switch's file (modules_under_test.h) and the case.
class StoredValueTest : public testing::TestWithParam<std::tuple<const char*, StoredCase>> {};

TEST_P(StoredValueTest, InstallReadsClickFlipsKillStoresFourBinaryBytes)
{
    const StoredCase& c = std::get<1>(GetParam());
    const char* const kStateName = UnderTest(std::get<0>(GetParam())).stateName;
    for (bool click : {false, true}) {
        FreshSettings settings;
        if (c.planted) PlantValue(kStateName, c.planted->type, c.planted->bytes);
        LoadedGauge gauge(std::get<0>(GetParam()));
        gauge.host.Install(0);
        gauge.host.Initialize();
        EXPECT_EQ(gauge.host.Value(), c.initial) << (click ? "clicked" : "unclicked");
        if (click) {
            ASSERT_TRUE(gauge.host.Click());
            EXPECT_EQ(gauge.host.Value(), c.afterClick);
        }
        gauge.host.Kill();
        EXPECT_EQ(ReadValue(kStateName), (StoredValue{REG_BINARY, click ? c.storedClicked : c.storedUnclicked}))
            << (click ? "clicked" : "unclicked");
        EXPECT_THAT(gauge.recorder.Faults(), testing::IsEmpty());
    }
}

INSTANTIATE_TEST_SUITE_P(Values, StoredValueTest,
                         testing::Combine(testing::ValuesIn(ModuleFiles(ModuleKind::Switch)),
                                          testing::ValuesIn(kStoredCases)),
                         [](const auto& info) {
                             return TestName(std::get<0>(info.param)) + "_" + std::get<1>(info.param).name;
                         });

// The parameter is the switch's file.
class SwitchTest : public testing::TestWithParam<const char*> {
protected:
    const char* const kStateName = UnderTest(GetParam()).stateName;
    FreshSettings settings_;
    LoadedGauge gauge_{GetParam()};
    GaugeHost& host = gauge_.host;
};

TEST_P(SwitchTest, ClicksAlternate)
{
    host.Install(0);
    host.Initialize();
    std::vector<double> seen{host.Value()};
    for (int i = 0; i < 4; ++i) {
        int32_t result = -1;
        ASSERT_TRUE(host.Click(0x1111, 0x2222, &result));
        EXPECT_EQ(result, 0);
        seen.push_back(host.Value());
    }
    EXPECT_EQ(seen, (std::vector<double>{0, 1, 0, 1, 0}));
}

TEST_P(SwitchTest, KillAndInstallAgainBringBackTheStoredPosition)
{
    host.Install(0);
    host.Initialize();
    host.Click();
    host.Kill();
    host.Install(0);
    EXPECT_EQ(host.Value(), 1.0);
    host.Initialize();
    host.Click();
    host.Kill();
    host.Install(0);
    EXPECT_EQ(host.Value(), 0.0);
    host.Kill();
}

TEST_P(SwitchTest, KillStoresWhatAnotherOpenerWrote)
{
    host.Install(0);
    host.Initialize();
    HANDLE mapping = OpenFileMappingA(FILE_MAP_WRITE, FALSE, kStateName);
    ASSERT_NE(mapping, nullptr);
    auto* word = static_cast<volatile int32_t*>(MapViewOfFile(mapping, FILE_MAP_WRITE, 0, 0, 0));
    ASSERT_NE(word, nullptr);
    *word = 7;
    EXPECT_EQ(host.Value(), 7.0);
    host.Kill();
    EXPECT_EQ(ReadValue(kStateName), (StoredValue{REG_BINARY, {7, 0, 0, 0}}));
    // Install overwrites whatever the block held with the stored position.
    *word = 9;
    host.Install(0);
    EXPECT_EQ(*word, 7);
    host.Kill();
    UnmapViewOfFile(const_cast<int32_t*>(word));
    CloseHandle(mapping);
}

TEST_P(SwitchTest, TwoModulesOfOneStateNameShareOneWord)
{
    // A second copy of the module, loaded under another file name: its own records, the same block.
    std::string copy = WorkPath("TAVR_TOGGLE_copy.gau");
    ASSERT_TRUE(CopyFileA(ModulePath(GetParam()).c_str(), copy.c_str(), FALSE)) << GetLastError();
    GaugeHost other;
    ASSERT_TRUE(other.Load(copy)) << other.Error();
    ASSERT_NE(other.Module(), host.Module());
    host.Install(0);
    other.Install(0);
    host.Click();
    EXPECT_EQ(other.Value(), 1.0);
    other.Click();
    EXPECT_EQ(host.Value(), 0.0);
    host.Kill();
    EXPECT_EQ(ReadValue(kStateName), (StoredValue{REG_BINARY, {0, 0, 0, 0}}));
    other.Click();
    other.Kill();
    EXPECT_EQ(ReadValue(kStateName), (StoredValue{REG_BINARY, {1, 0, 0, 0}}));
    other.Unload();
    DeleteFileA(copy.c_str());
}

// One key serves every switch: two switches of different state names, side by side, each read and
// store their own value and leave the other's alone.
TEST_P(SwitchTest, SwitchesOfTwoStateNamesKeepTheirOwnValuesUnderOneKey)
{
    constexpr const char* kOtherName = kBulbStateName;  // the switch built to publish the lamp's block
    if (std::string(kStateName) == kOtherName)
        GTEST_SKIP() << "this switch publishes " << kOtherName << " itself, so there is no switch of another name";
    GaugeHost other;
    ASSERT_TRUE(other.Load(VariantPath(kOtherName, "TAVR_TOGGLE"))) << other.Error();
    PlantValue(kStateName, REG_BINARY, {1, 0, 0, 0});
    PlantValue(kOtherName, REG_BINARY, {2, 0, 0, 0});
    host.Install(0);
    other.Install(0);
    EXPECT_EQ(host.Value(), 1.0);
    EXPECT_EQ(other.Value(), 2.0);
    host.Click();
    EXPECT_EQ(other.Value(), 2.0) << "a click flipped the other switch's word";
    other.Click();
    other.Click();
    EXPECT_EQ(other.Value(), 1.0);
    EXPECT_EQ(host.Value(), 0.0) << "the other switch's clicks flipped this one's word";
    host.Kill();
    EXPECT_EQ(ReadValue(kStateName), (StoredValue{REG_BINARY, {0, 0, 0, 0}}));
    EXPECT_EQ(ReadValue(kOtherName), (StoredValue{REG_BINARY, {2, 0, 0, 0}})) << "the other's value changed";
    other.Kill();
    EXPECT_EQ(ReadValue(kOtherName), (StoredValue{REG_BINARY, {1, 0, 0, 0}}));
    EXPECT_EQ(ReadValue(kStateName), (StoredValue{REG_BINARY, {0, 0, 0, 0}})) << "this switch's value changed";
    other.Unload();
}

// Where the switch's mouse function lies in its module, learnt as a host learns it, from an install;
// the module is then killed and unloaded, so that the next load starts afresh.
uint32_t ClickFunctionOffset(const char* file)
{
    GaugeHost learner;
    EXPECT_TRUE(learner.Load(ModulePath(file))) << learner.Error();
    learner.Install(0);
    const MouseArea* area = learner.ClickArea();
    EXPECT_NE(area, nullptr);
    const uint32_t offset = area ? Word(area->function) - Word(learner.Module()) : 0;
    learner.Kill();
    learner.Unload();
    EXPECT_EQ(GetModuleHandleA(ModulePath(file).c_str()), nullptr) << "the module is still loaded";
    return offset;
}

class SwitchWithoutAViewTest : public testing::TestWithParam<const char*> {};

TEST_P(SwitchWithoutAViewTest, NothingIsReadWrittenOrStored)
{
    FreshSettings settings;
    const char* const kStateName = UnderTest(GetParam()).stateName;
    PlantValue(kStateName, REG_BINARY, {2, 0, 0, 0});
    const uint32_t clickOffset = ClickFunctionOffset(GetParam());
    ASSERT_NE(clickOffset, 0u);
    LoadedGauge gauge(GetParam());
    GaugeHost& host = gauge.host;
    // Before install there is no view, and the host knows no mouse function yet: called where it
    // lies, the click changes nothing.
    EXPECT_EQ(host.Value(), 0.0);
    const void* click = reinterpret_cast<const uint8_t*>(host.Module()) + clickOffset;
    CheckedResult early = CallStdcall(click, {0, 0});
    EXPECT_FALSE(early.Faulted()) << DescribeFault(early);
    EXPECT_EQ(early.value, 0u);
    host.Install(0);
    host.Initialize();
    EXPECT_EQ(host.Value(), 2.0);
    host.Kill();
    // After kill the view is gone: the value reads 0 and a click changes nothing that kill stores.
    EXPECT_EQ(host.Value(), 0.0);
    host.Click();
    PlantValue(kStateName, REG_BINARY, {3, 0, 0, 0});
    host.Kill();
    EXPECT_EQ(ReadValue(kStateName), (StoredValue{REG_BINARY, {3, 0, 0, 0}}));
    EXPECT_THAT(gauge.recorder.Faults(), testing::IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(Switches, SwitchTest, testing::ValuesIn(ModuleFiles(ModuleKind::Switch)),
                         [](const auto& info) { return TestName(info.param); });
INSTANTIATE_TEST_SUITE_P(Switches, SwitchWithoutAViewTest, testing::ValuesIn(ModuleFiles(ModuleKind::Switch)),
                         [](const auto& info) { return TestName(info.param); });

}  // namespace
