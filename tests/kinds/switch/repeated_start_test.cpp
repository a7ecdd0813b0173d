// repeated_start_test.cpp - an install or initialise repeated without a kill in between gives back or
// keeps what the earlier one made, never a second one: one view of the block, one click buffer, no
// handle or memory more. Runs with a sound device, so that the switch really makes its click.
#include <stdio.h>

#include <dsound.h>

#include <set>

#include "build_settings.h"
#include "import_patch.h"
#include "mapping_calls.h"
#include "process_probe.h"
#include "registry_fixture.h"
#include "shared_block.h"
#include "test_support.h"

namespace {

constexpr int kRepeats = 200;
// A view of the block commits at least a page, a click buffer its 1534 bytes and the platform's
// own record: one of either per repeat would pass this many times over.
constexpr size_t kAllowedGrowth = 64 * 1024;

struct RepeatCase {
    const char* name;
    const char* gauge;
    const char* routine;  // "install" or "initialise", repeated
};
void PrintTo(const RepeatCase& c, std::ostream* os) { *os << c.name; }

const RepeatCase kCases[] = {
    {.name = "SwitchInstall", .gauge = "TAVR_TOGGLE", .routine = "install"},
    {.name = "SwitchInitialise", .gauge = "TAVR_TOGGLE", .routine = "initialise"},
    {.name = "LampInitialise", .gauge = "TAVR_BULB", .routine = "initialise"},
};

HRESULT g_soundResult = E_FAIL;
const void* g_realDirectSoundCreate = nullptr;
HRESULT WINAPI WatchDirectSoundCreate(LPCGUID guid, LPDIRECTSOUND* out, LPUNKNOWN outer)
{
    g_soundResult = reinterpret_cast<decltype(&DirectSoundCreate)>(
        reinterpret_cast<uintptr_t>(g_realDirectSoundCreate))(guid, out, outer);
    return g_soundResult;
}

class RepeatedStartTest : public testing::TestWithParam<RepeatCase> {
protected:
    void SetUp() override { ASSERT_TRUE(calls_.Applied()); }
    void Repeat()
    {
        if (std::string(GetParam().routine) == "install")
            host.Install(0);
        else
            host.Initialize();
    }
    // The views of the block the module mapped that are still mapped.
    size_t ViewsMapped() const
    {
        std::set<void*> views;
        for (const MapViewCall& map : calls_.maps) {
            if (map.result && MappedSize(map.result) != 0) views.insert(map.result);
        }
        return views.size();
    }

    FreshSettings settings_;
    LoadedGauge gauge_{GetParam().gauge};
    GaugeHost& host = gauge_.host;
    MappingCalls calls_{host};
};

TEST_P(RepeatedStartTest, KeepsOneOfEachAndLeavesNoneAfterKill)
{
    ImportPatch sound(host.Module(), "dsound.dll", "DirectSoundCreate", &WatchDirectSoundCreate);
    g_realDirectSoundCreate = sound.Original();
    const bool isSwitch = std::string(GetParam().gauge) == "TAVR_TOGGLE";
    ASSERT_EQ(sound.Applied(), isSwitch);

    host.Install(0);
    host.Initialize();
    if (isSwitch) {
        ASSERT_TRUE(SUCCEEDED(g_soundResult)) << "no sound device; is HOME's .asoundrc in place?";
    }
    Repeat();  // what lives for the whole process (the sound device, the heap's first pages) is made
    gauge_.recorder.Clear();
    const uintptr_t handles = ProbeHandleValue();
    const size_t memory = CommittedBytes();

    for (int i = 0; i < kRepeats; ++i) {
        Repeat();
        if (i % 10 == 0) gauge_.recorder.Clear();  // the recorder's own log is not the module's
    }
    gauge_.recorder.Clear();
    const size_t grown = CommittedBytes() > memory ? CommittedBytes() - memory : 0;
    const uintptr_t handlesAfter = ProbeHandleValue();
    const size_t views = ViewsMapped();
    printf("%s repeated %d times: committed memory grew by %zu bytes, handle probe 0x%lx then 0x%lx, %zu views "
           "mapped\n",
           GetParam().routine, kRepeats, grown, static_cast<unsigned long>(handles),
           static_cast<unsigned long>(handlesAfter), views);
    EXPECT_EQ(views, 1u) << "views of the block held at once";
    EXPECT_LT(grown, kAllowedGrowth);
    EXPECT_EQ(handlesAfter, handles) << "handles grew";

    // Still one working gauge: it shows the word, and one kill takes its view away.
    SharedBlock block(isSwitch ? kToggleStateName : kBulbStateName);
    ASSERT_TRUE(block.Ready());
    block.Write(7);
    EXPECT_EQ(host.Value(), 7.0);
    host.Kill();
    EXPECT_EQ(ViewsMapped(), 0u) << "views of the block left after kill";
    EXPECT_THAT(gauge_.recorder.Faults(), testing::IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(Routines, RepeatedStartTest, testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
