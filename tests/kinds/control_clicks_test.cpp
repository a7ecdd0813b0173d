// control_clicks_test.cpp - the kit's controls of several positions clicked where a user clicks them: after
// each click the state word, which icon shows, whether the click sounded, and the word a kill
// stores and the next install reads back; where each starts with nothing stored, a stored position
// that wins, words out of range, ends that stop.
#include <optional>

#include "kind_fixture.h"
#include "registry_fixture.h"
#include "shared_block.h"

namespace {

// Points of each control's click areas, in pixels of the gauge.
struct Point {
    int x, y;
};
constexpr Point kLeverUpper{25, 10}, kLeverUpperEdge{25, 45}, kLeverLowerEdge{25, 46}, kLeverLower{25, 80};
constexpr Point kKnobLeft{10, 48}, kKnobLeftEdge{47, 48}, kKnobRightEdge{48, 48}, kKnobRight{80, 48};
constexpr Point kButtonFace{24, 24};
constexpr Point kLever{25, 50};  // the two-position switch's one area

// A click and what it leaves: the state word, the position the icons show, whether it sounded.
struct Click {
    Point at;
    int32_t word;
    int shown;
    bool sounds;
};

enum class Icons {
    kWord,      // one icon whose value is the word itself, as the delivered switch's
    kPosition,  // one icon per position, 1.0 for the one shown
    kButton,    // pressed while on, lit (its own light) while on
};

struct ControlCase {
    const char* name;
    const char* gauge;
    const char* stateName;
    Icons icons;
    int positions;
    std::optional<int32_t> stored;  // planted before the first install; nothing: none stored
    int32_t startWord;              // the word after install
    int startShown;
    std::vector<Click> clicks;
};
void PrintTo(const ControlCase& c, std::ostream* os) { *os << c.name; }

std::vector<double> ExpectedIcons(const ControlCase& c, int32_t word, int shown)
{
    switch (c.icons) {
    case Icons::kWord:
        return {static_cast<double>(word)};
    case Icons::kButton:
        return {shown == 1 ? 1.0 : 0.0, shown == 1 ? 1.0 : 0.0};
    case Icons::kPosition:
        break;
    }
    std::vector<double> values(c.positions, 0.0);
    values[shown] = 1.0;
    return values;
}

// A switch with start=up: up where nothing is stored, a stored position wins, a word out of range
// shown and flipped as the delivered switch does (else -> down).
const ControlCase kSwitchCases[] = {
    {"SwitchStartsUp",
     "KIND_SWITCH_UP",
     "SWT00401",
     Icons::kWord,
     2,
     std::nullopt,
     1,
     1,
     {{kLever, 0, 0, true}, {kLever, 1, 1, true}}},
    {"SwitchStoredDownWins", "KIND_SWITCH_UP", "SWT00401", Icons::kWord, 2, 0, 0, 0, {{kLever, 1, 1, true}}},
    {"SwitchStoredFiveFlipsDown", "KIND_SWITCH_UP", "SWT00401", Icons::kWord, 2, 5, 5, 1, {{kLever, 0, 0, true}}},
};

// A three-position switch that starts in the centre: the upper half moves it up, the lower one
// down, to the row where they meet; both ends stop.
const ControlCase kSwitch3Cases[] = {
    {"Switch3StartsCentreAndStopsAtBothEnds",
     "KIND_SWITCH3",
     "SWT00402",
     Icons::kPosition,
     3,
     std::nullopt,
     1,
     1,
     {{kLeverUpper, 2, 2, true},
      {kLeverUpper, 2, 2, false},
      {kLeverLower, 1, 1, true},
      {kLeverLowerEdge, 0, 0, true},
      {kLeverLower, 0, 0, false},
      {kLeverUpperEdge, 1, 1, true}}},
    {"Switch3StoredUpWins", "KIND_SWITCH3", "SWT00402", Icons::kPosition, 3, 2, 2, 2, {{kLeverLower, 1, 1, true}}},
    {"Switch3StoredSevenShowsUp",
     "KIND_SWITCH3",
     "SWT00402",
     Icons::kPosition,
     3,
     7,
     7,
     2,
     {{kLeverUpper, 7, 2, false}, {kLeverLower, 1, 1, true}}},
    {"Switch3StoredBelowZeroShowsDown",
     "KIND_SWITCH3",
     "SWT00402",
     Icons::kPosition,
     3,
     -4,
     -4,
     0,
     {{kLeverLower, -4, 0, false}, {kLeverUpper, 1, 1, true}}},
};

// A selector of 4 that starts at its third position, and one of 2 that starts at its first: right
// of the knob's centre turns it on, left of it back.
const ControlCase kSelectorCases[] = {
    {"Selector4StartsThirdAndStopsAtBothEnds",
     "KIND_SELECTOR4",
     "SWT00403",
     Icons::kPosition,
     4,
     std::nullopt,
     2,
     2,
     {{kKnobRight, 3, 3, true},
      {kKnobRight, 3, 3, false},
      {kKnobLeft, 2, 2, true},
      {kKnobLeftEdge, 1, 1, true},
      {kKnobLeft, 0, 0, true},
      {kKnobLeft, 0, 0, false},
      {kKnobRightEdge, 1, 1, true}}},
    {"Selector4StoredFirstWins",
     "KIND_SELECTOR4",
     "SWT00403",
     Icons::kPosition,
     4,
     0,
     0,
     0,
     {{kKnobRight, 1, 1, true}}},
    {"Selector4StoredNineShowsLast",
     "KIND_SELECTOR4",
     "SWT00403",
     Icons::kPosition,
     4,
     9,
     9,
     3,
     {{kKnobRight, 9, 3, false}, {kKnobLeft, 2, 2, true}}},
    {"Selector2StartsFirst",
     "KIND_SELECTOR2",
     "SWT00404",
     Icons::kPosition,
     2,
     std::nullopt,
     0,
     0,
     {{kKnobLeft, 0, 0, false}, {kKnobRight, 1, 1, true}, {kKnobRight, 1, 1, false}, {kKnobLeft, 0, 0, true}}},
};

// The latching button: each click on its face turns it on or off, pressed and lit while on.
const ControlCase kButtonCases[] = {
    {"ButtonStartsOffAndLatches",
     "KIND_BUTTON",
     "SWT00405",
     Icons::kButton,
     2,
     std::nullopt,
     0,
     0,
     {{kButtonFace, 1, 1, true}, {kButtonFace, 0, 0, true}, {kButtonFace, 1, 1, true}}},
    {"ButtonStoredOnWins", "KIND_BUTTON", "SWT00405", Icons::kButton, 2, 1, 1, 1, {{kButtonFace, 0, 0, true}}},
    {"ButtonStoredSixIsOn", "KIND_BUTTON", "SWT00405", Icons::kButton, 2, 6, 6, 1, {{kButtonFace, 0, 0, true}}},
    {"ButtonStoredBelowZeroIsOff",
     "KIND_BUTTON",
     "SWT00405",
     Icons::kButton,
     2,
     -2,
     -2,
     0,
     {{kButtonFace, 1, 1, true}}},
};

class ControlClicksTest : public testing::TestWithParam<ControlCase> {
protected:
    FreshSettings settings_;
};

// Install, then initialise: the word and icons of a control that has just started.
void Start(KindModule& control, const ControlCase& c, SharedBlock& block, int32_t word, int shown)
{
    control.host.Install(0);
    control.host.Initialize();
    EXPECT_EQ(block.Read(), word) << "after install";
    EXPECT_EQ(control.IconValues(), ExpectedIcons(c, word, shown)) << "after install";
}

TEST_P(ControlClicksTest, EachClickMovesTheControlAndIsStoredAtKill)
{
    const ControlCase& c = GetParam();
    if (c.stored) PlantValue(c.stateName, REG_BINARY, WordBytes(*c.stored));
    KindModule control(c.gauge);
    ASSERT_EQ(control.host.Icons().size(), ExpectedIcons(c, 0, 0).size());
    SharedBlock block(c.stateName);
    ASSERT_TRUE(block.Ready());
    Start(control, c, block, c.startWord, c.startShown);
    control.TakePlays();

    for (size_t i = 0; i < c.clicks.size(); ++i) {
        const Click& click = c.clicks[i];
        SCOPED_TRACE("click " + std::to_string(i + 1) + " at " + std::to_string(click.at.x) + "," +
                     std::to_string(click.at.y));
        ASSERT_TRUE(control.host.ClickAt(click.at.x, click.at.y));
        EXPECT_EQ(block.Read(), click.word);
        EXPECT_EQ(control.IconValues(), ExpectedIcons(c, click.word, click.shown));
        EXPECT_EQ(control.TakePlays(), click.sounds ? 1 : 0);
        // Kill stores the word; the next install reads it back.
        control.host.Kill();
        EXPECT_EQ(ReadValue(c.stateName), (StoredValue{REG_BINARY, WordBytes(click.word)}));
        Start(control, c, block, click.word, click.shown);
        control.TakePlays();
    }
    control.host.Kill();
    EXPECT_THAT(control.boxes, testing::IsEmpty());
    EXPECT_THAT(control.host.Recorder().Faults(), testing::IsEmpty());
}

std::string CaseName(const testing::TestParamInfo<ControlCase>& info) { return info.param.name; }
INSTANTIATE_TEST_SUITE_P(Switch, ControlClicksTest, testing::ValuesIn(kSwitchCases), CaseName);
INSTANTIATE_TEST_SUITE_P(Switch3, ControlClicksTest, testing::ValuesIn(kSwitch3Cases), CaseName);
INSTANTIATE_TEST_SUITE_P(Selector, ControlClicksTest, testing::ValuesIn(kSelectorCases), CaseName);
INSTANTIATE_TEST_SUITE_P(Button, ControlClicksTest, testing::ValuesIn(kButtonCases), CaseName);

LONG WINAPI RefuseCreateKey(HKEY, LPCSTR, DWORD, LPSTR, DWORD, REGSAM, LPSECURITY_ATTRIBUTES, PHKEY key, LPDWORD)
{
    *key = nullptr;
    return ERROR_ACCESS_DENIED;
}

// Where the key cannot be opened at the first install, the control starts at its start position;
// at a later install that cannot open it, it keeps the position the last install found.
TEST(ControlStartTest, AKeyThatCannotBeOpenedStartsTheControlAtItsStartOnlyAtTheFirstInstall)
{
    FreshSettings settings;
    KindModule lever("KIND_SWITCH3");
    SharedBlock block("SWT00402");
    ASSERT_TRUE(block.Ready());
    auto refusedInstall = [&] {
        ImportPatch refuse(lever.host.Module(), "advapi32.dll", "RegCreateKeyExA", &RefuseCreateKey);
        ASSERT_TRUE(refuse.Applied());
        lever.host.Install(0);
    };
    PlantValue("SWT00402", REG_BINARY, WordBytes(0));
    refusedInstall();
    EXPECT_EQ(block.Read(), 1) << "the start, not the stored position it could not read";
    lever.host.Kill();

    PlantValue("SWT00402", REG_BINARY, WordBytes(0));
    lever.host.Install(0);
    EXPECT_EQ(block.Read(), 0);
    lever.host.Kill();

    PlantValue("SWT00402", REG_BINARY, WordBytes(2));
    refusedInstall();
    EXPECT_EQ(block.Read(), 0) << "the position the last install found, not the start";
    lever.host.Kill();
    EXPECT_EQ(lever.boxes, (std::vector<std::string>{"Open Registry Create", "Open Registry Create"}));
}

// The switch's second box: a key gone while the button runs is not made again by kill.
TEST(ControlStartTest, AKeyDeletedWhileRunningShowsOpenRegistryWriteAndStoresNothing)
{
    FreshSettings settings;
    KindModule button("KIND_BUTTON");
    button.host.Install(0);
    button.host.Initialize();
    ASSERT_TRUE(button.host.ClickAt(kButtonFace.x, kButtonFace.y));
    DeleteSettingsKey();
    button.host.Kill();
    EXPECT_EQ(button.boxes, (std::vector<std::string>{"Open Registry Write"}));
    EXPECT_FALSE(SettingsKeyExists());
}

// Outside its click areas, or after kill, a click moves nothing.
TEST(ControlAreasTest, ClicksOutsideTheAreasOrAfterKillDoNothing)
{
    FreshSettings settings;
    KindModule knob("KIND_SELECTOR4");
    SharedBlock block("SWT00403");
    ASSERT_TRUE(block.Ready());
    block.Write(1);
    knob.host.Install(0);
    EXPECT_EQ(block.Read(), 2);
    for (const Point p : {Point{0, 48}, Point{95, 48}, Point{48, 0}, Point{48, 95}})
        EXPECT_FALSE(knob.host.ClickAt(p.x, p.y)) << p.x << "," << p.y;
    EXPECT_EQ(block.Read(), 2);
    knob.host.Kill();
    // After kill there is no view: the areas' functions, called as the host would, change nothing.
    block.Write(1);
    for (MouseArea* area : knob.host.ClickAreas()) knob.host.CallMouseFunction(*area, 0, 0);
    EXPECT_EQ(block.Read(), 1);
    EXPECT_EQ(knob.TakePlays(), 0);
}

}  // namespace
