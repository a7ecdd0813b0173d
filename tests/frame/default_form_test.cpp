// default_form_test.cpp - each gauge routine hands the host's call back to the host's services:
// which slots, in which order, with which arguments, and what comes back.
#include <functional>

#include "modules_under_test.h"
#include "pe_image.h"
#include "registry_fixture.h"
#include "test_support.h"

namespace {

// Runs gauge modules through GaugeHost and compares the calls noted by ServiceRecorder with a
// table of expected ones. The letters are symbolic arguments, which ExpectedCalls turns into words
// at comparison time, since the addresses are known only once a module is loaded. DefaultFormTest
// pairs the gauges with the routines; InstallTest changes host words, the services table and
// element lists to pin down when a routine reads them; EntryTest calls the image's entry point
// directly. Tests that look at a second round of calls clear the recorder first.
enum Arg { E, M, H, P, B };

// `call` has one signature for all routines, so those without a parameter ignore the second
// argument.
struct RoutineCase {
    const char* routine;
    std::function<CheckedResult(GaugeHost&, uint32_t)> call;
    std::vector<std::pair<unsigned, std::vector<Arg>>> services;  // slot and arguments, in order
};

// GoogleTest finds this overload by argument lookup and prints the routine's name for a parameter,
// not its raw bytes.
void PrintTo(const RoutineCase& c, std::ostream* os) { *os << c.routine; }

// The last service of a row is also the one whose result the routine must return. Order counts and
// need not ascend: Kill calls slot 34 before slot 31.
const RoutineCase kRoutines[] = {
    {"Query", [](GaugeHost& h, uint32_t) { return h.Query(); }, {{24, {E}}}},
    {"Install", [](GaugeHost& h, uint32_t p) { return h.Install(p); }, {{25, {E, P}}, {32, {M, H, B}}, {33, {M, H}}}},
    {"Initialize", [](GaugeHost& h, uint32_t) { return h.Initialize(); }, {{26, {E}}}},
    {"Update", [](GaugeHost& h, uint32_t) { return h.Update(); }, {{27, {E}}}},
    {"Generate", [](GaugeHost& h, uint32_t p) { return h.Generate(p); }, {{28, {E, P}}}},
    {"Draw", [](GaugeHost& h, uint32_t) { return h.Draw(); }, {{29, {E}}}},
    {"Kill", [](GaugeHost& h, uint32_t) { return h.Kill(); }, {{34, {M, H}}, {31, {E}}}},
};

// Every module, of every kind: the default form is the frame's, whatever the gauge.
const std::vector<const char*> kGauges = ModuleFilesOfEveryKind();
// Zero, one, both sides of the sign bit and all ones, to show that the parameter reaches the
// service with its 32 bits unchanged.
const uint32_t kParameters[] = {0, 1, 0x7FFFFFFF, 0x80000000, 0xFFFFFFFF};

class DefaultFormTest : public testing::TestWithParam<std::tuple<const char*, RoutineCase>> {
protected:
    void SetUp() override
    {
        gauge_ = std::make_unique<LoadedGauge>(std::get<0>(GetParam()));
        // Learn M the way the host does: from a first install.
        host().Install(0);
        // The mouse list is not reachable before an install, so its address is kept here for the M
        // arguments.
        mouse_ = Word(host().MouseAreas());
        ASSERT_NE(mouse_, 0u);
        // The setup's own Install and Kill also call services; without the Clear that follows they
        // would stand in front of the calls under test.
        host().Kill();
        recorder().Clear();
    }
    void TearDown() override { gauge_.reset(); }

    GaugeHost& host() { return gauge_->host; }
    ServiceRecorder& recorder() { return gauge_->recorder; }

    // Builds the list that the recorder should hold after one call. For Install with p = 7 and b =
    // 4 that is slot 25 with (background, 7), slot 32 with (mouse areas, header, 4) and slot 33
    // with (mouse areas, header), all on the given table.
    std::vector<ServiceCall> ExpectedCalls(const RoutineCase& c, uint32_t p, uint32_t b, unsigned table = 0)
    {
        std::vector<ServiceCall> calls;
        for (const auto& [slot, args] : c.services) {
            ServiceCall call{table, slot, {}};
            for (Arg a : args) {
                call.arguments.push_back(a == E   ? Word(host().Background())
                                         : a == M ? mouse_
                                         : a == H ? Word(host().Header())
                                         : a == P ? p
                                                  : b);
            }
            calls.push_back(call);
        }
        return calls;
    }

