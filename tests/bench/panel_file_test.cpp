// panel_file_test.cpp - the bench's panel files and command line: what is read, what is refused and
// which line a message names; an aircraft's panel.cfg read into the windows the host makes, and
// where each kind of panel file finds its modules.
#include "bench_options.h"
#include "bench_panel.h"
#include "bench_test_support.h"
#include "message_text.h"
#include "module_lookup.h"
#include "panel_file.h"
#include "path_text.h"
#include "test_support.h"

namespace {

using namespace std::string_literals;  // panel texts that hold a NUL byte

// The expected gauges stand in file order, and the test compares them by index, so an entry that
// spans several lines must list them as they appear in the text.
struct GoodPanel {
    std::string text;
    // A line number counts from 1 and takes in blank lines, comments and section headers, so it is
    // the line an editor shows and not the gauge's position in the list.
    std::vector<PanelGauge> gauges;  // line numbers included
};

const GoodPanel kGoodPanels[] = {
    {"gauge00=TAVR_TOGGLE!TAVR_TOGGLE, 16, 16\n", {{"gauge00", "TAVR_TOGGLE", "TAVR_TOGGLE", 16, 16, 1}}},
    // Space around every part, tabs, CRLF, no newline at the end.
    {"  gauge07 \t=  TAVR_BULB ! TAVR_BULB ,\t88 ,  -4  \r\n", {{"gauge07", "TAVR_BULB", "TAVR_BULB", 88, -4, 1}}},
    // Comments of both kinds, whole-line and after a gauge; section headers; blank lines.
    {"; a panel\n[Window00]\n\n# both kinds\ngauge00=A!A, 1, 2 ; trailing\n[Window01]\ngauge00=paired/B!B,3,4#x",
     {{"gauge00", "A", "A", 1, 2, 5}, {"gauge00", "paired/B", "B", 3, 4, 7}}},
    {"GAUGE12=Z:\\gauges\\C!C, 0, 0", {{"GAUGE12", "Z:\\gauges\\C", "C", 0, 0, 1}}},
    // A UTF-8 byte-order mark before the first line, as some editors save; the coordinate limits.
    {"\xEF\xBB\xBFgauge00=A!A, -4096, 4096\n", {{"gauge00", "A", "A", -4096, 4096, 1}}},
    {"\xEF\xBB\xBF[Window00]\ngauge01=A!A, 4096, -4096", {{"gauge01", "A", "A", 4096, -4096, 2}}},
    // Lines that end in CR alone, as a kit file saved by an old editor may, and every ending mixed.
    {"; a kit's panel\r[Window00]\rgauge00=A!A, 1, 2\rgauge01=B!B, 3, 4\r",
     {{"gauge00", "A", "A", 1, 2, 3}, {"gauge01", "B", "B", 3, 4, 4}}},
    {"gauge00=A!A, 1, 2\r\n\rgauge01=B!B, 3, 4\n\r\ngauge02=C!C, 5, 6",
     {{"gauge00", "A", "A", 1, 2, 1}, {"gauge01", "B", "B", 3, 4, 3}, {"gauge02", "C", "C", 5, 6, 5}}},
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of its
// type; without it a failing case would be shown as raw bytes of the struct. PrintToString quotes
// and escapes the text, which keeps tabs and line ends visible.
void PrintTo(const GoodPanel& c, std::ostream* out) { *out << testing::PrintToString(c.text); }

class GoodPanelTest : public testing::TestWithParam<GoodPanel> {};

TEST_P(GoodPanelTest, EveryGaugeLineIsReadWithItsLineNumber)
{
    std::vector<PanelGauge> gauges;
    // If ParsePanel returns false without giving a reason, this word shows up in the failure
    // output. The test does not check that a success leaves it alone.
    std::string error = "untouched";
    ASSERT_TRUE(ParsePanel(GetParam().text, gauges, error)) << error;
    // This has to be an ASSERT: the loop indexes the expected list by the position of the parsed
    // gauge and would run past its end if the parser returned more.
    ASSERT_EQ(gauges.size(), GetParam().gauges.size());
    for (size_t i = 0; i < gauges.size(); ++i) {
        const PanelGauge& got = gauges[i];
        const PanelGauge& want = GetParam().gauges[i];
        // The key is compared exactly, so it must come back in the case it was written in: GAUGE12
        // stays GAUGE12, although duplicate keys are found without regard to case.
        EXPECT_EQ(got.key, want.key) << "gauge " << i;
        EXPECT_EQ(got.file, want.file) << "gauge " << i;
        EXPECT_EQ(got.gauge, want.gauge) << "gauge " << i;
        EXPECT_EQ(got.x, want.x) << "gauge " << i;
        EXPECT_EQ(got.y, want.y) << "gauge " << i;
        EXPECT_EQ(got.line, want.line) << "gauge " << i;
    }
}

// Each table entry becomes a test numbered by its index, so an entry put in the middle renumbers
// the ones after it. Without this line the TEST_P body would have no cases to run on.
INSTANTIATE_TEST_SUITE_P(Panels, GoodPanelTest, testing::ValuesIn(kGoodPanels));

struct BadPanel {
    std::string text;
    // It is compared for equality, so a change to the parser's wording, quoting or line number has
    // to be made here too.
    std::string error;  // the whole message
};

// The kind of mistake decides the message. A trailing comma after y adds a fourth part, so the
// whole form is refused, while "1, " has the right number of parts and an empty y. 99999999999
// still counts as a whole number, though it does not fit 32 bits, and is reported as out of range;
// with both coordinates out of range, x is named. Columns count from 1: "gauge01=" is 8 bytes,
// "TAVR_BULB!" 10 and "TAV" 3, so the NUL stands at 22. Texts with a NUL need the s suffix, or the
// string would end there.
const BadPanel kBadPanels[] = {
    {"gauge00=A!A, 1, 2\n\nnonsense\n", "line 3: expected \"gaugeNN=FILE!GAUGE, x, y\""},
    {"gauge=A!A, 1, 2", "line 1: \"gauge\" is not \"gauge\" followed by a number"},
    {"gaugeXY=A!A, 1, 2", "line 1: \"gaugeXY\" is not \"gauge\" followed by a number"},
    {"gauge00=A!A, 1", "line 1: expected FILE!GAUGE, x, y after \"gauge00=\""},
    {"gauge00=A!A, 1, 2, 3", "line 1: expected FILE!GAUGE, x, y after \"gauge00=\""},
    {"gauge00=A!A, 1, 2,", "line 1: expected FILE!GAUGE, x, y after \"gauge00=\""},
    {"gauge00=A, 1, 2", "line 1: \"A\" is not FILE!GAUGE"},
    {"gauge00=!A, 1, 2", "line 1: \"!A\" has an empty file or gauge name"},
    {"gauge00=A!, 1, 2", "line 1: \"A!\" has an empty file or gauge name"},
    {"gauge00=A!A, 1.5, 2", "line 1: position \"1.5, 2\" is not two whole numbers"},
    {"gauge00=A!A, 1, ", "line 1: position \"1, \" is not two whole numbers"},
    {"gauge00=A!A, x, 2", "line 1: position \"x, 2\" is not two whole numbers"},
    {"gauge00=A!A, 1, 0x10", "line 1: position \"1, 0x10\" is not two whole numbers"},
    {"gauge00=A!A, 1, 99999999999", "line 1: position \"1, 99999999999\" is out of range: y goes from -4096 to 4096"},
    {"gauge00=A!A, 4097, 0", "line 1: position \"4097, 0\" is out of range: x goes from -4096 to 4096"},
    {"gauge00=A!A, -4097, 0", "line 1: position \"-4097, 0\" is out of range: x goes from -4096 to 4096"},
    {"gauge00=A!A, 20000, 20000", "line 1: position \"20000, 20000\" is out of range: x goes from -4096 to 4096"},
    {"; fine\n[Window00\n", "line 2: section header without its closing ']'"},
    {"[Window00]\ngauge00=A!A, 1, 2\ngauge00=B!B, 3, 4\n", "line 3: gauge00 is given already on line 2"},
    // Keys compare without case: one key written twice.
    {"[Window00]\ngauge00=A!A, 1, 2\nGAUGE00=B!B, 3, 4\n", "line 3: GAUGE00 is given already on line 2 (as gauge00)"},
    // A mark anywhere but first is no mark: it is part of the line.
    {"; fine\n\xEF\xBB\xBFgauge00=A!A, 1, 2", "line 2: \"\xEF\xBB\xBFgauge00\" is not \"gauge\" followed by a number"},
    {"", "no gauge line: a panel needs at least one gauge"},
    {"\xEF\xBB\xBF", "no gauge line: a panel needs at least one gauge"},
    {"; nothing but comments\n[Window00]\n", "no gauge line: a panel needs at least one gauge"},
    // A NUL byte is no text, wherever it stands: the message says where, rather than being cut short there.
    {"gauge00=A!A, 1, 2\ngauge01=TAVR_BULB!TAV\0R_BULB, 0, 0\n"s,
     "line 2: a NUL byte at column 22: a panel file is text"},
    {"; a comment\0\ngauge00=A!A, 1, 2\n"s, "line 1: a NUL byte at column 12: a panel file is text"},
    {"\rgauge00=A!A, 1, 2\r\0"s, "line 3: a NUL byte at column 1: a panel file is text"},
    // Notepad's "Unicode": every other byte a NUL.
    {"\xFF\xFEg\0a\0u\0g\0e\0"s, "the file is UTF-16 (\"Unicode\" in Notepad): save it as UTF-8 or ANSI"},
};

void PrintTo(const BadPanel& c, std::ostream* out) { *out << testing::PrintToString(c.text); }

class BadPanelTest : public testing::TestWithParam<BadPanel> {};

TEST_P(BadPanelTest, TheFirstBadLineIsNamed)
{
    std::vector<PanelGauge> gauges;
    std::string error;
    // What a refused panel leaves in gauges is not checked, so a caller should not rely on the
    // list after a false return.
    EXPECT_FALSE(ParsePanel(GetParam().text, gauges, error));
    EXPECT_EQ(error, GetParam().error);
}

INSTANTIATE_TEST_SUITE_P(Panels, BadPanelTest, testing::ValuesIn(kBadPanels));

// N gauge lines, each at its own key.
std::string PanelOf(size_t gauges)
{
    std::string text;
    // The keys are distinct (gauge0, gauge1 and so on), so the duplicate check cannot be what
    // refuses a long panel, and with one gauge to a line the line number equals the number of
    // gauges read so far.
    for (size_t i = 0; i < gauges; ++i) text += "gauge" + std::to_string(i) + "=A!A, 0, 0\n";
    return text;
}

TEST(PanelFileTest, APanelHoldsAtMost256Gauges)
{
    std::vector<PanelGauge> gauges;
    std::string error;
    EXPECT_TRUE(ParsePanel(PanelOf(kMaxPanelGauges), gauges, error)) << error;
    // The number is written out rather than taken from kMaxPanelGauges, so changing the constant
    // fails here and draws attention to the message below, which names 256 as well.
    EXPECT_EQ(gauges.size(), 256u);
    EXPECT_FALSE(ParsePanel(PanelOf(kMaxPanelGauges + 1), gauges, error));
    EXPECT_EQ(error, "line 257: one gauge too many: a panel holds at most 256");
}

TEST(PanelFileTest, AFileThatCannotBeReadIsNamedWithTheReasonInWords)
{
    std::vector<PanelGauge> gauges;
    std::string error;
    EXPECT_FALSE(ReadPanelFile(WorkPath("no-such.panel"), gauges, error));
    // 2 is the system's code for a file that is not found; the words after it come from the
    // system, so their exact text is not compared.
    EXPECT_TRUE(SaysInWords(error, "cannot read the panel file " + WorkPath("no-such.panel") + ": 2: "));
    EXPECT_FALSE(ReadPanelFile(WorkPath(""), gauges, error));  // the test's folder
    // Only the start is compared here, since the test leaves open which code and words the system
    // gives for opening a folder.
    EXPECT_THAT(error, testing::StartsWith("cannot read the panel file " + WorkPath("") + ": "));
}

TEST(PanelFileTest, APanelFileHasAtMostOneMebibyte)
{
    // A gauge line padded with a comment to the limit, and one byte past it.
    const std::string line = "gauge00=A!A, 0, 0 ;";
    // The line is 19 bytes and the newline 1, so 1048576 - 19 - 1 = 1048556 filler bytes make the
    // file exactly as long as the limit. The filler follows a ';' and so is comment, which leaves
    // one valid gauge.
    std::string full = line + std::string(kMaxPanelFileBytes - line.size() - 1, 'x') + "\n";
    std::vector<PanelGauge> gauges;
    std::string error;
    EXPECT_TRUE(ReadPanelFile(WriteWorkFile("full.panel", full), gauges, error)) << error;
    EXPECT_EQ(gauges.size(), 1u);
    // The added byte is only an empty line, which a panel may have, so nothing but the length can
    // be the reason for the refusal.
    std::string path = WriteWorkFile("over.panel", full + "\n");
    EXPECT_FALSE(ReadPanelFile(path, gauges, error));
    EXPECT_EQ(error, path + " is 1048577 bytes long: a panel file has at most 1048576");
}

TEST(PanelFileTest, AGaugeIsNamedByItsKeyInAnyCaseOrByItsExactGaugeName)
{
    // Key, file and gauge name differ from one another, so each name tried below can match through
    // one of them only.
    const PanelGauge gauge{"gauge07", "paired/TAVR_TOGGLE", "TAVR_TOGGLE", 0, 0, 1};
    for (const char* name : {"gauge07", "GAUGE07", "Gauge07", "TAVR_TOGGLE"}) {
        EXPECT_TRUE(NamesGauge(gauge, name)) << name;
    }
    // The key is compared as text and not as a number, so gauge7 does not name gauge07. The gauge
    // name must match in case, the file part is not a name for a gauge that has its own, and an
    // empty name matches nothing.
    for (const char* name : {"gauge7", "tavr_toggle", "paired/TAVR_TOGGLE", ""}) {
        EXPECT_FALSE(NamesGauge(gauge, name)) << name;
    }
}

TEST(PanelFileTest, TheShippedPanelsHoldTwoGaugesEach)
{
    for (const char* panel : {"panels/delivered.panel", "panels/paired.panel"}) {
        std::vector<PanelGauge> gauges;
        std::string error;
        // A failed ASSERT ends the whole test, so if the first panel cannot be read the second is
        // not tried.
        ASSERT_TRUE(ReadPanelFile(SourcePath(panel), gauges, error)) << error;
        ASSERT_EQ(gauges.size(), 2u) << panel;
        // The order counts: the toggle must come before the bulb in both files.
        EXPECT_EQ(gauges[0].gauge, "TAVR_TOGGLE") << panel;
        EXPECT_EQ(gauges[1].gauge, "TAVR_BULB") << panel;
    }
}

struct CommandLine {
    // These are the arguments without the program's own name: an empty list stands for a bench
    // started with nothing, which is refused for want of a panel.
    std::vector<std::string> arguments;
    std::string error;  // "" for a good one
};

// Builds the whole refusal around the click as it was typed, so the cases that share this message
// differ only in the quoted part.
std::string BadPoint(const std::string& click)
{
    return "--click takes GAUGE or GAUGE@X,Y, X and Y whole numbers from -4096 to 4096 (the gauge's pixels from its "
           "top-left corner), not \"" +
           click + "\"";
}

// --click takes values up to the next option, so "--click --scale 2" counts as a click without a
// gauge. Both ends of the point range are accepted, as in X@4096,-4096, but a space is not: "X@
// 1,2" is refused although a panel file allows spaces around its coordinates. --help makes a
// command line good even after an unknown option. A bare argument ending in .kit, in any case, is
// taken as the kit, so my.kit alone still lacks a panel.
const CommandLine kCommandLines[] = {
    {{"a.panel"}, ""},
    {{"a.panel", "--render", "o.png", "--click", "X", "Y", "--scale", "3"}, ""},
    {{"--list", "m.gau"}, ""},
    {{}, "no panel file given"},
    {{"a.panel", "b.panel"}, "one panel file only, not also \"b.panel\""},
    {{"a.panel", "--render"}, "--render needs a value"},
    {{"a.panel", "--render", "o.png", "--click"}, "--click needs at least one gauge"},
    {{"a.panel", "--render", "o.png", "--click", "--scale", "2"}, "--click needs at least one gauge"},
    {{"a.panel", "--click", "X"}, "--click goes with --render; in the window, click with the mouse"},
    {{"a.panel", "--render", "o.png", "--click", "X@0,0", "Y@-3,95", "X@4096,-4096"}, ""},
    {{"a.panel", "--render", "o.png", "--click", "X@1"}, BadPoint("X@1")},
    {{"a.panel", "--render", "o.png", "--click", "X@1,"}, BadPoint("X@1,")},
    {{"a.panel", "--render", "o.png", "--click", "X@,1"}, BadPoint("X@,1")},
    {{"a.panel", "--render", "o.png", "--click", "X@a,b"}, BadPoint("X@a,b")},
    {{"a.panel", "--render", "o.png", "--click", "X@1,2,3"}, BadPoint("X@1,2,3")},
    {{"a.panel", "--render", "o.png", "--click", "X@1.5,2"}, BadPoint("X@1.5,2")},
    {{"a.panel", "--render", "o.png", "--click", "X@ 1,2"}, BadPoint("X@ 1,2")},
    {{"a.panel", "--render", "o.png", "--click", "X@4097,0"}, BadPoint("X@4097,0")},
    {{"a.panel", "--render", "o.png", "--click", "@1,2"}, BadPoint("@1,2")},
    {{"a.panel", "--click", "X@1,2"}, "--click goes with --render; in the window, click with the mouse"},
    {{"a.panel", "--scale", "0"}, "--scale takes a whole number from 1 to 16, not \"0\""},
    {{"a.panel", "--scale", "2x"}, "--scale takes a whole number from 1 to 16, not \"2x\""},
    {{"a.panel", "--scale", "17"}, "--scale takes a whole number from 1 to 16, not \"17\""},
    {{"a.panel", "--colour", "red"}, "unknown option --colour"},
    {{"--list", "m.gau", "a.panel"}, "--list takes a module or a panel file and nothing else"},
    {{"a.panel", "--render", "o.png", "--live"}, ""},
    {{"a.panel", "--live"}, "--live goes with --render; the window always acts on the real state"},
    {{"--list", "m.gau", "--live"}, "--list takes a module or a panel file and nothing else"},
    {{"--help"}, ""},
    {{"a.panel", "--colour", "red", "--help"}, ""},
    {{"a.panel", "--render", "o.png", "--time-limit", "1"}, ""},
    {{"--list", "m.gau", "--time-limit", "3600"}, ""},
    {{"a.panel", "--time-limit", "5"},
     "--time-limit goes with --render or --list; the window waits for its gauges as the simulator does"},
    {{"a.panel", "--render", "o.png", "--time-limit", "0"},
     "--time-limit takes a whole number of seconds from 1 to 3600, not \"0\""},
    {{"a.panel", "--render", "o.png", "--time-limit", "0.5"},
     "--time-limit takes a whole number of seconds from 1 to 3600, not \"0.5\""},
    {{"a.panel", "--render", "o.png", "--time-limit", "3601"},
     "--time-limit takes a whole number of seconds from 1 to 3600, not \"3601\""},
    {{"a.panel", "--render", "o.png", "--time-limit"}, "--time-limit needs a value"},
    // A kit given, or dropped onto the bench with its panel in either order; a window by number or title.
    {{"panel.cfg", "my.kit", "--window", "Main Panel"}, ""},
    {{"MY.KIT", "panel.cfg"}, ""},
    {{"a.panel", "--kit", "a.kit", "b.kit"}, "one kit only, not also \"b.kit\""},
    {{"my.kit"}, "my.kit is a kit: give the panel it stands in with it, the kit's NAME.panel or an aircraft's panel.cfg"},
    {{"a.panel", "--window"}, "--window needs a value"},
    {{"--list", "m.gau", "--window", "1"}, "--list takes a module or a panel file and nothing else"},
};

void PrintTo(const CommandLine& c, std::ostream* out) { *out << testing::PrintToString(c.arguments); }

class CommandLineTest : public testing::TestWithParam<CommandLine> {};

TEST_P(CommandLineTest, IsReadOrRefusedWithItsReason)
{
    BenchOptions options;
    std::string error;
    bool good = ParseBenchOptions(GetParam().arguments, options, error);
    // The flag and the message must agree: a good command line returns true and leaves the message
    // empty, a refused one returns false and gives its reason.
    EXPECT_EQ(good, GetParam().error.empty()) << error;
    EXPECT_EQ(error, GetParam().error);
}

// The prefix makes these cases a suite of their own, Arguments/CommandLineTest. The plain TESTs
// that use the name CommandLineTest have another fixture class, and GoogleTest fails tests that
// mix fixtures within one suite.
INSTANTIATE_TEST_SUITE_P(Arguments, CommandLineTest, testing::ValuesIn(kCommandLines));

TEST(CommandLineTest, AKitIsTakenByItsNameWhereverItStands)
{
    BenchOptions options;
    std::string error;
    // The kit comes first here, so its place cannot be what marks it; the ending .Kit does. The
    // Greek name must come through byte for byte.
    ASSERT_TRUE(ParseBenchOptions({"Κιτ σχεδίου.Kit", "C:\\FS98\\Aircraft\\K\\Panel\\panel.cfg"}, options, error)) << error;
    EXPECT_EQ(options.kit, "Κιτ σχεδίου.Kit");
    EXPECT_EQ(options.panel, "C:\\FS98\\Aircraft\\K\\Panel\\panel.cfg");
    // The same options object is filled a second time: the kit and panel of the first call must
    // not count as already given, and both are replaced.
    ASSERT_TRUE(ParseBenchOptions({"a.panel", "--kit", "b.kit", "--window", "02"}, options, error)) << error;
    EXPECT_EQ(options.kit, "b.kit");
    // The window is kept as typed, leading zero included, since it may be a number or a title; it
    // can only be matched once the panel has been read.
    EXPECT_EQ(options.window, "02");
}

TEST(CommandLineTest, TheTimeLimitIsTenSecondsUnlessGiven)
{
    BenchOptions options;
    std::string error;
    ASSERT_TRUE(ParseBenchOptions({"p", "--render", "o.png"}, options, error)) << error;
    EXPECT_EQ(options.timeLimit, 10);
    // The options still hold 10 from the call before, so this also shows that a given value
    // replaces it.
    ASSERT_TRUE(ParseBenchOptions({"--list", "m.gau", "--time-limit", "2"}, options, error)) << error;
    EXPECT_EQ(options.timeLimit, 2);
}

// What the bench prints of names and lines from panel files and modules: text stays as it is, in
// any script; every control character and every byte that is not part of valid UTF-8 is escaped.
TEST(MessageTextTest, EverythingThatIsNoTextIsEscaped)
{
    // Tab, CR and LF become \t, \r and \n; other escaped bytes become \x and two capital hex
    // digits, one escape to a byte, so a bad sequence of four bytes gives four escapes. A
    // backslash stays single, so the result cannot be turned back into bytes with certainty. The
    // C1 case is split into two literals because a hex escape takes in the hex digits that follow:
    // "\x9B1m" would be read as \x9B1.
    const std::pair<std::string, std::string> cases[] = {
        {"TAVR_BULB (gauge00): C:\\Panels\\x.gau", "TAVR_BULB (gauge00): C:\\Panels\\x.gau"},
        {"Ελένη, Мои панели, €, \U0001F6E9", "Ελένη, Мои панели, €, \U0001F6E9"},
        {"a\tb\r\nc", "a\\tb\\r\\nc"},
        {"\x1B[2J\x07\x7F"s, "\\x1B[2J\\x07\\x7F"},
        {"NUL\0here"s, "NUL\\x00here"},
        {"\xC2\x9B"
         "1m",
         "\\xC2\\x9B1m"},                              // a C1 control, the console's CSI
        {"\xFF\xFE", "\\xFF\\xFE"},                    // no UTF-8 at all
        {"\xC0\x80", "\\xC0\\x80"},                    // an overlong NUL
        {"\xED\xA0\x80", "\\xED\\xA0\\x80"},           // a surrogate
        {"\xF4\x90\x80\x80", "\\xF4\\x90\\x80\\x80"},  // past U+10FFFF
        {"cut \xE2\x82", "cut \\xE2\\x82"},            // a sequence cut short
    };
    for (const auto& [bytes, shown] : cases) EXPECT_EQ(TextOnly(bytes), shown) << testing::PrintToString(bytes);
    // QuotedText adds the surrounding quotes and, unlike TextOnly, escapes quotes and backslashes
    // inside them, so the end of the quoted part cannot be mistaken.
    EXPECT_EQ(QuotedText("say \"hi\"\\\n"), "\"say \\\"hi\\\"\\\\\\n\"");
}

TEST(CommandLineTest, ClicksKeepTheirOrderAcrossRepeatedOptions)
{
    BenchOptions options;
    std::string error;
    ASSERT_TRUE(ParseBenchOptions(
        {"p", "--click", "A", "B@-2,7", "--render", "o.png", "--click", "A", "gauge01@30,0", "--scale", "4"}, options,
        error))
        << error;
    // A second --click adds to the list instead of replacing it, and a gauge clicked twice stays
    // in twice. Entries with only a name have no point; the flag set to true marks those where X
    // and Y were given, negative ones included.
    EXPECT_EQ(options.clicks, (std::vector<BenchClick>{{"A"}, {"B", true, -2, 7}, {"A"}, {"gauge01", true, 30, 0}}));
    EXPECT_EQ(options.panel, "p");
    EXPECT_EQ(options.render, "o.png");
    EXPECT_EQ(options.scale, 4);
}

}  // namespace

// A panel configuration of the host's read into the windows the host makes of it: window00 up to
// the first gap in the titles, each with its background in the panel's folder, its size_mm and its
// gauges in either form; what the host would read otherwise than meant is a note, not a refusal.
TEST(HostPanelFileTest, IsReadIntoTheWindowsTheHostMakes)
{
    const std::string panel = WriteWorkFile("host.cfg",
        "// an aircraft's\r\n[Window Titles]\r\nwindow00=Main Panel\r\nWINDOW01 = Radios\r\nwindow03=After a gap\r\n"
        "[Window00]\r\nfile=main.bmp\r\nsize_mm=640\r\nGauge00=Airspeed, 12, 20\r\ngauge5=Lost, 0, 0\r\n"
        "[WINDOW01]\r\nsize_mm=180,240\r\ngauge00=Radios!Com1, 0, 60, 180, 60\r\n[Window03]\r\ngauge00=Never, 1, 1\r\n");
    BenchPanel read;
    std::string error;
    ASSERT_TRUE(ReadBenchPanel(panel, read, error)) << error;
    EXPECT_EQ(read.kind, PanelKind::HostPanel);
    // window02 has no title, so the windows end after 01, and [Window03] is left out although it
    // holds a gauge.
    ASSERT_EQ(read.windows.size(), 2u);
    const PanelWindow& main = read.windows[0];
    EXPECT_EQ(main.Name(), "window 00 Main Panel");
    // The test writes no main.bmp: the background is the name from file= joined to the panel's
    // folder.
    EXPECT_EQ(main.background, FullPath(WorkPath("main.bmp")));
    EXPECT_EQ(main.sizeWidth, 640);
    // gauge5 is not counted: the host asks for two-digit keys, so the gauge is dropped and a note
    // says so.
    ASSERT_EQ(main.gauges.size(), 1u);
    EXPECT_EQ(main.gauges[0].key, "Gauge00");
    EXPECT_EQ(main.gauges[0].file, "Airspeed");
    // An entry without '!' has a file and no gauge name. The file name then stands in for it, both
    // when the gauge is shown and when it is looked up, and the lookup ignores case.
    EXPECT_EQ(main.gauges[0].gauge, "");
    EXPECT_EQ(ShownName(main.gauges[0]), "Airspeed");
    EXPECT_TRUE(NamesGauge(main.gauges[0], "airspeed"));
    EXPECT_EQ(main.gauges[0].line, 9);
    const PanelWindow& radios = read.windows[1];
    EXPECT_EQ(radios.Name(), "window 01 Radios");
    EXPECT_EQ(radios.background, "");
    EXPECT_EQ(radios.sizeHeight, 240);
    ASSERT_EQ(radios.gauges.size(), 1u);
    EXPECT_EQ(radios.gauges[0].gauge, "Com1");
    // The longer form gives x, y, width and height after the name: 0, 60, 180, 60.
    EXPECT_EQ(radios.gauges[0].width, 180);
    const std::vector<std::string> notes = {
        "line 5: window03 follows the gap at window02: the host makes windows up to the first gap only",
        "line 10: the host asks for gauge05, not gauge5"};
    EXPECT_EQ(read.notes, notes);

    // The result is an index into read.windows, or -1 with the reason in error. An empty choice
    // takes the first window, a number matches by value ("1" finds window 01), and a title matches
    // in any case. 3 is refused although the file has a window03, because that one lies past the
    // gap.
    EXPECT_EQ(ChooseWindow(read, "", error), 0);
    EXPECT_EQ(ChooseWindow(read, "1", error), 1);
    EXPECT_EQ(ChooseWindow(read, "radios", error), 1);
    EXPECT_EQ(ChooseWindow(read, "3", error), -1);
    EXPECT_EQ(error, "no window 3 in " + panel + "; its windows: window 00 Main Panel, window 01 Radios");
}

TEST(HostPanelFileTest, IsTakenByItsNameOrItsTitlesAndRefusedWhatTheBenchCannotShow)
{
    struct Case {
        const char* file;
        const char* text;
        PanelKind kind;
        const char* error;  // after "{path}: "; "" when read
    };
    // Either sign makes a file a host panel: titled.panel has [Window Titles] despite its ending,
    // and untitled.cfg is taken by its name, which is why its missing titles are an error.
    // plain.panel has neither and is read as the bench's own kind. The kind is compared only for
    // files that are read.
    const Case cases[] = {
        {"titled.panel", "[Window Titles]\nwindow00=A\n[Window00]\ngauge00=X, 1, 2\n", PanelKind::HostPanel, ""},
        {"plain.panel", "[Window00]\ngauge00=X!X, 1, 2\n", PanelKind::BenchPanel, ""},
        {"untitled.cfg", "[Window00]\ngauge00=X, 1, 2\n", PanelKind::HostPanel,
         "no window: the host makes one for each windowNN= of [Window Titles], from window00 up"},
        {"far.cfg", "[Window Titles]\nwindow00=A\n[Window00]\ngauge00=X, 4097, 2\n", PanelKind::HostPanel,
         "line 4 (gauge00): 4097 lies past the coordinates the bench takes, -4096 to 4096"},
        {"wide.cfg", "", PanelKind::HostPanel, "UTF-16"},  // its bytes below
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        // The UTF-16 bytes go in with an explicit length of 6, the two-byte mark and two
        // characters, because a text field held as a C string would end at the first NUL. The name
        // is made a std::string so that == compares characters and not pointers.
        const std::string path = WriteWorkFile(c.file, std::string(c.file) == "wide.cfg" ? std::string("\xFF\xFE[\0W\0", 6) : c.text);
        BenchPanel read;
        std::string error;
        // An empty expected message means the file must be read, so !*c.error is the expected
        // return value.
        EXPECT_EQ(ReadBenchPanel(path, read, error), !*c.error);
        if (*c.error) {
            EXPECT_TRUE(error.starts_with(path + ": ")) << error;
            EXPECT_NE(error.find(c.error), std::string::npos) << error;
        } else {
            EXPECT_EQ(read.kind, c.kind);
            ASSERT_EQ(read.windows.size(), 1u);
            EXPECT_EQ(read.windows[0].gauges.size(), 1u);
        }
    }
}

// An aircraft's panel.cfg finds its modules in the simulator's Gauges folder; one that stands
// elsewhere, or whose simulator has none, beside itself; --gauges wins.
TEST(ModuleLookupTest, TheHostPanelsModulesAreInTheSimulatorsGaugesFolder)
{
    const std::string sim = FullPath(WorkPath("lookup/Σιμ FS98"));
    // Parents come before their children because CreateDirectoryW makes only the last part of a
    // path. Its result is ignored, so folders left by an earlier run do no harm.
    for (const std::string& folder : {FullPath(WorkPath("lookup")), sim, sim + "\\Aircraft", sim + "\\Aircraft\\K 2", sim + "\\Aircraft\\K 2\\Panel", sim + "\\Gauges",
                                      sim + "\\Other", sim + "\\Other\\Panel"})
        CreateDirectoryW(Wide(folder).c_str(), nullptr);
    // Neither panel.cfg is written: the lookup is given paths and goes by them and by the folders
    // that exist.
    const std::string aircraft = sim + "\\Aircraft\\K 2\\Panel\\panel.cfg", other = sim + "\\Other\\Panel\\panel.cfg";
    EXPECT_EQ(ModulesFolder(PanelKind::HostPanel, aircraft, ""), sim + "\\Gauges");
    // The same simulator folder has a Gauges folder, but this panel does not stand under Aircraft,
    // so its modules are looked for beside it.
    EXPECT_EQ(ModulesFolder(PanelKind::HostPanel, other, ""), sim + "\\Other\\Panel");
    // The kind decides and not the place: a bench panel looks beside itself even inside an
    // aircraft's folder.
    EXPECT_EQ(ModulesFolder(PanelKind::BenchPanel, aircraft, ""), sim + "\\Aircraft\\K 2\\Panel");
    EXPECT_EQ(ModulesFolder(PanelKind::HostPanel, aircraft, sim + "\\Other"), sim + "\\Other");
    // With Gauges gone, the aircraft panel that found it above must fall back to its own folder.
    // The removal has to come after the checks that need the folder.
    RemoveDirectoryW(Wide(sim + "\\Gauges").c_str());
    EXPECT_EQ(ModulesFolder(PanelKind::HostPanel, aircraft, ""), sim + "\\Aircraft\\K 2\\Panel");
    // The deepest folders go first, since RemoveDirectoryW removes only empty ones; Gauges is
    // missing from the list because it is gone already.
    for (const std::string& folder : {sim + "\\Other\\Panel", sim + "\\Other", sim + "\\Aircraft\\K 2\\Panel", sim + "\\Aircraft\\K 2",
                                      sim + "\\Aircraft", sim, FullPath(WorkPath("lookup"))})
        RemoveDirectoryW(Wide(folder).c_str());
}
