// host_panel_reader.h - the tests' own reader of the host's panel configuration, written apart
// from the panel_config library (by regular expressions, not its line model), so that a test of
// what the project writes into a panel.cfg does not check that library with itself. Strict: it
// takes only the plain form of the format and refuses anything else, naming the line.
//
// It reads the windows the host makes (window00 of [Window Titles] up to the first gap, each with
// its [WindowNN] section), each one's keys and its gauge lines, "gaugeNN=MODULE, x, y" or
// "gaugeNN=MODULE!GAUGE, x, y[, w, h]". Lines end in CR LF or LF; blank lines, "//" and ";"
// comments and other sections are passed over.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace test_reader {

struct Gauge {
    int number = 0;
    std::string module;
    std::string gauge;  // after "!"; empty in the one-gauge form
    int x = 0, y = 0;
    int width = 0, height = 0;  // 0 when not given
    bool operator==(const Gauge&) const = default;
};

struct Window {
    int number = 0;
    std::string title;
    std::map<std::string, std::string> keys;  // every key but the gauges', in lower case
    std::vector<Gauge> gauges;                // in line order
};

struct Panel {
    std::vector<Window> windows;        // window00 on, as the host makes them
    std::vector<std::string> sections;  // every section's name as written, in file order
};

// False, with `error` as "line N: what", for a text that is not plainly the host's format: a line
// of no kind above, a lone CR, a NUL, a section or key twice, a window's key spelt otherwise than
// the host asks for it (gauge5), a gauge line of another form, a title after a gap, a title with no
// section or a window section with no title.
bool ReadPanelConfig(const std::string& text, Panel* panel, std::string* error);

}  // namespace test_reader
