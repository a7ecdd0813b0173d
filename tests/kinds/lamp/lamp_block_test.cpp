// lamp_block_test.cpp - how TAVR_BULB comes by its block when nobody holds its name yet: it
// creates it zero-filled, opens one made with another size, and survives a name taken by a mutex.
// Each case runs in a process of its own, so no block of an earlier case is still held.
#include "build_settings.h"
#include "mapping_calls.h"
#include "shared_block.h"
#include "test_support.h"

namespace {

constexpr const char* kLampBlock = kBulbStateName;

using Sequence = std::vector<std::string>;

class NewBlockTest : public testing::Test {
protected:
    // Also true of the first process: it must not hold the block its fresh processes need free.
    void SetUp() override { ASSERT_FALSE(MappingExists(kLampBlock)) << kLampBlock << " is held already"; }
};

TEST_F(NewBlockTest, LampCreatesAZeroFilledBlockThatOutlivesIt)
{
    if (RanInFreshProcess()) return;
    LoadedGauge lamp("TAVR_BULB");
    lamp.host.Install(0);
    lamp.host.Initialize();
    {
        SharedBlock block(kLampBlock);
        ASSERT_TRUE(block.Ready());
        EXPECT_EQ(MappedSize(block.View()), 4096u);
        EXPECT_EQ(block.Read(), 0);
        EXPECT_EQ(block.FirstNonZeroPastWord(), 0u);
        EXPECT_EQ(lamp.host.Value(), 0.0);
    }
    lamp.host.Kill();
    EXPECT_TRUE(MappingExists(kLampBlock)) << "the block went with the lamp's view";
    EXPECT_THAT(lamp.recorder.Faults(), testing::IsEmpty());
}

TEST_F(NewBlockTest, LampOpensABlockOfAnotherSizeAsItIs)
{
    if (RanInFreshProcess()) return;
    constexpr DWORD kOtherSize = 3 * 4096;
    SharedBlock block(kLampBlock, kOtherSize);
    ASSERT_TRUE(block.Ready());
    block.Write(9);
    LoadedGauge lamp("TAVR_BULB");
    MappingCalls calls(lamp.host);
    ASSERT_TRUE(calls.Applied());
    lamp.host.Install(0);
    lamp.host.Initialize();
    ASSERT_EQ(calls.maps.size(), 1u);
    EXPECT_EQ(MappedSize(calls.maps[0].result), kOtherSize);
    EXPECT_EQ(lamp.host.Value(), 9.0);
    lamp.host.Kill();
    EXPECT_THAT(lamp.recorder.Faults(), testing::IsEmpty());
}

TEST_F(NewBlockTest, NameTakenByAMutexLeavesTheLampUnlit)
{
    if (RanInFreshProcess()) return;
    HANDLE mutex = CreateMutexA(nullptr, FALSE, kLampBlock);
    ASSERT_NE(mutex, nullptr);
    LoadedGauge lamp("TAVR_BULB");
    MappingCalls calls(lamp.host);
    ASSERT_TRUE(calls.Applied());
    GaugeHost& host = lamp.host;
    host.Install(0);
    lamp.recorder.Clear();
    host.Initialize();
    // No mapping is tried with the null handle.
    EXPECT_EQ(lamp.recorder.Sequence(), (Sequence{"slot 26", "CreateFileMappingA"}));
    ASSERT_EQ(calls.creates.size(), 1u);
    EXPECT_EQ(calls.creates[0].result, nullptr);
    EXPECT_EQ(host.Value(), 0.0);
    lamp.recorder.Clear();
    host.Kill();
    EXPECT_EQ(lamp.recorder.Sequence(), (Sequence{"UnmapViewOfFile", "slot 34", "slot 31"}));

    // Once the name is free, the next initialise tries again and follows the block.
    CloseHandle(mutex);
    SharedBlock block(kLampBlock);
    ASSERT_TRUE(block.Ready());
    block.Write(3);
    host.Install(0);
    host.Initialize();
    EXPECT_EQ(calls.creates.size(), 2u);
    EXPECT_EQ(host.Value(), 3.0);
    host.Kill();
    EXPECT_THAT(lamp.recorder.Faults(), testing::IsEmpty());
}

}  // namespace
