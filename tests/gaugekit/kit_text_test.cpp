// kit_text_test.cpp - the kit file as gaugekit reads it: every kind of line, good and bad, with the
// exact message a bad one gives; the checks across lines; line ends; the names of kits and gauges;
// and the kit file itself, which must be a plain file.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "files.h"
#include "kit_file.h"
#include "names.h"
#include "test_support.h"

namespace {

using gaugekit::GaugeKind;
using gaugekit::Kit;
using gaugekit::KitGauge;

// Every line below is tried as line 3 of this kit, whose gauges it may name.
constexpr char kBase[] = "switch BATTERY SWT00010   # the battery master\nlamp BATTERY_ON follows BATTERY green\n";
// These strings repeat the parser's wording in full, so a reworded message fails here until both
// sides agree. They must stay above kBadLines: objects of one source file are built in the order
// they are written, and that table joins them into its messages.
const std::string kSwitchSyntax = "a switch line is \"switch NAME STATE_NAME\", then at=X,Y or art=DIR";
// Two forms share one text because a lamp takes its state either directly or from a switch. The
// same text ends the message for a missing field and the one for an unknown field.
const std::string kLampSyntax = "a lamp line is \"lamp NAME STATE_NAME [COLOUR]\" or \"lamp NAME follows SWITCH "
                                "[COLOUR]\", then at=X,Y or art=DIR";
const std::string kBadName = "a name is 1 to 32 of A-Z, 0-9 and _, starting with a letter";
const std::string kBadArt = "a folder below the kit file's own, each part of A-Z, a-z, 0-9, _, - and . (not starting "
                            "with . or -), parts joined by /";
// The limits leave room for the whole switch inside 4096 x 4096: 4096 - 4027 is 69 pixels across
// and 4096 - 3985 is 111 pixels down. If the size of a switch changes, these numbers and the edge
// rows of both tables change with it.
const std::string kSwitchPlace = "at=X,Y takes two whole numbers, X from 0 to 4027 and Y from 0 to 3985, so that the "
                                 "switch lies on a panel of at most 4096 x 4096 pixels";
// A lamp needs 45 pixels each way, 4096 - 4051, so it may stand nearer the right and bottom edges
// than a switch may.
const std::string kLampPlace = "at=X,Y takes two whole numbers, X from 0 to 4051 and Y from 0 to 4051, so that the "
                               "lamp lies on a panel of at most 4096 x 4096 pixels";

// One line of a kit and the gauge it must give. The rows fill the fields by position, so a new or
// moved field means changing every row of kGoodLines.
struct GoodLine {
    std::string line;
    GaugeKind kind;
    // When the line says follows, stateName is the one taken from the switch. The colour is empty
    // for a switch, and red for a lamp whose line gives none.
    std::string name, stateName, colour;
    // Tells a line with at= from one without, which x and y alone could not do: both are 0 when no
    // place is given, and 0 is also a valid coordinate.
    bool placed;
    int x, y;
    // Both stay empty when the line does not give them. follows keeps the name of the switch,
    // beside the state name that was looked up through it.
    std::string art, follows;
};

const GoodLine kGoodLines[] = {
    {"switch PUMP SWT00020", GaugeKind::kSwitch, "PUMP", "SWT00020", "", false, 0, 0, "", ""},
    {"  switch\tPUMP \t SWT00020  ", GaugeKind::kSwitch, "PUMP", "SWT00020", "", false, 0, 0, "", ""},
    {"switch PUMP SWT00020 at=0,3985", GaugeKind::kSwitch, "PUMP", "SWT00020", "", true, 0, 3985, "", ""},
    {"switch PUMP SWT00020 at=4027,0", GaugeKind::kSwitch, "PUMP", "SWT00020", "", true, 4027, 0, "", ""},
    {"switch PUMP SWT00020 art=art/pump at=5,6", GaugeKind::kSwitch, "PUMP", "SWT00020", "", true, 5, 6, "art/pump",
     ""},
    {"switch PUMP SWT00020 ; comment", GaugeKind::kSwitch, "PUMP", "SWT00020", "", false, 0, 0, "", ""},
    {"switch PUMP SWT00020#comment", GaugeKind::kSwitch, "PUMP", "SWT00020", "", false, 0, 0, "", ""},
    {"switch A SWT99999", GaugeKind::kSwitch, "A", "SWT99999", "", false, 0, 0, "", ""},
    {"switch A2345678901234567890123456789012 SWT00020", GaugeKind::kSwitch, "A2345678901234567890123456789012",
     "SWT00020", "", false, 0, 0, "", ""},
    {"switch COM SWT00020", GaugeKind::kSwitch, "COM", "SWT00020", "", false, 0, 0, "", ""},
    {"switch CON1 SWT00020", GaugeKind::kSwitch, "CON1", "SWT00020", "", false, 0, 0, "", ""},
    {"switch TAVR_TOGGLE2 SWT00020", GaugeKind::kSwitch, "TAVR_TOGGLE2", "SWT00020", "", false, 0, 0, "", ""},
    {"lamp FUEL_LOW SWT00042", GaugeKind::kLamp, "FUEL_LOW", "SWT00042", "red", false, 0, 0, "", ""},
    {"lamp FUEL_LOW SWT00010 blue", GaugeKind::kLamp, "FUEL_LOW", "SWT00010", "blue", false, 0, 0, "", ""},
    {"lamp FUEL_LOW follows BATTERY", GaugeKind::kLamp, "FUEL_LOW", "SWT00010", "red", false, 0, 0, "", "BATTERY"},
    {"lamp FUEL_LOW follows BATTERY white at=1,2 art=x.y/a_b-c", GaugeKind::kLamp, "FUEL_LOW", "SWT00010", "white",
     true, 1, 2, "x.y/a_b-c", "BATTERY"},
    {"lamp FUEL_LOW SWT00042 at=1,2", GaugeKind::kLamp, "FUEL_LOW", "SWT00042", "red", true, 1, 2, "", ""},
    {"lamp FUEL_LOW SWT00042 at=4051,4051", GaugeKind::kLamp, "FUEL_LOW", "SWT00042", "red", true, 4051, 4051, "", ""},
    {"lamp FOLLOWS SWT00042 amber", GaugeKind::kLamp, "FOLLOWS", "SWT00042", "amber", false, 0, 0, "", ""},
};

// A line and the one message it must give, without the "t.kit:3: " in front, which the test adds.
struct BadLine {
    std::string line, message;
};

// Each row expects a single message, so rows with more than one oddity also fix which check speaks
// first: Tavr_Bulb is refused for its small letters, not as a delivered module's name. Fields are
// split at blanks, so "at= 1,2" is refused as "at=" and nothing is said of "1,2". A colour counts
// only straight after the state or switch; after at=1,2 the word red is an unknown field.
const BadLine kBadLines[] = {
    {"toggle PUMP SWT00020", "unknown kind \"toggle\": a line starts with switch or lamp"},
    {"Switch PUMP SWT00020", "unknown kind \"Switch\": a line starts with switch or lamp"},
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
    {"lamp PUMP_ON SWT00010 at= 1,2", "bad position \"at=\": " + kLampPlace},
    // A switch stands off the panel's edge sooner than a lamp; the bench refused these.
    {"switch PUMP SWT00020 at=4095,4000", "bad position \"at=4095,4000\": " + kSwitchPlace},
    {"switch PUMP SWT00020 at=4028,0", "bad position \"at=4028,0\": " + kSwitchPlace},
    {"switch PUMP SWT00020 at=0,3986", "bad position \"at=0,3986\": " + kSwitchPlace},
    {"lamp PUMP_ON SWT00010 at=1,2 at=3,4", "at= is given twice"},
    {"lamp PUMP_ON SWT00010 art=a art=b", "art= is given twice"},
    {"switch PUMP SWT00020 art=../outside", "bad art folder \"../outside\": " + kBadArt},
    {"switch PUMP SWT00020 art=a/../../b", "bad art folder \"a/../../b\": " + kBadArt},
    {"switch PUMP SWT00020 art=/etc", "bad art folder \"/etc\": " + kBadArt},
    {"switch PUMP SWT00020 art=a\\b", "bad art folder \"a\\b\": " + kBadArt},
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

// Parses text that must be refused and hands back all its faults, so that callers can compare the
// complete list. The text goes in directly, with "t.kit" as the name shown in messages and "t" as
// the kit's name; no file is touched.
std::vector<std::string> Refused(const std::string& text)
{
    Kit kit;
    std::vector<std::string> faults;
    // EXPECT and not ASSERT: a failed ASSERT leaves by a plain return, which does not compile in a
    // function that returns a value.
    EXPECT_FALSE(gaugekit::ParseKit(text, "t.kit", "t", &kit, &faults)) << text;
    return faults;
}

// The counterpart of Refused, for text that must parse. After a failure it still returns the kit,
// so callers check the number of gauges before they index into it.
Kit Read(const std::string& text)
{
    Kit kit;
    std::vector<std::string> faults;
    // The first fault says why a good text was refused; the text itself is printed when the parser
    // failed without giving any.
    EXPECT_TRUE(gaugekit::ParseKit(text, "t.kit", "t", &kit, &faults)) << (faults.empty() ? text : faults[0]);
    return kit;
}

TEST(KitLineTest, EachGoodLineGivesItsGauge)
{
    for (size_t row = 0; row < std::size(kGoodLines); ++row) {
        const GoodLine& expected = kGoodLines[row];
        // Names the row in any failure up to the end of this pass of the loop, including one
        // raised inside Read.
        SCOPED_TRACE("row " + std::to_string(row) + ": " + expected.line);
        Kit kit = Read(kBase + expected.line + "\n");
        // Must stop the test here: gauges[2] below would read past the end if the line gave no
        // gauge. It ends the whole test, so later rows are not tried after such a failure.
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
        // Lines count from 1, and the two lines of kBase come first.
        EXPECT_EQ(gauge.line, 3);
        EXPECT_EQ(kit.name, "t");
    }
}

TEST(KitLineTest, CommentsAndBlankLinesGiveNoGauge)
{
    for (const char* line : {"# a comment alone", "; another", "   ", "\t", ""}) {
        // Two gauges are those of kBase alone. The std::string is needed because two C strings
        // cannot be added. The empty string tries a line with nothing on it, not even a blank.
        EXPECT_EQ(Read(kBase + std::string(line) + "\n").gauges.size(), 2u) << line;
    }
}

TEST(KitLineTest, EachBadLineIsRefusedWithItsMessage)
{
    for (size_t row = 0; row < std::size(kBadLines); ++row) {
        const BadLine& bad = kBadLines[row];
        SCOPED_TRACE("row " + std::to_string(row) + ": " + bad.line);
        // Comparing whole lists also catches a second fault for the same line, for example a bad
        // name that is reported again by the checks across lines.
        EXPECT_EQ(Refused(kBase + bad.line + "\n"), std::vector<std::string>{"t.kit:3: " + bad.message});
    }
}

TEST(KitFileTest, TheExampleKitsShapeIsReadWholeWhateverItsLineEnds)
{
    const std::vector<std::string> lines = {"# electrical panel",
                                            "switch BATTERY      SWT00010",
                                            "lamp   BATTERY_ON   follows BATTERY   green",
                                            "switch PITOT_HEAT   SWT00011",
                                            "lamp   PITOT_ON     follows PITOT_HEAT amber",
                                            "lamp   OTHER_LAMP   SWT00042          red      # made elsewhere"};
    for (const char* end : {"\n", "\r\n", "\r"}) {
        // Reading end[1] is fine for the one-character ends too: it is then the terminating zero,
        // which picks "CR".
        SCOPED_TRACE(end[0] == '\r' ? (end[1] ? "CR LF" : "CR") : "LF");
        std::string text;
        // The last line gets a line end as well, and one text never mixes two kinds.
        for (const std::string& line : lines) text += line + end;
        Kit kit = Read(text);
        ASSERT_EQ(kit.gauges.size(), 5u);
        const struct {
            GaugeKind kind;
            const char *name, *stateName, *colour;
            int line;
        } expected[] = {{GaugeKind::kSwitch, "BATTERY", "SWT00010", "", 2},
                        {GaugeKind::kLamp, "BATTERY_ON", "SWT00010", "green", 3},
                        {GaugeKind::kSwitch, "PITOT_HEAT", "SWT00011", "", 4},
                        {GaugeKind::kLamp, "PITOT_ON", "SWT00011", "amber", 5},
                        {GaugeKind::kLamp, "OTHER_LAMP", "SWT00042", "red", 6}};
        for (size_t i = 0; i < std::size(expected); ++i) {
            EXPECT_EQ(kit.gauges[i].kind, expected[i].kind) << i;
            EXPECT_EQ(kit.gauges[i].name, expected[i].name) << i;
            EXPECT_EQ(kit.gauges[i].stateName, expected[i].stateName) << i;
            EXPECT_EQ(kit.gauges[i].colour, expected[i].colour) << i;
            EXPECT_EQ(kit.gauges[i].line, expected[i].line) << i;
        }
        // A note is no fault: the kit is still accepted. Only OTHER_LAMP earns one, since both
        // other lamps have their state from a switch of the kit.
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
    // A_ON names a switch that comes two lines later, so follows can be settled only once all
    // lines are read. Settling it line by line would refuse this kit.
    Kit kit = Read("lamp A_ON follows A\nlamp B_ON SWT00002\nswitch A SWT00001\nswitch B SWT00002\n");
    std::vector<std::string> states;
    for (const KitGauge& gauge : kit.gauges) states.push_back(gauge.stateName);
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
    // Line faults first, then the faults across lines.
    EXPECT_EQ(Refused("switch A SWT00001\nswitch A SWT00002\nlamp b SWT1\n"),
              (std::vector<std::string>{"t.kit:3: bad name \"b\": " + kBadName,
                                        "t.kit:2: two modules named A: the first is on line 1"}));
}

TEST(KitFileTest, AKitWithoutGaugesIsRefused)
{
    for (const char* text : {"# nothing here\n\n", "", "\r\n\r\n"}) {
        // This fault concerns the kit as a whole, so it has no line number after t.kit.
        EXPECT_EQ(Refused(text), std::vector<std::string>{"t.kit: the kit names no gauge"});
    }
}

TEST(KitFileTest, AtMostAHundredGauges)
{
    std::string lines;
    // All hundred lamps share SWT00001, which lamps may do and switches may not. No switch
    // publishes it either, but that leads at most to notes, so the limit is the only thing tested.
    for (int i = 0; i < 100; ++i) lines += "lamp L" + std::to_string(i) + " SWT00001\n";
    EXPECT_EQ(Read(lines).gauges.size(), 100u);
    EXPECT_EQ(Refused(lines + "lamp L100 SWT00001\n"),
              std::vector<std::string>{"t.kit:101: a kit holds at most 100 gauges"});
}

TEST(KitFileTest, OnlyPlainAscii)
{
    // Columns count bytes from 1: "lamp B" takes six, so 0xC3 is in column 7. The 0x84 after it is
    // not ASCII either, but only the first such byte is reported.
    EXPECT_EQ(Refused("switch A SWT00001\nlamp B\xC3\x84 SWT00001\n"),
              std::vector<std::string>{"t.kit:2: only plain ASCII text is read: byte 0xC3 in column 7"});
    // The length is given because a string built from a plain literal would end at the zero byte.
    // The visible text is 17 bytes, the zero is the 18th and the line end the 19th.
    EXPECT_EQ(Refused(std::string("switch A SWT00001\0\n", 19)),
              std::vector<std::string>{"t.kit:1: only plain ASCII text is read: byte 0x00 in column 18"});
    // The mark's three bytes are not ASCII, so they must be skipped before the check above
    // applies. at(0) throws, where [0] would read past the end if no gauge came back.
    EXPECT_EQ(Read("\xEF\xBB\xBFswitch A SWT00001\n").gauges.at(0).name, "A");  // a byte-order mark first
}

TEST(KitFileTest, AKitFileIsAtMost256KB)
{
    // 256 * 1024 is 262144, so this is one byte over. The text is one long comment; the size fault
    // alone is expected, not a second one for the lack of gauges.
    EXPECT_EQ(Refused(std::string(256 * 1024 + 1, '#')),
              std::vector<std::string>{"t.kit: 262145 bytes; a kit file is at most 262144 bytes"});
    // Exactly at the limit the size is accepted, and the text gets as far as being found empty of
    // gauges.
    EXPECT_EQ(Refused(std::string(256 * 1024, '#')), std::vector<std::string>{"t.kit: the kit names no gauge"});
}

// The kit's name becomes a folder and a zip file, on Windows too.
TEST(KitNameTest, AnyNameWindowsGivesAFolderIsAKitsName)
{
    // Several names only resemble the refused ones: CON1, COMx, NULL and consoles contain or
    // extend a device's name without being one. Blanks inside, a leading - and letters beyond
    // ASCII are all allowed, unlike in gauge names.
    for (const char* name : {"example", "my kit", "example_BATTERY", "-x", "a.b", "Cessna 172 (left)", "CON1", "COMx",
                             "NULL", "consoles", "\xC3\x84rger", "\xE2\x9C\x88 panel", "a%b#c;d=e!f,g"}) {
        // An empty string means the name is accepted; otherwise the result is the message.
        EXPECT_EQ(gaugekit::KitNameError(name), "") << name;
    }
    // The longest name allowed; the table of refused names below has the one with 201. The count
    // is in bytes, so letters beyond ASCII use it up faster.
    EXPECT_EQ(gaugekit::KitNameError(std::string(200, 'a')), "");
}

TEST(KitNameTest, NamesWindowsCannotGiveAFolderAreRefused)
{
    const std::string kChars = "it names the kit's folder and zip file, so it holds no control character and none "
                               "of < > : \" / \\ | ? *, which Windows keeps out of file names";
    const std::string kEnd =
        "Windows drops a dot or space at the end of a folder's name, so the kit's folder would be another";
    // Device names are matched in any case and shown as typed. The part before the dot decides:
    // aux.old is refused for aux, and "PRN .x" for PRN, with the blank before the dot dropped too.
    // "\xC3(" is not UTF-8 because 0xC3 opens a two-byte letter and "(" cannot be its second byte.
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
    for (const auto& c : cases) EXPECT_EQ(gaugekit::KitNameError(c.name), c.message) << c.name;
}

// A kit file of the test's own in its scratch folder, removed at the end.
class KitFileOnDisk : public ::testing::Test {
protected:
    // Clears the folder before making it, so files left by an interrupted run cannot change a
    // result. Removal has to succeed when there is nothing to remove, as after a run that tidied
    // up. A failed ASSERT here keeps the test body from running.
    void SetUp() override
    {
        folder_ = WorkPath("kit_text_test");
        std::string error;
        ASSERT_TRUE(gaugekit::RemoveTree(folder_, &error)) << error;
        ASSERT_TRUE(gaugekit::MakeDirectories(folder_, &error)) << error;
    }
    void TearDown() override
    {
        std::string error;
        EXPECT_TRUE(gaugekit::RemoveTree(folder_, &error)) << error;
    }
    // Writes one file below the scratch folder and returns its full path, ready for ReadKit. The
    // folders above it are made first, so the name may itself contain a folder, as "sub folder/my
    // kit.kit" does.
    std::string Write(const std::string& name, const std::string& text)
    {
        std::string path = gaugekit::JoinPath(folder_, name), error;
        EXPECT_TRUE(gaugekit::MakeDirectories(gaugekit::ParentPath(path), &error)) << error;
        EXPECT_TRUE(gaugekit::WriteWholeFile(path, text, &error)) << error;
        return path;
    }
    std::string folder_;
};

TEST_F(KitFileOnDisk, TheKitsNameIsItsFilesWithSpacesAndAnyLetters)
{
    for (const char* name : {"my kit.kit", "\xC3\x84rger.kit", "\xE6\xB5\x8B\xE8\xAF\x95.kit", "example_BATTERY.kit"}) {
        // The blank in the folder's name must not end up in the kit's name, which comes from the
        // last part of the path.
        std::string path = Write(std::string("sub folder/") + name, "switch A SWT00001\n");
        Kit kit;
        std::vector<std::string> faults;
        EXPECT_TRUE(gaugekit::ReadKit(path, &kit, &faults)) << path << (faults.empty() ? "" : faults[0]);
        std::string base = name;
        // The last 4 bytes are ".kit", so "my kit.kit" must give "my kit".
        EXPECT_EQ(kit.name, base.substr(0, base.size() - 4));
        // The path is kept just as it was passed in; the faults and notes put this in front of
        // their text.
        EXPECT_EQ(kit.shown, path);
        EXPECT_EQ(kit.gauges.size(), 1u);
    }
}

TEST_F(KitFileOnDisk, AKitFileIsAPlainFileNamedNameDotKit)
{
    // The folder has a proper kit name, so only its being a folder can be the reason for refusing
    // it.
    std::string folder = gaugekit::JoinPath(folder_, "folder.kit"), error;
    ASSERT_TRUE(gaugekit::MakeDirectories(folder, &error)) << error;
    // The contents are a valid kit, which leaves the ending .txt as the only thing wrong.
    const std::string panel = Write("panel.txt", "switch A SWT00001\n");
    // Refused by its name: on Windows no file of that name can be made, let alone read.
    const std::string device = gaugekit::JoinPath(folder_, "CON.kit");
    // Two bytes over 262144, and nothing but a comment, so the size is the only fault to find.
    const std::string big = Write("big.kit", std::string(256 * 1024 + 2, ';'));
    const std::string missing = gaugekit::JoinPath(folder_, "missing.kit");
    // The missing file and CON.kit are both never created, yet their faults differ: the name is
    // judged before anyone looks whether the file exists.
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
        // One fault each, starting with the path as given and without a line number, since no line
        // of the file is to blame.
        EXPECT_EQ(faults, std::vector<std::string>{c.fault});
    }
}

TEST_F(KitFileOnDisk, ADeviceIsRefusedWithoutOpeningIt)
{
    // NUL opens the null device wherever it stands; reading it would give an empty kit.
    std::string path = gaugekit::JoinPath(folder_, "NUL"), bytes, error;
    // The test creates nothing under this name; the kind has to come from the name's own meaning
    // to the system.
    EXPECT_EQ(gaugekit::KindOf(path), gaugekit::FileKind::kOther);
    // Reading must refuse by itself, without relying on a caller to ask KindOf first.
    EXPECT_FALSE(gaugekit::ReadWholeFile(path, 100, &bytes, &error));
    EXPECT_EQ(error, "not a plain file: a pipe, a device or a socket");
}

// A pipe the build made (GAUGEKIT_TEST_FIFO): it would hang a reader that opened it and waited.
TEST(KitFifoTest, APipeIsRefusedAtOnce)
{
    const char* fifo = getenv("GAUGEKIT_TEST_FIFO");
    // Without the variable the test counts as skipped, not as failed, so the suite also runs where
    // no pipe was made.
    if (!fifo) GTEST_SKIP() << "GAUGEKIT_TEST_FIFO names no pipe";
    Kit kit;
    std::vector<std::string> faults;
    // Opening a pipe for reading normally waits until something opens it for writing, so the
    // refusal must come before the open. If that order is lost, this test hangs here and reports
    // no failure.
    EXPECT_FALSE(gaugekit::ReadKit(fifo, &kit, &faults));
    EXPECT_EQ(faults, std::vector<std::string>{std::string(fifo) +
                                               ": not a plain file but a pipe, a device or a socket: a kit is read "
                                               "from a file"});
}

}  // namespace
