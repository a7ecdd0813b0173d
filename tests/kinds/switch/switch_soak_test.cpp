// switch_soak_test.cpp - a thousand install, initialise, click, kill cycles in one process leak
// nothing and leave the last state in the registry. Runs with and without a sound device.
#include "build_settings.h"
#include "process_probe.h"
#include "registry_fixture.h"
#include "test_support.h"

namespace {

void Cycle(GaugeHost& host)
{
    host.Install(0);
    host.Initialize();
    host.Click();
    host.Kill();
}

TEST(SwitchSoakTest, ThousandCyclesLeakNothing)
{
    FreshSettings settings;
    LoadedGauge gauge("TAVR_TOGGLE");
    // Warm up: the first cycles make what lives for the whole process (the block, the sound device).
    for (int i = 0; i < 10; ++i) Cycle(gauge.host);
    gauge.recorder.Clear();
    const uintptr_t handles = ProbeHandleValue();
    const size_t threads = ThreadCount();
    const size_t memory = CommittedBytes();

    constexpr int kCycles = 1000;
    for (int i = 0; i < kCycles; ++i) {
        Cycle(gauge.host);
        if (i % 100 == 0) gauge.recorder.Clear();  // the recorder's own log is not the module's
    }
    gauge.recorder.Clear();

    EXPECT_EQ(ProbeHandleValue(), handles) << "handles grew";
    EXPECT_EQ(ThreadCount(), threads) << "threads grew";
    const size_t grown = CommittedBytes() > memory ? CommittedBytes() - memory : 0;
    EXPECT_LT(grown, 256u * 1024) << "committed memory grew by " << grown << " bytes";
    // 1010 cycles, each with one click, starting down: the last kill stored lever down.
    EXPECT_EQ(ReadValue(kToggleStateName), (StoredValue{REG_BINARY, {0, 0, 0, 0}}));
    gauge.host.Install(0);
    EXPECT_EQ(gauge.host.Value(), 0.0);
    gauge.host.Kill();
}

}  // namespace
