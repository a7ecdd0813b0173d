// switch_lamp_pair_test.cpp - a switch built to publish the block the delivered lamp follows, and
// that lamp, loaded together: the lamp follows every flip, and a new process restores both from the
// registry; a lamp started after its switch, or again after both were killed, reads the word as it
// stands.
#include "build_settings.h"
#include "registry_fixture.h"
#include "shared_block.h"
#include "test_support.h"

namespace {

constexpr const char* kPairName = kBulbStateName;

class PairTest : public testing::Test {
protected:
    void Load()
    {
        ASSERT_TRUE(switch_.Load(VariantPath(kPairName, "TAVR_TOGGLE"))) << switch_.Error();
        ASSERT_TRUE(lamp_.Load(ModulePath("TAVR_BULB"))) << lamp_.Error();
    }
    GaugeHost switch_;
    GaugeHost lamp_;
};

TEST_F(PairTest, TheLampFollowsEveryFlip)
{
    FreshSettings settings;
    Load();
    switch_.Install(0);
    lamp_.Install(0);
    lamp_.Initialize();
    switch_.Initialize();
    std::vector<std::pair<double, double>> seen{{switch_.Value(), lamp_.Value()}};
    for (int i = 0; i < 3; ++i) {
        switch_.Click();
        seen.emplace_back(switch_.Value(), lamp_.Value());
    }
    EXPECT_EQ(seen, (std::vector<std::pair<double, double>>{{0, 0}, {1, 1}, {0, 0}, {1, 1}}));

    // The switch killed, the lamp lives on with the last state.
    switch_.Kill();
    EXPECT_EQ(lamp_.Value(), 1.0);
    lamp_.Kill();
    EXPECT_EQ(ReadValue(kPairName), (StoredValue{REG_BINARY, {1, 0, 0, 0}}));

    // This process still holds the block; put the lever down in it, so that only the registry can
    // bring it back up in the next process.
    SharedBlock block(kPairName);
    ASSERT_TRUE(block.Ready());
    block.Write(0);

    EXPECT_EQ(RunCaseInNewProcess("PairTest.DISABLED_ReloadedInANewProcess"), 0u)
        << "the new process did not see the lever and the lamp restored";
    EXPECT_EQ(block.Read(), 1) << "the new process's switch did not publish the stored state";
}

// The second half of the test above, run in a process of its own.
TEST_F(PairTest, DISABLED_ReloadedInANewProcess)
{
    Load();
    lamp_.Install(0);
    lamp_.Initialize();
    switch_.Install(0);
    switch_.Initialize();
    EXPECT_EQ(switch_.Value(), 1.0);
    EXPECT_EQ(lamp_.Value(), 1.0);
    switch_.Click();
    EXPECT_EQ(lamp_.Value(), 0.0);
    switch_.Click();
    switch_.Kill();
    lamp_.Kill();
}

TEST_F(PairTest, ALampInitialisedAfterItsSwitchInstalledReadsTheStoredStateAtOnce)
{
    FreshSettings settings;
    PlantValue(kPairName, REG_BINARY, {1, 0, 0, 0});
    SharedBlock block(kPairName);
    ASSERT_TRUE(block.Ready());
    block.Write(5);  // what the block held before: the switch's install replaces it
    Load();
    switch_.Install(0);
    switch_.Initialize();
    lamp_.Install(0);
    lamp_.Initialize();
    EXPECT_EQ(lamp_.Value(), 1.0) << "the lamp's first value call";
    switch_.Click();
    EXPECT_EQ(lamp_.Value(), 0.0);
    lamp_.Kill();
    switch_.Kill();
}

// The switch runs in another process and ends there; this process's lamp, killed too, keeps the
// block alive with the word the switch left, and reads that word when initialised again, until a
// switch installs and writes its stored state.
TEST_F(PairTest, ALampInitialisedAgainAfterBothWereKilledReadsWhatWasLeft)
{
    FreshSettings settings;
    Load();
    lamp_.Install(0);
    lamp_.Initialize();
    ASSERT_EQ(RunCaseInNewProcess("PairTest.DISABLED_SwitchClickedOnceAndKilled"), 0u);
    EXPECT_EQ(lamp_.Value(), 1.0) << "the lamp did not follow the switch in the other process";
    lamp_.Kill();
    ASSERT_EQ(ReadValue(kPairName), (StoredValue{REG_BINARY, {1, 0, 0, 0}}));

    PlantValue(kPairName, REG_BINARY, {2, 0, 0, 0});  // what the next switch's install will write
    lamp_.Install(0);
    lamp_.Initialize();
    EXPECT_EQ(lamp_.Value(), 1.0) << "not the word the killed switch left";
    switch_.Install(0);
    EXPECT_EQ(lamp_.Value(), 2.0) << "the switch's install did not write its stored state";
    switch_.Kill();
    lamp_.Kill();
}

// The switch half of the test above, in a process of its own: from no stored value, one click up.
TEST_F(PairTest, DISABLED_SwitchClickedOnceAndKilled)
{
    ASSERT_TRUE(switch_.Load(VariantPath(kPairName, "TAVR_TOGGLE"))) << switch_.Error();
    switch_.Install(0);
    switch_.Initialize();
    ASSERT_EQ(switch_.Value(), 0.0);
    switch_.Click();
    switch_.Kill();
}

}  // namespace
