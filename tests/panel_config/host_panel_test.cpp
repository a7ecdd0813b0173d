// host_panel_test.cpp - a panel configuration as the host reads it: the aircraft's windows, their
// keys and gauges in both forms with their lines; each line the host would read otherwise than its
// writer meant reported on its own, the rest still read; duplicates read as the first one.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "aircraft_panel.h"
#include "host_panel.h"

namespace {

using panel_config::HostGauge;
using panel_config::HostPanel;
using panel_config::HostWindow;

// A value is returned, so EXPECT is used: gtest's ASSERT macros need a void function. The parse
// has to succeed for faulty panels too, since the faults tested here are those ReadHostPanel
// collects. The parsed text ends with this call, so the panel returned must not depend on it.
HostPanel Read(const std::string& bytes)
{
    panel_config::PanelText text;
    panel_config::Fault fault;
    EXPECT_TRUE(panel_config::ParsePanelText(bytes, &text, &fault)) << fault.what;
    return panel_config::ReadHostPanel(text);
}

// Each fault gives one line such as "3: no [Window01] section for this window". Most tests print
// the list when a check fails, and WindowsWithoutTitleOrSectionAreNamed compares it whole.
std::string FaultList(const HostPanel& panel)
{
    std::string list;
    for (const panel_config::Fault& fault : panel.faults) list += std::to_string(fault.line) + ": " + fault.what + "\n";
    return list;
}

// One expected window of the aircraft, with lines counted from 1. A height of 0 stands for a
// size_mm that gives the width alone. The line of size_mm has no field, as it follows the line of
// file in each of the four sections.
struct Window {
    int number;
    size_t titleLine;
    const char* title;
    size_t sectionLine;
    const char* file;
    size_t fileLine;
    int width, height, position, visible, ident;
};

TEST(HostPanelTest, TheAircraftsWindowsAsTheHostMakesThem)
{
    const HostPanel panel = Read(AircraftPanelBytes());
    EXPECT_EQ(panel.faults.size(), 0u) << FaultList(panel);
    EXPECT_EQ(panel.madeWindows, 4);
    const std::vector<Window> expected = {
        {0, 6, "Main Panel", 27, "kestrel_main.bmp", 28, 640, 0, 7, 1, 0},
        {1, 7, "Radio Stack", 41, "kestrel_radios.bmp", 42, 180, 240, 2, 0, 101},
        {2, 8, "Throttle Quadrant", 52, "kestrel_quadrant.bmp", 53, 120, 0, 5, 0, 102},
        {3, 9, "Compass", 61, "kestrel_compass.bmp", 62, 96, 0, 1, 0, 103},
    };
    ASSERT_EQ(panel.windows.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        const Window& e = expected[i];
        const HostWindow& w = panel.windows[i];
        EXPECT_EQ(w.number, e.number);
        EXPECT_TRUE(w.made) << e.number;
        EXPECT_EQ(w.title.line, e.titleLine) << e.number;
        EXPECT_EQ(w.title.value, e.title) << e.number;
        EXPECT_EQ(w.sectionLine, e.sectionLine) << e.number;
        EXPECT_EQ(w.file.value, e.file) << e.number;
        EXPECT_EQ(w.file.line, e.fileLine) << e.number;
        EXPECT_EQ(w.size.line, e.fileLine + 1) << e.number;
        EXPECT_EQ(w.size.value.width, e.width) << e.number;
        EXPECT_EQ(w.size.value.height, e.height) << e.number;
        EXPECT_EQ(w.position.value, e.position) << e.number;
        EXPECT_EQ(w.visible.value, e.visible) << e.number;
        // The value 0 would not show by itself that the file has the line, so Given() is asked as
        // well.
        EXPECT_TRUE(w.visible.Given()) << e.number;
        EXPECT_EQ(w.ident.value, e.ident) << e.number;
    }
    EXPECT_EQ(panel.windows[1].sizeRatio.line, 44u);
    EXPECT_DOUBLE_EQ(panel.windows[1].sizeRatio.value, 1.0);
    EXPECT_FALSE(panel.windows[0].sizeRatio.Given());
    // The addresses are compared: the lookup hands out a pointer into the panel's own list, valid
    // no longer than the panel. Number 4 is one past the last window and gives null.
    EXPECT_EQ(panel_config::WindowNumbered(panel, 2), &panel.windows[2]);
    EXPECT_EQ(panel_config::WindowNumbered(panel, 4), nullptr);
}

// One expected gauge line. An empty gauge name stands for the form with the module alone, and from
// it and the width the test works out what named and sized must be.
struct Gauge {
    int window;
    size_t line;
    int number;
    const char* module;
    const char* gauge;
    int x, y, width, height;  // width 0: not sized
};

TEST(HostPanelTest, TheAircraftsGaugesInBothFormsWithTheirLines)
{
    const HostPanel panel = Read(AircraftPanelBytes());
    const std::vector<Gauge> expected = {
        {0, 34, 0, "Kestrel_Airspeed", "", 12, 20, 0, 0},
        {0, 35, 1, "Kestrel_Attitude", "", 118, 20, 0, 0},
        {0, 36, 2, "Kestrel_Altimeter", "", 224, 20, 0, 0},
        {0, 38, 3, "TAVR_TOGGLE", "", 16, 160, 0, 0},
        {0, 39, 4, "TAVR_BULB", "", 88, 193, 0, 0},
        {1, 48, 0, "Kestrel_Radios", "Com1", 0, 0, 180, 60},
        {1, 49, 1, "Kestrel_Radios", "Nav1", 0, 60, 180, 60},
        {1, 50, 2, "Kestrel_Radios", "Transponder", 0, 120, 180, 60},
        {2, 58, 0, "Kestrel_Throttle", "", 10, 8, 0, 0},
        {2, 59, 1, "Kestrel_Mixture", "Lever", 60, 8, 0, 0},
        {3, 67, 0, "Kestrel_Compass", "", 0, 0, 0, 0},
    };
    // The gauges of all windows are laid out in one row to match the table, with the window's
    // number kept at the same index in the second list. The pointers lead into the panel, which
    // stays unchanged until the test ends.
    std::vector<const HostGauge*> read;
    std::vector<int> windows;
    for (const HostWindow& window : panel.windows) {
        for (const HostGauge& gauge : window.gauges) {
            read.push_back(&gauge);
            windows.push_back(window.number);
        }
    }
    ASSERT_EQ(read.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        const Gauge& e = expected[i];
        const HostGauge& g = *read[i];
        EXPECT_EQ(windows[i], e.window) << "line " << e.line;
        EXPECT_EQ(g.line, e.line);
        EXPECT_EQ(g.number, e.number) << "line " << e.line;
        EXPECT_EQ(g.module, e.module) << "line " << e.line;
        EXPECT_EQ(g.gauge, e.gauge) << "line " << e.line;
        // "Com1" must come out as named and an empty name as not named, so a module without a
        // gauge can be told from one with it.
        EXPECT_EQ(g.named, *e.gauge != '\0') << "line " << e.line;
        EXPECT_EQ(g.x, e.x) << "line " << e.line;
        EXPECT_EQ(g.y, e.y) << "line " << e.line;
        EXPECT_EQ(g.sized, e.width != 0) << "line " << e.line;
        EXPECT_EQ(g.width, e.width) << "line " << e.line;
        EXPECT_EQ(g.height, e.height) << "line " << e.line;
    }
}

// The faults are listed in the order the reading must report them, which in these rows is the
// order of their lines.
struct Faulty {
    const char* name;
    std::string text;
    std::vector<std::pair<size_t, std::string>> faults;  // line, a part of the message
    size_t gauges;                                       // window00's gauges read all the same
};

const std::string kHead = "[Window Titles]\nwindow00=Main\n[Window00]\n";  // a fault's line counts on from 4

TEST(HostPanelTest, AFaultyLineIsReportedAndTheRestRead)
{
    const std::vector<Faulty> cases = {
        {"x no number", kHead + "gauge00=A, x, 2\ngauge01=B, 1, 2\n", {{4, "gauge00: x \"x\" is not a number"}}, 1},
        {"y with a comment", kHead + "gauge00=A, 1, 2 // left\ngauge01=B, 1, 2\n", {{4, "y \"2 // left\""}}, 1},
        {"four fields", kHead + "gauge00=A!G, 1, 2, 30\n", {{4, "is not MODULE, x, y"}}, 0},
        {"two fields", kHead + "gauge00=A, 1\n", {{4, "is not MODULE, x, y"}}, 0},
        {"two bangs", kHead + "gauge00=A!G!H, 1, 2\n", {{4, "is not MODULE nor MODULE!GAUGE"}}, 0},
        {"no module",
         kHead + "gauge00=!G, 1, 2\ngauge01= , 1, 2\n",
         {{4, "is not MODULE nor"}, {5, "is not MODULE nor"}},
         0},
        {"no gauge after the bang", kHead + "gauge00=A!, 1, 2\n", {{4, "is not MODULE nor"}}, 0},
        {"a width of 0", kHead + "gauge00=A!G, 1, 2, 0, 5\n", {{4, "width \"0\" is not over 0"}}, 0},
        {"a size too great", kHead + "gauge00=A, 1, 99999999999\n", {{4, "y \"99999999999\" is not a number"}}, 0},
        {"window keys",
         kHead + "file=\nsize_mm=abc\nwindow_size_ratio=0\nposition=9\nvisible=2\nident=one\ngauge00=A, 1, 2\n",
         {{4, "file= names no bitmap"},
          {5, "size_mm \"abc\""},
          {6, "window_size_ratio \"0\" is not a number over 0"},
          {7, "position \"9\" is none of the codes 0 to 8"},
          {8, "visible \"2\" is none of the codes 0 to 1"},
          {9, "ident \"one\" is not a number"}},
         1},
        {"three sizes", kHead + "size_mm=1,2,3\n", {{4, "size_mm \"1,2,3\""}}, 0},
        {"a position of no number", kHead + "position=centre\n", {{4, "position \"centre\" is not a number"}}, 0},
        {"a height of 0", kHead + "size_mm=100,0\n", {{4, "size_mm \"100,0\""}}, 0},
        {"gauge5", kHead + "gauge5=A, 1, 2\ngauge01=B, 1, 2\n", {{4, "the host asks for gauge05, not gauge5"}}, 1},
        {"a key before any section", "top=1\n" + kHead, {{1, "before any section"}}, 0},
        {"a line of no kind", kHead + "gauge00 A, 1, 2\ngauge01=B, 1, 2\n", {{4, "the host ignores it"}}, 1},
        {"text after a section's name",
         "[Window Titles]\nwindow00=Main\n[Window00] main\ngauge00=A, 1, 2\n",
         {{3, "text after the section's name [Window00]"}},
         1},
        {"a window section spelt otherwise",
         "[Window Titles]\nwindow00=Main\nwindow01=Radio\n[Window00]\n[Window1]\n",
         {{3, "no [Window01] section"}, {5, "the host reads [Window01], not [Window1]"}},
         0},
        {"a title spelt otherwise",
         "[Window Titles]\nwindow00=Main\nwindow1=Radio\n[Window00]\n[Window01]\n",
         {{3, "the host asks for window01, not window1"}, {5, "[Window01] has no title"}},
         0},
        {"a title after a gap",
         "[Window Titles]\nwindow00=Main\nwindow02=Radio\n[Window00]\n[Window02]\n",
         {{3, "window02 follows the gap at window01"}},
         0},
        {"a byte-order mark before a header", "\xEF\xBB\xBF" + kHead, {{1, "UTF-8 byte-order mark"}}, 0},
    };
    for (const Faulty& c : cases) {
        const HostPanel panel = Read(c.text);
        // The count is exact, so a fault too many fails like one too few, and the indexing below
        // stays in range. A failure here ends the whole test, leaving the later rows unrun.
        ASSERT_EQ(panel.faults.size(), c.faults.size()) << c.name << ":\n" << FaultList(panel);
        for (size_t i = 0; i < c.faults.size(); ++i) {
            EXPECT_EQ(panel.faults[i].line, c.faults[i].first) << c.name << ": " << panel.faults[i].what;
            // A part of the message is enough, so its other words can change without breaking the
            // row.
            EXPECT_NE(panel.faults[i].what.find(c.faults[i].second), std::string::npos)
                << c.name << ": " << panel.faults[i].what;
        }
        // Every row titles window00 and has its section, so the window must be found and made
        // whatever else is wrong, even with a byte-order mark right before the titles' header.
        const HostWindow* main = panel_config::WindowNumbered(panel, 0);
        ASSERT_NE(main, nullptr) << c.name;
        EXPECT_EQ(main->gauges.size(), c.gauges) << c.name;
        EXPECT_TRUE(main->made) << c.name;
    }
}

// The Windows profile functions read the first section of a name and, in it, the first line of a
// key; the reading does the same and reports each later one.
TEST(HostPanelTest, ASectionOrKeyTwiceIsReadAsItsFirst)
{
    const HostPanel panel = Read("[Window Titles]\r\n"
                                 "window00=Main\r\n"
                                 "WINDOW00=Other\r\n"
                                 "[Window00]\r\n"
                                 "file=first.bmp\r\n"
                                 "File=second.bmp\r\n"
                                 "gauge00=First, 1, 2\r\n"
                                 "gauge00=Second, 3, 4\r\n"
                                 "[window00]\r\n"
                                 "gauge01=Third, 5, 6\r\n"
                                 "ident=7\r\n"
                                 "[window titles]\r\n"
                                 "window01=Hidden\r\n");
    ASSERT_EQ(panel.windows.size(), 1u) << FaultList(panel);
    const HostWindow& window = panel.windows[0];
    EXPECT_EQ(window.title.value, "Main");
    EXPECT_EQ(window.file.value, "first.bmp");
    // The ident=7 stands in the second section alone, so the window must count as having none.
    EXPECT_FALSE(window.ident.Given());
    ASSERT_EQ(window.gauges.size(), 1u);
    EXPECT_EQ(window.gauges[0].module, "First");
    EXPECT_EQ(panel.madeWindows, 1);
    const std::vector<std::pair<size_t, std::string>> expected = {
        {3, "WINDOW00 again (first on line 2)"},
        {6, "File again (first on line 5)"},
        {8, "gauge00 again (first on line 7)"},
        {9, "[window00] again (first on line 4): the host reads the first one only"},
        {12, "[window titles] again (first on line 1)"},
    };
    ASSERT_EQ(panel.faults.size(), expected.size()) << FaultList(panel);
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(panel.faults[i].line, expected[i].first);
        EXPECT_NE(panel.faults[i].what.find(expected[i].second), std::string::npos) << panel.faults[i].what;
    }
}

