// panel_file.h - the bench's panel files: one line per gauge, "gaugeNN=FILE!GAUGE, x, y", in the
// panel system's own style, and the background under them, "file=NAME.bmp".
#pragma once

#include <string>
#include <vector>

// What a panel file may hold, checked before any gauge starts: kMaxPanelFileBytes, kMaxPanelGauges
// and kMaxCoordinate.
#include "panel_limits.h"

struct PanelGauge {
    std::string key;    // "gauge00"
    std::string file;   // the module's file without ".gau", relative to the gauges folder or absolute
    std::string gauge;  // the gauge's name inside the module; empty in the host's own line, which
                        // names the module alone: its first gauge
    int x = 0, y = 0;   // top-left corner on the panel, in the window's units (pixels at zoom 1)
    int line = 0;       // where it stands in the panel file, for messages
    int width = 0, height = 0;  // the later versions' size of the gauge, when its line gives one
};

// True when `name` names the gauge: its key, in any letter case, or its gauge name (for the host's
// own line, which names no gauge, its module's file name, in any case).
bool NamesGauge(const PanelGauge& gauge, const std::string& name);
// The gauge's name as messages and the status show it: its gauge name, or its module's.
std::string ShownName(const PanelGauge& gauge);

// Reads the text of a panel file, whose lines end in CR LF, LF or CR. A UTF-8 byte-order mark,
// blank lines, comments (';' or '#' to the end of the line) and section headers ("[Window00]") are
// skipped, and space around every part is allowed; keys compare without regard to case, as the
// panel system's do. False, with `error` naming the line ("line 4: ..."), at the first line that
// holds a NUL byte, is none of these and no gauge, repeats a key of its section or passes a limit
// above; and for a panel with no gauge, or a file in UTF-16.
// A line "file=NAME.bmp" names the panel's background, as a window section of the host's names its
// bitmap: `background` (when given) gets NAME.bmp, to be found beside the panel file.
bool ParsePanel(const std::string& text, std::vector<PanelGauge>& gauges, std::string& error,
                std::string* background = nullptr);
// The bytes of a panel file (of either kind), by its path in UTF-8; false, with `error` saying so,
// when it cannot be read, is no file or is larger than kMaxPanelFileBytes.
bool ReadPanelBytes(const std::string& path, std::string& text, std::string& error);
// ParsePanel of a file's bytes.
bool ReadPanelFile(const std::string& path, std::vector<PanelGauge>& gauges, std::string& error,
                   std::string* background = nullptr);
