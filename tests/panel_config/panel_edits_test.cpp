// panel_edits_test.cpp - each edit of a panel configuration on files of every style and on the
// aircraft's panel: the bytes it gives, read back by the tests' own reader, and its record taking it
// back to the original bytes; edits refused, changing nothing; a take-back after the user changed
// a written line refused, naming the line, and after changes elsewhere still exact.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "aircraft_panel.h"
#include "host_panel_reader.h"
#include "panel_edits.h"

namespace {

using panel_config::EditRecord;
using panel_config::Fault;
using panel_config::NewGauge;
using panel_config::NewWindow;
using panel_config::PanelText;

// The tests start from text that parses, so a failure here is reported with the parser's reason.
// EXPECT is used because the function returns a value, which gtest's ASSERT macros do not allow.
PanelText Parse(const std::string& bytes)
{
    PanelText text;
    Fault fault;
    EXPECT_TRUE(panel_config::ParsePanelText(bytes, &text, &fault)) << fault.what;
    return text;
}

// Nearly every check goes through the written bytes, so a line end or a space that changed shows
// up as well as a changed word.
std::string Bytes(const PanelText& text) { return panel_config::WritePanelText(text); }

// `bytes` with `added` after the first `after` in it (after all of it for "").
std::string With(std::string bytes, const std::string& after, const std::string& added)
{
    // A text that is not found fails the test and the addition then goes to the end, because
    // insert() throws for a position past the string.
    const size_t at = after.empty() ? bytes.size() : bytes.find(after);
    EXPECT_NE(at, std::string::npos) << after;
    return bytes.insert(at == std::string::npos ? bytes.size() : at + after.size(), added);
}

// `bytes` with its first `from` made `to`.
std::string Changed(std::string bytes, const std::string& from, const std::string& to)
{
    // One occurrence is replaced, the first, so `from` has to be long enough to pick out the line
    // meant. If it is missing, the test fails and the bytes come back as they were, since
    // replace() would throw.
    const size_t at = bytes.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return at == std::string::npos ? bytes : bytes.replace(at, from.size(), to);
}

// Height, size ratio and the gauges' own names are not set, so the section must say "size_mm=320"
// with no height, have no window_size_ratio line and write its gauges as MODULE, x, y.
NewWindow KitWindow()
{
    NewWindow window;
    window.title = "Kit Panel";
    window.file = "kit_panel.bmp";
    window.sizeWidth = 320;
    window.position = 4;
    window.visible = 1;
    window.ident = 110;
    window.gauges = {{"BATTERY", "", 16, 16}, {"BATTERY_ON", "", 88, 49}};
    return window;
}

// KitWindow's section as AddWindow writes it, with the line end `end`.
std::string KitSection(const std::string& number, const std::string& end)
{
    // These are eight lines in the order AddWindow must keep. The blank line that may stand before
    // the section is not among them, since it depends on the file, and each caller adds it where
    // it expects one.
    return "[Window" + number + "]" + end + "file=kit_panel.bmp" + end + "size_mm=320" + end + "position=4" + end +
           "visible=1" + end + "ident=110" + end + "gauge00=BATTERY, 16, 16" + end + "gauge01=BATTERY_ON, 88, 49" + end;
}

// What the tests' own reader makes of `bytes`: window `number` must be KitWindow.
void ExpectKitWindow(const std::string& bytes, int number, const std::string& name)
{
    // The edit is read by a reader that shares no code with the writer's own parse in the test's
    // eyes, and one that refuses a title without a section or after a gap, so a half-written
    // window cannot pass.
    test_reader::Panel panel;
    std::string error;
    ASSERT_TRUE(test_reader::ReadPanelConfig(bytes, &panel, &error)) << name << ": " << error << "\n" << bytes;
    // Windows are numbered from 0 without a gap, so a file whose new window is `number` has number
    // + 1 of them and the new one is the last. For the aircraft, number 4 means five windows.
    ASSERT_EQ(static_cast<int>(panel.windows.size()), number + 1) << name;
    const test_reader::Window& window = panel.windows.back();
    EXPECT_EQ(window.title, "Kit Panel") << name;
    // The whole map is compared, so a key written though KitWindow does not set it, such as
    // window_size_ratio, fails here.
    const std::map<std::string, std::string> keys = {
        {"file", "kit_panel.bmp"}, {"size_mm", "320"}, {"position", "4"}, {"visible", "1"}, {"ident", "110"}};
    EXPECT_EQ(window.keys, keys) << name;
    const std::vector<test_reader::Gauge> gauges = {{0, "BATTERY", "", 16, 16}, {1, "BATTERY_ON", "", 88, 49}};
    EXPECT_EQ(window.gauges, gauges) << name;
}

// `before` serves twice: as the file to edit and as what the take-back must give again, byte for
// byte.
struct WindowCase {
    const char* name;
    std::string before;
    int number;
    std::string after;
};

TEST(PanelEditsTest, AWindowAddedInTheFilesOwnStyleAndTakenBack)
{
    const std::string crlf = "\r\n", lf = "\n";
    // The title goes right after the last title line, ahead of a comment that follows it, and the
    // section goes to the end. The line end is the one most lines have, even next to a line with
    // the other, and CR LF for an empty file. A blank line is put before the section where the
    // file parts its sections that way, unless it already ends in blank lines. Without titles, a
    // section for them goes before the first section and its comment.
    const std::vector<WindowCase> cases = {
        {"CR LF, a blank line before each section",
         "[Window Titles]\r\nwindow00=Main\r\n\r\n[Window00]\r\nfile=main.bmp\r\n", 1,
         "[Window Titles]\r\nwindow00=Main\r\nwindow01=Kit Panel\r\n\r\n[Window00]\r\nfile=main.bmp\r\n\r\n" +
             KitSection("01", crlf)},
        {"LF, no blank lines", "[Window Titles]\nwindow00=Main\n[Window00]\nfile=main.bmp\n", 1,
         "[Window Titles]\nwindow00=Main\nwindow01=Kit Panel\n[Window00]\nfile=main.bmp\n" + KitSection("01", lf)},
        {"no final line end", "[Window Titles]\r\nwindow00=Main\r\n\r\n[Window00]\r\nfile=main.bmp", 1,
         "[Window Titles]\r\nwindow00=Main\r\nwindow01=Kit Panel\r\n\r\n[Window00]\r\nfile=main.bmp\r\n\r\n" +
             KitSection("01", crlf)},
        {"the titles last, with no final line end",
         "[Window00]\r\nfile=main.bmp\r\n\r\n[Window Titles]\r\nwindow00=Main", 1,
         "[Window00]\r\nfile=main.bmp\r\n\r\n[Window Titles]\r\nwindow00=Main\r\nwindow01=Kit Panel\r\n\r\n" +
             KitSection("01", crlf)},
        {"a comment after the titles", "[Window Titles]\r\nwindow00=Main\r\n; more to come\r\n\r\n[Window00]\r\n", 1,
         "[Window Titles]\r\nwindow00=Main\r\nwindow01=Kit Panel\r\n; more to come\r\n\r\n[Window00]\r\n\r\n" +
             KitSection("01", crlf)},
        {"mixed, most lines LF", "[Window Titles]\nwindow00=Main\r\n\n[Window00]\nfile=main.bmp\n", 1,
         "[Window Titles]\nwindow00=Main\r\nwindow01=Kit Panel\n\n[Window00]\nfile=main.bmp\n\n" +
             KitSection("01", lf)},
        {"no titles: a section of them before the first section and its comment",
         "// colours\r\n[8 Bit Colors]\r\ncolor00= 0, 0, 0\r\n", 0,
         "[Window Titles]\r\nwindow00=Kit Panel\r\n\r\n// colours\r\n[8 Bit Colors]\r\ncolor00= 0, 0, 0\r\n\r\n" +
             KitSection("00", crlf)},
        {"no titles, no blank lines: none added", "[Views]\nA=1\n[8 Bit Colors]\ncolor00= 0, 0, 0\n", 0,
         "[Window Titles]\nwindow00=Kit Panel\n[Views]\nA=1\n[8 Bit Colors]\ncolor00= 0, 0, 0\n" +
             KitSection("00", lf)},
        {"no section at all", "; nothing yet\r\n", 0,
         "; nothing yet\r\n\r\n[Window Titles]\r\nwindow00=Kit Panel\r\n\r\n" + KitSection("00", crlf)},
        {"empty", "", 0, "[Window Titles]\r\nwindow00=Kit Panel\r\n\r\n" + KitSection("00", crlf)},
        {"a byte-order mark", "\xEF\xBB\xBF[Window Titles]\r\nwindow00=Main\r\n[Window00]\r\n", 1,
         "\xEF\xBB\xBF[Window Titles]\r\nwindow00=Main\r\nwindow01=Kit Panel\r\n[Window00]\r\n" +
             KitSection("01", crlf)},
        {"ended by blank lines", "[Window Titles]\r\nwindow00=Main\r\n\r\n[Window00]\r\n\r\n\r\n", 1,
         "[Window Titles]\r\nwindow00=Main\r\nwindow01=Kit Panel\r\n\r\n[Window00]\r\n\r\n\r\n" +
             KitSection("01", crlf)},
    };
    for (const WindowCase& c : cases) {
        PanelText text = Parse(c.before);
        // A number that is never free, so an answer that was not filled in cannot pass for window
        // 0.
        int number = -1;
        Fault fault;
        ASSERT_TRUE(panel_config::NextFreeWindow(text, panel_config::kLaterHighestWindow, &number, &fault))
            << c.name << ": " << fault.what;
        EXPECT_EQ(number, c.number) << c.name;
        EditRecord record;
        ASSERT_TRUE(panel_config::AddWindow(&text, number, KitWindow(), &record, &fault))
            << c.name << ": " << fault.what;
        // The bytes are compared before anything is taken back, since a take-back that works would
        // hide a wrong edit.
        EXPECT_EQ(Bytes(text), c.after) << c.name;
        ExpectKitWindow(Bytes(text), number, c.name);
        ASSERT_TRUE(panel_config::TakeBack(&text, record, &fault)) << c.name << ": " << fault.what;
        // In the rows with no final line end the edit has to end the old last line first, and the
        // take-back must remove that line end again, not just the lines added.
        EXPECT_EQ(Bytes(text), c.before) << c.name;
    }
}

TEST(PanelEditsTest, TheAircraftGetsItsNextWindowAndEveryOtherByteStays)
{
    const std::string original = AircraftPanelBytes();
    PanelText text = Parse(original);
    int number = -1;
    Fault fault;
    ASSERT_TRUE(panel_config::NextFreeWindow(text, panel_config::kLaterHighestWindow, &number, &fault)) << fault.what;
    // The expected bytes and record below are written for window 4, so any other number ends the
    // test.
    ASSERT_EQ(number, 4);
    EditRecord record;
    ASSERT_TRUE(panel_config::AddWindow(&text, number, KitWindow(), &record, &fault)) << fault.what;
    // The outer With has an empty `after` and so adds at the very end: a blank line and the
    // section. The inner one puts the title below the last title line, which the file spells in
    // capitals.
    const std::string expected =
        With(With(original, "WINDOW03=Compass\r\n", "window04=Kit Panel\r\n"), "", "\r\n" + KitSection("04", "\r\n"));
    EXPECT_EQ(Bytes(text), expected);
    ExpectKitWindow(Bytes(text), 4, "the aircraft");

    // The record names the window and the lines written: the title's and the section's.
    EXPECT_EQ(record.window, 4);
    ASSERT_EQ(record.inserted.size(), 2u);
    EXPECT_EQ(record.inserted[0].index, 9u);
    EXPECT_EQ(record.inserted[0].lines.size(), 1u);
    // This index already counts the new title: the aircraft's file has 67 lines, the title makes
    // them 68, and the next line therefore has index 68.
    EXPECT_EQ(record.inserted[1].index, 68u);
    // The blank line before the section is recorded with its eight lines, so that a take-back
    // removes it too.
    EXPECT_EQ(record.inserted[1].lines.size(), 9u);
    EXPECT_TRUE(record.replaced.empty());

    ASSERT_TRUE(panel_config::TakeBack(&text, record, &fault)) << fault.what;
    EXPECT_EQ(Bytes(text), original);
}

// A second install writes its window where the first one's lines stood, whatever the user changed
// elsewhere since.
TEST(PanelEditsTest, AWindowReplacedInPlace)
{
    // The record of the first install is handed to the second, which takes the old lines out and
    // writes the new ones in their place in a single edit.
    const std::string original = AircraftPanelBytes();
    PanelText text = Parse(original);
    EditRecord first;
    Fault fault;
    ASSERT_TRUE(panel_config::AddWindow(&text, 4, KitWindow(), &first, &fault)) << fault.what;
    // The line put on top moves the title from index 9 to 10, and the note at the end means that
    // the section is no longer the last thing in the file. The second install must find the lines
    // where they are now.
    const std::string byUser =
        "// edited by hand\r\n" + Changed(Bytes(text), "SIZE_X=8191", "SIZE_X=8000") + "; my notes\r\n";
    text = Parse(byUser);

    NewWindow again = KitWindow();
    again.title = "Kit Panel 2";
    // After module, gauge, x and y come the flag for a size and the size itself, so this gauge is
    // written in the long form, with its width and height.
    again.gauges.push_back({"STARTER", "STARTER", 160, 16, true, 53, 95});
    EditRecord second;
    ASSERT_TRUE(panel_config::AddWindow(&text, 4, again, &second, &fault, &first)) << fault.what;
    // This is the file as the user would have it with no install at all. Both the expected result
    // and the state after the take-back are built from it.
    const std::string userOnly =
        "// edited by hand\r\n" + Changed(original, "SIZE_X=8191", "SIZE_X=8000") + "; my notes\r\n";
    const std::string section = Changed(KitSection("04", "\r\n"), "gauge01=BATTERY_ON, 88, 49\r\n",
                                        "gauge01=BATTERY_ON, 88, 49\r\ngauge02=STARTER!STARTER, 160, 16, 53, 95\r\n");
    // The section must come between the compass gauge and the user's note, where the first one
    // stood, and not after the note at the end of the file.
    EXPECT_EQ(Bytes(text), With(With(userOnly, "WINDOW03=Compass\r\n", "window04=Kit Panel 2\r\n"),
                                "gauge00=Kestrel_Compass, 0, 0\r\n", "\r\n" + section));
    // Taking back the second edit must lead to the file without either window, not back to the
    // first one. The second record is thus enough alone, and the first is of no more use.
    ASSERT_TRUE(panel_config::TakeBack(&text, second, &fault)) << fault.what;
    EXPECT_EQ(Bytes(text), userOnly);
}

// The number returned is the lowest one with no title, here 2 for titles 0, 1 and 3. A file where
// a section or an oddly spelt title already lays claim to a number is refused rather than numbered
// around it.
TEST(PanelEditsTest, TheWindowNumberTheHostMakesNext)
{
    struct Case {
        const char* name;
        std::string text;
        int highest;
        int number;        // -1: refused
        size_t line;       // of the refusal
        const char* what;  // a part of the refusal
    };
    const std::vector<Case> cases = {
        {"the aircraft", AircraftPanelBytes(), 63, 4, 0, ""},
        {"empty", "", 63, 0, 0, ""},
        {"a gap", "[Window Titles]\nwindow00=A\nwindow01=B\nwindow03=D\n", 63, 2, 0, ""},
        {"all taken", "[Window Titles]\nwindow00=A\nwindow01=B\n", 1, -1, 0, "window00 to window01 are all taken"},
        {"a section without a title", "[Window Titles]\nwindow00=A\n[Window00]\n[window01]\n", 63, -1, 4,
         "[window01] has no title line"},
        {"a section without a title, spelt otherwise", "[Window Titles]\nwindow00=A\n[Window00]\n[window1]\n", 63, -1,
         4, "[window1] has no title line"},
        {"a title spelt otherwise", "[Window Titles]\nwindow00=A\nwindow1=B\n[Window00]\n", 63, -1, 3,
         "the host asks for window01, not window1"},
        {"the titles twice", "[Window Titles]\nwindow00=A\n[window titles]\nwindow01=B\n", 63, -1, 3,
         "[window titles] again (first on line 1)"},
    };
    for (const Case& c : cases) {
        int number = -1;
        Fault fault;
        EXPECT_EQ(panel_config::NextFreeWindow(Parse(c.text), c.highest, &number, &fault), c.number >= 0) << c.name;
        // The fault has a meaning only after a refusal, so a row that succeeds is finished once
        // its number is checked.
        if (c.number >= 0) {
            EXPECT_EQ(number, c.number) << c.name;
            continue;
        }
        EXPECT_EQ(fault.line, c.line) << c.name;
        EXPECT_NE(fault.what.find(c.what), std::string::npos) << c.name << ": " << fault.what;
    }
}

// Two tables follow: windows that cannot be written into a good file, then files that cannot take
// a good window.
TEST(PanelEditsTest, AWindowThatCannotBeWrittenAsGivenIsRefusedAndNothingChanges)
{
    struct Case {
        const char* name;
        int number;
        NewWindow window;
        const char* what;
    };
    // A generic lambda, since each row passes a lambda of its own type. Every window starts as
    // KitWindow and is spoilt in one respect, so the refusal can be put down to that.
    auto with = [](auto change) {
        NewWindow window = KitWindow();
        change(window);
        return window;
    };
    // Number 4 is free in the aircraft's panel, so in those rows the window itself is the reason.
    // The last two rows turn this round, with a good window and a number that is taken or
    // negative. The title with a NUL gives its length of 4, or the string would end before it.
    const std::vector<Case> cases = {
        {"no title", 4, with([](NewWindow& w) { w.title = ""; }), "a window with no title"},
        {"a line end in the title", 4, with([](NewWindow& w) { w.title = "Kit\r\nPanel"; }), "holds a line end"},
        {"a NUL in the title", 4, with([](NewWindow& w) { w.title = std::string("Kit\0", 4); }), "holds a line end"},
        {"space before the title", 4, with([](NewWindow& w) { w.title = " Kit"; }), "starts or ends with space"},
        {"a line end in the file", 4, with([](NewWindow& w) { w.file = "a.bmp\n"; }), "the file \"a.bmp\n\""},
        {"a comma in a module", 4, with([](NewWindow& w) { w.gauges[0].module = "BAT,TERY"; }), "the module"},
        {"a bang in a module", 4, with([](NewWindow& w) { w.gauges[0].module = "BAT!TERY"; }), "the module"},
        {"no module", 4, with([](NewWindow& w) { w.gauges[1].module = ""; }), "a gauge line with no module"},
        {"a comma in a gauge", 4, with([](NewWindow& w) { w.gauges[0].gauge = "A,B"; }), "the gauge \"A,B\""},
        {"sized 0", 4, with([](NewWindow& w) { w.gauges[0] = {"A", "A", 1, 2, true, 0, 5}; }), "is sized 0 x 5"},
        {"position 9", 4, with([](NewWindow& w) { w.position = 9; }), "position 9 is not a code from 0 to 8"},
        {"visible 2", 4, with([](NewWindow& w) { w.visible = 2; }), "visible 2 is neither 0 nor 1"},
        {"a ratio of no number", 4, with([](NewWindow& w) { w.sizeRatio = "one"; }), "window_size_ratio \"one\""},
        {"a ratio of 0", 4, with([](NewWindow& w) { w.sizeRatio = "0.0"; }), "window_size_ratio \"0.0\""},
        {"a comment mark in the title", 4, with([](NewWindow& w) { w.title = "Radios; COM"; }), "holds \";\" or"},
        {"a comment mark in a module", 4, with([](NewWindow& w) { w.gauges[0].module = "A//B"; }), "holds \";\" or"},
        {"a height with no width", 4, with([](NewWindow& w) { w.sizeHeight = 20, w.sizeWidth = 0; }), "size_mm wants"},
        {"a number with a window", 2, KitWindow(), "window 02 has a section already"},
        {"a number out of range", -1, KitWindow(), "window number -1 out of range"},
    };
    const std::string original = AircraftPanelBytes();
    for (const Case& c : cases) {
        PanelText text = Parse(original);
        EditRecord record;
        Fault fault;
        EXPECT_FALSE(panel_config::AddWindow(&text, c.number, c.window, &record, &fault)) << c.name;
        EXPECT_NE(fault.what.find(c.what), std::string::npos) << c.name << ": " << fault.what;
        // The checks have to come before the first change to the text, or a refusal would leave a
        // title without its section.
        EXPECT_EQ(Bytes(text), original) << c.name;
    }

    struct Refused {
        const char* name;
        std::string text;
        size_t line;
        const char* what;
    };
    // Each file is asked to take window 1. A section or title counts as that window's even when it
    // is spelt Window1, since the number is the same. Repeated titles are refused although number
    // 1 is free in both.
    const std::vector<Refused> files = {
        {"a section of that number", "[Window Titles]\nwindow00=A\n[Window00]\n[Window01]\n", 4,
         "window 01 has a section already"},
        {"a section of that number spelt otherwise", "[Window Titles]\nwindow00=A\n[Window1]\n", 3,
         "window 01 has a section already"},
        {"a title of that number spelt otherwise", "[Window Titles]\nwindow00=A\nwindow1=B\n", 3,
         "window 01 has a title already"},
        {"the titles twice", "[Window Titles]\nwindow00=A\n[WINDOW TITLES]\n", 3, "[WINDOW TITLES] again"},
    };
    for (const Refused& c : files) {
        PanelText text = Parse(c.text);
        EditRecord record;
        Fault fault;
        EXPECT_FALSE(panel_config::AddWindow(&text, 1, KitWindow(), &record, &fault)) << c.name;
        EXPECT_EQ(fault.line, c.line) << c.name;
        EXPECT_NE(fault.what.find(c.what), std::string::npos) << c.name << ": " << fault.what;
        EXPECT_EQ(Bytes(text), c.text) << c.name;
    }
}

// The line is counted in the file after the user's change, since that is the file the user would
// open to look.
struct UserChange {
    const char* name;
    std::string from, to;  // in the file after the edit
    size_t line;           // the line the refusal names
    const char* what;
};

// The window written into the aircraft, then changed by its user: the take-back and a second
// install both refuse, naming the line, and change nothing.
TEST(PanelEditsTest, WrittenLinesTheUserChangedAreNotTakenBack)
{
    const std::vector<UserChange> cases = {
        {"a gauge moved", "gauge01=BATTERY_ON, 88, 49", "gauge01=BATTERY_ON, 90, 49", 77,
         "it reads \"gauge01=BATTERY_ON, 90, 49\", not \"gauge01=BATTERY_ON, 88, 49\""},
        {"the title renamed", "window04=Kit Panel", "window04=My Panel", 10, "it reads \"window04=My Panel\""},
        {"the title removed", "window04=Kit Panel\r\n", "", 10, "it reads \"\", not \"window04=Kit Panel\""},
        {"a line end changed", "ident=110\r\n", "ident=110\n", 75, "line end was changed"},
        {"a line put in among them", "position=4\r\n", "position=4\r\n; mine\r\n", 74, "it reads \"; mine\""},
        {"the section's end cut off", "gauge01=BATTERY_ON, 88, 49\r\n", "", 77, "no longer there"},
        {"the window copied below a line above", "// panel.cfg", "; top\r\n// panel.cfg", 10, "stand more than once"},
    };
    for (const UserChange& c : cases) {
        PanelText text = Parse(AircraftPanelBytes());
        EditRecord record;
        Fault fault;
        ASSERT_TRUE(panel_config::AddWindow(&text, 4, KitWindow(), &record, &fault)) << fault.what;
        std::string changed = Changed(Bytes(text), c.from, c.to);
        // This case needs two changes and a row holds one. The line added above moves everything
        // down, so the title is no longer at its recorded place and has to be searched for, and
        // the copy then leaves two lines that match.
        if (std::string(c.name) == "the window copied below a line above")
            changed = Changed(changed, "window04=Kit Panel\r\n", "window04=Kit Panel\r\nwindow04=Kit Panel\r\n");
        // The changed bytes are parsed afresh, as they would be in a later run, so the record has
        // nothing to go by but what it holds itself.
        text = Parse(changed);
        EXPECT_FALSE(panel_config::TakeBack(&text, record, &fault)) << c.name;
        EXPECT_EQ(fault.line, c.line) << c.name << ": " << fault.what;
        EXPECT_NE(fault.what.find(c.what), std::string::npos) << c.name << ": " << fault.what;
        // The title and the section are separate groups of lines, and the one that is still intact
        // must stay as well. Otherwise a moved gauge would cost the window its title.
        EXPECT_EQ(Bytes(text), changed) << c.name;
        EditRecord again;
        // Here the old record is passed for replacement. The old lines cannot be removed, so
        // nothing new may be written either.
        EXPECT_FALSE(panel_config::AddWindow(&text, 4, KitWindow(), &again, &fault, &record)) << c.name;
        EXPECT_EQ(Bytes(text), changed) << c.name;
    }
}

// The recorded indexes are a starting point and not a condition: each group of lines must be found
// again after it has moved, by its own distance.
TEST(PanelEditsTest, WrittenLinesAreTakenBackAfterChangesElsewhere)
{
    const std::string original = AircraftPanelBytes();
    PanelText text = Parse(original);
    EditRecord record;
    Fault fault;
    ASSERT_TRUE(panel_config::AddWindow(&text, 4, KitWindow(), &record, &fault)) << fault.what;
    // Lines put in above both groups, between them and after the last, and one of another window changed.
    std::string changed = "; first\r\n; second\r\n" + Bytes(text) + "; last\r\n";
    // The title group has moved down by two lines, from index 9 to 11. This line falls between the
    // groups, so the section has moved by three, from 68 to 71, and one common shift would miss
    // it.
    changed = Changed(changed, "[Default View]\r\n", "[Default View]\r\nZOOM=1\r\n");
    // This is the line right above the blank line the edit wrote. It belongs to the user, so its
    // change must not stand in the way of the take-back.
    changed = Changed(changed, "gauge00=Kestrel_Compass, 0, 0", "gauge00=Kestrel_Compass, 2, 2");
    text = Parse(changed);
    ASSERT_TRUE(panel_config::TakeBack(&text, record, &fault)) << fault.what;
    // The expected bytes are built from the original with the same changes, so the take-back may
    // remove the written lines and nothing of the user's.
    std::string expected = Changed("; first\r\n; second\r\n" + original + "; last\r\n", "[Default View]\r\n",
                                   "[Default View]\r\nZOOM=1\r\n");
    EXPECT_EQ(Bytes(text), Changed(expected, "gauge00=Kestrel_Compass, 0, 0", "gauge00=Kestrel_Compass, 2, 2"));
}

// `window` is the number of the section to add to, which is found whatever the case of its header.
struct GaugesCase {
    const char* name;
    std::string before;
    int window;
    std::vector<NewGauge> gauges;
    std::string after;
};

TEST(PanelEditsTest, GaugesAddedAfterAWindowsLastGaugeAndTakenBack)
{
    const std::string aircraft = AircraftPanelBytes();
    // The three gauges cover the three ways to write a line: the module alone, module and gauge,
    // and both with a size.
    const NewGauge battery{"BATTERY", "", 300, 20};
    const NewGauge named{"BATTERY_ON", "BATTERY_ON", 372, 53};
    const NewGauge sized{"Radios", "Adf", 0, 180, true, 180, 60};
    // New gauges go below the last gauge line, or else below the last key, or else below the
    // header, and ahead of any blank line there. Numbers go on from the highest one present. In
    // the last row gauge8 counts although the host would ask for gauge08, so the new gauge is 09,
    // and it goes before ident.
    const std::vector<GaugesCase> cases = {
        {"the main panel, past a commented gauge",
         aircraft,
         0,
         {battery, named},
         With(aircraft, "gauge04=TAVR_BULB, 88, 193\r\n",
              "gauge05=BATTERY, 300, 20\r\ngauge06=BATTERY_ON!BATTERY_ON, 372, 53\r\n")},
        {"a section in lower case, keys in both",
         aircraft,
         2,
         {battery},
         With(aircraft, "gauge01=Kestrel_Mixture!Lever,   60, 8\t\r\n", "gauge02=BATTERY, 300, 20\r\n")},
        {"sized, in the later form",
         aircraft,
         1,
         {sized},
         With(aircraft, "Transponder,0,120,180,60\r\n", "gauge03=Radios!Adf, 0, 180, 180, 60\r\n")},
        {"the last section of the file", aircraft, 3, {battery}, aircraft + "gauge01=BATTERY, 300, 20\r\n"},
        {"no gauge yet: after the last key",
         "[Window00]\nfile=a.bmp\nident=0\n\n; end\n",
         0,
         {battery},
         "[Window00]\nfile=a.bmp\nident=0\ngauge00=BATTERY, 300, 20\n\n; end\n"},
        {"no key yet: after the header",
         "[Window00]\n\n[Window01]\n",
         0,
         {battery},
         "[Window00]\ngauge00=BATTERY, 300, 20\n\n[Window01]\n"},
        {"no final line end",
         "[Window00]\r\ngauge00=A, 1, 2",
         0,
         {battery},
         "[Window00]\r\ngauge00=A, 1, 2\r\ngauge01=BATTERY, 300, 20\r\n"},
        {"numbered on from a gauge the host does not find",
         "[Window00]\ngauge07=A, 1, 2\ngauge8=B, 1, 2\nident=1\n",
         0,
         {battery},
         "[Window00]\ngauge07=A, 1, 2\ngauge8=B, 1, 2\ngauge09=BATTERY, 300, 20\nident=1\n"},
    };
    for (const GaugesCase& c : cases) {
        PanelText text = Parse(c.before);
        EditRecord record;
        Fault fault;
        // The highest number allowed is the caller's choice; here it is the library's own limit,
        // so that it does not get in the way.
        ASSERT_TRUE(panel_config::AddGauges(&text, c.window, c.gauges, panel_config::kHighestGauge, &record, &fault))
            << c.name << ": " << fault.what;
        EXPECT_EQ(Bytes(text), c.after) << c.name;
        ASSERT_TRUE(panel_config::TakeBack(&text, record, &fault)) << c.name << ": " << fault.what;
        // Where the last gauge had no line end, the edit gave it one, and the take-back has to
        // remove that as well.
        EXPECT_EQ(Bytes(text), c.before) << c.name;
    }

    // The aircraft's main panel, read back by the tests' own reader: its gauges, then the new ones.
    PanelText text = Parse(aircraft);
    EditRecord record;
    Fault fault;
    // Both gauges go in with one call and so share one record.
    ASSERT_TRUE(panel_config::AddGauges(&text, 0, {battery, named}, panel_config::kHighestGauge, &record, &fault));
    test_reader::Panel panel;
    std::string error;
    ASSERT_TRUE(test_reader::ReadPanelConfig(Bytes(text), &panel, &error)) << error;
    // Five gauges of the aircraft and two new ones make seven, and the checks below index up to 6.
    ASSERT_EQ(panel.windows[0].gauges.size(), 7u);
    // The last of the aircraft's own gauges is checked too, to show that the new ones follow it
    // and do not replace it.
    EXPECT_EQ(panel.windows[0].gauges[4], (test_reader::Gauge{4, "TAVR_BULB", "", 88, 193}));
    EXPECT_EQ(panel.windows[0].gauges[5], (test_reader::Gauge{5, "BATTERY", "", 300, 20}));
    EXPECT_EQ(panel.windows[0].gauges[6], (test_reader::Gauge{6, "BATTERY_ON", "BATTERY_ON", 372, 53}));
}

// A second install's gauges go where the first one's stood, numbered on from what the user left.
TEST(PanelEditsTest, GaugesReplacedInPlace)
{
    // Place and number come from different rules, which this test sets apart: the place is that of
    // the old lines, the number follows the highest gauge left.
    const std::string aircraft = AircraftPanelBytes();
    PanelText text = Parse(aircraft);
    EditRecord first;
    Fault fault;
    ASSERT_TRUE(
        panel_config::AddGauges(&text, 0, {{"BATTERY", "", 300, 20}}, panel_config::kHighestGauge, &first, &fault));
    // The user's gauge06 stands right below the installed gauge05, so it stays when the first
    // install's line is taken out.
    text = Parse(With(Bytes(text), "gauge05=BATTERY, 300, 20\r\n", "gauge06=Mine, 1, 1\r\n"));
    EditRecord second;
    ASSERT_TRUE(panel_config::AddGauges(&text, 0, {{"BATTERY", "", 310, 20}, {"STARTER", "", 380, 20}},
                                        panel_config::kHighestGauge, &second, &fault, &first))
        << fault.what;
    // Without gauge05 the highest number is the user's 6, so the new gauges are 7 and 8. They
    // still go below gauge04, which puts them above gauge06: the numbers need not rise down the
    // file.
    EXPECT_EQ(Bytes(text), With(aircraft, "gauge04=TAVR_BULB, 88, 193\r\n",
                                "gauge07=BATTERY, 310, 20\r\ngauge08=STARTER, 380, 20\r\ngauge06=Mine, 1, 1\r\n"));
    // A record also tells what kind of edit it came from. One of an added window must not be used
    // to replace gauges, or the whole window would be taken out for them.
    EditRecord wrongKind;
    ASSERT_TRUE(panel_config::AddWindow(&text, 4, KitWindow(), &wrongKind, &fault));
    EXPECT_FALSE(panel_config::AddGauges(&text, 0, {{"A", "", 1, 1}}, 99, &second, &fault, &wrongKind));
    EXPECT_NE(fault.what.find("not one of added gauges"), std::string::npos) << fault.what;
}

TEST(PanelEditsTest, GaugesThatCannotBeAddedAreRefusedAndNothingChanges)
{
    struct Case {
        const char* name;
        std::string text;
        int window, highest;
        std::vector<NewGauge> gauges;
        size_t line;
        const char* what;
    };
    const std::string aircraft = AircraftPanelBytes();
    const std::vector<NewGauge> two = {{"A", "", 1, 1}, {"B", "", 2, 2}};
    const std::vector<Case> cases = {
        {"no such window", aircraft, 4, 99, two, 0, "no section [Window04]"},
        {"past the highest number", aircraft, 0, 5, two, 27, "2 more gauges do not fit in [Window00]"},
        {"the section twice", "[Window00]\ngauge00=A, 1, 1\n[WINDOW00]\n", 0, 99, two, 3, "[WINDOW00] again"},
        {"no gauges", aircraft, 0, 99, {}, 0, "no gauges to add"},
        {"a comma in a module", aircraft, 0, 99, {{"A,B", "", 1, 1}}, 0, "the module \"A,B\""},
        {"space after a gauge's name", aircraft, 0, 99, {{"A", "B ", 1, 1}}, 0, "starts or ends with space"},
    };
    for (const Case& c : cases) {
        PanelText text = Parse(c.text);
        EditRecord record;
        Fault fault;
        EXPECT_FALSE(panel_config::AddGauges(&text, c.window, c.gauges, c.highest, &record, &fault)) << c.name;
        EXPECT_EQ(fault.line, c.line) << c.name;
        EXPECT_NE(fault.what.find(c.what), std::string::npos) << c.name << ": " << fault.what;
        // This matters most for the row that does not fit: the first of its two gauges would have
        // had room, yet must not be written alone.
        EXPECT_EQ(Bytes(text), c.text) << c.name;
    }
}

// ReplaceValue changes the text between the spaces that surround a value. The key, the spacing
// around it and the line end stay as they were.
TEST(PanelEditsTest, AValueReplacedKeepsItsLineAndIsTakenBack)
{
    struct Case {
        const char* name;
        std::string before;
        size_t index;
        const char* value;
        std::string after;
    };
    const std::string aircraft = AircraftPanelBytes();
    // The spaces inside a gauge's value belong to the value and go with it, while those at its two
    // ends stay. A value of three spaces has no text, so the new one goes after them. An empty
    // value is accepted, and a last line with no line end does not gain one.
    const std::vector<Case> cases = {
        {"odd spacing kept", aircraft, 52, "kestrel_levers.bmp",
         Changed(aircraft, "  file = kestrel_quadrant.bmp  ", "  file = kestrel_levers.bmp  ")},
        {"a gauge moved", aircraft, 35, "Kestrel_Altimeter, 230, 20",
         Changed(aircraft, "gauge02=Kestrel_Altimeter ,  224 , 20", "gauge02=Kestrel_Altimeter, 230, 20")},
        {"an empty value", "[W]\r\nident=\r\n", 1, "7", "[W]\r\nident=7\r\n"},
        {"a value of spaces", "[W]\r\nident=   \r\n", 1, "7", "[W]\r\nident=   7\r\n"},
        {"the last line, unended", "[W]\nident=1", 1, "", "[W]\nident="},
    };
    for (const Case& c : cases) {
        PanelText text = Parse(c.before);
        EditRecord record;
        Fault fault;
        ASSERT_TRUE(panel_config::ReplaceValue(&text, c.index, c.value, &record, &fault))
            << c.name << ": " << fault.what;
        EXPECT_EQ(Bytes(text), c.after) << c.name;
        // Value() must give the new text without the spaces around it, even where the line keeps
        // some.
        EXPECT_EQ(text.lines[c.index].Value(), c.value) << c.name;
        ASSERT_TRUE(panel_config::TakeBack(&text, record, &fault)) << c.name << ": " << fault.what;
        EXPECT_EQ(Bytes(text), c.before) << c.name;
    }

    // A replaced line is looked for in its own section only: "visible=1" stands in the main panel too.
    PanelText text = Parse(aircraft);
    EditRecord record;
    Fault fault;
    ASSERT_TRUE(panel_config::ReplaceValue(&text, 45, "1", &record, &fault));
    // The record keeps the section's name because the text of the line alone does not tell whose
    // it is.
    EXPECT_EQ(record.replaced.at(0).section, "Window01");
    const std::string replaced = Bytes(text);
    // A line on top moves the replaced one from index 45 to 46, so the take-back has to search for
    // it.
    text = Parse("; mine\r\n" + replaced);
    ASSERT_TRUE(panel_config::TakeBack(&text, record, &fault)) << fault.what;
    EXPECT_EQ(Bytes(text), "; mine\r\n" + aircraft);
    // The user has set the value back by hand. The ident is part of the searched text so that the
    // change hits the radio stack and not another window's visible=1.
    const std::string undone = "; mine\r\n" + Changed(replaced, "visible=1\r\nident=101", "visible=0\r\nident=101");
    text = Parse(undone);
    // The radio stack has no visible=1 any more, and the one in the main panel must not be taken
    // in its stead.
    EXPECT_FALSE(panel_config::TakeBack(&text, record, &fault));
    EXPECT_EQ(Bytes(text), undone);

    text = Parse(aircraft);
    // The value written by the edit is then changed by the user, and restoring the original would
    // throw the user's choice away.
    ASSERT_TRUE(panel_config::ReplaceValue(&text, 52, "kestrel_levers.bmp", &record, &fault));
    const std::string changed = Changed(Bytes(text), "kestrel_levers.bmp", "kestrel_mine.bmp");
    text = Parse(changed);
    EXPECT_FALSE(panel_config::TakeBack(&text, record, &fault));
    EXPECT_EQ(fault.line, 53u);
    EXPECT_NE(fault.what.find("kestrel_mine.bmp"), std::string::npos) << fault.what;
    EXPECT_EQ(Bytes(text), changed);
}

// New lines take the file's line end, but never so that a lone CR meets an LF: that would read
// back as one CR LF, one line where two were written.
TEST(PanelEditsTest, NewLinesNeverMergeWithALoneCr)
{
    // Most lines end in LF, but the last one ends in a lone CR. The blank line that comes next
    // would be a bare LF, and the two together would read as the single line end of file=main.bmp.
    const std::string crLast = "[Window Titles]\nwindow00=Main\n\n[Window00]\nfile=main.bmp\r";
    PanelText text = Parse(crLast);
    EditRecord record;
    Fault fault;
    ASSERT_TRUE(panel_config::AddWindow(&text, 1, KitWindow(), &record, &fault)) << fault.what;
    // The blank line and the section therefore end in CR LF, so the old CR is followed by another
    // CR and stays a line end by itself. The title, which stands between LF lines, still takes the
    // LF.
    EXPECT_EQ(Bytes(text), "[Window Titles]\nwindow00=Main\nwindow01=Kit Panel\n\n[Window00]\nfile=main.bmp\r\r\n" +
                               KitSection("01", "\r\n"));
    // Parsing the written bytes must give as many lines as the text in memory has. If two line
    // ends had merged, there would be one fewer.
    EXPECT_EQ(Parse(Bytes(text)).lines.size(), text.lines.size());
    ASSERT_TRUE(panel_config::TakeBack(&text, record, &fault)) << fault.what;
    EXPECT_EQ(Bytes(text), crLast);

    // The same danger from the other side: three lines end in CR and two in LF, so a new line
    // would take a CR, and the blank line below it begins with its LF.
    const std::string lfAfter = "[Window00]\rident=0\n\n[Window01]\rk=1\r";
    text = Parse(lfAfter);
    ASSERT_TRUE(panel_config::AddGauges(&text, 0, {{"BATTERY", "", 300, 20}}, 99, &record, &fault)) << fault.what;
    // The new gauge ends in CR LF, which keeps the LF after it as a blank line of its own.
    EXPECT_EQ(Bytes(text), "[Window00]\rident=0\ngauge00=BATTERY, 300, 20\r\n\n[Window01]\rk=1\r");
    EXPECT_EQ(Parse(Bytes(text)).lines.size(), text.lines.size());
    ASSERT_TRUE(panel_config::TakeBack(&text, record, &fault)) << fault.what;
    EXPECT_EQ(Bytes(text), lfAfter);
}

// Two kinds of refusal are told apart by the line: a place that holds no value is named, while a
// value that cannot be written gives 0, as the file is not to blame.
TEST(PanelEditsTest, AValueThatCannotBeWrittenIsRefusedAndNothingChanges)
{
    struct Case {
        const char* name;
        size_t index;
        std::string value;
        size_t line;
        const char* what;
    };
    const std::vector<Case> cases = {
        {"a comment", 0, "x", 1, "not a key=value line"},
        {"a header", 4, "x", 5, "not a key=value line"},
        {"past the end", 67, "x", 68, "not a key=value line"},
        {"a line end", 27, "a.bmp\r\nfile=b.bmp", 0, "holds a line end"},
        {"a NUL", 27, std::string("a\0b", 3), 0, "holds a line end, a NUL"},
        {"space before", 27, " a.bmp", 0, "starts or ends with space"},
        {"a tab after", 27, "a.bmp\t", 0, "starts or ends with space"},
        {"a comment after", 27, "a.bmp ; old", 0, "holds \";\" or \"//\""},
    };
    const std::string aircraft = AircraftPanelBytes();
    for (const Case& c : cases) {
        PanelText text = Parse(aircraft);
        EditRecord record;
        Fault fault;
        EXPECT_FALSE(panel_config::ReplaceValue(&text, c.index, c.value, &record, &fault)) << c.name;
        EXPECT_EQ(fault.line, c.line) << c.name;
        EXPECT_NE(fault.what.find(c.what), std::string::npos) << c.name << ": " << fault.what;
        EXPECT_EQ(Bytes(text), aircraft) << c.name;
    }
    // A key that starts with "[" and a value with "]" would make a section header of the line.
    PanelText text = Parse("[Views]\n[odd=1\n");
    EditRecord record;
    Fault fault;
    // With this value the line would read "[odd=2]", which starts and ends as a header does.
    // Neither part is wrong alone, so the finished line has to be looked at and not just the
    // value.
    EXPECT_FALSE(panel_config::ReplaceValue(&text, 1, "2]", &record, &fault));
    EXPECT_NE(fault.what.find("would no longer be its key's"), std::string::npos) << fault.what;
    EXPECT_EQ(Bytes(text), "[Views]\n[odd=1\n");
}

}  // namespace
