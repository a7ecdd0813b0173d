// light_conditions_test.cpp - when the kit's lights of their own settings are lit: every combination of two
// switches' words for a light of `any` of them, one of `all`, one lit while a switch is down and a
// button lit by a condition, each with a lamp test; flashing by the platform's clock; a condition
// whose block cannot be mapped; the views' coming and going with initialise and kill.
#include "kind_fixture.h"
#include "mapping_calls.h"
#include "shared_block.h"

namespace {

// The blocks the lights follow (tests/modules/kinds/CMakeLists.txt): A a two-position switch, B a
// three-position one, T the lamp test of a switch, U that of a button.
constexpr const char* kA = "SWT00411";
constexpr const char* kB = "SWT00412";
constexpr const char* kT = "SWT00413";
constexpr const char* kU = "SWT00414";

DWORD g_tick = 0;
DWORD WINAPI FakeTickCount() { return g_tick; }

// The four blocks, written as the switches would write them.
struct Switches {
    SharedBlock a{kA}, b{kB}, t{kT}, u{kU};
    bool Ready() const { return a.Ready() && b.Ready() && t.Ready() && u.Ready(); }
};

// A light loaded, installed and initialised, the clock its module reads fixed by the test.
struct Light {
    explicit Light(const char* gauge) : module(gauge)
    {
        clock = module.Patch("kernel32.dll", "GetTickCount", &FakeTickCount);
        module.host.Install(0);
        module.host.Initialize();
    }
    ~Light() { module.host.Kill(); }
    double Lit(unsigned icon = 0) { return module.host.CallIconValue(icon).floating; }
    KindModule module;
    bool clock = false;
};

TEST(LightConditionsTest, EveryCombinationOfTwoSwitchesAndTheLampTest)
{
    Switches blocks;
    ASSERT_TRUE(blocks.Ready());
    g_tick = 0;  // the lit half of a flash
    Light any("KIND_ANY"), all("KIND_ALL"), down("KIND_DOWN"), flash("KIND_FLASH"), button("KIND_BUTTON_WHEN");
    ASSERT_TRUE(flash.clock);
    // Words out of a switch's positions too: a two-position switch's word is compared exactly, a
    // three-position one's brought within its positions first, as it shows it.
    for (int32_t a : {-1, 0, 1, 2})
        for (int32_t b : {-1, 0, 1, 2, 5})
            for (int32_t test : {0, 1, 3}) {
                blocks.a.Write(a);
                blocks.b.Write(b);
                blocks.t.Write(test);
                blocks.u.Write(test);
                const bool aUp = a == 1, aDown = a == 0, bUp = b >= 2, bDown = b <= 0;
                const bool switchTest = test == 1, buttonTest = test >= 1;
                SCOPED_TRACE("A " + std::to_string(a) + ", B " + std::to_string(b) + ", lamp tests " +
                             std::to_string(test));
                EXPECT_EQ(any.Lit(), switchTest || aUp || bUp ? 1.0 : 0.0) << "any A up, B up";
                EXPECT_EQ(all.Lit(), switchTest || (aUp && bUp) ? 1.0 : 0.0) << "all A up, B up";
                EXPECT_EQ(down.Lit(), buttonTest || aDown ? 1.0 : 0.0) << "A down, a button's lamp test";
                EXPECT_EQ(flash.Lit(), switchTest || aUp ? 1.0 : 0.0) << "flashing A up";
                EXPECT_EQ(button.Lit(1), switchTest || bDown ? 1.0 : 0.0) << "a button lit while B is down";
            }
    for (Light* light : {&any, &all, &down, &flash, &button})
        EXPECT_THAT(light->module.host.Recorder().Faults(), testing::IsEmpty());
}

// Lit for the first half of every second of the platform's clock, also where the clock wraps; the
// lamp test lights it steadily.
TEST(LightConditionsTest, AFlashingLightFollowsThePlatformClock)
{
    Switches blocks;
    ASSERT_TRUE(blocks.Ready());
    Light flash("KIND_FLASH");
    ASSERT_TRUE(flash.clock);
    struct Tick {
        DWORD tick;
        bool lit;
    };
    const Tick ticks[] = {{0, true},    {499, true},    {500, false},    {999, false},
                          {1000, true}, {123456, true}, {123999, false}, {0xFFFFFFFF, true}};
    blocks.t.Write(0);
    for (int32_t a : {0, 1})
        for (const Tick& t : ticks) {
            blocks.a.Write(a);
            g_tick = t.tick;
            EXPECT_EQ(flash.Lit(), a == 1 && t.lit ? 1.0 : 0.0) << "A " << a << " at " << t.tick;
        }
    blocks.t.Write(1);
    blocks.a.Write(0);
    for (const Tick& t : ticks) {
        g_tick = t.tick;
        EXPECT_EQ(flash.Lit(), 1.0) << "the lamp test at " << t.tick;
    }
}

// The mapping of one block refused: its condition does not hold, the others still do; a later
// initialise tries again.
HANDLE g_refused = nullptr;
decltype(&CreateFileMappingA) g_createMapping = nullptr;
decltype(&MapViewOfFile) g_mapView = nullptr;
HANDLE WINAPI NoteMapping(HANDLE file, LPSECURITY_ATTRIBUTES security, DWORD protection, DWORD high, DWORD low,
                          LPCSTR name)
{
    HANDLE mapping = g_createMapping(file, security, protection, high, low, name);
    if (name && std::string(name) == kA) g_refused = mapping;
    return mapping;
}
LPVOID WINAPI RefuseViewOfA(HANDLE mapping, DWORD access, DWORD high, DWORD low, SIZE_T bytes)
{
    if (mapping == g_refused) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
    }
    return g_mapView(mapping, access, high, low, bytes);
}

