// kit_text_test.cpp - the kit file as gaugekit reads it: every kind of line, good and bad, with the
// exact message a bad one gives; the checks across lines; line ends; the names of kits and gauges;
// and the kit file itself, which must be a plain file.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kit/kit_file.h"
#include "kit/names.h"
#include "kit_folders.h"
#include "platform/code_page.h"
#include "platform/files.h"
#include "test_support.h"

// after the kit's headers: its table of lamp colours has a macro of wingdi.h's name
#include <windows.h>

namespace {

using gaugekit::Kit;
using gaugekit::KitGauge;

// Every line below is tried as line 3 of this kit, whose gauges it may name.
constexpr char kBase[] = "switch BATTERY SWT00010   # the battery master\nlamp BATTERY_ON follows BATTERY green\n";
// The texts from here to kLampPlace are the parser's messages word for word, so a change of
// wording in the parser must be made here as well. They must stay above the tables that join them
// to other text: globals of one source file are built in the order of their definitions, and a
// table built first would read strings that do not exist yet.
const std::string kSwitchSyntax = "a switch line is \"switch NAME STATE_NAME\", then start=down|up, at=X,Y or art=DIR";
// Stands alone where a lamp line lacks its state name, its switch or its condition, and behind
// "unknown field" where a word cannot be placed. In "red blue" the first word is taken as the
// colour and "blue" is the unknown field; after at=1,2 even "red" is one, since a colour comes
// before the fields.
const std::string kLampSyntax = "a lamp line is \"lamp NAME STATE_NAME [COLOUR]\", \"lamp NAME follows SWITCH "
                                "[COLOUR]\" or \"lamp NAME when CONDITION [COLOUR] [flash]\", then at=X,Y or art=DIR";
// The list follows "unknown kind". Kinds are matched with their case, so "Switch" gets this
// message just as "toggle" does.
const std::string kKinds =
    "a line starts with switch, switch3, selector, button, lamp, annunciator, lamptest, window or gauge_lines";
// The 32 is inclusive: kGoodLines has a name of 32 characters that passes, kBadLines one of 33
// that does not. Device names and the names of delivered modules satisfy this rule and are refused
// with messages of their own.
const std::string kBadName = "a name is 1 to 32 of A-Z, 0-9 and _, starting with a letter";
// The doubled backslash is one backslash in the message. A backslash is accepted between parts but
// stored as "/", so a\..\..\b is refused like a/../../b, and a\\b has an empty part just as a//b
// does. A folder of 201 letters gets this same text.
const std::string kBadArt = "a folder below the kit file's own, each part of A-Z, a-z, 0-9, _, -, . and spaces (not "
                            "starting with . or -, nor ending with . or a space), parts joined by / or \\, in quotes "
                            "when it holds a space: art=\"my art\\battery\"";
// Both limits are inclusive: at=4027,0 and at=0,3985 are good lines, at=4028,0 and at=0,3986 are
// bad ones. They are tighter than a lamp's, so at=4051,0 would do for a lamp and not for a switch.
const std::string kSwitchPlace = "at=X,Y takes two whole numbers, X from 0 to 4027 and Y from 0 to 3985, so that the "
                                 "switch lies on a panel of at most 4096 x 4096 pixels";
// The highest values are allowed here too: at=4051,4051 is accepted, 4052 is refused on either
// axis. The message is the same for a number out of range, a minus sign, a missing or third
// number, and 00001, whose value would be in range but which has too many digits.
const std::string kLampPlace = "at=X,Y takes two whole numbers, X from 0 to 4051 and Y from 0 to 4051, so that the "
                               "lamp lies on a panel of at most 4096 x 4096 pixels";

// One kit line and what the third gauge of the kit must hold after it is read. A field the line
// does not give still has an expected value here, since the test compares them all.
struct GoodLine {
    std::string line;
    // Tells a switch row from a lamp row; the remaining kinds are checked through kFurtherLines,
    // whose expected values are text.
    ModuleKind kind;
    // The state name of a lamp that follows a switch is the switch's, SWT00010 for BATTERY, and
    // not a word of its own line. The colour is empty for a switch and "red" for a lamp that gives
    // none.
    std::string name, stateName, colour;
    // Tells a gauge without at= from one placed at 0,0, which x and y alone could not do.
    bool placed;
    // Zero where the line has no at=; the test compares them then too, so the parser has to leave
    // them at zero.
    int x, y;
    // The folder is expected with "/" between its parts and without its quotes, whichever way the
    // line wrote it. The second string is the name of the switch after "follows", and stays empty
    // for a lamp that gives a state name, even SWT00010, which BATTERY publishes.
    std::string art, follows;
};

// A new row shares its kit with kBase, so it may not be named BATTERY or BATTERY_ON, and a switch
// may not publish SWT00010. Among the rows are the edges of the rules: a name of 32 characters,
// the highest positions, names that only begin like a device (COM, CON1) or like a delivered
// module (TAVR_TOGGLE2), a lamp named FOLLOWS, tabs between words, and a comment that starts right
// after a word.
const GoodLine kGoodLines[] = {
    {"switch PUMP SWT00020", ModuleKind::Switch, "PUMP", "SWT00020", "", false, 0, 0, "", ""},
    {"  switch\tPUMP \t SWT00020  ", ModuleKind::Switch, "PUMP", "SWT00020", "", false, 0, 0, "", ""},
    {"switch PUMP SWT00020 at=0,3985", ModuleKind::Switch, "PUMP", "SWT00020", "", true, 0, 3985, "", ""},
    {"switch PUMP SWT00020 at=4027,0", ModuleKind::Switch, "PUMP", "SWT00020", "", true, 4027, 0, "", ""},
    {"switch PUMP SWT00020 art=art/pump at=5,6", ModuleKind::Switch, "PUMP", "SWT00020", "", true, 5, 6, "art/pump",
     ""},
    {"switch PUMP SWT00020 ; comment", ModuleKind::Switch, "PUMP", "SWT00020", "", false, 0, 0, "", ""},
    {"switch PUMP SWT00020#comment", ModuleKind::Switch, "PUMP", "SWT00020", "", false, 0, 0, "", ""},
    {"switch A SWT99999", ModuleKind::Switch, "A", "SWT99999", "", false, 0, 0, "", ""},
    {"switch A2345678901234567890123456789012 SWT00020", ModuleKind::Switch, "A2345678901234567890123456789012",
     "SWT00020", "", false, 0, 0, "", ""},
    {"switch COM SWT00020", ModuleKind::Switch, "COM", "SWT00020", "", false, 0, 0, "", ""},
    {"switch CON1 SWT00020", ModuleKind::Switch, "CON1", "SWT00020", "", false, 0, 0, "", ""},
    {"switch TAVR_TOGGLE2 SWT00020", ModuleKind::Switch, "TAVR_TOGGLE2", "SWT00020", "", false, 0, 0, "", ""},
    {"lamp FUEL_LOW SWT00042", ModuleKind::Lamp, "FUEL_LOW", "SWT00042", "red", false, 0, 0, "", ""},
    {"lamp FUEL_LOW SWT00010 blue", ModuleKind::Lamp, "FUEL_LOW", "SWT00010", "blue", false, 0, 0, "", ""},
    {"lamp FUEL_LOW follows BATTERY", ModuleKind::Lamp, "FUEL_LOW", "SWT00010", "red", false, 0, 0, "", "BATTERY"},
    {"lamp FUEL_LOW follows BATTERY white at=1,2 art=x.y/a_b-c", ModuleKind::Lamp, "FUEL_LOW", "SWT00010", "white",
     true, 1, 2, "x.y/a_b-c", "BATTERY"},
    // An art folder as Windows writes it, and one with spaces, quoted: its parts joined by "/".
    {"switch PUMP SWT00020 art=my-art\\battery", ModuleKind::Switch, "PUMP", "SWT00020", "", false, 0, 0,
     "my-art/battery", ""},
    {"switch PUMP SWT00020 art=\"my art\\battery one\" at=1,2", ModuleKind::Switch, "PUMP", "SWT00020", "", true, 1, 2,
     "my art/battery one", ""},
    {"lamp PUMP_ON SWT00020 art=\"a/b\"", ModuleKind::Lamp, "PUMP_ON", "SWT00020", "red", false, 0, 0, "a/b", ""},
    {"lamp FUEL_LOW SWT00042 at=1,2", ModuleKind::Lamp, "FUEL_LOW", "SWT00042", "red", true, 1, 2, "", ""},
    {"lamp FUEL_LOW SWT00042 at=4051,4051", ModuleKind::Lamp, "FUEL_LOW", "SWT00042", "red", true, 4051, 4051, "", ""},
    {"lamp FOLLOWS SWT00042 amber", ModuleKind::Lamp, "FOLLOWS", "SWT00042", "amber", false, 0, 0, "", ""},
};

// A kit line and the one fault it must give. The table below and kFurtherBadLines share this type
// but are tried behind different kits.
struct BadLine {
    // The message leaves out the "t.kit:LINE: " in front, which the test adds, since the line
    // number depends on the kit the row is appended to.
    std::string line, message;
};

const BadLine kBadLines[] = {
    {"toggle PUMP SWT00020", "unknown kind \"toggle\": " + kKinds},
    {"Switch PUMP SWT00020", "unknown kind \"Switch\": " + kKinds},
    {"switch PUMP", kSwitchSyntax},
    {"switch", kSwitchSyntax},
    {"lamp PUMP_ON", kLampSyntax},
    {"lamp PUMP_ON follows", kLampSyntax},
    {"switch pump SWT00020", "bad name \"pump\": " + kBadName},
    {"switch 1PUMP SWT00020", "bad name \"1PUMP\": " + kBadName},
    {"switch _PUMP SWT00020", "bad name \"_PUMP\": " + kBadName},
    {"switch PUMP-2 SWT00020", "bad name \"PUMP-2\": " + kBadName},
    {"switch PUMP.2 SWT00020", "bad name \"PUMP.2\": " + kBadName},
    {"switch PUMP!2 SWT00020", "bad name \"PUMP!2\": " + kBadName},
    {"switch PUMP,2 SWT00020", "bad name \"PUMP,2\": " + kBadName},
    {"switch PUMP=2 SWT00020", "bad name \"PUMP=2\": " + kBadName},
    {"switch A23456789012345678901234567890123 SWT00020",
     "bad name \"A23456789012345678901234567890123\": " + kBadName},
    {"switch CON SWT00020", "bad name \"CON\": Windows keeps CON for a device, so CON.gau is no file"},
    {"lamp NUL SWT00020", "bad name \"NUL\": Windows keeps NUL for a device, so NUL.gau is no file"},
    {"switch COM1 SWT00020", "bad name \"COM1\": Windows keeps COM1 for a device, so COM1.gau is no file"},
    {"switch LPT9 SWT00020", "bad name \"LPT9\": Windows keeps LPT9 for a device, so LPT9.gau is no file"},
    {"switch TAVR_TOGGLE SWT00020", "bad name \"TAVR_TOGGLE\": TAVR_TOGGLE.gau would replace the delivered module "
                                    "of that name in the simulator's Gauges folder"},
    {"lamp TAVR_BULB follows BATTERY", "bad name \"TAVR_BULB\": TAVR_BULB.gau would replace the delivered module of "
                                       "that name in the simulator's Gauges folder"},
    {"lamp Tavr_Bulb follows BATTERY", "bad name \"Tavr_Bulb\": " + kBadName},
    {"switch PUMP SWT0002", "bad state name \"SWT0002\": a state name is SWT and five digits"},
    {"switch PUMP SWT000200", "bad state name \"SWT000200\": a state name is SWT and five digits"},
    {"switch PUMP swt00020", "bad state name \"swt00020\": a state name is SWT and five digits"},
    {"switch PUMP SWT0002A", "bad state name \"SWT0002A\": a state name is SWT and five digits"},
    {"lamp PUMP_ON XYZ00001", "bad state name \"XYZ00001\": a state name is SWT and five digits"},
    {"switch PUMP SWT00020 green", "a switch has no colour: \"green\""},
    {"switch PUMP SWT00020 loud", "unknown field \"loud\": " + kSwitchSyntax},
    {"switch PUMP SWT00020 size=3", "unknown field \"size=3\": " + kSwitchSyntax},
    {"lamp PUMP_ON SWT00010 purple", "unknown colour \"purple\": a lamp is one of red, green, amber, blue, white"},
    {"lamp PUMP_ON SWT00010 Green", "unknown colour \"Green\": a lamp is one of red, green, amber, blue, white"},
    {"lamp PUMP_ON SWT00010 red blue", "unknown field \"blue\": " + kLampSyntax},
    {"lamp PUMP_ON SWT00010 at=1,2 red", "unknown field \"red\": " + kLampSyntax},
    {"lamp PUMP_ON SWT00010 at=1", "bad position \"at=1\": " + kLampPlace},
    {"lamp PUMP_ON SWT00010 at=1,-2", "bad position \"at=1,-2\": " + kLampPlace},
    {"lamp PUMP_ON SWT00010 at=4052,0", "bad position \"at=4052,0\": " + kLampPlace},
    {"lamp PUMP_ON SWT00010 at=0,4052", "bad position \"at=0,4052\": " + kLampPlace},
    {"lamp PUMP_ON SWT00010 at=00001,2", "bad position \"at=00001,2\": " + kLampPlace},
    {"lamp PUMP_ON SWT00010 at=1,2,3", "bad position \"at=1,2,3\": " + kLampPlace},
    // A switch stands off the panel's edge sooner than a lamp; the bench refused these.
    {"switch PUMP SWT00020 at=4095,4000", "bad position \"at=4095,4000\": " + kSwitchPlace},
    {"switch PUMP SWT00020 at=4028,0", "bad position \"at=4028,0\": " + kSwitchPlace},
    {"switch PUMP SWT00020 at=0,3986", "bad position \"at=0,3986\": " + kSwitchPlace},
    {"lamp PUMP_ON SWT00010 at=1,2 at=3,4", "at= is given twice"},
    {"lamp PUMP_ON SWT00010 art=a art=b", "art= is given twice"},
    {"switch PUMP SWT00020 art=../outside", "bad art folder \"../outside\": " + kBadArt},
    {"switch PUMP SWT00020 art=a/../../b", "bad art folder \"a/../../b\": " + kBadArt},
    {"switch PUMP SWT00020 art=/etc", "bad art folder \"/etc\": " + kBadArt},
    {"switch PUMP SWT00020 art=a\\\\b", "bad art folder \"a\\\\b\": " + kBadArt},
    {"switch PUMP SWT00020 art=a\\..\\..\\b", "bad art folder \"a\\..\\..\\b\": " + kBadArt},
    {"switch PUMP SWT00020 art=\"my art /b\"", "bad art folder \"my art /b\": " + kBadArt},
    {"switch PUMP SWT00020 art=\" my art\"", "bad art folder \" my art\": " + kBadArt},
    {"switch PUMP SWT00020 art=a./b", "bad art folder \"a./b\": " + kBadArt},
    {"switch PUMP SWT00020 art=\"\"", "bad art folder \"\": " + kBadArt},
    {"switch PUMP SWT00020 art=a//b", "bad art folder \"a//b\": " + kBadArt},
    {"switch PUMP SWT00020 art=a/", "bad art folder \"a/\": " + kBadArt},
    {"switch PUMP SWT00020 art=.hidden", "bad art folder \".hidden\": " + kBadArt},
    {"switch PUMP SWT00020 art=-rf", "bad art folder \"-rf\": " + kBadArt},
    {"switch PUMP SWT00020 art=$(HOME)", "bad art folder \"$(HOME)\": " + kBadArt},
    {"switch PUMP SWT00020 art=a\"b", "bad art folder \"a\"b\": " + kBadArt},
    {"switch PUMP SWT00020 art=", "bad art folder \"\": " + kBadArt},
    {"switch PUMP SWT00020 art=" + std::string(201, 'a'),
     "bad art folder \"" + std::string(201, 'a') + "\": " + kBadArt},
    // Against the gauges of the kit.
    {"switch BATTERY SWT00020", "two modules named BATTERY: the first is on line 1"},
    {"lamp BATTERY_ON SWT00010", "two modules named BATTERY_ON: the first is on line 2"},
    {"switch PUMP SWT00010",
     "switch PUMP publishes SWT00010 like BATTERY on line 1: two switches of one state name share one position"},
    {"lamp PUMP_ON follows PUMP", "lamp PUMP_ON follows PUMP, which is not a switch of this kit"},
    {"lamp PUMP_ON follows BATTERY_ON", "lamp PUMP_ON follows BATTERY_ON, which is a lamp, not a switch"},
};

// Parses text that must be refused and hands back its faults for the caller to compare. The parser
// gets "t.kit" as the file to show, which is why messages begin with it, and "t" as the kit's
// name. The check is an EXPECT because an ASSERT can stand only in a function that returns void.
std::vector<std::string> Refused(const std::string& text)
{
    Kit kit;
    std::vector<std::string> faults;
    // Prints the whole kit text when the parser accepts it, for then there is no fault to show.
    EXPECT_FALSE(gaugekit::ParseKit(text, "t.kit", "t", &kit, &faults)) << text;
    return faults;
}

// Parses text that must be accepted. Notes do not make it fail: they are in the returned kit, and
// a test that cares reads kit.notes. After a failure the kit still comes back, perhaps without the
// gauges expected, so a caller should check the count before it indexes, or use at().
Kit Read(const std::string& text)
{
    Kit kit;
    std::vector<std::string> faults;
    // Shows the first fault if there is one and the text otherwise, so that faults[0] is not read
    // from an empty list.
    EXPECT_TRUE(gaugekit::ParseKit(text, "t.kit", "t", &kit, &faults)) << (faults.empty() ? text : faults[0]);
    return kit;
}

// Joins the row to kBase, parses the three lines as one kit and compares the third gauge field by
// field. Notes are not looked at: "lamp FUEL_LOW SWT00042" names a state no switch of the kit
// publishes and is still a good line.
TEST(KitLineTest, EachGoodLineGivesItsGauge)
{
    for (size_t row = 0; row < std::size(kGoodLines); ++row) {
        const GoodLine& expected = kGoodLines[row];
        // Adds the row to any failure up to the end of this turn of the loop; without it a failed
        // comparison would not say which line it came from.
        SCOPED_TRACE("row " + std::to_string(row) + ": " + expected.line);
        Kit kit = Read(kBase + expected.line + "\n");
        // Two gauges come from kBase and one from the row. This has to be an ASSERT, since
        // gauges[2] would be read past the end of a shorter list.
        ASSERT_EQ(kit.gauges.size(), 3u);
        const KitGauge& gauge = kit.gauges[2];
        EXPECT_EQ(gauge.kind, expected.kind);
        EXPECT_EQ(gauge.name, expected.name);
        EXPECT_EQ(gauge.stateName, expected.stateName);
        EXPECT_EQ(gauge.colour, expected.colour);
        EXPECT_EQ(gauge.placed, expected.placed);
        EXPECT_EQ(gauge.x, expected.x);
        EXPECT_EQ(gauge.y, expected.y);
        EXPECT_EQ(gauge.art, expected.art);
        EXPECT_EQ(gauge.follows, expected.follows);
        EXPECT_EQ(gauge.line, 3);
        // The "t" that Read hands to the parser; nothing in the kit's text names the kit.
        EXPECT_EQ(kit.name, "t");
    }
}

// The count stays at the two gauges of kBase, so the added line neither became a gauge nor was
// refused as an unknown kind. The last row is a line with nothing in it at all.
TEST(KitLineTest, CommentsAndBlankLinesGiveNoGauge)
{
    for (const char* line : {"# a comment alone", "; another", "   ", "\t", ""}) {
        // One side must be a std::string here: kBase and line are both plain character pointers,
        // which cannot be added.
        EXPECT_EQ(Read(kBase + std::string(line) + "\n").gauges.size(), 2u) << line;
    }
}

TEST(KitLineTest, EachBadLineIsRefusedWithItsMessage)
{
    for (size_t row = 0; row < std::size(kBadLines); ++row) {
        const BadLine& bad = kBadLines[row];
        SCOPED_TRACE("row " + std::to_string(row) + ": " + bad.line);
        // Compares the whole list, so a second fault for the same mistake fails the test as surely
        // as a wrong message does.
        EXPECT_EQ(Refused(kBase + bad.line + "\n"), std::vector<std::string>{"t.kit:3: " + bad.message});
    }
}

// Reads a kit of six lines three times, once with each line end, and expects the same five gauges
// with the same line numbers. A CR LF counted twice, or a CR not seen as an end, would show in the
// numbers.
TEST(KitFileTest, TheExampleKitsShapeIsReadWholeWhateverItsLineEnds)
{
    const std::vector<std::string> lines = {"# electrical panel",
                                            "switch BATTERY      SWT00010",
                                            "lamp   BATTERY_ON   follows BATTERY   green",
                                            "switch PITOT_HEAT   SWT00011",
                                            "lamp   PITOT_ON     follows PITOT_HEAT amber",
                                            "lamp   OTHER_LAMP   SWT00042          red      # made elsewhere"};
    for (const char* end : {"\n", "\r\n", "\r"}) {
        // A lone CR has the string's closing zero as its second character, which is how it is told
        // from CR LF. The trace needs words because the characters themselves would not show in a
        // report.
        SCOPED_TRACE(end[0] == '\r' ? (end[1] ? "CR LF" : "CR") : "LF");
        std::string text;
        for (const std::string& line : lines) text += line + end;
        Kit kit = Read(text);
        // Five from six lines: the first is a comment, and the one behind "red" does not keep its
        // line from being a gauge.
        ASSERT_EQ(kit.gauges.size(), 5u);
        const struct {
            ModuleKind kind;
            const char *name, *stateName, *colour;
            int line;
        } expected[] = {{ModuleKind::Switch, "BATTERY", "SWT00010", "", 2},
                        {ModuleKind::Lamp, "BATTERY_ON", "SWT00010", "green", 3},
                        {ModuleKind::Switch, "PITOT_HEAT", "SWT00011", "", 4},
                        {ModuleKind::Lamp, "PITOT_ON", "SWT00011", "amber", 5},
                        {ModuleKind::Lamp, "OTHER_LAMP", "SWT00042", "red", 6}};
        for (size_t i = 0; i < std::size(expected); ++i) {
            EXPECT_EQ(kit.gauges[i].kind, expected[i].kind) << i;
            EXPECT_EQ(kit.gauges[i].name, expected[i].name) << i;
            EXPECT_EQ(kit.gauges[i].stateName, expected[i].stateName) << i;
            EXPECT_EQ(kit.gauges[i].colour, expected[i].colour) << i;
            EXPECT_EQ(kit.gauges[i].line, expected[i].line) << i;
        }
        // The kit is accepted although SWT00042 comes from no switch in it, since another panel
        // may publish it. The reader hears of it in a note, with file and line in front as for a
        // fault.
        EXPECT_EQ(kit.notes,
                  std::vector<std::string>{
                      "t.kit:6: note: lamp OTHER_LAMP follows SWT00042, which no switch of this kit publishes"});
    }
}

TEST(KitFileTest, LineEndsMixedInOneFileCountOneLineEach)
{
    // LF, CR LF, CR, and CR CR: an empty line between.
    EXPECT_EQ(Refused("switch A SWT00001\nswitch B SWT00002\r\nswitch C SWT00003\rswitch D\r\rswitch E\n"),
              (std::vector<std::string>{"t.kit:4: " + kSwitchSyntax, "t.kit:6: " + kSwitchSyntax}));
}

TEST(KitFileTest, ALampMayFollowASwitchOfALaterLineAndAStateNameASwitchPublishes)
{
    // Both lamps come before their switches: one names the switch A, the other the state name of
    // B.
    Kit kit = Read("lamp A_ON follows A\nlamp B_ON SWT00002\nswitch A SWT00001\nswitch B SWT00002\n");
    std::vector<std::string> states;
    for (const KitGauge& gauge : kit.gauges) states.push_back(gauge.stateName);
    // In the order of the lines, not sorted by kind; the first SWT00001 is the one A_ON got from
    // A.
    EXPECT_EQ(states, (std::vector<std::string>{"SWT00001", "SWT00002", "SWT00001", "SWT00002"}));
    EXPECT_TRUE(kit.notes.empty());
}

TEST(KitFileTest, EveryFaultIsReportedNotOnlyTheFirst)
{
    // C follows B, which was refused already: not blamed a second time.
    EXPECT_EQ(Refused("switch a SWT00001\nswitch B SWT1\nlamp C follows B\nlamp C SWT00001 pink\n"),
              (std::vector<std::string>{
                  "t.kit:1: bad name \"a\": a name is 1 to 32 of A-Z, 0-9 and _, starting with a letter",
                  "t.kit:2: bad state name \"SWT1\": a state name is SWT and five digits",
                  "t.kit:4: unknown colour \"pink\": a lamp is one of red, green, amber, blue, white"}));
    // The faults across lines, found after those of each line, said in the order of the lines.
    EXPECT_EQ(Refused("switch A SWT00001\nswitch A SWT00002\nlamp b SWT1\nlamp D follows NONE\nlamp E follows A\n"
                      "lamp D SWT00001\n"),
              (std::vector<std::string>{"t.kit:2: two modules named A: the first is on line 1",
                                        "t.kit:3: bad name \"b\": " + kBadName,
                                        "t.kit:3: bad state name \"SWT1\": a state name is SWT and five digits",
                                        "t.kit:4: lamp D follows NONE, which is not a switch of this kit",
                                        "t.kit:6: two modules named D: the first is on line 4"}));
    // Notes too.
    EXPECT_EQ(
        Read("lamp X SWT00042\nlamp Y when SWT00043\nlamp Z SWT00044\nswitch A SWT00001\n").notes,
        (std::vector<std::string>{"t.kit:1: note: lamp X follows SWT00042, which no switch of this kit publishes",
                                  "t.kit:2: note: lamp Y lights on SWT00043, which no control of this kit publishes",
                                  "t.kit:3: note: lamp Z follows SWT00044, which no switch of this kit publishes"}));
}

// Every fault of a line, in the order of its fields: a line read on past its first fault.
TEST(KitFileTest, EveryFaultOfALineInItsOrder)
{
    // In "at= 1,2" the space ends the word, so an empty position and a stray "1,2" are two faults.
    // Between "zz" and "q=up" the good condition SWT00042 is passed over in silence. The
    // annunciator's limit of 4016 comes from a width of 64, the size used when none is given,
    // because its size=1x1 was refused.
    const struct {
        std::string line;
        // Messages without their "t.kit:3: ", in the order they must come.
        std::vector<std::string> faults;
    } cases[] = {
        {"switch pump SWT1 green loud",
         {"bad name \"pump\": " + kBadName, "bad state name \"SWT1\": a state name is SWT and five digits",
          "a switch has no colour: \"green\"", "unknown field \"loud\": " + kSwitchSyntax}},
        {"lamp PUMP_ON SWT00010 at= 1,2",
         {"bad position \"at=\": " + kLampPlace, "unknown field \"1,2\": " + kLampSyntax}},
        {"lamp L when zz SWT00042 q=up at=1,2 at=3,4",
         {"bad condition \"zz\": a condition is a control of the kit or a state name, then =POSITION where it needs "
          "one",
          "bad condition \"q=up\": a condition is a control of the kit or a state name, then =POSITION where it needs "
          "one",
          "at= is given twice"}},
        // The start= of a selector whose labels are refused is not blamed for them.
        {"selector S SWT00030 OFF,,L,OFF start=L",
         {"bad label \"\": a label is 1 to 12 letters of any script, digits, +, -, /, _ and .",
          "two positions labelled OFF"}},
        {"annunciator a \"A|B|C\" size=1x1 when all at=4090,0",
         {"bad name \"a\": " + kBadName, "the legend \"A|B|C\" has 3 lines; a legend has one or two, split by |",
          "bad size \"size=1x1\": size=WxH takes a width from 40 to 160 and a height from 20 to 64 pixels",
          "when names no condition: when [any|all] CONTROL[=POSITION] ...",
          "bad position \"at=4090,0\": at=X,Y takes two whole numbers, X from 0 to 4016 and Y from 0 to 4048, so that "
          "the annunciator lies on a panel of at most 4096 x 4096 pixels"}},
        {"window \"C\" position=9 visible=1 size=3",
         {"bad position \"position=9\": position= is the host's code of where the window stands, 0 (upper left) to 8 "
          "(lower right)",
          "bad visible \"visible=1\": visible=yes or visible=no",
          "unknown field \"size=3\": a window line is \"window \"TITLE\"\", then position=0..8, visible=yes|no or "
          "ident=N; or \"window into \"TITLE\"\" or \"window into NUMBER\" for a window the aircraft has"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        std::vector<std::string> expected;
        for (const std::string& fault : c.faults) expected.push_back("t.kit:3: " + fault);
        EXPECT_EQ(Refused(kBase + c.line + "\n"), expected);
    }
}

// Three texts that break no line's rule but give no gauge: a comment, nothing at all, and blank
// lines. The message has no line number, as no one line is to blame.
TEST(KitFileTest, AKitWithoutGaugesIsRefused)
{
    for (const char* text : {"# nothing here\n\n", "", "\r\n\r\n"}) {
        EXPECT_EQ(Refused(text), std::vector<std::string>{"t.kit: the kit names no gauge"});
    }
}

// Tries both sides of the limit: a hundred lamps pass, one more is refused.
TEST(KitFileTest, AtMostAHundredGauges)
{
    std::string lines;
    // The lamps are named L0 to L99 and share SWT00001. That is allowed, since a state name may
    // have one control but any number of lamps; a hundred switches would each need a state name of
    // their own.
    for (int i = 0; i < 100; ++i) lines += "lamp L" + std::to_string(i) + " SWT00001\n";
    EXPECT_EQ(Read(lines).gauges.size(), 100u);
    EXPECT_EQ(Refused(lines + "lamp L100 SWT00001\n"),
              std::vector<std::string>{"t.kit:101: a kit holds at most 100 gauges"});
}

// A kit as Notepad saves it: the same text in each of its encodings reads as the same kit, and what
// is not text is refused in one line that says how to save it again.
std::wstring WideOf(const std::string& utf8)
{
    // One unit for each byte is room enough: UTF-16 needs no more units than UTF-8 needs bytes,
    // for example one for the two bytes of a u-umlaut and two for a letter of four bytes. The
    // extra one keeps &wide[0] valid when the text is empty.
    std::wstring wide(utf8.size() + 1, L'\0');
    // Cuts the buffer to the number of units written; the length is passed in, so no closing zero
    // is among them. With MB_ERR_INVALID_CHARS a text that is not UTF-8 gives 0 and so an empty
    // string, instead of replacement characters that would slip into a test.
    wide.resize(static_cast<size_t>(MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(),
                                                        static_cast<int>(utf8.size()), &wide[0],
                                                        static_cast<int>(wide.size()))));
    return wide;
}

// Gives the bytes of a UTF-16 file with its byte-order mark in front. A test that wants the file
// without the mark cuts off the first two bytes.
std::string Utf16Of(const std::string& utf8, bool bigEndian)
{
    // The mark is U+FEFF written in the file's own byte order, so its two bytes tell a reader
    // which order follows.
    std::string bytes = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
    // Goes unit by unit: a letter beyond U+FFFF is already two units here, and each is written in
    // the chosen byte order by itself.
    for (wchar_t unit : WideOf(utf8)) {
        const char low = static_cast<char>(unit & 0xFF), high = static_cast<char>(unit >> 8);
        // The braces make a string of exactly two characters, even when one is zero. "A" is U+0041
        // and becomes 41 00 in little-endian order, 00 41 in big-endian; text ended by a zero
        // would lose half of it.
        bytes += bigEndian ? std::string{high, low} : std::string{low, high};
    }
    return bytes;
}

// Gives the bytes Notepad would save as ANSI on a system whose code page is 1252. The text must
// consist of letters that code page has, or the test using it fails here.
std::string Windows1252Of(const std::string& utf8)
{
    const std::wstring wide = WideOf(utf8);
    // Larger than needed, as Windows-1252 takes one byte for a letter; the extra byte keeps
    // &bytes[0] valid for an empty text.
    std::string bytes(wide.size() * 2 + 1, '\0');
    BOOL lost = FALSE;
    // WC_NO_BEST_FIT_CHARS keeps Windows from putting a similar letter in place of one the code
    // page lacks. With it such a letter becomes the default character and sets lost.
    bytes.resize(
        static_cast<size_t>(WideCharToMultiByte(1252, WC_NO_BEST_FIT_CHARS, wide.data(), static_cast<int>(wide.size()),
                                                &bytes[0], static_cast<int>(bytes.size()), nullptr, &lost)));
    // A letter lost here would make the test compare the reader's result with a text that was
    // spoilt before it was read.
    EXPECT_FALSE(lost) << utf8;
    return bytes;
}

// Every letter of it is one of Windows-1252's, the euro among them (0x80), so that ANSI holds it too.
const std::string kAccented = "# Schalter f\xC3\xBCr die Batterie, caf\xC3\xA9\r\n"
                              "window \"\xC3\x89lectrique\"\r\n"
                              "switch BATTERY SWT00001 label=\"BATTERIE|\xC3\x89LEC\"   ; \xC3\xA0 gauche\r\n"
                              "annunciator LOW \"NIVEAU|BAS \xE2\x82\xAC\" when BATTERY\r\n";

// Holds the reader to one result, whatever bytes the same text came in. The expected strings are
// UTF-8, so a kit read from UTF-16 or ANSI has to be converted, not just split into words.
void ExpectAccentedKit(const std::string& bytes)
{
    const Kit kit = Read(bytes);
    // The switch and the annunciator; the window line gives no gauge. The ASSERT leaves this
    // function only, so the test that called it goes on with its next form.
    ASSERT_EQ(kit.gauges.size(), 2u);
    EXPECT_EQ(kit.window.title, "\xC3\x89lectrique");
    // The bar splits the label into two lines. The accented letter is a single byte in the ANSI
    // form and two here.
    EXPECT_EQ(kit.gauges[0].placard, (std::vector<std::string>{"BATTERIE", "\xC3\x89LEC"}));
    // The euro sign is the strictest letter of the text: it is byte 0x80 in Windows-1252 but
    // U+20AC in Unicode, so a reader that merely widened each byte would get it wrong.
    EXPECT_EQ(kit.gauges[1].legend, (std::vector<std::string>{"NIVEAU", "BAS \xE2\x82\xAC"}));
    // Holds that the byte-order mark and the CR LF ends add no lines in any of the forms.
    EXPECT_EQ(kit.gauges[1].line, 4);
}

TEST(KitEncodingTest, EachOfNotepadsEncodingsReadsAsTheSameKit)
{
    // The same text in each row; only the bytes differ. The form's name is for the trace.
    const struct {
        const char* form;
        std::string bytes;
    } forms[] = {
        {"UTF-8", kAccented},
        {"UTF-8 with its byte-order mark", "\xEF\xBB\xBF" + kAccented},
        {"UTF-16 little-endian (Unicode)", Utf16Of(kAccented, false)},
        {"UTF-16 big-endian (Unicode big endian)", Utf16Of(kAccented, true)},
    };
    for (const auto& form : forms) {
        SCOPED_TRACE(form.form);
        ExpectAccentedKit(form.bytes);
    }
    // UTF-16 holds a letter beyond U+FFFF as two units.
    EXPECT_EQ(Read(Utf16Of("button B SWT00002 \"\xF0\x9D\x84\x9E\"\n", false)).gauges.at(0).legend,
              std::vector<std::string>{"\xF0\x9D\x84\x9E"});
}

// Notepad's "ANSI" is the system's code page, which gaugekit reads too: here Windows-1252, the
// code page of Western Windows systems (and of Wine's default locale).
TEST(KitEncodingTest, AnsiIsTheSystemsCodePage)
{
    // The reader takes the code page from the system, so under another one these bytes would
    // rightly become other letters.
    if (gaugekit::AnsiCodePage() != 1252) GTEST_SKIP() << "the ANSI code page is " << gaugekit::AnsiCodePage();
    const std::string ansi = Windows1252Of(kAccented);
    // Makes sure the bytes are the hard case: 0x80 after a space cannot be UTF-8, so the text can
    // be read as ANSI alone.
    ASSERT_NE(ansi.find('\x80'), std::string::npos);  // the euro
    ExpectAccentedKit(ansi);
}

// A file that is damaged or not text gives one fault, not one for each line that makes no sense,
// and the fault ends in what to do about it.
TEST(KitEncodingTest, WhatIsNoTextIsRefusedInOneLine)
{
    // The shared end of the messages; a row gives the part that says what is wrong.
    const std::string kSave = "save it again in Notepad as UTF-8 (File, Save As, Encoding)";
    // A sound kit with its byte-order mark, which the first two rows spoil: one drops the mark,
    // the other the last byte, leaving an odd number. It has five lines so that a reader that went
    // on line by line would give more than one fault.
    std::string fiveLines = Utf16Of("switch A SWT00001\r\nlamp B follows A\r\n# x\r\nswitch C SWT00002\r\n"
                                    "lamp D follows C\r\n",
                                    false);
    // Bytes with zeros in them are given with their length, 8, 4 and 19, or the string would end
    // at the first zero. The first literal with a length is split because "A" and "B" would be
    // read as part of the hex number before them. The half character 3D D8 stands after the mark
    // and "A", two bytes each, hence byte 4, counted from 0. Column 11 counts letters: the
    // two-byte letter before it is one column.
    const struct {
        const char* what;
        std::string bytes, fault;
    } cases[] = {
        {"UTF-16 without its byte-order mark", fiveLines.substr(2),
         "t.kit: NUL characters, which no kit's text holds (UTF-16 saved without its byte-order mark has one at every "
         "other byte): " +
             kSave},
        {"UTF-16 cut short", fiveLines.substr(0, fiveLines.size() - 1),
         "t.kit: UTF-16 (Notepad's \"Unicode\") text cut short in the middle of a character: " + kSave},
        {"UTF-16 with half a character",
         std::string("\xFF\xFE"
                     "A\0\x3D\xD8"
                     "B\0",
                     8),
         "t.kit: UTF-16 (Notepad's \"Unicode\") text holding half a character at byte 4: " + kSave},
        {"big-endian UTF-16 with half a character", std::string("\xFE\xFF\xDC\x00", 4),
         "t.kit: UTF-16 big-endian text holding half a character at byte 2: " + kSave},
        {"not UTF-8 after its byte-order mark", "\xEF\xBB\xBF# ok\nlamp \xC3\x84 caf\xE9\n",
         "t.kit:2: byte 0xE9 in column 11 is not UTF-8, which the file's first bytes (a UTF-8 byte-order mark) say it "
         "is: " +
             kSave},
        {"a NUL byte", std::string("switch A SWT00001\0\n", 19),
         "t.kit: NUL characters, which no kit's text holds (UTF-16 saved without its byte-order mark has one at every "
         "other byte): " +
             kSave},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A list of one: after such a fault no line is judged.
        EXPECT_EQ(Refused(c.bytes), std::vector<std::string>{c.fault});
    }
}

// A comment is free text; names, state names and the words of a line keep to ASCII, since they are
// file names and panel keys; legends, placards and labels take letters of any script (whether the
// font has them is the drawing's to say); no control character stands outside a comment.
TEST(KitEncodingTest, WhereEachLetterMayStand)
{
    // The first comment holds U+0001 and a letter of another script and does no harm; the same
    // character outside a comment is refused further down. The label, the selector's first
    // position and the button's legend take Greek, Cyrillic and accented letters.
    const Kit kit = Read("# \x01 \xE2\x9C\x88 \xD0\x91\nswitch A SWT00001 "
                         "label=\"\xCE\x9C\xCE\xA0\xCE\x91\xCE\xA4|\xD0\x91\xD0\x90\xD0\xA2\" "
                         "# \xC3\xA9\nselector S SWT00002 \xC3\x84US,LINKS\nbutton B SWT00003 \"\xCE\xA9\" start=on\n");
    // The split at the bar works on the UTF-8 text and leaves the letters of two bytes whole.
    EXPECT_EQ(kit.gauges.at(0).placard,
              (std::vector<std::string>{"\xCE\x9C\xCE\xA0\xCE\x91\xCE\xA4", "\xD0\x91\xD0\x90\xD0\xA2"}));
    EXPECT_EQ(kit.gauges.at(1).labels, (std::vector<std::string>{"\xC3\x84US", "LINKS"}));
    EXPECT_EQ(kit.gauges.at(2).legend, std::vector<std::string>{"\xCE\xA9"});
    // Twelve letters of two bytes each are a label of twelve; thirteen are too many.
    std::string omegas;
    // Twelve letters in 24 bytes, so a limit counted in bytes would refuse the label the next
    // check needs accepted.
    for (int i = 0; i < 12; ++i) omegas += "\xCE\xA9";
    EXPECT_EQ(Read("selector S SWT00002 A," + omegas + "\n").gauges.at(0).labels.at(1), omegas);
    EXPECT_EQ(
        Refused("selector S SWT00002 A," + omegas + "\xCE\xA9\n"),
        std::vector<std::string>{"t.kit:1: bad label \"" + omegas +
                                 "\xCE\xA9\": a label is 1 to 12 letters of any script, digits, +, -, /, _ and ."});

    // What follows the usual rule when a name holds a letter outside ASCII: the letter with its
    // code, and the reason it cannot stand there. A name that is wrong within ASCII, such as
    // "pump", gets the plain rule of kBadName.
    const std::string kAscii =
        ": a name is 1 to 32 of A-Z, 0-9 and _, starting with a letter; \xC3\x84 (U+00C4) is none of "
        "them: the name is the module's file name and its key in panel.cfg, which keep to ASCII, "
        "but a placard (label=\"...\") takes any letter";
    // Each row is a whole kit of one line. The tab shows the counting: "switch A SWT00001 " fills
    // columns 1 to 18, label= goes to 24, the quote is 25, the accented letter 26 and the tab 27;
    // counted in bytes it would be 28. A control character is the one fault of its line, even
    // where it stands in a name and spoils that as well.
    const struct {
        std::string line, fault;
    } cases[] = {
        {"switch B\xC3\x84TTERY SWT00001", "bad name \"B\xC3\x84TTERY\"" + kAscii},
        {"lamp L when B\xC3\x84TTERY",
         "bad condition \"B\xC3\x84TTERY\": a condition is a control of the kit or a state "
         "name, then =POSITION where it needs one"},
        {"switch B SWT0000\xC3\x84", "bad state name \"SWT0000\xC3\x84\": a state name is SWT and five digits"},
        {"lamp L SWT00001 gr\xC3\xBCn",
         "unknown colour \"gr\xC3\xBCn\": a lamp is one of red, green, amber, blue, white"},
        // Columns are counted in letters, not bytes.
        {"switch A SWT00001 label=\"\xC3\x89\tB\"",
         "a control character, U+0009, in column 27, which no kit line holds outside a comment"},
        {"switch A\x01 SWT00001",
         "a control character, U+0001, in column 9, which no kit line holds outside a comment"},
        {"button B SWT00003 \"A\xC2\x85\"",
         "a control character, U+0085, in column 21, which no kit line holds outside a comment"},
        {"selector S SWT00002 A," + std::string(13, 'x'),
         "bad label \"" + std::string(13, 'x') +
             "\": a label is 1 to 12 letters of any script, digits, +, -, /, _ and ."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(Refused(c.line + "\n"), std::vector<std::string>{"t.kit:1: " + c.fault});
    }
}

// The host reads panel.cfg in the ANSI code page, so a window's title is one of its letters.
TEST(KitEncodingTest, AWindowsTitleIsInTheHostsCodePage)
{
    // The letters accepted and the number 1252 in the message both depend on the system's code
    // page.
    if (gaugekit::AnsiCodePage() != 1252) GTEST_SKIP() << "the ANSI code page is " << gaugekit::AnsiCodePage();
    // Two letters outside ASCII that Windows-1252 has: the euro sign and U+00FF. The kit keeps
    // them as UTF-8.
    EXPECT_EQ(Read("window \"Cockpit \xE2\x82\xAC\xC3\xBF\"\nswitch A SWT00001\n").window.title,
              "Cockpit \xE2\x82\xAC\xC3\xBF");
    // Follows the letter and its code in the message. The code page in it is the system's, which
    // the test has fixed at 1252 by skipping any other.
    const std::string kLacks = ", which the host cannot read: it reads panel.cfg in the ANSI code page (1252 here), "
                               "which has no such letter: give the window a title in its letters";
    // None of the four Greek letters is in the code page, but the fault names the first only,
    // U+0397. The check further down shows that the title of a window the aircraft has is held to
    // the same rule.
    EXPECT_EQ(Refused("window \"\xCE\x97\xCE\xBB\xCE\xB5\xCE\xBA\"\nswitch A SWT00001\n"),
              std::vector<std::string>{
                  "t.kit:1: the title \"\xCE\x97\xCE\xBB\xCE\xB5\xCE\xBA\" holds \xCE\x97 (U+0397)" + kLacks});
    EXPECT_EQ(
        Refused("window into \"Main \xE2\x9C\x88\"\nswitch A SWT00001\n"),
        std::vector<std::string>{"t.kit:1: the title \"Main \xE2\x9C\x88\" holds \xE2\x9C\x88 (U+2708)" + kLacks});
}

// The limit is 256 * 1024 = 262144 bytes and is inclusive: one byte more is refused for its size.
TEST(KitFileTest, AKitFileIsAtMost256KB)
{
    EXPECT_EQ(Refused(std::string(256 * 1024 + 1, '#')),
              std::vector<std::string>{"t.kit: 262145 bytes; a kit file is at most 262144 bytes"});
    // At the limit the text is read. It is one long comment, so the fault that remains is the
    // missing gauge, which shows that the size was accepted.
    EXPECT_EQ(Refused(std::string(256 * 1024, '#')), std::vector<std::string>{"t.kit: the kit names no gauge"});
}

// The other kinds. Every line below is tried as the last line of this kit, whose controls its
// conditions may name: a switch, a three-position switch, a selector and a button.
constexpr char kControls[] = "switch BATTERY SWT00010\n"
                             "switch3 LANDING SWT00020\n"
                             "selector MAGNETO SWT00021 OFF,L,R,BOTH\n"
                             "button PUMP SWT00022 \"FUEL|PUMP\"\n"
                             "lamp BATTERY_ON follows BATTERY\n";
constexpr int kControlsLine = 6;

// A gauge of the other kinds in one line: what the kit file gave, as the checks below compare it.
std::string Described(const KitGauge& gauge)
{
    // The kind's word and the name come first, as in the kit line, so that a row and its
    // description can be compared by eye.
    std::string text = gaugekit::KindWord(gauge.kind) + std::string(" ") + gauge.name;
    if (!gauge.stateName.empty()) text += " " + gauge.stateName;
    // The separator comes before each item: a space for the first label, a comma for the others.
    for (size_t i = 0; i < gauge.labels.size(); ++i) text += (i ? "," : " ") + gauge.labels[i];
    // The first line of the legend brings the opening quote; the closing one is added after the
    // loop, and only if there was a legend.
    for (size_t i = 0; i < gauge.legend.size(); ++i) text += (i ? "|" : " \"") + gauge.legend[i];
    if (!gauge.legend.empty()) text += "\"";
    if (!gauge.colour.empty()) text += " " + gauge.colour;
    // Printed only when the line gave it, so "switch3 STROBE SWT00030" and the same with
    // start=down would differ here though both start at position 0.
    if (gauge.startGiven) text += " start=" + std::to_string(gauge.start);
    // Written for annunciators alone, as no other kind takes size=. A line without it shows 64x32.
    if (gauge.kind == ModuleKind::Annunciator)
        text += " " + std::to_string(gauge.width) + "x" + std::to_string(gauge.height);
    if (gauge.flashing) text += " flash";
    // The mode is left out for a gauge without conditions, where it has no meaning. Conditions
    // given without a word for it show as "any".
    if (!gauge.terms.empty()) text += gauge.mode == gaugekit::LightMode::kAll ? " all" : " any";
    // Writes state name, position and number of positions. LANDING=up is SWT00020=2/3, the third
    // of three, and PUMP alone is SWT00022=1/2. The number is 0 for a switch and for a state name
    // no control of the kit publishes: BATTERY is SWT00010=1/0.
    for (const gaugekit::KitTerm& term : gauge.terms)
        text += " " + term.stateName + "=" + std::to_string(term.position) + "/" + std::to_string(term.positionCount);
    // Comes last, wherever at= stood in the line.
    if (gauge.placed) text += " at " + std::to_string(gauge.x) + "," + std::to_string(gauge.y);
    return text;
}

// Positions count from 0, so start=8 of eight labels 1 to 8 is 7, and "up" is 1 for a switch but 2
// for a switch3. The annunciator at 3920,4016 stands at its limit: 4080 - 160 = 3920 and 4080 - 64
// = 4016. In a quoted legend ; and # are letters and start no comment. Conditions end at a colour,
// flash or a field, so "when BATTERY amber" has one condition. The lamp EIGHT has as many as a
// light may combine.
const struct {
    std::string line, described;
} kFurtherLines[] = {
    // A switch that starts up; down is where every switch starts.
    {"switch TAXI SWT00030 start=up", "switch TAXI SWT00030 start=1"},
    {"switch TAXI SWT00030 start=down at=4,5", "switch TAXI SWT00030 start=0 at 4,5"},
    {"switch3 STROBE SWT00030", "switch3 STROBE SWT00030"},
    {"switch3 STROBE SWT00030 start=centre", "switch3 STROBE SWT00030 start=1"},
    {"switch3 STROBE SWT00030 start=center", "switch3 STROBE SWT00030 start=1"},
    {"switch3 STROBE SWT00030 at=4027,3985 start=up", "switch3 STROBE SWT00030 start=2 at 4027,3985"},
    {"selector FUEL SWT00030 LEFT,RIGHT", "selector FUEL SWT00030 LEFT,RIGHT"},
    {"selector FUEL SWT00030 1,2,3,4,5,6,7,8 start=8", "selector FUEL SWT00030 1,2,3,4,5,6,7,8 start=7"},
    {"selector FUEL SWT00030 off,L/R,A+B,x_y,2.5,-,abcdefghijkl start=A+B",
     "selector FUEL SWT00030 off,L/R,A+B,x_y,2.5,-,abcdefghijkl start=2"},
    // A space after a comma, or before one, as people type lists.
    {"selector FUEL SWT00030 OFF, LEFT, RIGHT", "selector FUEL SWT00030 OFF,LEFT,RIGHT"},
    {"selector FUEL SWT00030 OFF ,LEFT , RIGHT,BOTH start=LEFT at=1,2",
     "selector FUEL SWT00030 OFF,LEFT,RIGHT,BOTH start=1 at 1,2"},
    // A button lights while it is on, unless its own condition says otherwise.
    {"button AVIONICS SWT00030 \"AVN\"", "button AVIONICS SWT00030 \"AVN\" red"},
    {"button AVIONICS SWT00030 \"AVN; MASTER #1\" green start=on",
     "button AVIONICS SWT00030 \"AVN; MASTER #1\" green start=1"},
    {"button AVIONICS SWT00030 \" AV | N \" when BATTERY amber",
     "button AVIONICS SWT00030 \"AV|N\" amber any SWT00010=1/0"},
    {"button AVIONICS SWT00030 \"AVN\"; a comment", "button AVIONICS SWT00030 \"AVN\" red"},
    // Conditions: each kind's positions, any and all, a state name of the kit or of another panel.
    {"annunciator LOW_FUEL \"LOW|FUEL\" when MAGNETO=OFF",
     "annunciator LOW_FUEL \"LOW|FUEL\" red 64x32 any SWT00021=0/4"},
    {"annunciator ALT_OFF \"ALT OFF\" amber at=3920,4016 size=160x64 when BATTERY=down",
     "annunciator ALT_OFF \"ALT OFF\" amber 160x64 any SWT00010=0/0 at 3920,4016"},
    {"annunciator CAUTION \"CAUTION\" flash size=40x20 when all LANDING=up PUMP=off",
     "annunciator CAUTION \"CAUTION\" red 40x20 flash all SWT00020=2/3 SWT00022=0/2"},
    {"annunciator CAUTION \"CAUTION\" size=80X40 when PUMP",
     "annunciator CAUTION \"CAUTION\" red 80x40 any SWT00022=1/2"},
    {"annunciator CAUTION \"CAUTION\" when any PUMP SWT00021=BOTH SWT00010 flash",
     "annunciator CAUTION \"CAUTION\" red 64x32 flash any SWT00022=1/2 SWT00021=3/4 SWT00010=1/0"},
    {"lamp TAXI_ON when LANDING=centre", "lamp TAXI_ON red any SWT00020=1/3"},
    {"lamp TAXI_ON when LANDING=center green flash at=1,2", "lamp TAXI_ON green flash any SWT00020=1/3 at 1,2"},
    {"lamp OTHER when SWT00042=down SWT00043=up SWT00044=7 SWT00045 blue",
     "lamp OTHER blue any SWT00042=0/0 SWT00043=1/0 SWT00044=7/0 SWT00045=1/0"},
    {"lamp EIGHT when all BATTERY PUMP=on MAGNETO=L MAGNETO=R LANDING=down SWT00010=down SWT00022=off SWT00099",
     "lamp EIGHT red all SWT00010=1/0 SWT00022=1/2 SWT00021=1/4 SWT00021=2/4 SWT00020=0/3 SWT00010=0/0 "
     "SWT00022=0/2 SWT00099=1/0"},
};

// Compares each gauge with its description as a whole, so a field that got a value it should not
// have, such as a start nobody gave, shows up as well.
TEST(FurtherKindsTest, EachLineGivesItsGauge)
{
    for (const auto& row : kFurtherLines) {
        SCOPED_TRACE(row.line);
        Kit kit = Read(kControls + row.line + "\n");
        // The five gauges of kControls and the row's own.
        ASSERT_EQ(kit.gauges.size(), 6u);
        EXPECT_EQ(Described(kit.gauges.back()), row.described);
        EXPECT_EQ(kit.gauges.back().line, kControlsLine);
    }
    // The controls by themselves: a switch3 without start= shows none, and a button without a
    // colour is red and has no condition of its own.
    const Kit kit = Read(kControls);
    EXPECT_EQ(Described(kit.gauges[1]), "switch3 LANDING SWT00020");
    EXPECT_EQ(Described(kit.gauges[3]), "button PUMP SWT00022 \"FUEL|PUMP\" red");
}

// A condition on a foreign state name is allowed, as the control may be on another panel, but a
// mistyped number would look the same, hence the note.
TEST(FurtherKindsTest, ALightOnAStateNameNoControlPublishesIsANote)
{
    // Three conditions, one note: SWT00010 and SWT00021 belong to BATTERY and MAGNETO, whose
    // positions down and R exist.
    const Kit kit = Read(std::string(kControls) + "lamp OTHER when SWT00042 SWT00010=down SWT00021=R\n");
    EXPECT_EQ(kit.notes, std::vector<std::string>{"t.kit:6: note: lamp OTHER lights on SWT00042, which no control of "
                                                  "this kit publishes"});
}

// Like the texts at the top, these two are parser messages in full and must be defined before the
// table that uses them.
const std::string kAnnunciatorSyntax =
    "an annunciator line is \"annunciator NAME \"LEGEND\" [COLOUR] when CONDITION\", then size=WxH, flash or at=X,Y";
// Follows a condition that is not even written like one: "landing" in small letters, or "LANDING="
// without a position. A well-written name that no gauge has gets another message, as NOWHERE does.
const std::string kBadCondition =
    "a condition is a control of the kit or a state name, then =POSITION where it needs one";

// A row's line follows kControls and must give one fault. Position and size are judged together
// whatever their order: at=3937,0 comes before size=160x20 and is held to 4080 - 160 = 3920.
// SWT00020=on is blamed in LANDING's name, for a state name stands for the control that publishes
// it. A lamp line without a colour takes "flash" for one. Nine conditions give one fault, although
// none of their names exists.
const BadLine kFurtherBadLines[] = {
    // Selectors of too few or too many positions, and labels a knob cannot show.
    {"selector FUEL SWT00030 BOTH",
     "a selector of 1 position: a selector has 2 to 8, its labels split by commas: OFF,L,R,BOTH"},
    {"selector FUEL SWT00030 1,2,3,4,5,6,7,8,9",
     "a selector of 9 positions: a selector has 2 to 8, its labels split by commas: OFF,L,R,BOTH"},
    {"selector FUEL SWT00030 OFF,,L",
     "bad label \"\": a label is 1 to 12 letters of any script, digits, +, -, /, _ and ."},
    {"selector FUEL SWT00030 OFF,L,",
     "bad label \"\": a label is 1 to 12 letters of any script, digits, +, -, /, _ and ."},
    {"selector FUEL SWT00030 OFF,L, start=L",
     "bad label \"\": a label is 1 to 12 letters of any script, digits, +, -, /, _ and ."},
    {"selector FUEL SWT00030 OFF,abcdefghijklm",
     "bad label \"abcdefghijklm\": a label is 1 to 12 letters of any script, digits, +, -, /, _ and ."},
    {"selector FUEL SWT00030 OFF,L=R",
     "bad label \"L=R\": a label is 1 to 12 letters of any script, digits, +, -, /, _ and ."},
    {"selector FUEL SWT00030 OFF,L,OFF", "two positions labelled OFF"},
    {"selector FUEL SWT00030", "a selector line is \"selector NAME STATE_NAME LABEL,LABEL[,LABEL...]\" of 2 to 8 "
                               "labels, then start=LABEL or at=X,Y"},
    // Start positions a kind does not have.
    {"switch TAXI SWT00030 start=centre", "bad start \"start=centre\": a switch starts down or up"},
    {"switch3 STROBE SWT00030 start=on", "bad start \"start=on\": a switch3 starts down, centre or up"},
    {"selector FUEL SWT00030 L,R start=BOTH", "bad start \"start=BOTH\": a selector starts L or R"},
    {"selector FUEL SWT00030 L,R start=l", "bad start \"start=l\": a selector starts L or R"},
    {"button AVIONICS SWT00030 \"AVN\" start=up", "bad start \"start=up\": a button starts off or on"},
    {"switch TAXI SWT00030 start=up start=down", "start= is given twice"},
    {"lamp TAXI_ON follows BATTERY start=up", "a lamp has no start=: it has no position of its own"},
    {"annunciator A \"A\" start=on when BATTERY", "an annunciator has no start=: it has no position of its own"},
    // Legends.
    {"button AVIONICS SWT00030 AVN",
     "a button's legend is quoted, such as \"PUMP\", or \"FUEL|PUMP\" for two lines; not AVN"},
    {"button AVIONICS SWT00030 \"AVN", "the legend \"AVN has no closing quote"},
    {"button AVIONICS SWT00030 \"AVN\"x", "the legend \"AVN\" runs into \"x\": a space goes after its closing quote"},
    {"annunciator A \"\" when BATTERY", "the legend \"\" has an empty line"},
    {"annunciator A \"LOW||FUEL\" when BATTERY", "the legend \"LOW||FUEL\" has an empty line"},
    {"annunciator A \"LOW| \" when BATTERY", "the legend \"LOW| \" has an empty line"},
    {"annunciator A \"A|B|C\" when BATTERY", "the legend \"A|B|C\" has 3 lines; a legend has one or two, split by |"},
    {"annunciator A when BATTERY",
     "an annunciator's legend is quoted, such as \"PUMP\", or \"FUEL|PUMP\" for two lines; not when"},
    // Annunciators: a condition always, a size within the range.
    {"annunciator A \"A\"", "an annunciator lights on a condition: " + kAnnunciatorSyntax},
    {"annunciator A \"A\" green flash", "an annunciator lights on a condition: " + kAnnunciatorSyntax},
    {"annunciator A", kAnnunciatorSyntax},
    {"annunciator A \"A\" size=39x32 when BATTERY",
     "bad size \"size=39x32\": size=WxH takes a width from 40 to 160 and a height from 20 to 64 pixels"},
    {"annunciator A \"A\" size=64x65 when BATTERY",
     "bad size \"size=64x65\": size=WxH takes a width from 40 to 160 and a height from 20 to 64 pixels"},
    {"annunciator A \"A\" size=64 when BATTERY",
     "bad size \"size=64\": size=WxH takes a width from 40 to 160 and a height from 20 to 64 pixels"},
    {"annunciator A \"A\" size=64x32 size=64x32 when BATTERY", "size= is given twice"},
    {"annunciator A \"A\" when BATTERY at=4017,0",
     "bad position \"at=4017,0\": at=X,Y takes two whole numbers, X from 0 to 4016 and Y from 0 to 4048, so that the "
     "annunciator lies on a panel of at most 4096 x 4096 pixels"},
    {"annunciator A \"A\" at=3937,0 size=160x20 when BATTERY",
     "bad position \"at=3937,0\": at=X,Y takes two whole numbers, X from 0 to 3920 and Y from 0 to 4060, so that the "
     "annunciator lies on a panel of at most 4096 x 4096 pixels"},
    {"annunciator A \"A\" red green when BATTERY", "a second colour \"green\": an annunciator has one"},
    {"annunciator A \"A\" purple when BATTERY",
     "unknown field \"purple\": an annunciator line is \"annunciator NAME \"LEGEND\" [COLOUR] when CONDITION\", then "
     "size=WxH, flash or at=X,Y"},
    {"annunciator A \"A\" flash flash when BATTERY", "flash is given twice"},
    // Conditions.
    {"lamp TAXI_ON when", kLampSyntax},
    {"lamp TAXI_ON when green", "when names no condition: when [any|all] CONTROL[=POSITION] ..."},
    {"lamp TAXI_ON when any", "when names no condition: when [any|all] CONTROL[=POSITION] ..."},
    {"button AVIONICS SWT00030 \"AVN\" when", "when names no condition: when [any|all] CONTROL[=POSITION] ..."},
    {"button AVIONICS SWT00030 \"AVN\" when BATTERY when PUMP", "when is given twice"},
    {"lamp TAXI_ON when landing", "bad condition \"landing\": " + kBadCondition},
    {"lamp TAXI_ON when LANDING=", "bad condition \"LANDING=\": " + kBadCondition},
    {"lamp TAXI_ON when A B C D E F G H I", "more than 8 conditions: a light combines at most 8"},
    {"lamp TAXI_ON when LANDING", "lamp TAXI_ON lights on LANDING without =POSITION: a switch3 is down, centre or up"},
    {"lamp TAXI_ON when MAGNETO", "lamp TAXI_ON lights on MAGNETO without =POSITION: a selector is OFF, L, R or BOTH"},
    {"lamp TAXI_ON when LANDING=on",
     "lamp TAXI_ON lights on LANDING=on, a position LANDING does not have: it is down, centre or up"},
    {"lamp TAXI_ON when SWT00020=on",
     "lamp TAXI_ON lights on SWT00020=on, a position LANDING does not have: it is down, centre or up"},
    {"lamp TAXI_ON when BATTERY=on", "lamp TAXI_ON lights on BATTERY=on, a position BATTERY does not have: it is "
                                     "down or up"},
    {"lamp TAXI_ON when PUMP=up", "lamp TAXI_ON lights on PUMP=up, a position PUMP does not have: it is off or on"},
    {"lamp TAXI_ON when MAGNETO=both",
     "lamp TAXI_ON lights on MAGNETO=both, a position MAGNETO does not have: it is OFF, L, R or BOTH"},
    {"lamp TAXI_ON when SWT00042=centre",
     "lamp TAXI_ON lights on SWT00042=centre: a state name of another panel's switch is down, up or a number of 1 "
     "to 4 digits"},
    {"lamp TAXI_ON when NOWHERE", "lamp TAXI_ON lights on NOWHERE, which is no control of this kit"},
    {"annunciator A \"A\" when BATTERY_ON", "annunciator A lights on BATTERY_ON, which is a lamp, not a control"},
    {"lamp TAXI_ON follows LANDING", "lamp TAXI_ON follows LANDING, which is a switch3, not a switch: lamp TAXI_ON "
                                     "when LANDING=POSITION lights on one of its positions"},
    // What a kind does not take.
    {"switch3 STROBE SWT00030 art=art", "a switch3 takes no art=: gaugekit draws its pictures from its lever"},
    {"selector FUEL SWT00030 L,R art=art", "a selector takes no art=: gaugekit draws its pictures from its labels"},
    {"button AVIONICS SWT00030 \"AVN\" art=art", "a button takes no art=: gaugekit draws its pictures from its legend"},
    {"switch3 STROBE SWT00030 red",
     "unknown field \"red\": a switch3 line is \"switch3 NAME STATE_NAME\", then start=down|centre|up or at=X,Y"},
    {"switch3 STROBE SWT00030 when BATTERY",
     "unknown field \"when\": a switch3 line is \"switch3 NAME STATE_NAME\", then start=down|centre|up or at=X,Y"},
    {"lamp TAXI_ON follows BATTERY flash", "unknown colour \"flash\": a lamp is one of red, green, amber, blue, white"},
    {"lamp TAXI_ON follows BATTERY green flash", "unknown field \"flash\": " + kLampSyntax},
    {"button AVIONICS SWT00030 \"AVN\" flash",
     "unknown field \"flash\": a button line is \"button NAME STATE_NAME \"LEGEND\" [COLOUR]\", then start=off|on, "
     "when CONDITION or at=X,Y"},
    // Across the kit's controls.
    {"switch3 STROBE SWT00010",
     "switch3 STROBE publishes SWT00010 like BATTERY on line 1: two controls of one state name share one position"},
    {"button AVIONICS SWT00022 \"AVN\"",
     "button AVIONICS publishes SWT00022 like PUMP on line 4: two controls of one state name share one position"},
};

// The counterpart of KitLineTest's check, behind kControls instead of kBase, so that conditions
// can name a control of each kind.
TEST(FurtherKindsTest, EachBadLineIsRefusedWithItsMessage)
{
    for (const BadLine& bad : kFurtherBadLines) {
        SCOPED_TRACE(bad.line);
        EXPECT_EQ(Refused(kControls + bad.line + "\n"),
                  std::vector<std::string>{"t.kit:" + std::to_string(kControlsLine) + ": " + bad.message});
    }
}

// A condition on a refused line's gauge blames that line alone.
TEST(FurtherKindsTest, AConditionOnARefusedControlIsNotBlamedTwice)
{
    // STROBE's own line is refused, so neither the lamp nor the lamp test is told that STROBE is
    // missing. Had that line been good, the lamp test would have been refused, since a switch3
    // cannot be one.
    EXPECT_EQ(Refused("switch3 STROBE SWT0003\nlamp STROBE_ON when STROBE=up\nlamptest STROBE\n"),
              std::vector<std::string>{"t.kit:1: bad state name \"SWT0003\": a state name is SWT and five digits"});
    // So is one on a button whose legend has no closing quote, found before the line's fields are read.
    EXPECT_EQ(Refused("button PUMP SWT00020 \"FUEL PUMP green\nlamp PUMP_ON when PUMP=on\n"),
              std::vector<std::string>{"t.kit:1: the legend \"FUEL PUMP green has no closing quote"});
}

// Either kind will do, before or after the line that defines it, and a kit need not have a lamp
// test.
TEST(LampTestLineTest, ASwitchOrAButtonIsTheLampTest)
{
    EXPECT_EQ(Read(std::string(kControls) + "lamptest BATTERY\n").lampTest, "BATTERY");
    const Kit kit = Read(std::string("lamptest PUMP  # before its line\n") + kControls);
    // Holds the control's name as written, not its state name.
    EXPECT_EQ(kit.lampTest, "PUMP");
    EXPECT_EQ(kit.lampTestLine, 1);
    // An empty name stands for a kit without a lamp test, which is not a fault.
    EXPECT_EQ(Read(kControls).lampTest, "");
}

// Tries the lamp test on the kinds that have no plain on and off, on a name no gauge has, with too
// few and too many words, and twice in one kit.
TEST(LampTestLineTest, AnythingElseIsRefused)
{
    // The end of the message for a gauge that exists but is of the wrong kind; the name of the
    // kind comes before it.
    const std::string kNeither = ": a lamp test is a switch or a button, on while it is up or on";
    const struct {
        std::string lines, fault;
    } cases[] = {
        {"lamptest BATTERY_ON", "t.kit:6: the lamp test BATTERY_ON is a lamp" + kNeither},
        {"annunciator A \"A\" when BATTERY\nlamptest A", "t.kit:7: the lamp test A is an annunciator" + kNeither},
        {"lamptest MAGNETO", "t.kit:6: the lamp test MAGNETO is a selector" + kNeither},
        {"lamptest LANDING", "t.kit:6: the lamp test LANDING is a switch3" + kNeither},
        {"lamptest NOWHERE", "t.kit:6: the lamp test NOWHERE is no gauge of this kit: it names a switch or a button"},
        {"lamptest", "t.kit:6: a lamp test line is \"lamptest SWITCH_OR_BUTTON\""},
        {"lamptest BATTERY PUMP", "t.kit:6: a lamp test line is \"lamptest SWITCH_OR_BUTTON\""},
        {"lamptest BATTERY\nlamptest PUMP",
         "t.kit:7: a second lamp test: line 6 names BATTERY already, and a kit has one"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lines);
        EXPECT_EQ(Refused(kControls + c.lines + "\n"), std::vector<std::string>{c.fault});
    }
}

// The kit's name becomes a folder and a zip file, on Windows too.
TEST(KitNameTest, AnyNameWindowsGivesAFolderIsAKitsName)
{
    // Several of these come close to a refused name: CON1, COMx, NULL and consoles begin like a
    // device without being one, and "a.b" has a dot that is not at its end. Kit names are freer
    // than gauge names: spaces, small letters and any script will do.
    for (const char* name : {"example", "my kit", "example_BATTERY", "-x", "a.b", "Cessna 172 (left)", "CON1", "COMx",
                             "NULL", "consoles", "\xC3\x84rger", "\xE2\x9C\x88 panel", "a%b#c;d=e!f,g"}) {
        // An empty text means that the name is good; there is no separate result.
        EXPECT_EQ(gaugekit::KitNameError(name), "") << name;
    }
    // The longest name allowed; the next test refuses one of 201.
    EXPECT_EQ(gaugekit::KitNameError(std::string(200, 'a')), "");
}

TEST(KitNameTest, NamesWindowsCannotGiveAFolderAreRefused)
{
    // The message for any of the forbidden characters, and for a control character such as the tab
    // in one row. It does not say which one was found.
    const std::string kChars = "it names the kit's folder and zip file, so it holds no control character and none "
                               "of < > : \" / \\ | ? *, which Windows keeps out of file names";
    // Such a name would be refused late or not at all by Windows itself: the folder would be made,
    // but under the name without the dot or space.
    const std::string kEnd =
        "Windows drops a dot or space at the end of a folder's name, so the kit's folder would be another";
    // A device is found in any case and by the part before the first dot, without the spaces at
    // its end: "aux.old" is refused for aux, "PRN .x" for PRN. The message names that part first
    // and the whole name after it. The rows that are not UTF-8 are a first byte without its
    // second, and the two forms UTF-8 forbids.
    const struct {
        std::string name, message;
    } cases[] = {
        {"CON", "bad kit name \"CON\": Windows keeps CON for a device, so no folder or zip file CON can be made there"},
        {"nul", "bad kit name \"nul\": Windows keeps nul for a device, so no folder or zip file nul can be made there"},
        {"Com1", "bad kit name \"Com1\": Windows keeps Com1 for a device, so no folder or zip file Com1 can be made "
                 "there"},
        {"lpt9", "bad kit name \"lpt9\": Windows keeps lpt9 for a device, so no folder or zip file lpt9 can be made "
                 "there"},
        {"aux.old", "bad kit name \"aux.old\": Windows keeps aux for a device, so no folder or zip file aux.old can "
                    "be made there"},
        {"PRN .x", "bad kit name \"PRN .x\": Windows keeps PRN for a device, so no folder or zip file PRN .x can be "
                   "made there"},
        {"", "bad kit name \"\": a kit file is NAME.kit, and NAME is not empty"},
        {"a:b", "bad kit name \"a:b\": " + kChars},
        {"a*", "bad kit name \"a*\": " + kChars},
        {"a?", "bad kit name \"a?\": " + kChars},
        {"a|b", "bad kit name \"a|b\": " + kChars},
        {"a<b>", "bad kit name \"a<b>\": " + kChars},
        {"a\"b", "bad kit name \"a\"b\": " + kChars},
        {"a\\b", "bad kit name \"a\\b\": " + kChars},
        {"a\tb", "bad kit name \"a\tb\": " + kChars},
        {"a.", "bad kit name \"a.\": " + kEnd},
        {"a ", "bad kit name \"a \": " + kEnd},
        {"\xC3(", "bad kit name \"\xC3(\": not UTF-8 text"},
        {"\xED\xA0\x80", "bad kit name \"\xED\xA0\x80\": not UTF-8 text"},  // a surrogate
        {"\xC0\xAF", "bad kit name \"\xC0\xAF\": not UTF-8 text"},          // an overlong "/"
        {std::string(201, 'a'),
         "bad kit name \"" + std::string(201, 'a') + "\": 201 bytes; a kit's name is at most 200"},
    };
    // The name is added to a failure because the message alone is hard to place among so many
    // rows.
    for (const auto& c : cases) EXPECT_EQ(gaugekit::KitNameError(c.name), c.message) << c.name;
}

// A kit file of the test's own in its scratch folder, removed at the end.
class KitFileOnDisk : public ScratchTest {
protected:
    // Returns the path it wrote to, which a test hands to ReadKit and then expects at the head of
    // the messages.
    std::string WriteKit(const std::string& relative, const std::string& text)
    {
        Write(relative, text);
        return Path(relative);
    }
};

TEST_F(KitFileOnDisk, TheKitsNameIsItsFilesWithSpacesAndAnyLetters)
{
    // ".kit" in any case, as Explorer hands on a name spelt "PATHS.KIT".
    for (const char* name : {"my kit.kit", "\xC3\x84rger.kit", "\xE6\xB5\x8B\xE8\xAF\x95.kit", "example_BATTERY.kit",
                             "PATHS.KIT", "Mixed.Kit"}) {
        // The space in the folder's name checks that the whole path is kept together and that the
        // kit's name is taken from its last part.
        std::string path = WriteKit(std::string("sub folder/") + name, "switch A SWT00001\n");
        Kit kit;
        std::vector<std::string> faults;
        EXPECT_TRUE(gaugekit::ReadKit(path, &kit, &faults)) << path << (faults.empty() ? "" : faults[0]);
        std::string base = name;
        // Drops the four characters of ".kit" in whatever case they were written; the rest keeps
        // its own case, so PATHS.KIT gives PATHS.
        EXPECT_EQ(kit.name, base.substr(0, base.size() - 4));
        // The path as it was handed over, the counterpart of the "t.kit" that the tests of
        // ParseKit pass themselves.
        EXPECT_EQ(kit.shown, path);
        EXPECT_EQ(kit.gauges.size(), 1u);
    }
}

// Goes through the ways a path can fail before a line of it is parsed. In each case there is one
// fault, with the path in front and no line number.
TEST_F(KitFileOnDisk, AKitFileIsAPlainFileNamedNameDotKit)
{
    // The name ends in .kit, so it is the kind of thing found there that is refused, and not how
    // it is called.
    std::string folder = Path("folder.kit"), error;
    ASSERT_TRUE(gaugekit::MakeDirectories(folder, &error)) << error;
    // Its content is a good kit, which leaves the name as the one thing wrong with it.
    const std::string panel = WriteKit("panel.txt", "switch A SWT00001\n");
    // Refused by its name: on Windows no file of that name can be made, let alone read.
    const std::string device = Path("CON.kit");
    // Two bytes over the limit, 262144 + 2 = 262146, and one long comment: if it were read after
    // all, the fault would be the missing gauge instead of the size.
    const std::string big = WriteKit("big.kit", std::string(256 * 1024 + 2, ';'));
    const std::string missing = Path("missing.kit");
    const struct {
        std::string path, fault;
    } cases[] = {
        {panel, panel + ": a kit file is named NAME.kit, not \"panel.txt\""},
        {folder, folder + ": a folder, not a kit file"},
        {missing, missing + ": cannot be read: no such file"},
        {device, device + ": bad kit name \"CON\": Windows keeps CON for a device, so no folder or zip file CON can "
                          "be made there"},
        {big, big + ": 262146 bytes; a kit file is at most 262144 bytes"},
    };
    for (const auto& c : cases) {
        Kit kit;
        std::vector<std::string> faults;
        EXPECT_FALSE(gaugekit::ReadKit(c.path, &kit, &faults)) << c.path;
        // ReadKit starts with an empty list in each turn, so a fault left over from the row before
        // cannot pass for this one.
        EXPECT_EQ(faults, std::vector<std::string>{c.fault});
    }
}

TEST_F(KitFileOnDisk, ADeviceIsRefusedWithoutOpeningIt)
{
    // NUL opens the null device wherever it stands; reading it would give an empty kit.
    std::string path = Path("NUL"), bytes, error;
    // Asks for the kind first; a reader can decide from it alone without opening the path.
    EXPECT_EQ(gaugekit::KindOf(path), gaugekit::FileKind::kOther);
    // Must fail although the null device could be opened and would give no bytes, which are well
    // within the limit of 100.
    EXPECT_FALSE(gaugekit::ReadWholeFile(path, 100, &bytes, &error));
    EXPECT_EQ(error, "not a plain file: a pipe, a device or a socket");
}

// A pipe the build made (GAUGEKIT_TEST_FIFO): it would hang a reader that opened it and waited.
TEST(KitFifoTest, APipeIsRefusedAtOnce)
{
    // The path comes from outside because the test cannot make the pipe itself; without the
    // variable there is nothing to try.
    const char* fifo = getenv("GAUGEKIT_TEST_FIFO");
    if (!fifo) GTEST_SKIP() << "GAUGEKIT_TEST_FIFO names no pipe";
    Kit kit;
    std::vector<std::string> faults;
    // With nobody writing to the pipe, a reader that waited for it would stop here, so a mistake
    // shows as a test that does not end rather than as a failed check.
    EXPECT_FALSE(gaugekit::ReadKit(fifo, &kit, &faults));
    // The path is whatever the variable held, so it is taken from there.
    EXPECT_EQ(faults, std::vector<std::string>{std::string(fifo) +
                                               ": not a plain file but a pipe, a device or a socket: a kit is read "
                                               "from a file"});
}

}  // namespace

namespace {

// The window's line, the gauge lines' form and each control's placard, as the kit gives them.
TEST(KitWindowTest, TheWindowLinesAndPlacards)
{
    // One kit with the three lines that are not gauges' and a gauge for each case of a placard.
    Kit kit = Read("window \"Electrics panel\" position=7 visible=yes ident=105\ngauge_lines later\n"
                   "switch MASTER_BAT SWT00001\nswitch ALT SWT00002 label=\"ALT|FIELD\"\nswitch3 L SWT00003 label=none\n"
                   "lamp ON SWT00001 label=\"ON\"\nlamp OFF SWT00002\n");
    EXPECT_EQ(kit.window.title, "Electrics panel");
    EXPECT_EQ(kit.window.position, 7);
    // A number and not a bool, compared with 1 for visible=yes.
    EXPECT_EQ(kit.window.visible, 1);
    EXPECT_EQ(kit.window.ident, 105);
    // This title is of a window the kit makes itself; "window into" is what sets the flag.
    EXPECT_FALSE(kit.window.existing);
    // Set by "gauge_lines later"; the last check of this test shows it unset in a kit without such
    // a line.
    EXPECT_TRUE(kit.namedGauges);
    // In the order of the gauges. A control without label= gets its name with a space for the
    // underscore, so MASTER_BAT becomes MASTER BAT; label=none leaves it without a placard. For a
    // lamp it is the other way about: it has a placard only if its line gives one.
    const std::vector<std::vector<std::string>> placards = {{"MASTER BAT"}, {"ALT", "FIELD"}, {}, {"ON"}, {}};
    for (size_t i = 0; i < placards.size(); ++i) EXPECT_EQ(kit.gauges[i].placard, placards[i]) << kit.gauges[i].name;

    // A quoted title after "into" goes to existingTitle, a bare number to existingNumber, as the
    // check of "window into 3" shows.
    Kit into = Read("window into \"Main Panel\"\nswitch A SWT00001\n");
    EXPECT_TRUE(into.window.existing);
    EXPECT_EQ(into.window.existingTitle, "Main Panel");
    EXPECT_EQ(Read("window into 3\nswitch A SWT00001\n").window.existingNumber, 3);
    EXPECT_FALSE(Read("switch A SWT00001\n").namedGauges);
}

TEST(KitWindowTest, EachBadWindowOrPlacardIsRefusedWithItsMessage)
{
    // Each row is a whole kit, and some have no gauge. The expected text is the beginning of a
    // message, which keeps long ones such as the window line's syntax out of the table.
    const struct {
        const char* text;
        const char* fault;
    } cases[] = {
        {"window Cockpit\n", "t.kit:1: a window's title is quoted, such as \"Cockpit\"; not Cockpit"},
        {"window \"C\" position=9\n", "t.kit:1: bad position \"position=9\": position= is the host's code of where the "
                                      "window stands, 0 (upper left) to 8 (lower right)"},
        {"window \"C\" visible=1\n", "t.kit:1: bad visible \"visible=1\": visible=yes or visible=no"},
        {"window \"C\" size=3\n", "t.kit:1: unknown field \"size=3\": a window line is "},
        {"window \"C // x\"\n", "t.kit:1: the title \"C // x\" starts or ends with a space or holds ; or //"},
        {"window \"A\"\nwindow \"B\"\n", "t.kit:2: a second window line: line 1 gives it already, and a kit has one"},
        {"window into Main\n", "t.kit:1: bad window \"Main\": a window the aircraft has is named by its quoted title"},
        {"gauge_lines named\n", "t.kit:1: a gauge_lines line is \"gauge_lines host\""},
        {"switch A SWT00001 label=MAIN\n", "t.kit:1: bad label \"label=MAIN\": a placard is quoted"},
        {"switch A SWT00001 label=\"A|B|C\"\n", "t.kit:1: the label \"A|B|C\" has 3 lines; a placard has one or two"},
        {"switch A SWT00001 label=\"A\" label=none\n", "t.kit:1: label= is given twice"},
        {"switch A SWT00001 label=\"OPEN\n", "t.kit:1: the label label=\"OPEN has no closing quote"},
        {"switch A SWT00001\nannunciator B \"B\" when A label=\"B\"\n", "t.kit:2: an annunciator takes no label=: its legend names it"},
    };
    for (const auto& c : cases) {
        // Refused has already checked that the kit is not accepted; what remains is to look at the
        // first fault.
        const std::vector<std::string> faults = Refused(c.text);
        // Stops before faults[0] is read from an empty list.
        ASSERT_FALSE(faults.empty()) << c.text;
        // rfind with position 0 can find the text at the very start or not at all, so 0 means that
        // the message begins with it. What follows in the message, and any further faults, are not
        // compared here.
        EXPECT_EQ(faults[0].rfind(c.fault, 0), 0u) << faults[0];
    }
}

}  // namespace
