// layout_test.cpp - where gaugekit puts each gauge of a kit on the panel, and the modules' image
// bases: columns of a switch and its lamps, rows that wrap so that every kit fits the bench's panel,
// room found beside the gauges a kit places, and bases from the names that never meet.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "kit/kit_file.h"
#include "layout/image_base.h"
#include "layout/layout.h"
#include "panel_limits.h"

namespace {

using gaugekit::Kit;
using gaugekit::Place;

struct Box {
    int left, top, right, bottom;  // right and bottom one past the last pixel
};

// Each kind's size as its pictures have it; an annunciator's as the kit gives it.
Box BoxOf(const gaugekit::KitGauge& gauge, const Place& place)
{
    int width = 29, height = 29;  // a lamp
    switch (gauge.kind) {
    case ModuleKind::Switch:
    case ModuleKind::Switch3:
        width = 53, height = 95;
        break;
    case ModuleKind::Selector:
        width = height = 96;
        break;
    case ModuleKind::Button:
        width = height = 48;
        break;
    case ModuleKind::Annunciator:
        width = gauge.width, height = gauge.height;
        break;
    case ModuleKind::Lamp:
        break;
    case ModuleKind::SwitchStart:
    case ModuleKind::LampWhen:
        ADD_FAILURE() << "no kit line names its kind " << RowOf(gauge.kind).name;
        break;
    }
    return {place.x, place.y, place.x + width, place.y + height};
}

bool Overlap(const Box& a, const Box& b)
{
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

Kit KitOf(const std::string& text)
{
    Kit kit;
    std::vector<std::string> faults;
    EXPECT_TRUE(gaugekit::ParseKit(text, "t.kit", "t", &kit, &faults)) << (faults.empty() ? "" : faults[0]);
    return kit;
}

std::vector<Place> LaidOut(const Kit& kit, std::vector<std::string>* notes = nullptr)
{
    std::vector<Place> places;
    std::vector<std::string> ignored;
    std::string fault;
    EXPECT_TRUE(gaugekit::LayOut(kit, &places, notes ? notes : &ignored, &fault)) << fault;
    EXPECT_EQ(places.size(), kit.gauges.size());
    return places;
}

// What the bench checks of a panel: every position within its coordinates, and the panel, which
// reaches its margin past the farthest gauge, at most its largest side across and down.
void ExpectTheBenchDrawsIt(const Kit& kit, const std::vector<Place>& places)
{
    int width = 0, height = 0;
    for (size_t i = 0; i < places.size(); ++i) {
        const Box box = BoxOf(kit.gauges[i], places[i]);
        EXPECT_GE(box.left, 0) << kit.gauges[i].name;
        EXPECT_GE(box.top, 0) << kit.gauges[i].name;
        EXPECT_LE(box.left, kMaxCoordinate) << kit.gauges[i].name;
        EXPECT_LE(box.top, kMaxCoordinate) << kit.gauges[i].name;
        width = std::max(width, box.right);
        height = std::max(height, box.bottom);
    }
    EXPECT_LE(width + kPanelMargin, kMaxPanelSide);
    EXPECT_LE(height + kPanelMargin, kMaxPanelSide);
}

// No gauge the layout placed overlaps another gauge.
void ExpectNoOverlapButTheKits(const Kit& kit, const std::vector<Place>& places)
{
    for (size_t i = 0; i < places.size(); ++i) {
        for (size_t j = 0; j < i; ++j) {
            if (kit.gauges[i].placed && kit.gauges[j].placed) continue;
            EXPECT_FALSE(Overlap(BoxOf(kit.gauges[i], places[i]), BoxOf(kit.gauges[j], places[j])))
                << kit.gauges[i].name << " and " << kit.gauges[j].name;
        }
    }
}

TEST(LayoutTest, EachSwitchAColumnWithItsLampsBelowAndLooseLampsLast)
{
    Kit kit = KitOf("switch A SWT00001\nlamp A1 follows A\nswitch B SWT00002\nlamp B1 SWT00002\n"
                    "lamp B2 follows B\nlamp X SWT00009\nlamp Y SWT00008\n");
    std::vector<std::string> notes;
    std::vector<Place> places = LaidOut(kit, &notes);
    const int expected[][2] = {{16, 16}, {28, 119}, {91, 16}, {85, 119}, {122, 119}, {167, 16}, {167, 53}};
    for (size_t i = 0; i < places.size(); ++i) {
        EXPECT_EQ(places[i].x, expected[i][0]) << kit.gauges[i].name;
        EXPECT_EQ(places[i].y, expected[i][1]) << kit.gauges[i].name;
    }
    EXPECT_TRUE(notes.empty());
}

// Every control stands over the lights whose first condition is on it, in a row as wide as they
// are; the lights on no control of the kit stand in a column as wide as its widest.
TEST(LayoutTest, EachControlOfAnyKindAColumnWithItsLightsBelow)
{
    Kit kit = KitOf("selector FUEL SWT00001 OFF,L,R\n"
                    "annunciator LOW \"LOW\" when FUEL=OFF\n"
                    "annunciator BOTH \"BOTH\" size=40x20 when all FUEL=L LANDING=up\n"
                    "switch3 LANDING SWT00002\n"
                    "lamp TAXI when LANDING=centre\n"
                    "button PUMP SWT00003 \"PUMP\"\n"
                    "lamp PUMP_ON when any SWT00003 FUEL=R\n"
                    "annunciator FAR \"FAR\" size=160x64 when SWT00042\n"
                    "lamp FAR_LAMP when SWT00043\n");
    std::vector<Place> places = LaidOut(kit);
    // FUEL's block is its two annunciators' row, 64 + 8 + 40 wide; LANDING's its switch; PUMP's
    // the button; the loose annunciator and lamp a column 160 wide. The lights of the row stand
    // on one line below the tallest control, the selector.
    const int expected[][2] = {{24, 16},  {16, 120},  {88, 120}, {144, 16}, {156, 120},
                               {213, 16}, {222, 120}, {277, 16}, {277, 88}};
    for (size_t i = 0; i < places.size(); ++i) {
        EXPECT_EQ(places[i].x, expected[i][0]) << kit.gauges[i].name;
        EXPECT_EQ(places[i].y, expected[i][1]) << kit.gauges[i].name;
    }
    ExpectNoOverlapButTheKits(kit, places);
}

// The lights below the controls of one row stand on one line, below the tallest of those controls
// (they stood a pixel lower under a selector than under a switch, and far higher under a button);
// each row of a kit that wraps has a line of its own.
TEST(LayoutTest, TheLightsOfARowStandOnOneLine)
{
    std::string text;
    std::vector<size_t> lights;
    for (int block = 0; block < 48; ++block) {
        const std::string name = "C" + std::to_string(block), state = "SWT1" + std::to_string(1000 + block);
        const char* const controls[] = {"switch ", "selector ", "button ", "switch3 "};
        const char* const tails[] = {"", " OFF,ON", " \"B\"", ""};
        text += controls[block % 4] + name + " " + state + tails[block % 4] + "\n";
        // Wide annunciators, so that the row wraps.
        const char* const lightsOf[] = {"lamp L{} follows {}", "annunciator L{} \"L\" size=160x20 when {}=ON",
                                        "annunciator L{} \"L\" size=160x40 when {}", "lamp L{} when {}=up"};
        std::string light = lightsOf[block % 4];
        light.replace(light.find("{}"), 2, std::to_string(block));
        light.replace(light.find("{}"), 2, name);
        text += light + "\n";
        lights.push_back(2 * block + 1);
    }
    Kit kit = KitOf(text);
    std::vector<Place> places = LaidOut(kit);
    ExpectNoOverlapButTheKits(kit, places);
    // The controls of a row stand at one height; the row's lights at one height below them all.
    std::map<int, std::vector<size_t>> rows;  // by the controls' top
    for (size_t light : lights) rows[places[light - 1].y].push_back(light);
    ASSERT_GE(rows.size(), 2u) << "the kit does not wrap into rows";
    for (const auto& [top, row] : rows) {
        int lowestControl = 0;
        for (size_t light : row)
            lowestControl = std::max(lowestControl, BoxOf(kit.gauges[light - 1], places[light - 1]).bottom);
        for (size_t light : row) {
            EXPECT_EQ(places[light].y, lowestControl + gaugekit::kLayoutGap)
                << kit.gauges[light].name << " in the row at " << top;
        }
    }
}

// Full kits of the larger kinds wrap as the switches do, whatever their sizes.
TEST(LayoutTest, EveryFullKitOfTheFurtherKindsFitsTheBench)
{
    const char* const lines[] = {
        "selector S{} SWT1{:04} OFF,ON",
        "annunciator A{} \"A\" size=160x64 when SWT00001",
        "button B{} SWT1{:04} \"B\"",
        "switch3 T{} SWT1{:04}",
    };
    for (int mix = 1; mix < 16; ++mix) {
        std::string text;
        for (int i = 0, kind = 0; i < 100; ++i) {
            while (!(mix & (1 << (kind % 4)))) ++kind;
            std::string line = lines[kind++ % 4];
            const std::string number = std::to_string(i), padded = std::string(4 - number.size(), '0') + number;
            line.replace(line.find("{}"), 2, number);
            if (line.find("{:04}") != std::string::npos) line.replace(line.find("{:04}"), 5, padded);
            text += line + "\n";
        }
        SCOPED_TRACE(text.substr(0, 200));
        Kit kit = KitOf(text);
        ASSERT_EQ(kit.gauges.size(), 100u);
        std::vector<Place> places = LaidOut(kit);
        ExpectTheBenchDrawsIt(kit, places);
        ExpectNoOverlapButTheKits(kit, places);
    }
}

TEST(LayoutTest, NothingOverlapsUnlessTheKitGivesThePositions)
{
    Kit kit = KitOf("switch A SWT00001 at=0,0\nlamp A1 follows A\nlamp A2 follows A at=40,40\nswitch B SWT00002\n"
                    "lamp B1 follows B at=300,0\nlamp B2 follows B\nlamp C SWT00003\n");
    std::vector<std::string> notes;
    std::vector<Place> places = LaidOut(kit, &notes);
    EXPECT_EQ(places[0].x, 0);
    EXPECT_EQ(places[0].y, 0);
    EXPECT_EQ(places[2].x, 40);
    EXPECT_EQ(places[2].y, 40);
    EXPECT_EQ(places[4].x, 300);
    EXPECT_EQ(places[4].y, 0);
    ExpectNoOverlapButTheKits(kit, places);
    for (size_t i = 0; i < places.size(); ++i) {
        if (kit.gauges[i].placed) continue;
        EXPECT_GE(places[i].x, 329 + 16) << kit.gauges[i].name;  // right of B1
    }
    EXPECT_EQ(notes, std::vector<std::string>{"t.kit:3: note: A2 at 40,40 overlaps A of line 1"});
}

// Kits of a hundred gauges in every shape the kit file takes: each fits the bench's panel.
TEST(LayoutTest, EveryFullKitWrapsIntoRowsTheBenchDraws)
{
    struct Shape {
        const char* what;
        int switches, lampsEach, loose;
    };
    const Shape shapes[] = {
        {"100 switches, as max.kit", 100, 0, 0},
        {"100 loose lamps", 0, 0, 100},
        {"a switch and its 99 lamps", 1, 99, 0},
        {"50 switches and a lamp each", 50, 1, 0},
        {"33 switches and two lamps each, a loose lamp", 33, 2, 1},
        {"20 switches and four lamps each", 20, 4, 0},
        {"60 switches, 40 loose lamps", 60, 0, 40},
        {"99 switches, a loose lamp", 99, 0, 1},
    };
    for (const Shape& shape : shapes) {
        SCOPED_TRACE(shape.what);
        std::string text;
        for (int s = 0; s < shape.switches; ++s) {
            text += "switch S" + std::to_string(s) + " SWT" + std::to_string(10000 + s) + "\n";
            for (int l = 0; l < shape.lampsEach; ++l)
                text +=
                    "lamp L" + std::to_string(s) + "_" + std::to_string(l) + " follows S" + std::to_string(s) + "\n";
        }
        for (int l = 0; l < shape.loose; ++l) text += "lamp LOOSE" + std::to_string(l) + " SWT99999\n";
        Kit kit = KitOf(text);
        ASSERT_EQ(kit.gauges.size(), 100u);
        std::vector<Place> places = LaidOut(kit);
        ExpectTheBenchDrawsIt(kit, places);
        ExpectNoOverlapButTheKits(kit, places);
    }
}

TEST(LayoutTest, ARowWrapsBelowTheTallestOfTheRowAbove)
{
    std::string text;
    for (int s = 0; s < 100; ++s) text += "switch S" + std::to_string(s) + " SWT" + std::to_string(10000 + s) + "\n";
    Kit kit = KitOf(text);
    std::vector<Place> places = LaidOut(kit);
    // 59 columns of 53 pixels and a margin of 16 fit from the left margin to the panel's 4096 less its margin.
    EXPECT_EQ(places[58].x, 16 + 58 * 69);
    EXPECT_EQ(places[58].y, 16);
    EXPECT_EQ(places[59].x, 16);
    EXPECT_EQ(places[59].y, 16 + 95 + 16);
}

// A control's lights wrap into rows below it where one row would pass the panel's edge: nine
// switches and sixty annunciators, each lit while the battery and one switch are up, with no gauge
// placed, whichever term comes first.
TEST(LayoutTest, AControlsLightsWrapIntoRowsBelowIt)
{
    for (const bool batteryFirst : {true, false}) {
        SCOPED_TRACE(batteryFirst ? "when all BATTERY Sx" : "when all Sx BATTERY");
        std::string text = "switch BATTERY SWT00100\n";
        for (int s = 1; s <= 8; ++s) text += "switch S" + std::to_string(s) + " SWT0010" + std::to_string(s) + "\n";
        for (int a = 0; a < 60; ++a) {
            const std::string other = "S" + std::to_string(1 + a % 8);
            text += "annunciator A" + std::to_string(a) + " \"A" + std::to_string(a) + "\" when all " +
                    (batteryFirst ? "BATTERY " + other : other + " BATTERY") + "\n";
        }
        const Kit kit = KitOf(text);
        const std::vector<Place> places = LaidOut(kit);
        ExpectTheBenchDrawsIt(kit, places);
        ExpectNoOverlapButTheKits(kit, places);
        if (!batteryFirst) continue;
        // All sixty below the battery, in two rows: 56 of 64 pixels and a gap of 8 are the room.
        std::vector<int> rows;
        for (size_t i = 9; i < places.size(); ++i) {
            EXPECT_GE(places[i].y, places[0].y + 95) << kit.gauges[i].name;
            if (std::find(rows.begin(), rows.end(), places[i].y) == rows.end()) rows.push_back(places[i].y);
        }
        EXPECT_EQ(rows.size(), 2u);
        EXPECT_EQ(std::count_if(places.begin() + 9, places.end(), [&](const Place& p) { return p.y == rows[0]; }), 56);
    }
}

// A placard no panel is wide enough for is said with its gauge, not blamed on the gauges placed.
TEST(LayoutTest, APlacardWiderThanAnyPanelIsNamed)
{
    Kit kit = KitOf("switch A SWT00001\nlamp L SWT00001\n");
    kit.gauges[1].placardWidth = 4100;
    kit.gauges[1].placardHeight = 9;
    std::vector<Place> places;
    std::vector<std::string> notes;
    std::string fault;
    EXPECT_FALSE(gaugekit::LayOut(kit, &places, &notes, &fault));
    EXPECT_EQ(fault, "t.kit:2: the placard of L is 4100 pixels wide, wider than a panel of at most 4096 pixels "
                     "holds: give it a shorter one, or two lines");
}

TEST(LayoutTest, RoomIsFoundBelowThePlacedGaugesWhenNotBesideThem)
{
    // At the left edge and near the right one: no room to the right of both, so the rest go below.
    Kit kit = KitOf("lamp A SWT00001 at=16,16\nlamp B SWT00001 at=4000,16\nswitch S SWT00001\nlamp C follows S\n");
    std::vector<Place> places = LaidOut(kit);
    EXPECT_EQ(places[2].y, 16 + 29 + 16);
    ExpectTheBenchDrawsIt(kit, places);
    ExpectNoOverlapButTheKits(kit, places);
}

TEST(LayoutTest, GaugesFindTheRoomLeftBetweenPlacedOnesAnywhere)
{
    // Neither to the right of both placed lamps nor below them: the switch goes beside the first.
    Kit kit = KitOf("lamp A SWT00001 at=16,16\nlamp B SWT00001 at=4051,4051\nswitch S SWT00001\nlamp C follows S\n");
    std::vector<Place> places = LaidOut(kit);
    EXPECT_EQ(places[2].y, 16);
    EXPECT_LT(places[2].x, 100);
    ExpectTheBenchDrawsIt(kit, places);
    ExpectNoOverlapButTheKits(kit, places);
}

// Kits of every size with gauges the kit places anywhere the kit file takes: every one is laid out,
// on the bench's panel, with nothing laid over a placed gauge.
TEST(LayoutTest, EveryKitWithPlacedGaugesAnywhereIsLaidOut)
{
    std::mt19937 random(18);
    for (int round = 0; round < 300; ++round) {
        const int count = 1 + static_cast<int>(random() % 100);
        std::string text;
        for (int i = 0; i < count; ++i) {
            const bool isSwitch = random() % 2;
            text += isSwitch ? "switch S" + std::to_string(i) + " SWT" + std::to_string(10000 + i)
                             : "lamp L" + std::to_string(i) + " SWT" + std::to_string(10000 + random() % (i + 1));
            if (random() % 8 == 0) {
                const unsigned maxX = isSwitch ? 4027 : 4051, maxY = isSwitch ? 3985 : 4051;
                text += " at=" + std::to_string(random() % (maxX + 1)) + "," + std::to_string(random() % (maxY + 1));
            }
            text += "\n";
        }
        Kit kit;
        std::vector<std::string> faults;
        if (!gaugekit::ParseKit(text, "t.kit", "t", &kit, &faults)) continue;  // two switches of one state name
        SCOPED_TRACE(text);
        std::vector<Place> places = LaidOut(kit);
        ExpectTheBenchDrawsIt(kit, places);
        ExpectNoOverlapButTheKits(kit, places);
        if (HasFailure()) break;
    }
}

TEST(LayoutTest, TheFarthestPlaceTheKitFileTakesIsOnThePanel)
{
    Kit kit = KitOf("switch S SWT00001 at=4027,3985\nlamp L SWT00001 at=4051,4051\n");
    ExpectTheBenchDrawsIt(kit, LaidOut(kit));
}

TEST(ImageBaseTest, BasesComeFromTheNamesAndDifferEvenWhenTheHashesMeet)
{
    using gaugekit::Fnv1a;
    ASSERT_EQ(Fnv1a("LAMP11") % 768, Fnv1a("LAMP86") % 768);  // two names of one slot
    std::vector<uint32_t> bases = gaugekit::ImageBases({"LAMP11", "LAMP86", "OTHER"});
    ASSERT_EQ(bases.size(), 3u);
    EXPECT_EQ(bases[0], 0x64000000u + (Fnv1a("LAMP11") % 768) * 0x40000u);
    EXPECT_EQ(bases[1], bases[0] + 0x40000u);
    EXPECT_EQ(gaugekit::ImageBases({"OTHER"}), std::vector<uint32_t>{bases[2]});
    EXPECT_EQ(gaugekit::ImageBases({"LAMP11", "LAMP86", "OTHER"}), bases);
}

TEST(ImageBaseTest, AFullKitKeepsEveryBaseApartAndWithinItsRange)
{
    std::vector<std::string> names;
    for (int i = 0; i < 100; ++i) names.push_back("GAUGE_" + std::to_string(i));
    std::vector<uint32_t> bases = gaugekit::ImageBases(names);
    std::vector<uint32_t> sorted = bases;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(std::unique(sorted.begin(), sorted.end()), sorted.end());
    for (uint32_t base : bases) {
        EXPECT_EQ(base % 0x10000, 0u) << std::hex << base;  // the system's allocation granularity
        EXPECT_GE(base, 0x64000000u) << std::hex << base;
        EXPECT_LE(base, 0x70000000u - 0x40000u) << std::hex << base;
    }
}

TEST(ImageBaseTest, TheFnv1aHashOfKnownStrings)
{
    EXPECT_EQ(gaugekit::Fnv1a(""), 0x811C9DC5u);
    EXPECT_EQ(gaugekit::Fnv1a("a"), 0xE40C292Cu);
    EXPECT_EQ(gaugekit::Fnv1a("foobar"), 0xBF9CF968u);
}

}  // namespace
