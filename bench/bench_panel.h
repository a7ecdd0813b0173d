// bench_panel.h - a panel as the bench shows it: its windows, each with its background, its units
// and its gauges. A panel file of the bench's own is one window; an aircraft's panel configuration
// (panel.cfg) is every window the host makes of it, read as the host reads it.
#pragma once

#include <string>
#include <vector>

#include "module_lookup.h"
#include "panel_file.h"

struct PanelWindow {
    int number = 0;          // NN of its [WindowNN]; 0 for a bench panel file
    std::string title;       // its windowNN= in [Window Titles]; "" for a bench panel file
    std::string background;  // the full path of its file= bitmap, in the panel's folder; "" for none
    int sizeWidth = 0;       // size_mm: the window's own units across; 0 when not given
    int sizeHeight = 0;      // and down, when size_mm gives a height too
    std::vector<PanelGauge> gauges;

    // "window 01 Overhead": how messages and the window name it; "" for a bench panel file.
    std::string Name() const;
};

struct BenchPanel {
    PanelKind kind = PanelKind::BenchPanel;
    std::string path;                 // the panel file, as given
    std::vector<PanelWindow> windows;  // at least one
    // "line 12: ...": each line the host would read otherwise than its writer meant. Shown, never
    // refused: the host shows the rest.
    std::vector<std::string> notes;
};

// Reads the panel file at `path` (UTF-8). One whose name ends in ".cfg", or that has a
// [Window Titles] section, is a panel configuration of the host's: its windows are those the host
// makes (window00 up to the first gap in [Window Titles]), each gauge line in the host's
// "MODULE, x, y" or the later versions' "MODULE!GAUGE, x, y[, w, h]". Any other file is a panel file
// of the bench's (panel_file.h). False, with `error` naming the file and line, for a file that is
// neither, a window the host makes none of, a gauge past kMaxCoordinate or a window of more than
// kMaxPanelGauges gauges.
bool ReadBenchPanel(const std::string& path, BenchPanel& panel, std::string& error);

// The index in `panel.windows` of the window `choice` names: its number ("1", "01"), or its title in
// any letter case; the first window when `choice` is empty. -1, with `error` listing the windows,
// when none is named so.
int ChooseWindow(const BenchPanel& panel, const std::string& choice, std::string& error);
