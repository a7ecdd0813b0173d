// panel_file.h - the bench's panel files: one line per gauge, "gaugeNN=FILE!GAUGE, x, y", in the
// panel system's own style.
#pragma once

#include <string>
#include <vector>

struct PanelGauge {
    std::string key;    // "gauge00"
    std::string file;   // the module's file without ".gau", relative to the gauges folder or absolute
    std::string gauge;  // the gauge's name inside the module
    int x = 0, y = 0;   // top-left corner on the panel, in pixels
    int line = 0;       // where it stands in the panel file, for messages
};

// Reads the text of a panel file. Blank lines, comments (';' or '#' to the end of the line) and
// section headers ("[Window00]") are skipped, and space around every part is allowed. False, with
// `error` naming the line ("line 4: ..."), at the first line that is none of these and no gauge.
bool ParsePanel(const std::string& text, std::vector<PanelGauge>& gauges, std::string& error);
// The same for a file; false, with `error` saying so, when it cannot be read.
bool ReadPanelFile(const std::string& path, std::vector<PanelGauge>& gauges, std::string& error);