    // Declared before gauge_, so it is set up before the module is loaded and outlives it.
    FreshSettings settings_;
    std::unique_ptr<LoadedGauge> gauge_;
    uint32_t mouse_ = 0;
};

TEST_P(DefaultFormTest, CallsItsServicesInOrderAndPassesBackTheLastResult)
{
    const RoutineCase& c = std::get<1>(GetParam());
    for (uint32_t p : kParameters) {
        recorder().Clear();
        // Distinct results per slot, so a routine that returns the wrong one shows.
        for (unsigned slot = 24; slot <= 34; ++slot)
            recorder().SetResult(slot, static_cast<int32_t>(0xC0DE0000u + slot * 0x11 + p));
        CheckedResult result = c.call(host(), p);
        // The 4 is Install's B argument. It is the background's first host word plus 4, as
        // InstallTest shows, so that word must be 0 here.
        EXPECT_EQ(recorder().Calls(), ExpectedCalls(c, p, 4)) << c.routine << " p=" << p;
        const unsigned last = c.services.back().first;
        // For Install with p = 0 the last slot is 33, which gives 0xC0DE0000 + 0x231 = 0xC0DE0231;
        // slot 25 would have given 0xC0DE01A9. With p = 0xFFFFFFFF the sum wraps to one less, on
        // both sides alike.
        EXPECT_EQ(result.value, 0xC0DE0000u + last * 0x11 + p) << c.routine << " p=" << p;
        EXPECT_THAT(recorder().Faults(), testing::IsEmpty());
    }
}

TEST_P(DefaultFormTest, FollowsANewServicesTableAtTheNextCall)
{
    const RoutineCase& c = std::get<1>(GetParam());
    // The module is not installed again after the switch, so a routine that had kept the old
    // table's address from SetUp would still call table 0.
    host().UseTable(1);
    c.call(host(), 7);
    EXPECT_EQ(recorder().Calls(), ExpectedCalls(c, 7, 4, 1)) << c.routine;
    host().UseTable(0);
    recorder().Clear();
    c.call(host(), 7);
    EXPECT_EQ(recorder().Calls(), ExpectedCalls(c, 7, 4, 0)) << c.routine;
}

INSTANTIATE_TEST_SUITE_P(Routines, DefaultFormTest,
                         testing::Combine(testing::ValuesIn(kGauges), testing::ValuesIn(kRoutines)),
                         [](const auto& info) {
                             return TestName(std::get<0>(info.param)) + "_" + std::get<1>(info.param).routine;
                         });

// Member order matters: the references bind to parts of gauge_, which must be built before them,
// and gauge_ is built after the settings.
class InstallTest : public testing::TestWithParam<const char*> {
protected:
    FreshSettings settings_;
    LoadedGauge gauge_{GetParam()};
    GaugeHost& host = gauge_.host;
    ServiceRecorder& recorder = gauge_.recorder;
    // Looks at the first recorded call of the slot. A slot never called is recorded as a failure,
    // so the 0 returned cannot pass for a real argument; at() throws on an index beyond the call's
    // arguments.
    uint32_t SlotArgument(unsigned slot, unsigned index)
    {
        for (const ServiceCall& call : recorder.Calls()) {
            if (call.slot == slot) return call.arguments.at(index);
        }
        ADD_FAILURE() << "slot " << slot << " was not called";
        return 0;
    }
};

// The sum is plain 32-bit arithmetic without a null check or saturation: 0 gives 4, and 0xFFFFFFFC
// wraps to 0.
TEST_P(InstallTest, HandsOnTheBackgroundsFirstHostWordPlusFour)
{
    struct {
        uint32_t hostWord;
        uint32_t expected;
    } cases[] = {
        {0, 4},
        {0x12345670, 0x12345674},
        {0x7FFFFFFF, 0x80000003},
        {0xFFFFFFFC, 0},
    };
    for (const auto& c : cases) {
        recorder.Clear();
        host.Background()->hostWords[0] = c.hostWord;
        host.Install(0);
        EXPECT_EQ(SlotArgument(32, 2), c.expected) << "host word " << Hex(c.hostWord);
        EXPECT_EQ(host.Background()->hostWords[0], c.hostWord) << "the module must not write the host word";
    }
}

TEST_P(InstallTest, ReadsTheHostWordOnlyAfterTheFirstServiceReturns)
{
    host.Background()->hostWords[0] = 0x1000;
    // Runs while slot 25 is being served, that is between the routine's first and second service
    // call. A word read before that would show up as 0x1004.
    recorder.OnCall(25, [&] { host.Background()->hostWords[0] = 0xABCDEF00; });
    host.Install(0);
    EXPECT_EQ(SlotArgument(32, 2), 0xABCDEF04u);
}

TEST_P(InstallTest, ReadsTheServicesPointerBeforeEachCall)
{
    // The host swaps tables while its first install service runs; the next two calls follow.
    recorder.OnCall(25, [&] { host.UseTable(1); });
    host.Install(0);
    // Checked first because the lines below index three calls. A routine that read the pointer
    // once would show table 0 for all of them.
    ASSERT_EQ(recorder.Calls().size(), 3u);
    EXPECT_EQ(recorder.Calls()[0].table, 0u);
    EXPECT_EQ(recorder.Calls()[1].table, 1u);
    EXPECT_EQ(recorder.Calls()[2].table, 1u);
}

TEST_P(InstallTest, QueryTakesTheElementListAsTheHeaderNamesItNow)
{
    // Query goes through the header's list pointer; the others take the list's first entry.
    StaticImageElement stand_in{};
    ElementHeader* otherList[2] = {&stand_in.header, nullptr};
    // Kept so that the module's own list can be put back: otList and stand_in are locals, and the
    // header must not point at them once the test ends.
    ElementHeader** original = host.Header()->elements;
    host.Header()->elements = otherList;
    host.Query();
    host.Update();
    host.Header()->elements = original;
    ASSERT_EQ(recorder.Calls().size(), 2u);
    EXPECT_EQ(recorder.Calls()[0].arguments[0], Word(&stand_in));
    // Update still passes the background although the header named another list at that time, so
    // it does not go through the header's list pointer.
    EXPECT_EQ(recorder.Calls()[1].arguments[0], Word(host.Background()));

    recorder.Clear();
    ElementHeader* background = original[0];
    // Now the header's pointer stays and the list's first entry changes. Update and Draw both
    // follow it, so they read the entry at call time and hold no fixed background address.
    original[0] = &stand_in.header;
    host.Update();
    host.Draw();
    original[0] = background;
    ASSERT_EQ(recorder.Calls().size(), 2u);
    EXPECT_EQ(recorder.Calls()[0].arguments[0], Word(&stand_in));
    EXPECT_EQ(recorder.Calls()[1].arguments[0], Word(&stand_in));
}

TEST_P(InstallTest, ModuleOpenAndCloseDoNothing)
{
    host.Open();
    host.Close();
    EXPECT_THAT(recorder.Calls(), testing::IsEmpty());
    EXPECT_THAT(recorder.Faults(), testing::IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(Gauges, InstallTest, testing::ValuesIn(kGauges));

// DllMain is the image's entry point; it answers every reason with TRUE and keeps the handle.
class EntryTest : public testing::TestWithParam<const char*> {};

TEST_P(EntryTest, AcceptsEveryReason)
{
    LoadedGauge gauge(GetParam());
    HMODULE module = gauge.host.Module();
    // The entry point is stored as an RVA, and a module handle is the image's base address, so
    // their sum is the address to call.
    const uint8_t* entry =
        reinterpret_cast<const uint8_t*>(module) + NtHeaders(module)->OptionalHeader.AddressOfEntryPoint;
    // 0 to 3 are the reasons the platform defines; the rest lie outside that range and must be
    // answered in the same way.
    for (uint32_t reason : {0u, 1u, 2u, 3u, 4u, 0x80000000u, 0xFFFFFFFFu}) {
        CheckedResult r = CallStdcall(entry, {0x12340000u, reason, 0});
        EXPECT_EQ(r.value, 1u) << "reason " << reason;
        // A stdcall function pops its own arguments, three here, so the stack must come out level.
        EXPECT_EQ(r.imbalance, 0) << "reason " << reason;
    }
    // Put the real handle back, as the platform would pass it.
    EXPECT_EQ(CallStdcall(entry, {Word(module), DLL_THREAD_ATTACH, 0}).value, 1u);
}

INSTANTIATE_TEST_SUITE_P(Gauges, EntryTest, testing::ValuesIn(kGauges));

}  // namespace
