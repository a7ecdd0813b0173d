// panel_text_test.cpp - a panel configuration's bytes as lines: every byte back as it was, each line
// of the kind the host takes it for, and the bytes that are no panel configuration refused.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "aircraft_panel.h"
#include "panel_text.h"

namespace {

using panel_config::Fault;
using panel_config::LineEnd;
using panel_config::LineKind;
using panel_config::PanelText;

// Checks how panel configuration bytes become lines and turn back into bytes. ParsePanelText fills
// a PanelText or, on refusal, a Fault, and WritePanelText must then give the same bytes back.
// UsualLineEnd and Sections are checked on text parsed this way, while MakeLine, KeyNumber,
// NumberedName and SameName are called directly with short strings. Apart from the sections test
// and the one on the aircraft's panel, the tests run tables of cases, and where a case parses, it
// gets its own PanelText and Fault.
struct RoundTrip {
    const char* name;
    std::string bytes;
    size_t lines;
    LineEnd lastEnd;
};

TEST(PanelTextTest, EveryFileComesBackByteForByte)
{
    // A CR is a line end of its own only when no LF follows it. So "\r\n\n\r\r\n" is four lines,
    // ended by CR LF, LF, CR and CR LF, and the "\r\r\n" in the mixed case ends the gauge line and
    // then adds a blank one. Bytes after the last line end count as a line with LineEnd::kNone.
    const std::vector<RoundTrip> cases = {
        {"empty", "", 0, LineEnd::kNone},
        {"CR LF", "[Window00]\r\nfile=a.bmp\r\n", 2, LineEnd::kCrLf},
        {"LF", "[Window00]\nfile=a.bmp\n", 2, LineEnd::kLf},
        {"lone CR", "[Window00]\rfile=a.bmp\r", 2, LineEnd::kCr},
        {"mixed", "[Window00]\r\nfile=a.bmp\ngauge00=A, 1, 2\r\r\n", 4, LineEnd::kCrLf},
        {"no final line end", "[Window00]\r\ngauge00=A, 1, 2", 2, LineEnd::kNone},
        {"only line ends", "\r\n\n\r\r\n", 4, LineEnd::kCrLf},
        {"byte-order mark", "\xEF\xBB\xBF[Window Titles]\r\nwindow00=Main\r\n", 2, LineEnd::kCrLf},
        {"byte-order mark alone", "\xEF\xBB\xBF", 0, LineEnd::kNone},
        {"comments of both kinds", "// top\r\n; second\r\n  //indented\r\n\t; tabbed\r\n", 4, LineEnd::kCrLf},
        {"odd spacing and case", "  [ wINDOW00 ]  \r\n\tFILE\t =  a.bmp \t\r\nGauge00 =A,1,2 ;x\r\n", 3,
         LineEnd::kCrLf},
        {"duplicate keys and sections", "[A]\nk=1\nk=2\n[a]\nk=3\n", 5, LineEnd::kLf},
        {"other lines", "lone words\n=no key\n[no end\n", 3, LineEnd::kLf},
        {"ANSI and control bytes", "window00=Fen\xEAtre\x1A\r\n\x7F\x01\r\n", 2, LineEnd::kCrLf},
        {"spaces only, unended", "   \t ", 1, LineEnd::kNone},
    };
    for (const RoundTrip& c : cases) {
        PanelText text;
        Fault fault;
        ASSERT_TRUE(panel_config::ParsePanelText(c.bytes, &text, &fault)) << c.name << ": " << fault.what;
        EXPECT_EQ(panel_config::WritePanelText(text), c.bytes) << c.name;
        EXPECT_EQ(text.lines.size(), c.lines) << c.name;
        // Empty input and a lone byte-order mark give no lines, and back() on an empty vector is
        // undefined.
        EXPECT_EQ(text.lines.empty() ? LineEnd::kNone : text.lines.back().end, c.lastEnd) << c.name;
        // The mark is kept as a flag and counts as no line, so the writer has to put its three
        // bytes back.
        EXPECT_EQ(text.byteOrderMark, c.bytes.compare(0, 3, "\xEF\xBB\xBF") == 0) << c.name;
    }
}

TEST(PanelTextTest, TheAircraftsPanelComesBackByteForByte)
{
    const std::string bytes = AircraftPanelBytes();
    PanelText text;
    Fault fault;
    ASSERT_TRUE(panel_config::ParsePanelText(bytes, &text, &fault)) << fault.what;
    EXPECT_EQ(panel_config::WritePanelText(text), bytes);
    // The count belongs to the aircraft's own panel, so it changes when a line is added to or
    // removed from that file.
    EXPECT_EQ(text.lines.size(), 67u);
    for (const panel_config::Line& line : text.lines) EXPECT_EQ(line.end, LineEnd::kCrLf) << line.text;
}

// For a section, name is the text between the brackets; for a key it is the part before the first
// equals sign. Kinds without a name or value expect empty strings.
struct Kind {
    const char* text;
    LineKind kind;
    const char* name;
    const char* value;
};

TEST(PanelTextTest, EachLineIsOfTheKindTheHostTakesItFor)
{
    // A leading semicolon makes a comment even of a well-formed gauge line, but a number sign does
    // not: it stays part of the key. Only the first equals sign splits, so "title=a=b" has the
    // value "a=b", and an empty key makes the line kOther.
    const std::vector<Kind> cases = {
        {"", LineKind::kBlank, "", ""},
        {" \t ", LineKind::kBlank, "", ""},
        {"// a comment", LineKind::kComment, "", ""},
        {"  ; a comment", LineKind::kComment, "", ""},
        {";gauge03=Clock, 330, 20", LineKind::kComment, "", ""},
        {"[Window00]", LineKind::kSection, "Window00", ""},
        {"[ Window Titles ]", LineKind::kSection, "Window Titles", ""},
        {"\t[VIEWS]  ", LineKind::kSection, "VIEWS", ""},
        {"[Window00] ; main", LineKind::kSection, "Window00", ""},
        {"[]", LineKind::kSection, "", ""},
        {"[no end", LineKind::kOther, "", ""},
        {"file=main.bmp", LineKind::kKeyValue, "file", "main.bmp"},
        {"  Size_MM \t=  180,240 \t", LineKind::kKeyValue, "Size_MM", "180,240"},
        {"window00 = Main Panel", LineKind::kKeyValue, "window00", "Main Panel"},
        {"title=a=b", LineKind::kKeyValue, "title", "a=b"},
        {"ident=", LineKind::kKeyValue, "ident", ""},
        {"ident=   ", LineKind::kKeyValue, "ident", ""},
        {"#gauge00=A, 1, 2", LineKind::kKeyValue, "#gauge00", "A, 1, 2"},
        {"=no key", LineKind::kOther, "", ""},
        {"  =no key", LineKind::kOther, "", ""},
        {"gauge00 Minicontrols, 0, 0", LineKind::kOther, "", ""},
        {"/ half a comment", LineKind::kOther, "", ""},
    };
    for (const Kind& c : cases) {
        const panel_config::Line line = panel_config::MakeLine(c.text, LineEnd::kCrLf);
        EXPECT_EQ(line.kind, c.kind) << '"' << c.text << '"';
        EXPECT_EQ(line.Name(), c.name) << '"' << c.text << '"';
        EXPECT_EQ(line.Value(), c.value) << '"' << c.text << '"';
        // Name and Value come back trimmed, but the text keeps its spacing, which writing the same
        // bytes back relies on.
        EXPECT_EQ(line.text, c.text);
    }
}

// Lines are counted from 1; 0 means the fault lies in the input as a whole. The last field need
// only be part of the message.
struct Refused {
    const char* name;
    std::string bytes;
    size_t line;
    const char* what;
};

TEST(PanelTextTest, BytesThatAreNoPanelConfigurationAreRefused)
{
    using namespace std::string_literals;
    // The s suffix keeps the NUL bytes; a string built from a plain char pointer would stop at the
    // first one.
    const std::string utf16 = "[\0W\0i\0n\0]\0\r\0\n\0"s;
    const std::vector<Refused> cases = {
        {"UTF-16 LE with its mark", "\xFF\xFE" + utf16, 1, "UTF-16 text"},
        {"UTF-16 BE with its mark", "\xFE\xFF\0[\0W"s, 1, "UTF-16 text"},
        {"UTF-16 LE without a mark", utf16, 1, "a NUL byte in column 2"},
        {"a NUL on line 3", "[Window00]\r\nfile=a.bmp\r\ngauge00=A,\0 1, 2\r\n"s, 3, "a NUL byte in column 11"},
        {"a NUL after a lone CR", "a\rb\r\0"s, 3, "a NUL byte in column 1"},
        {"too large", std::string(panel_config::kMaxPanelConfigBytes + 1, 'x'), 0, "larger than 1048576 bytes"},
    };
    for (const Refused& c : cases) {
        PanelText text;
        // A line already in the output shows that a refused parse empties it rather than leaving
        // old content behind.
        text.lines.push_back(panel_config::MakeLine("left from before", LineEnd::kLf));
        Fault fault;
        EXPECT_FALSE(panel_config::ParsePanelText(c.bytes, &text, &fault)) << c.name;
        EXPECT_EQ(fault.line, c.line) << c.name;
        EXPECT_NE(fault.what.find(c.what), std::string::npos) << c.name << ": " << fault.what;
        EXPECT_TRUE(text.lines.empty()) << c.name;
    }
    PanelText text;
    Fault fault;
    // The limit is inclusive: exactly kMaxPanelConfigBytes bytes still parse.
    EXPECT_TRUE(panel_config::ParsePanelText(std::string(panel_config::kMaxPanelConfigBytes, 'x'), &text, &fault));
}

TEST(PanelTextTest, NewLinesTakeTheLineEndMostLinesHave)
{
    // On a tie CR LF wins over LF, and LF over CR: "a\nb\r\n" has one of each and gives CR LF.
    // Text with no line end at all gives CR LF too.
    const std::vector<std::pair<std::string, LineEnd>> cases = {
        {"", LineEnd::kCrLf},          {"one line", LineEnd::kCrLf},
        {"a\nb\r\nc\n", LineEnd::kLf}, {"a\r\nb\nc\r\n", LineEnd::kCrLf},
        {"a\nb\r\n", LineEnd::kCrLf},  {"a\rb\rc\nd\r\n", LineEnd::kCr},
        {"a\rb\n", LineEnd::kLf},
    };
    for (const auto& [bytes, end] : cases) {
        PanelText text;
        Fault fault;
        ASSERT_TRUE(panel_config::ParsePanelText(bytes, &text, &fault));
        EXPECT_EQ(panel_config::UsualLineEnd(text), end) << bytes;
    }
}

TEST(PanelTextTest, SectionsHoldTheLinesUpToTheNextHeader)
{
    PanelText text;
    Fault fault;
    ASSERT_TRUE(panel_config::ParsePanelText("; top\nk=1\n[Window Titles]\nwindow00=A\n\n[window00]\n", &text, &fault));
    const std::vector<panel_config::Section> sections = panel_config::Sections(text);
    ASSERT_EQ(sections.size(), 3u);
    // Lines before the first header form a nameless section of their own.
    EXPECT_EQ(sections[0].header, panel_config::kNoHeader);
    EXPECT_EQ(sections[0].name, "");
    EXPECT_EQ(sections[0].begin, 0u);
    EXPECT_EQ(sections[0].end, 2u);
    EXPECT_EQ(sections[1].name, "Window Titles");
    EXPECT_EQ(sections[1].header, 2u);
    EXPECT_EQ(sections[1].end, 5u);
    EXPECT_EQ(sections[2].name, "window00");
    // The end is one past the last line, so a header with nothing after it has begin equal to end.
    EXPECT_EQ(sections[2].begin, 6u);
    EXPECT_EQ(sections[2].end, 6u);
}

TEST(PanelTextTest, NumberedKeysAreFoundOnlyAsTheHostAsksForThem)
{
    struct Case {
        const char* key;
        int number;
        bool canonical;
    };
    // The canonical form has at least two digits and no needless zeros: "gauge5" and "gauge005"
    // both give 5 but are not canonical. A key that is not the prefix followed by a short run of
    // digits gives -1.
    const std::vector<Case> cases = {
        {"gauge05", 5, true},      {"GAUGE12", 12, true}, {"Gauge100", 100, true}, {"gauge5", 5, false},
        {"gauge005", 5, false},    {"gauge", -1, false},  {"gauge1a", -1, false},  {"gaugex", -1, false},
        {"gauge12345", -1, false}, {"gaug05", -1, false}, {"gauge-1", -1, false},  {"gauge 05", -1, false},
    };
    for (const Case& c : cases) {
        // Starting from true shows that KeyNumber itself writes false, even when it returns -1.
        bool canonical = true;
        EXPECT_EQ(panel_config::KeyNumber(c.key, "gauge", &canonical), c.number) << c.key;
        EXPECT_EQ(canonical, c.canonical) << c.key;
    }
    EXPECT_EQ(panel_config::NumberedName("Window", 4), "Window04");
    EXPECT_EQ(panel_config::NumberedName("gauge", 123), "gauge123");
    EXPECT_TRUE(panel_config::SameName("Window Titles", "WINDOW titles"));
    // Case is ignored, but the spaces inside a name count.
    EXPECT_FALSE(panel_config::SameName("Window Titles", "Window  Titles"));
}

}  // namespace
