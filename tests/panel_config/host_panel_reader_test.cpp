// host_panel_reader_test.cpp - the tests' own reader of the host's panel format on the aircraft's
// panel, against what the file says, and against the library's reading; and what it refuses.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "aircraft_panel.h"
#include "host_panel.h"
#include "host_panel_reader.h"

namespace {

using test_reader::Gauge;

// The section list, the radio stack's keys and each window's gauges are compared as whole
// containers, so an entry missing, added or out of order fails as well as a wrong one.
TEST(HostPanelReaderTest, TheAircraftsWindowsKeysAndGauges)
{
    test_reader::Panel panel;
    std::string error;
    ASSERT_TRUE(test_reader::ReadPanelConfig(AircraftPanelBytes(), &panel, &error)) << error;
    // The names come in the order of the file and in its own spelling, "window02" and "WINDOW03"
    // included, and sections that are no window are listed with the rest.
    EXPECT_EQ(panel.sections, (std::vector<std::string>{"Window Titles", "VIEWS", "Default View", "8 Bit Colors",
                                                        "Window00", "Window01", "window02", "WINDOW03"}));
    // The checks below index windows 0 to 3, so another count has to end the test here.
    ASSERT_EQ(panel.windows.size(), 4u);
    const std::vector<std::string> titles = {"Main Panel", "Radio Stack", "Throttle Quadrant", "Compass"};
    for (size_t i = 0; i < titles.size(); ++i) {
        EXPECT_EQ(panel.windows[i].number, static_cast<int>(i));
        EXPECT_EQ(panel.windows[i].title, titles[i]);
    }
    // Values stay text, "180,240" rather than two numbers, and the window's title and gauge lines
    // are kept out of the map.
    const std::map<std::string, std::string> radios = {{"file", "kestrel_radios.bmp"},
                                                       {"size_mm", "180,240"},
                                                       {"window_size_ratio", "1.000"},
                                                       {"position", "2"},
                                                       {"visible", "0"},
                                                       {"ident", "101"}};
    EXPECT_EQ(panel.windows[1].keys, radios);
    EXPECT_EQ(panel.windows[2].keys.at("file"), "kestrel_quadrant.bmp");
    EXPECT_EQ(panel.windows[3].keys.at("visible"), "0");
    // Each row gives number, module, gauge, x and y. The width and height left out stand at 0,
    // which is how a gauge line of the form MODULE, x, y reads.
    EXPECT_EQ(panel.windows[0].gauges, (std::vector<Gauge>{{0, "Kestrel_Airspeed", "", 12, 20},
                                                           {1, "Kestrel_Attitude", "", 118, 20},
                                                           {2, "Kestrel_Altimeter", "", 224, 20},
                                                           {3, "TAVR_TOGGLE", "", 16, 160},
                                                           {4, "TAVR_BULB", "", 88, 193}}));
    EXPECT_EQ(panel.windows[1].gauges, (std::vector<Gauge>{{0, "Kestrel_Radios", "Com1", 0, 0, 180, 60},
                                                           {1, "Kestrel_Radios", "Nav1", 0, 60, 180, 60},
                                                           {2, "Kestrel_Radios", "Transponder", 0, 120, 180, 60}}));
    EXPECT_EQ(panel.windows[2].gauges,
              (std::vector<Gauge>{{0, "Kestrel_Throttle", "", 10, 8}, {1, "Kestrel_Mixture", "Lever", 60, 8}}));
    EXPECT_EQ(panel.windows[3].gauges, (std::vector<Gauge>{{0, "Kestrel_Compass", "", 0, 0}}));
}

// Two readers written apart agree on every gauge of the aircraft.
TEST(HostPanelReaderTest, AgreesWithTheLibrarysReading)
{
    const std::string bytes = AircraftPanelBytes();
    test_reader::Panel strict;
    std::string error;
    ASSERT_TRUE(test_reader::ReadPanelConfig(bytes, &strict, &error)) << error;
    panel_config::PanelText text;
    panel_config::Fault fault;
    ASSERT_TRUE(panel_config::ParsePanelText(bytes, &text, &fault));
    const panel_config::HostPanel library = panel_config::ReadHostPanel(text);
    // The library's window list can also hold a section that has no title, so the strict reader's
    // count is held against the windows the host would make and not against the length of that
    // list.
    ASSERT_EQ(static_cast<int>(strict.windows.size()), library.madeWindows);
    for (const test_reader::Window& window : strict.windows) {
        // The lookup gives a null pointer for a number it does not find, so this is checked before
        // the pointer is used.
        const panel_config::HostWindow* other = panel_config::WindowNumbered(library, window.number);
        ASSERT_NE(other, nullptr);
        EXPECT_EQ(window.title, other->title.value);
        EXPECT_EQ(window.keys.at("file"), other->file.value);
        // The library's gauges are copied into the strict reader's type so that one comparison
        // covers count, order and every field of it. The library's line numbers have no place
        // there and are left out.
        std::vector<Gauge> gauges;
        for (const panel_config::HostGauge& g : other->gauges)
            gauges.push_back({g.number, g.module, g.gauge, g.x, g.y, g.width, g.height});
        EXPECT_EQ(window.gauges, gauges) << window.number;
    }
}

TEST(HostPanelReaderTest, RefusesWhatIsNotPlainlyTheHostsFormat)
{
    struct Case {
        const char* name;
        std::string text;
        const char* error;
    };
    const std::string head = "[Window Titles]\r\nwindow00=Main\r\n[Window00]\r\n";
    // The row with a NUL gives its length, 13 bytes with the NUL and the CR LF, because a string
    // made from a plain literal would end at the NUL. The repeated key is written FILE and
    // reported as file, while the repeated section is reported as the file spells it.
    const std::vector<Case> cases = {
        {"a lone CR", head + "gauge00=A, 1, 2\rgauge01=B, 1, 2\r\n", "line 4: a lone CR"},
        {"a NUL", head + std::string("file=a\0.bmp\r\n", 13), "line 4: a NUL byte"},
        {"a line of no kind", head + "gauge00 A, 1, 2\r\n", "line 4: neither blank"},
        {"a key before any section", "top=1\r\n" + head, "line 1: a key before any section"},
        {"a key twice", head + "file=a.bmp\r\nFILE=b.bmp\r\n", "line 5: file a second time in [Window00]"},
        {"a section twice", head + "[window00]\r\n", "line 4: [window00] a second time"},
        {"gauge5", head + "gauge5=A, 1, 2\r\n", "line 4: gauge5 is not how the host names a gauge"},
        {"a title spelt otherwise", "[Window Titles]\r\nwindow0=Main\r\n", "line 2: window0 is not"},
        {"a section spelt otherwise", head + "[Window001]\r\n", "line 4: [Window001] is not how the host names it"},
        {"a gauge of no position", head + "gauge00=A\r\n", "line 4: gauge00 is not MODULE[!GAUGE], x, y"},
        {"a gauge of a width alone", head + "gauge00=A!B, 1, 2, 3\r\n", "line 4: gauge00 is not"},
        {"a gauge of a size 0", head + "gauge00=A!B, 1, 2, 0, 3\r\n", "line 4: gauge00 has a size of 0"},
        {"a comment after a gauge", head + "gauge00=A, 1, 2 ; x\r\n", "line 4: gauge00 is not"},
        {"a title after a gap", "[Window Titles]\r\nwindow00=Main\r\nwindow02=Other\r\n[Window00]\r\n[Window02]\r\n",
         "line 3: a title after a gap"},
        {"a section with no title", head + "[Window02]\r\n", "line 4: [Window02] has no title"},
        {"a title with no section", "[Window Titles]\r\nwindow00=Main\r\n", "line 2: a title with no section"},
    };
    for (const Case& c : cases) {
        test_reader::Panel panel;
        std::string error;
        EXPECT_FALSE(test_reader::ReadPanelConfig(c.text, &panel, &error)) << c.name;
        // rfind from position 0 can match at the very start and nowhere else, so the message must
        // begin with the line number and the expected words. What follows them is left open.
        EXPECT_EQ(error.rfind(c.error, 0), 0u) << c.name << ": " << error;
    }
}

}  // namespace
