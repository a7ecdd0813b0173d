// cockpit_host_test.cpp - the cockpit kit as a panel holds it, on the platform's own clock: every
// module gaugekit made of kits/cockpit.kit loaded at once into this one process, each in a host of
// its own, its controls clicked where a panel builder clicks them. MASTER CAUTION flashes by the
// real clock, steadily lit under the lamp test; the controls stop at their ends. (Each light against
// its condition for every combination of its controls, on a held clock: cockpit_lights_test.)
#include <map>
#include <memory>

#include "registry_fixture.h"
#include "test_support.h"

namespace {

struct CockpitGauge {
    const char* name;
    const char* kind;
};

#define GAUGE_KIT_MODULE(kit, kind, gauge, state, colour, base, x, y, art) {gauge, #kind},
constexpr CockpitGauge kCockpit[] = {
#include "kit_cockpit/kit_modules.inc"
};
#undef GAUGE_KIT_MODULE

std::string CockpitFolder() { return FromEnvironment("GAUGE_COCKPIT_FOLDER"); }

// Points of each control's click areas, in its own pixels.
constexpr int kSwitchX = 25, kSwitchY = 45;
constexpr int kUpperY = 20, kLowerY = 70;  // the three-position lever's halves
constexpr int kBackX = 10, kOnX = 80;      // the selector's halves
constexpr int kKnobY = 48;
constexpr int kButtonX = 24, kButtonY = 24;

class CockpitPanel : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (const CockpitGauge& gauge : kCockpit) {
            auto host = std::make_unique<GaugeHost>();
            ASSERT_TRUE(host->Load(CockpitFolder() + "/" + gauge.name + ".gau")) << gauge.name << ": " << host->Error();
            hosts_[gauge.name] = std::move(host);
        }
        for (auto& [name, host] : hosts_) host->Install(0);
        for (auto& [name, host] : hosts_) host->Initialize();
    }
    void TearDown() override
    {
        for (auto& [name, host] : hosts_) host->Kill();
        for (auto& [name, host] : hosts_) {
            for (const std::string& fault : host->Recorder().Faults()) ADD_FAILURE() << name << ": " << fault;
        }
        hosts_.clear();
    }
    GaugeHost& Host(const std::string& name) { return *hosts_.at(name); }
    double Icon(const std::string& name, unsigned index) { return Host(name).CallIconValue(index).floating; }
    static bool IsButton(const std::string& name)
    {
        for (const CockpitGauge& gauge : kCockpit) {
            if (gauge.name == name) return std::string(gauge.kind) == "Button";
        }
        return false;
    }
    // A light's value, 1 lit or 0 not: its one icon's, or a button's lit face.
    double Light(const std::string& name) { return Icon(name, IsButton(name) ? 1 : 0); }
    void Click(const std::string& name, int x, int y)
    {
        int32_t result = 0;
        ASSERT_TRUE(Host(name).ClickAt(x, y, &result)) << name << " at " << x << "," << y;
    }
    // Clicks a two-position switch or a button until its first icon shows `position`.
    void Set(const std::string& name, int position)
    {
        const bool button = IsButton(name);
        if (Icon(name, 0) != position) Click(name, button ? kButtonX : kSwitchX, button ? kButtonY : kSwitchY);
        ASSERT_EQ(Icon(name, 0), position) << name;
    }
    // Which of a control's icons shows: its position.
    int Shown(const std::string& name, unsigned icons)
    {
        int shown = -1;
        for (unsigned k = 0; k < icons; ++k) {
            if (Icon(name, k) == 1.0) {
                EXPECT_EQ(shown, -1) << name << " shows two positions";
                shown = static_cast<int>(k);
            }
        }
        return shown;
    }

    FreshSettings settings_;
    std::map<std::string, std::unique_ptr<GaugeHost>> hosts_;
};

// A flashing light is lit for half of every second while its condition holds, and steadily under
// the lamp test.
TEST_F(CockpitPanel, MasterCautionFlashesUnlessTheLampTestHoldsIt)
{
    ASSERT_NO_FATAL_FAILURE(Set("BATTERY", 1));
    ASSERT_NO_FATAL_FAILURE(Set("ALTERNATOR", 0));
    int lit = 0, dark = 0;
    for (int sample = 0; sample < 60 && !(lit && dark); ++sample, Sleep(25)) (Light("CAUTION") ? lit : dark)++;
    EXPECT_GT(lit, 0) << "never lit in 1.5 s";
    EXPECT_GT(dark, 0) << "never dark in 1.5 s";
    ASSERT_NO_FATAL_FAILURE(Set("TEST", 1));
    for (int sample = 0; sample < 30; ++sample, Sleep(25)) ASSERT_EQ(Light("CAUTION"), 1.0) << "sample " << sample;
}

// At each end a control stays where it is: the landing light clicked past its top and its bottom,
// the fuel selector turned back past OFF, the magnetos on past BOTH; the lamps follow.
TEST_F(CockpitPanel, ControlsStopAtTheirEnds)
{
    const struct {
        const char* control;
        int x, y;
        int position;  // shown after the click
    } clicks[] = {
        {"LANDING", kSwitchX, kLowerY, 0}, {"LANDING", kSwitchX, kUpperY, 1}, {"LANDING", kSwitchX, kUpperY, 2},
        {"LANDING", kSwitchX, kUpperY, 2}, {"LANDING", kSwitchX, kLowerY, 1}, {"FUEL", kOnX, kKnobY, 3},
        {"FUEL", kBackX, kKnobY, 2},       {"FUEL", kBackX, kKnobY, 1},       {"FUEL", kBackX, kKnobY, 0},
        {"FUEL", kBackX, kKnobY, 0},       {"FUEL", kOnX, kKnobY, 1},         {"MAGNETOS", kBackX, kKnobY, 0},
        {"MAGNETOS", kOnX, kKnobY, 1},     {"MAGNETOS", kOnX, kKnobY, 2},     {"MAGNETOS", kOnX, kKnobY, 3},
        {"MAGNETOS", kOnX, kKnobY, 3},
    };
    for (const auto& click : clicks) {
        SCOPED_TRACE(std::string(click.control) + " clicked at " + std::to_string(click.x) + "," +
                     std::to_string(click.y));
        ASSERT_NO_FATAL_FAILURE(Click(click.control, click.x, click.y));
        EXPECT_EQ(Shown(click.control, std::string(click.control) == "LANDING" ? 3 : 4), click.position);
        const int landing = Shown("LANDING", 3), fuel = Shown("FUEL", 4);
        EXPECT_EQ(Light("TAXI_ON"), landing == 1 ? 1.0 : 0.0) << "TAXI_ON: when LANDING=centre";
        EXPECT_EQ(Light("LAND_ON"), landing == 2 ? 1.0 : 0.0) << "LAND_ON: when LANDING=up";
        EXPECT_EQ(Light("LOW_FUEL"), fuel == 0 ? 1.0 : 0.0) << "LOW_FUEL: when FUEL=OFF";
    }
}

}  // namespace
