// host_panel.h - what the host makes of a panel configuration: its windows, each one's title,
// background and placement keys and its gauges, with the line each came from; and every line the
// host would take otherwise than its writer meant, reported on its own so that a viewer can show the
// rest.
//
//     [Window Titles]
//     window00=Main Panel                 the host makes window00 up to the first gap in these
//     [Window00]
//     file=main.bmp                       the background bitmap, in the panel folder
//     size_mm=640                         the window's own units across (or W,H)
//     window_size_ratio=1.0  position=7  visible=1  ident=0
//     gauge00=Minicontrols, 0, 0          a module of one gauge, at x, y in the window's units
//     gauge01=Radios!Com1, 214, 161, 90, 40   the later versions' MODULE!GAUGE, x, y[, w, h]
//
// A section or key that stands twice is read as the Windows profile functions read it, which the
// host of the time is taken to use: the first section of a name is read and any later one of that
// name ignored, and in a section the first line of a key counts. Every later one is reported. A
// key is found only as the host asks for it: "gauge05", not "gauge5"; "[Window01]", not
// "[Window1]" (reported too).
#pragma once

#include <stddef.h>

#include <string>
#include <vector>

#include "panel_text.h"

namespace panel_config {

// A window key's value as the host reads it and the line it stands on; `line` 0 when the window
// has no such key, or none the host can read (then reported).
template <class T>
struct KeyLine {
    size_t line = 0;
    T value{};
    bool Given() const { return line != 0; }
};

struct SizeMm {
    int width = 0;
    int height = 0;  // 0 when only the width is given, as FS98's panels give it
};

struct HostGauge {
    size_t line = 0;
    int number = 0;      // NN of its gaugeNN key
    std::string module;  // the module's file without ".gau"
    std::string gauge;   // the gauge's name in the module; empty in the host's own one-gauge form
    bool named = false;  // the later versions' MODULE!GAUGE form
    int x = 0, y = 0;    // its top-left corner, in the window's units
    bool sized = false;  // a width and a height follow, in the same units
    int width = 0, height = 0;
};

struct HostWindow {
    int number = 0;
    bool made = false;  // its title is one of window00 up to the first gap: the host makes it
    KeyLine<std::string> title;
    size_t sectionLine = 0;  // the line of its [WindowNN] header; 0 when it has none
    KeyLine<std::string> file;
    KeyLine<SizeMm> size;
    KeyLine<double> sizeRatio;
    KeyLine<int> position;  // 0 upper left ... 4 centre ... 8 lower right (another number reported)
    KeyLine<int> visible;   // 0 or 1 (another number reported)
    KeyLine<int> ident;
    std::vector<HostGauge> gauges;  // in line order
};

struct HostPanel {
    std::vector<HostWindow> windows;  // every window with a title or a section, by number
    int madeWindows = 0;              // the host makes window00 to this less one
    std::vector<Fault> faults;        // in line order
};

HostPanel ReadHostPanel(const PanelText& text);
// The window of that number, or null.
const HostWindow* WindowNumbered(const HostPanel& panel, int number);

// The section names the host reads: "Window Titles" and "WindowNN".
constexpr char kTitlesSection[] = "Window Titles";
constexpr char kWindowStem[] = "Window";
constexpr char kTitleStem[] = "window";
constexpr char kGaugeStem[] = "gauge";

}  // namespace panel_config
