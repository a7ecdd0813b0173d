// panel_edits.h - changes to a panel configuration that touch only the lines they name, each
// giving back a record of what it wrote, so that a tool can keep that record and later take
// exactly those lines out again (TakeBack), or write new ones in their place (AddWindow and
// AddGauges with `replacing`), or see that someone changed them since. New lines take the file's
// own line end (UsualLineEnd), or CR LF where a lone CR and an LF would meet at their edge. A text
// written into a line must read back as given: no line end or NUL, no space at either end, and no
// ";" or "//" (how the host takes a comment after a value is not known). The file is never marked:
// the record is the caller's to keep.
#pragma once

#include <stddef.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "panel_text.h"

namespace panel_config {

// The highest window number the simulator's later documentation gives (window63). FS98's own is
// not known.
constexpr int kLaterHighestWindow = 63;
// The highest gauge number of two digits, the form the host's panels have.
constexpr int kHighestGauge = 99;

// A gauge line to write: "gaugeNN=MODULE, x, y" in the host's own form, or with `gauge` given the
// later versions' "gaugeNN=MODULE!GAUGE, x, y" (and ", w, h" when sized).
struct NewGauge {
    std::string module;  // the module's file without ".gau"
    std::string gauge;   // empty: the host's one-gauge form
    int x = 0, y = 0;
    bool sized = false;
    int width = 0, height = 0;
};

// A window to write: its title line in [Window Titles] and its [WindowNN] section, whose keys come
// in this order, each one left out when not given, then the gauges.
struct NewWindow {
    std::string title;
    std::string file;             // file=, the background bitmap; empty: none
    int sizeWidth = 0;            // size_mm=W; 0: none
    int sizeHeight = 0;           // size_mm=W,H when over 0
    std::string sizeRatio;        // window_size_ratio=, as written ("1.0"); empty: none
    std::optional<int> position;  // 0 to 8
    std::optional<int> visible;   // 0 or 1
    std::optional<int> ident;
    std::vector<NewGauge> gauges;
};

// Lines an edit put in, standing at `index` just after it, the first of them in `section` (the
// name of its section, "" before the first header).
struct InsertedLines {
    size_t index = 0;
    std::string section;
    std::vector<Line> lines;
    // The line before them was the file's last and had no line end; the edit gave it the file's.
    bool endedLineBefore = false;
};

// A line an edit changed, at `index` in `section`: what it was and what the edit made of it.
struct ReplacedLine {
    size_t index = 0;
    std::string section;
    Line before, after;
};

// What one edit did: plain data, for the caller to keep as it likes (a line's kind and parts come
// back from its text with MakeLine). AddWindow puts in two groups of lines, the title's (with a
// [Window Titles] header when the file had none) and then the section's; AddGauges one group;
// ReplaceValue replaces one line.
struct EditRecord {
    int window = -1;  // the window AddWindow or AddGauges wrote into
    std::vector<InsertedLines> inserted;
    std::vector<ReplacedLine> replaced;
};

// The window number to add, the one the host makes next: that of the first gap in the titles.
// False when it is past `highest`, or when a [WindowNN] section of that number stands without a
// title (a new window would take its lines), or when [Window Titles] stands twice.
bool NextFreeWindow(const PanelText& text, int highest, int* number, Fault* fault);

// Adds window `number`: its title line after the last key line of [Window Titles] (a new
// [Window Titles] section goes before the first section and the comment lines right above it, or
// at the end of a file of none), and the whole [WindowNN] section at the end of the file, after a
// blank line when the file's sections mostly have one before them. False, changing nothing, when
// the number has a title or section already, when [Window Titles] stands twice or when a text of
// `window` cannot be written as a line the host reads back as given.
//
// With `replacing`, the record of an earlier AddWindow: its lines are taken back first (TakeBack;
// false when they are no longer there as written) and the new ones go where they stood.
bool AddWindow(PanelText* text, int number, const NewWindow& window, EditRecord* record, Fault* fault,
               const EditRecord* replacing = nullptr);

// Adds gauge lines to the section of window `number` (which must stand once), after its last gauge
// line (or, with none, its last key line, or its header), numbered on from its highest gauge
// number; false, changing nothing, past `highestGauge`, or for a gauge that cannot be written as
// given. With `replacing`, the record of an earlier AddGauges: its lines are taken back first and
// the new ones go where they stood, numbered on from the section's highest number that is left.
bool AddGauges(PanelText* text, int number, const std::vector<NewGauge>& gauges, int highestGauge, EditRecord* record,
               Fault* fault, const EditRecord* replacing = nullptr);

// Gives the key line at `index` the value `value`, keeping its key and the space around "=" and the
// value as they were. False, changing nothing, for a line that is no key line, or a value that
// cannot be written as given.
bool ReplaceValue(PanelText* text, size_t index, std::string_view value, EditRecord* record, Fault* fault);

// Takes an edit back: removes the lines it put in and gives the lines it replaced their text
// before it. Each group of lines is looked for where the edit left it, or else as the one place
// in a section of its section's name that holds it exactly (the lines above it may have changed
// since). False, changing nothing, with `fault` naming the line, when any of them is no longer
// there exactly as written.
bool TakeBack(PanelText* text, const EditRecord& record, Fault* fault);

}  // namespace panel_config
