// lamp_test.cpp - a lamp follows the state word of its block: the values it answers, what it
// leaves alone, and how its view comes and goes with initialise and kill. Every lamp under test:
// TAVR_BULB and each lamp of the example kit.
#include <limits.h>
#include <stdio.h>

#include "build_settings.h"
#include "mapping_calls.h"
#include "modules_under_test.h"
#include "process_probe.h"
#include "shared_block.h"
#include "test_support.h"

namespace {

// A word goes into a named shared block and the number a loaded lamp module answers is compared
// with it, while the lamp is taken through install, initialise, value calls and kill. LampTest
// owns both ends, the block and the module, and turns the recorder's faults into failures after
// each test. LampPlatformCallsTest adds watched mapping imports, whose calls land in the same
// recorded sequence as the host slots, so their order can be checked. Both suites run once for
// each lamp file.
constexpr const char* kSwitchBlock = kToggleStateName;  // the block the delivered switch publishes

using Sequence = std::vector<std::string>;

// The parameter is the lamp's file (modules_under_test.h).
class LampTest : public testing::TestWithParam<const char*> {
protected:
    void SetUp() override { ASSERT_TRUE(block.Ready()); }
    void TearDown() override
    {
        for (const std::string& fault : recorder.Faults()) ADD_FAILURE() << fault;
    }
    // Install has to come before initialise, and a view exists only after the second step. Tests
    // also call this after a kill to begin another cycle.
    void Start()
    {
        host.Install(0);
        host.Initialize();
    }