TEST(LightConditionsTest, AConditionWhoseBlockCannotBeMappedDoesNotHold)
{
    Switches blocks;
    ASSERT_TRUE(blocks.Ready());
    g_createMapping = &CreateFileMappingA;
    g_mapView = &MapViewOfFile;
    g_refused = nullptr;
    KindModule any("KIND_ANY"), all("KIND_ALL");
    for (KindModule* light : {&any, &all}) {
        ImportPatch create(light->host.Module(), "kernel32.dll", "CreateFileMappingA", &NoteMapping);
        ImportPatch map(light->host.Module(), "kernel32.dll", "MapViewOfFile", &RefuseViewOfA);
        ASSERT_TRUE(create.Applied() && map.Applied());
        light->host.Install(0);
        light->host.Initialize();
    }
    ASSERT_NE(g_refused, nullptr);
    blocks.t.Write(0);
    blocks.a.Write(1);
    blocks.b.Write(0);
    EXPECT_EQ(any.host.Value(), 0.0) << "A up, but without a view of it";
    blocks.b.Write(2);
    EXPECT_EQ(any.host.Value(), 1.0) << "B up";
    EXPECT_EQ(all.host.Value(), 0.0) << "B up, A up without a view";
    blocks.t.Write(1);
    EXPECT_EQ(all.host.Value(), 1.0) << "the lamp test";

    // Initialised again after a kill, with the mapping no longer refused, both hold.
    blocks.t.Write(0);
    all.host.Kill();
    all.host.Initialize();
    EXPECT_EQ(all.host.Value(), 1.0);
    any.host.Kill();
    all.host.Kill();
}

// The views come with initialise, a repeated initialise keeps them, kill unmaps them all; the value
// itself maps nothing.
TEST(LightConditionsTest, TheViewsComeWithInitialiseAndGoWithKill)
{
    Switches blocks;
    ASSERT_TRUE(blocks.Ready());
    blocks.a.Write(1);
    blocks.b.Write(2);
    blocks.t.Write(0);
    KindModule all("KIND_ALL");
    MappingCalls calls(all.host);
    ASSERT_TRUE(calls.Applied());
    all.host.Install(0);
    EXPECT_EQ(all.host.Value(), 0.0) << "no view before initialise";
    EXPECT_TRUE(calls.creates.empty());
    all.host.Initialize();
    ASSERT_EQ(calls.creates.size(), 3u);
    EXPECT_EQ(calls.creates[0].name, kT);
    EXPECT_EQ(calls.creates[1].name, kA);
    EXPECT_EQ(calls.creates[2].name, kB);
    for (const CreateMappingCall& create : calls.creates) {
        EXPECT_EQ(create.file, INVALID_HANDLE_VALUE);
        EXPECT_EQ(create.sizeLow, 4096u);
    }
    EXPECT_EQ(calls.maps.size(), 3u);
    EXPECT_EQ(all.host.Value(), 1.0);
    all.host.Initialize();
    EXPECT_EQ(calls.maps.size(), 3u) << "a repeated initialise keeps its views";
    for (int i = 0; i < 100; ++i) all.host.Value();
    EXPECT_EQ(calls.creates.size(), 3u);
    EXPECT_EQ(calls.maps.size(), 3u);
    all.host.Kill();
    EXPECT_EQ(calls.unmaps.size(), 3u);
    EXPECT_EQ(all.host.Value(), 0.0) << "no view after kill";
    // A second cycle maps the blocks it holds already: no block is created twice.
    all.host.Install(0);
    all.host.Initialize();
    EXPECT_EQ(calls.creates.size(), 3u);
    EXPECT_EQ(calls.maps.size(), 6u);
    EXPECT_EQ(all.host.Value(), 1.0);
    all.host.Kill();
    EXPECT_THAT(all.host.Recorder().Faults(), testing::IsEmpty());
}

}  // namespace
