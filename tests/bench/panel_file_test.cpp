// panel_file_test.cpp - the bench's panel files and command line: what is read, what is refused and
// which line a message names.
#include "bench_options.h"
#include "bench_test_support.h"
#include "message_text.h"
#include "panel_file.h"
#include "test_support.h"

namespace {

using namespace std::string_literals;  // panel texts that hold a NUL byte

struct GoodPanel {
    std::string text;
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

void PrintTo(const GoodPanel& c, std::ostream* out) { *out << testing::PrintToString(c.text); }

class GoodPanelTest : public testing::TestWithParam<GoodPanel> {};

TEST_P(GoodPanelTest, EveryGaugeLineIsReadWithItsLineNumber)
{
    std::vector<PanelGauge> gauges;
    std::string error = "untouched";
    ASSERT_TRUE(ParsePanel(GetParam().text, gauges, error)) << error;
    ASSERT_EQ(gauges.size(), GetParam().gauges.size());
    for (size_t i = 0; i < gauges.size(); ++i) {
        const PanelGauge& got = gauges[i];
        const PanelGauge& want = GetParam().gauges[i];
        EXPECT_EQ(got.key, want.key) << "gauge " << i;
        EXPECT_EQ(got.file, want.file) << "gauge " << i;
        EXPECT_EQ(got.gauge, want.gauge) << "gauge " << i;
        EXPECT_EQ(got.x, want.x) << "gauge " << i;
        EXPECT_EQ(got.y, want.y) << "gauge " << i;
        EXPECT_EQ(got.line, want.line) << "gauge " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Panels, GoodPanelTest, testing::ValuesIn(kGoodPanels));

struct BadPanel {
    std::string text;
    std::string error;  // the whole message
};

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
    EXPECT_FALSE(ParsePanel(GetParam().text, gauges, error));
    EXPECT_EQ(error, GetParam().error);
}

INSTANTIATE_TEST_SUITE_P(Panels, BadPanelTest, testing::ValuesIn(kBadPanels));

// N gauge lines, each at its own key.
std::string PanelOf(size_t gauges)
{
    std::string text;
    for (size_t i = 0; i < gauges; ++i) text += "gauge" + std::to_string(i) + "=A!A, 0, 0\n";
    return text;
}

TEST(PanelFileTest, APanelHoldsAtMost256Gauges)
{
    std::vector<PanelGauge> gauges;
    std::string error;
    EXPECT_TRUE(ParsePanel(PanelOf(kMaxPanelGauges), gauges, error)) << error;
    EXPECT_EQ(gauges.size(), 256u);
    EXPECT_FALSE(ParsePanel(PanelOf(kMaxPanelGauges + 1), gauges, error));
    EXPECT_EQ(error, "line 257: one gauge too many: a panel holds at most 256");
}

TEST(PanelFileTest, AFileThatCannotBeReadIsNamedWithTheReasonInWords)
{
    std::vector<PanelGauge> gauges;
    std::string error;
    EXPECT_FALSE(ReadPanelFile(WorkPath("no-such.panel"), gauges, error));
    EXPECT_TRUE(SaysInWords(error, "cannot read the panel file " + WorkPath("no-such.panel") + ": 2: "));
    EXPECT_FALSE(ReadPanelFile(WorkPath(""), gauges, error));  // the test's folder
    EXPECT_THAT(error, testing::StartsWith("cannot read the panel file " + WorkPath("") + ": "));
}

TEST(PanelFileTest, APanelFileHasAtMostOneMebibyte)
{
    // A gauge line padded with a comment to the limit, and one byte past it.
    const std::string line = "gauge00=A!A, 0, 0 ;";
    std::string full = line + std::string(kMaxPanelFileBytes - line.size() - 1, 'x') + "\n";
    std::vector<PanelGauge> gauges;
    std::string error;
    EXPECT_TRUE(ReadPanelFile(WriteWorkFile("full.panel", full), gauges, error)) << error;
    EXPECT_EQ(gauges.size(), 1u);
    std::string path = WriteWorkFile("over.panel", full + "\n");
    EXPECT_FALSE(ReadPanelFile(path, gauges, error));
    EXPECT_EQ(error, path + " is 1048577 bytes long: a panel file has at most 1048576");
}

TEST(PanelFileTest, AGaugeIsNamedByItsKeyInAnyCaseOrByItsExactGaugeName)
{
    const PanelGauge gauge{"gauge07", "paired/TAVR_TOGGLE", "TAVR_TOGGLE", 0, 0, 1};
    for (const char* name : {"gauge07", "GAUGE07", "Gauge07", "TAVR_TOGGLE"}) {
        EXPECT_TRUE(NamesGauge(gauge, name)) << name;
    }
    for (const char* name : {"gauge7", "tavr_toggle", "paired/TAVR_TOGGLE", ""}) {
        EXPECT_FALSE(NamesGauge(gauge, name)) << name;
    }
}

TEST(PanelFileTest, TheShippedPanelsHoldTwoGaugesEach)
{
    for (const char* panel : {"panels/delivered.panel", "panels/paired.panel"}) {
        std::vector<PanelGauge> gauges;
        std::string error;
        ASSERT_TRUE(ReadPanelFile(SourcePath(panel), gauges, error)) << error;
        ASSERT_EQ(gauges.size(), 2u) << panel;
        EXPECT_EQ(gauges[0].gauge, "TAVR_TOGGLE") << panel;
        EXPECT_EQ(gauges[1].gauge, "TAVR_BULB") << panel;
    }
}

struct CommandLine {
    std::vector<std::string> arguments;
    std::string error;  // "" for a good one
};

std::string BadPoint(const std::string& click)
{
    return "--click takes GAUGE or GAUGE@X,Y, X and Y whole numbers from -4096 to 4096 (the gauge's pixels from its "
           "top-left corner), not \"" +
           click + "\"";
}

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
};

void PrintTo(const CommandLine& c, std::ostream* out) { *out << testing::PrintToString(c.arguments); }

class CommandLineTest : public testing::TestWithParam<CommandLine> {};

TEST_P(CommandLineTest, IsReadOrRefusedWithItsReason)
{
    BenchOptions options;
    std::string error;
    bool good = ParseBenchOptions(GetParam().arguments, options, error);
    EXPECT_EQ(good, GetParam().error.empty()) << error;
    EXPECT_EQ(error, GetParam().error);
}

INSTANTIATE_TEST_SUITE_P(Arguments, CommandLineTest, testing::ValuesIn(kCommandLines));

TEST(CommandLineTest, TheTimeLimitIsTenSecondsUnlessGiven)
{
    BenchOptions options;
    std::string error;
    ASSERT_TRUE(ParseBenchOptions({"p", "--render", "o.png"}, options, error)) << error;
    EXPECT_EQ(options.timeLimit, 10);
    ASSERT_TRUE(ParseBenchOptions({"--list", "m.gau", "--time-limit", "2"}, options, error)) << error;
    EXPECT_EQ(options.timeLimit, 2);
}

// What the bench prints of names and lines from panel files and modules: text stays as it is, in
// any script; every control character and every byte that is not part of valid UTF-8 is escaped.
TEST(MessageTextTest, EverythingThatIsNoTextIsEscaped)
{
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
    EXPECT_EQ(options.clicks, (std::vector<BenchClick>{{"A"}, {"B", true, -2, 7}, {"A"}, {"gauge01", true, 30, 0}}));
    EXPECT_EQ(options.panel, "p");
    EXPECT_EQ(options.render, "o.png");
    EXPECT_EQ(options.scale, 4);
}

}  // namespace