    // Declaration order matters from here down: the name must be set before the block is opened
    // with it, and the lamp must exist before the two references bind to its members. Destruction
    // runs in reverse, so the block outlasts the lamp.
    const char* const kLampBlock = UnderTest(GetParam()).stateName;
    SharedBlock block{kLampBlock};  // the test writes the word here, as the lamp's switch would
    LoadedGauge lamp{GetParam()};
    GaugeHost& host = lamp.host;
    ServiceRecorder& recorder = lamp.recorder;
};

TEST_P(LampTest, AnswersTheStateWordExactly)
{
    // Every 32-bit integer fits a double exactly, so the comparison needs no tolerance. The
    // extremes would expose a lost sign or narrowing, and the last 0 shows that the lamp goes out
    // again after a non-zero word.
    const int32_t words[] = {0, 1, 2, -1, INT_MAX, INT_MIN, 0x12345678, 0};
    Start();
    for (int32_t word : words) {
        // Written after initialise, so an answer cached at that point would fail from the second
        // word on.
        block.Write(word);
        // The host's argument means nothing to the lamp.
        for (uint32_t parameter : {0u, 1u, 0xFFFFFFFFu}) {
            EXPECT_EQ(host.Value(parameter), static_cast<double>(word))
                << "word " << word << " parameter " << parameter;
        }
        EXPECT_EQ(block.Read(), word) << "a value call wrote the word";
    }
    EXPECT_EQ(block.FirstNonZeroPastWord(), 0u) << "the lamp wrote past the word";
}

TEST_P(LampTest, LeavesTheBlockAsItFindsIt)
{
    constexpr int32_t kSentinel = 0x5EED0BD1;
    // A non-zero word placed before initialise reveals a lamp that clears or resets the block on
    // opening it.
    block.Write(kSentinel);
    Start();
    EXPECT_EQ(host.Value(), static_cast<double>(kSentinel));
    host.Update();
    host.Generate(1);
    host.Draw();
    host.Kill();
    EXPECT_EQ(block.Read(), kSentinel);
    EXPECT_EQ(block.FirstNonZeroPastWord(), 0u) << "the lamp wrote past the word";
}

TEST_P(LampTest, AnswersUnlitWithoutAView)
{
    // With the word at 1, an answer of 0.0 can only come from the missing view, not from the
    // block's content.
    block.Write(1);
    EXPECT_EQ(host.Value(), 0.0) << "before install";
    host.Install(0);
    EXPECT_EQ(host.Value(), 0.0) << "installed, not yet initialised";
    host.Initialize();
    EXPECT_EQ(host.Value(), 1.0);
    host.Kill();
    EXPECT_EQ(host.Value(), 0.0) << "after kill";
    host.Kill();  // a second kill has no view to unmap
    EXPECT_EQ(host.Value(), 0.0) << "after a second kill";
}

DWORD g_mapFailures = 0;
// Takes the place of the lamp's mapping import: it counts the attempt and fails as the real call
// does, with a null result and an error code set.
LPVOID WINAPI MapViewOfFileFails(HANDLE, DWORD, DWORD, DWORD, SIZE_T)
{
    ++g_mapFailures;
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
}

TEST_P(LampTest, AnswersUnlitWhenTheViewCannotBeMapped)
{
    block.Write(1);
    {
        g_mapFailures = 0;
        // The patch lasts only to the end of this inner scope, so the second Start below reaches
        // the real function.
        ImportPatch failing(host.Module(), "KERNEL32.dll", "MapViewOfFile", &MapViewOfFileFails);
        ASSERT_TRUE(failing.Applied());
        Start();
        EXPECT_EQ(g_mapFailures, 1u);
        EXPECT_EQ(host.Value(), 0.0);
        EXPECT_EQ(host.Value(), 0.0);
        host.Kill();
    }
    // Mapping works again: the next initialise shows the word.
    Start();
    EXPECT_EQ(host.Value(), 1.0);
}

TEST_P(LampTest, ReadsAValueWrittenWhileKilled)
{
    block.Write(1);
    Start();
    EXPECT_EQ(host.Value(), 1.0);
    host.Kill();
    block.Write(2);
    Start();
    EXPECT_EQ(host.Value(), 2.0);
    block.Write(0);
    EXPECT_EQ(host.Value(), 0.0);
}

TEST_P(LampTest, KeepsNoMoreHandlesOverAThousandKillsAndInitialises)
{
    // One full cycle before the first probe, so that the block handle the lamp keeps across kill
    // is already counted in the starting value.
    Start();
    host.Kill();
    const uintptr_t before = ProbeHandleValue();
    for (int32_t cycle = 1; cycle <= 1000; ++cycle) {
        // A different word each cycle makes a stale value from the previous cycle show up.
        block.Write(cycle);
        Start();
        ASSERT_EQ(host.Value(), static_cast<double>(cycle)) << "cycle " << cycle;
        host.Kill();
        // Keeps the recorded calls from piling up over the thousand cycles.
        recorder.Clear();
    }
    const uintptr_t after = ProbeHandleValue();
    printf("handle probe: 0x%lx before, 0x%lx after 1000 cycles\n", static_cast<unsigned long>(before),
           static_cast<unsigned long>(after));
    EXPECT_EQ(after, before) << "handles left open over 1000 cycles";
}

TEST_P(LampTest, FollowsAWriterInAnotherProcess)
{
    Start();
    // The program path is quoted in case it contains spaces; the block name and then the word
    // follow as separate arguments.
    const std::string writer = "\"" + BesideThisProgram("state_writer.exe") + "\" " + kLampBlock + " ";
    for (int32_t word : {1, -77, 0}) {
        ASSERT_EQ(RunProgram(writer + std::to_string(word)), 0u) << "the writer could not write " << word;
        EXPECT_EQ(host.Value(), static_cast<double>(word));
    }
}

TEST_P(LampTest, DoesNotFollowTheDeliveredSwitchsBlock)
{
    // With one shared name the writes of 0 and 1 below would hit the same word, and the test could
    // not tell the blocks apart.
    if (std::string(kLampBlock) == kSwitchBlock)
        GTEST_SKIP() << "this build gives the switch and the lamp one StateName, " << kLampBlock;
    SharedBlock switchBlock(kSwitchBlock);
    ASSERT_TRUE(switchBlock.Ready());
    block.Write(0);
    switchBlock.Write(1);
    Start();
    EXPECT_EQ(host.Value(), 0.0) << "the lamp lit for the switch's block";

    // The same lamp built with the switch's StateName does follow that block, so the word the
    // delivered lamp ignores is really there.
    GaugeHost follower;
    ASSERT_TRUE(follower.Load(VariantPath(kSwitchBlock, "TAVR_BULB"))) << follower.Error();
    // Two distinct module handles mean two separate copies of the lamp's state; one shared copy
    // could not follow two blocks.
    ASSERT_NE(follower.Module(), host.Module());
    follower.Install(0);
    follower.Initialize();
    EXPECT_EQ(follower.Value(), 1.0);
    // Different non-zero words, 7 and 5, show that each lamp reads its own block and neither
    // disturbs the other.
    block.Write(7);
    switchBlock.Write(5);
    EXPECT_EQ(host.Value(), 7.0);
    EXPECT_EQ(follower.Value(), 5.0);
    follower.Kill();
    EXPECT_EQ(switchBlock.Read(), 5);
    EXPECT_EQ(switchBlock.FirstNonZeroPastWord(), 0u);
}

// The lamp's own work in the routines, seen among the host calls through its watched imports.
class LampPlatformCallsTest : public LampTest {
protected:
    void SetUp() override
    {
        LampTest::SetUp();
        ASSERT_TRUE(calls.Applied());
    }
    // As a member of the derived class it is built after the base has loaded the module, and
    // destroyed before the base's lamp is.
    MappingCalls calls{host};
};

TEST_P(LampPlatformCallsTest, InstallLeavesTheBlockAlone)
{
    host.Install(0);
    // The whole sequence is compared, so a mapping call made during install would fail here.
    EXPECT_EQ(recorder.Sequence(), (Sequence{"slot 25", "slot 32", "slot 33"}));
}

TEST_P(LampPlatformCallsTest, InitialiseCreatesAndMapsAfterItsHostCall)
{
    host.Install(0);
    recorder.Clear();
    host.Initialize();
    EXPECT_EQ(recorder.Sequence(), (Sequence{"slot 26", "CreateFileMappingA", "MapViewOfFile"}));

    ASSERT_EQ(calls.creates.size(), 1u);
    const CreateMappingCall& create = calls.creates[0];
    EXPECT_EQ(create.file, INVALID_HANDLE_VALUE) << "the block is backed by the paging file";
    EXPECT_EQ(create.security, nullptr);
    EXPECT_EQ(create.protection, static_cast<DWORD>(PAGE_READWRITE));
    EXPECT_EQ(create.sizeHigh, 0u);
    EXPECT_EQ(create.sizeLow, 4096u);
    EXPECT_EQ(create.name, kLampBlock);
    ASSERT_NE(create.result, nullptr);

    ASSERT_EQ(calls.maps.size(), 1u);
    const MapViewCall& map = calls.maps[0];
    EXPECT_EQ(map.mapping, create.result);
    // Write access to a view includes reading, so the lamp can read the word through it.
    EXPECT_EQ(map.access, static_cast<DWORD>(FILE_MAP_WRITE));
    EXPECT_EQ(map.offsetHigh, 0u);
    EXPECT_EQ(map.offsetLow, 0u);
    EXPECT_EQ(map.bytes, 0u) << "the whole block";
    ASSERT_NE(map.result, nullptr);

    // Value calls make none of these calls.
    block.Write(3);
    recorder.Clear();
    EXPECT_EQ(host.Value(), 3.0);
    EXPECT_THAT(recorder.Sequence(), testing::IsEmpty());
}

TEST_P(LampPlatformCallsTest, KillUnmapsBeforeItsHostCallsAndKeepsTheHandle)
{
    Start();
    ASSERT_EQ(calls.maps.size(), 1u);
    // Kept before the kill, so the address passed to the unmap can be compared and then probed.
    void* view = calls.maps[0].result;
    ASSERT_NE(MappedSize(view), 0u);
    recorder.Clear();
    host.Kill();
    EXPECT_EQ(recorder.Sequence(), (Sequence{"UnmapViewOfFile", "slot 34", "slot 31"}));
    EXPECT_EQ(calls.unmaps, (std::vector<const void*>{view}));
    EXPECT_EQ(MappedSize(view), 0u) << "the view is still mapped after kill";
    DWORD flags = 0;
    // The query succeeds only for an open handle, which is what lets the next initialise map again
    // without creating.
    EXPECT_TRUE(GetHandleInformation(calls.creates[0].result, &flags)) << "the block's handle was closed";
}

TEST_P(LampPlatformCallsTest, InitialiseAgainMapsTheHandleItHolds)
{
    Start();
    host.Kill();
    // Copied out before the records are cleared below, to compare with the handle used in the
    // second cycle.
    const HANDLE first = calls.creates.at(0).result;
    recorder.Clear();
    calls.Clear();
    Start();
    // CreateFileMappingA is absent here, unlike in the first initialise: the handle held since
    // then is mapped directly.
    EXPECT_EQ(recorder.Sequence(), (Sequence{"slot 25", "slot 32", "slot 33", "slot 26", "MapViewOfFile"}));
    ASSERT_EQ(calls.maps.size(), 1u);
    EXPECT_EQ(calls.maps[0].mapping, first);
}

INSTANTIATE_TEST_SUITE_P(Lamps, LampTest, testing::ValuesIn(ModuleFiles(ModuleKind::Lamp)),
                         [](const auto& info) { return TestName(info.param); });
// The derived fixture is a suite of its own and needs its own instantiation; it does not rerun the
// tests of LampTest.
INSTANTIATE_TEST_SUITE_P(Lamps, LampPlatformCallsTest, testing::ValuesIn(ModuleFiles(ModuleKind::Lamp)),
                         [](const auto& info) { return TestName(info.param); });

}  // namespace