// A window code the later documentation does not list is still the window's, reported.
TEST(HostPanelTest, ACodeOutsideTheKnownOnesIsTakenAndReported)
{
    // Three numbers outside the usual range give two faults: position has the codes 0 to 8 and
    // visible 0 to 1, while ident takes any number. All three values are kept as written.
    const HostPanel panel = Read(kHead + "position=12\nvisible=-1\nident=-5\n");
    const HostWindow& window = panel.windows.at(0);
    EXPECT_EQ(window.position.line, 4u);
    EXPECT_EQ(window.position.value, 12);
    EXPECT_EQ(window.visible.value, -1);
    EXPECT_EQ(window.ident.value, -5);
    EXPECT_EQ(panel.faults.size(), 2u) << FaultList(panel);
}

TEST(HostPanelTest, WindowsWithoutTitleOrSectionAreNamed)
{
    // Window01 has a title and no section, Window05 a section and no title. The title decides
    // whether the host makes a window, so two are made, while the list holds three.
    const HostPanel panel = Read("[Window Titles]\nwindow00=Main\nwindow01=Radio\n[Window00]\n[Window05]\n");
    EXPECT_EQ(panel.madeWindows, 2);
    ASSERT_EQ(panel.windows.size(), 3u);
    EXPECT_TRUE(panel.windows[1].made);
    // Lines count from 1, so 0 says that there is no such section.
    EXPECT_EQ(panel.windows[1].sectionLine, 0u);
    EXPECT_FALSE(panel.windows[2].made);
    EXPECT_EQ(panel.windows[2].number, 5);
    EXPECT_FALSE(panel.windows[2].title.Given());
    // The list is compared whole, which fixes the wording, the order and the absence of further
    // faults.
    EXPECT_EQ(FaultList(panel), "3: no [Window01] section for this window\n"
                                "5: [Window05] has no title in [Window Titles]: the host makes no window of it\n");
    EXPECT_EQ(Read("").windows.size(), 0u);
    // Without a [Window Titles] section no window is made, even though the section and its gauge
    // are there.
    EXPECT_EQ(Read("[Window00]\ngauge00=A, 1, 2\n").madeWindows, 0);
}

}  // namespace
