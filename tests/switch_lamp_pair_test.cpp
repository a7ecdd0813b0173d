// switch_lamp_pair_test.cpp - a switch built to publish the block the delivered lamp follows, and
// that lamp, loaded together: the lamp follows every flip, and a new process restores both from the
// registry.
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

}  // namespace
