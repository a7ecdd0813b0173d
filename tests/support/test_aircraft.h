// test_aircraft.h - the aircraft the tests make for the bench, in a simulator's folders as the host
// finds them: <simulator>\Aircraft\<aircraft>\Panel\panel.cfg with four windows on backgrounds of 8
// and 24 bits (one window whose size_mm is its background's width, three whose size_mm stretches or
// shrinks it), and <simulator>\Gauges with the delivered pair, four of the cockpit kit's controls,
// OTHER_MAKER (another maker's module, which must never run) and not NO_SUCH, which the panel names
// too. The simulator's and the aircraft's folders are named in Greek and Cyrillic, with spaces.
// Both the tests and the window tests' tool (make_test_aircraft) make it from here.
#pragma once

#include <string>
#include <vector>

#include "canvas.h"

namespace test_aircraft {

constexpr char kSimulator[] = "Симулятор полётов";
constexpr char kAircraft[] = "Κέστρελ К-2";

struct Window {
    int number;
    const char* title;
    const char* file;  // its background, in the panel folder
    int bits;          // 8 or 24
    int width, height;  // the background's pixels
    int sizeWidth, sizeHeight;  // size_mm (its height 0 when it gives none)
};
extern const std::vector<Window> kWindows;

// A gauge line of a window: the host's own form when `gauge` is empty.
struct Gauge {
    int window;
    const char* key;
    const char* module;
    const char* gauge;
    int x, y;
};
extern const std::vector<Gauge> kGauges;

// The colour of the pixel x, y (from the top-left corner) of window `number`'s background.
Rgba BackgroundPixel(int number, int x, int y);

std::string SimulatorFolder(const std::string& root);
std::string PanelFolder(const std::string& root);
std::string GaugesFolder(const std::string& root);
std::string PanelConfig(const std::string& root);

// The text of panel.cfg: CR LF line ends, comments, sections the bench does not read.
std::string PanelText();

// Makes the aircraft in `root` (UTF-8, Windows separators), the modules copied from `dist` (the
// distribution folder) and `fixtures`. False, with `error`, when a file cannot be written.
bool Make(const std::string& root, const std::string& dist, const std::string& fixtures, std::string& error);

}  // namespace test_aircraft
