// cockpit_lights_test.cpp - every module of the kit of every kind (kits/cockpit.kit) loaded side by
// side in one process, as a panel holds them, its controls moved only by clicks at points of their
// areas: each light (lamps, annunciators, the buttons' own lights) after every combination of the
// switches and buttons it follows, with the lamp test on and off.
#include <map>
#include <memory>

#include "import_patch.h"
#include "registry_fixture.h"
#include "shared_block.h"
#include "test_support.h"

namespace {

struct KitGauge {
    const char* gauge;
    const char* stateName;
};
#define GAUGE_KIT_MODULE(kit, kind, gauge, state, colour, base, x, y, art) {gauge, state},
const KitGauge kCockpit[] = {
#include "kit_cockpit/kit_modules.inc"
};
#undef GAUGE_KIT_MODULE

// A flashing light is lit in the first half of each second: the clock its module reads stays there.
DWORD WINAPI LitHalfOfTheFlash() { return 250; }

class CockpitTest : public testing::Test {
protected:
    void SetUp() override
    {
        for (const KitGauge& g : kCockpit) {
            auto host = std::make_unique<GaugeHost>();
            ASSERT_TRUE(host->Load(ModulePath(std::string("kits/cockpit/") + g.gauge))) << host->Error();
            clocks_.push_back(
                std::make_unique<ImportPatch>(host->Module(), "kernel32.dll", "GetTickCount", &LitHalfOfTheFlash));
            host->Install(0);
            host->Initialize();
            if (*g.stateName) blocks_[g.gauge] = std::make_unique<SharedBlock>(g.stateName);
            hosts_[g.gauge] = std::move(host);
        }
    }
    void TearDown() override
    {
        for (auto& [gauge, host] : hosts_) host->Kill();
        clocks_.clear();
        hosts_.clear();
    }

    int32_t Word(const char* control) { return blocks_.at(control)->Read(); }
    // Clicks the control at the point until its word is `word`; a few clicks at most.
    void MoveTo(const char* control, int32_t word, int x, int y)
    {
        for (int i = 0; i < 8 && Word(control) != word; ++i) ASSERT_TRUE(hosts_.at(control)->ClickAt(x, y)) << control;
        ASSERT_EQ(Word(control), word) << control;
    }
    void Flip(const char* control, int32_t word) { MoveTo(control, word, 25, 50); }
    void Press(const char* button, int32_t word) { MoveTo(button, word, 24, 24); }
    // The value of a light: a lamp's or annunciator's one icon, a button's second.
    double Lit(const char* light)
    {
        GaugeHost& host = *hosts_.at(light);
        return host.CallIconValue(host.Icons().size() - 1).floating;
    }

    FreshSettings settings_;  // every control starts where the kit says, and none stays stored
    std::map<std::string, std::unique_ptr<GaugeHost>> hosts_;
    std::vector<std::unique_ptr<ImportPatch>> clocks_;
    std::map<std::string, std::unique_ptr<SharedBlock>> blocks_;
};

TEST_F(CockpitTest, EachLightFollowsItsSwitchesAndButtonsAndTheLampTestLightsThemAll)
{
    ASSERT_FALSE(hosts_.empty());
    for (int test : {0, 1})
        for (int battery : {0, 1})
            for (int alternator : {0, 1})
                for (int left : {0, 1})
                    for (int right : {0, 1}) {
                        Press("TEST", test);
                        Flip("BATTERY", battery);
                        Flip("ALTERNATOR", alternator);
                        Press("PUMP_L", left);
                        Press("PUMP_R", right);
                        SCOPED_TRACE("lamp test " + std::to_string(test) + ", battery " + std::to_string(battery) +
                                     ", alternator " + std::to_string(alternator) + ", pumps " + std::to_string(left) +
                                     " " + std::to_string(right));
                        const bool on = test == 1;
                        EXPECT_EQ(Lit("ALT_OFF"), on || alternator == 0 ? 1.0 : 0.0) << "when ALTERNATOR=down";
                        EXPECT_EQ(Lit("CAUTION"), on || (battery == 1 && alternator == 0) ? 1.0 : 0.0)
                            << "flash when all BATTERY ALTERNATOR=down: the battery on, the alternator off";
                        EXPECT_EQ(Lit("PUMP_ON"), on || left || right ? 1.0 : 0.0) << "when any PUMP_L PUMP_R";
                        EXPECT_EQ(Lit("PUMP_L"), on || left ? 1.0 : 0.0);
                        EXPECT_EQ(Lit("PUMP_R"), on || right ? 1.0 : 0.0);
                        EXPECT_EQ(Lit("TEST"), on ? 1.0 : 0.0);
                    }
}

TEST_F(CockpitTest, TheLandingLightsAndTheLowFuelLightFollowTheirPositions)
{
    // Where nothing is stored: the landing switch down, the fuel selector at BOTH.
    EXPECT_EQ(Word("LANDING"), 0);
    EXPECT_EQ(Word("FUEL"), 3);
    for (int test : {0, 1}) {
        Press("TEST", test);
        const bool on = test == 1;
        for (int32_t landing : {0, 1, 2, 1, 0}) {
            MoveTo("LANDING", landing, 25, landing > Word("LANDING") ? 10 : 80);
            EXPECT_EQ(Lit("TAXI_ON"), on || landing == 1 ? 1.0 : 0.0) << "when LANDING=centre at " << landing;
            EXPECT_EQ(Lit("LAND_ON"), on || landing == 2 ? 1.0 : 0.0) << "when LANDING=up at " << landing;
        }
        for (int32_t fuel : {3, 2, 1, 0, 1, 2, 3}) {
            MoveTo("FUEL", fuel, fuel > Word("FUEL") ? 80 : 10, 48);
            EXPECT_EQ(Lit("LOW_FUEL"), on || fuel == 0 ? 1.0 : 0.0) << "when FUEL=OFF at " << fuel;
        }
    }
}

}  // namespace
