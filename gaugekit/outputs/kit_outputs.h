// kit_outputs.h - the files a kit gives beside its modules.
#pragma once

#include <stdint.h>

#include <string>
#include <utility>
#include <vector>

#include "kit/kit.h"

namespace gaugekit {

// The panel lines ready to paste into a window section of the aircraft's panel configuration, in
// the host's own form "gaugeNN=NAME, x, y" (the module's file without ".gau"), or in the later
// versions' "gaugeNN=NAME!NAME, x, y" when the kit asks for it (gauge_lines later). x and y are in
// the window's own units, which are the background's pixels where size_mm is its width.
std::string PanelLines(const Kit& kit, const std::vector<Place>& places);
// The kit's own window's title: its window line's, or else the kit's name.
std::string WindowTitle(const Kit& kit);
// "" when the host can read the window's title and its background's name, `background`, in the
// ANSI code page it reads panel.cfg in; else why not (the kit's name, of which both are made when
// the kit gives no title, has a letter that code page lacks: a title the kit gives is checked as
// the kit is read).
std::string UnreadableWindowNames(const Kit& kit, const std::string& background);
// A whole window to paste into the aircraft's panel configuration, renumbered to its next free
// window: its [Window Titles] line and its [WindowNN] section (file=, size_mm= the background's
// width, the placement keys the kit gives, the gauge lines), as window 00, so that it is a panel
// configuration of its own too. In the ANSI code page, as the host reads it: a letter that code page
// lacks stands as "?" (UnreadableWindowNames says so).
std::string WindowLines(const Kit& kit, const std::vector<Place>& places, const std::string& background,
                        int width);
// The same gauges as a panel file for panelbench, which looks for the modules in the folder
// --gauges names or else in its own. With `benchFolder` "" the modules stand beside the panel file
// and its comment says to run the bench there with --gauges .; otherwise each line names its
// module below the bench's own folder, in `benchFolder` (a relative path joined with "/").
// With `background` given, the bench draws that bitmap (beside the panel file) under the gauges, as
// the host draws the window's.
std::string BenchPanel(const Kit& kit, const std::vector<Place>& places, const std::string& benchFolder = "",
                       const std::string& background = "");
// NAME.zip: the files, as (name, content) pairs in order, under a folder NAME/.
std::string KitZip(const std::string& kitName, const std::vector<std::pair<std::string, std::string>>& files);

}  // namespace gaugekit
