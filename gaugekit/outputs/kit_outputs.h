// kit_outputs.h - the files a kit gives beside its modules.
#pragma once

#include <stdint.h>

#include <string>
#include <utility>
#include <vector>

#include "kit/kit.h"

namespace gaugekit {

// The panel lines "gaugeNN=FOLDERNAME!NAME, x, y" ready to paste into a window section of the
// aircraft's panel configuration; `folder` ("" or ending in "/") goes before each module's name.
std::string PanelLines(const Kit& kit, const std::vector<Place>& places, const std::string& folder);
// The same gauges as a panel file for panelbench, which looks for the modules in the folder
// --gauges names or else in its own. With `benchFolder` "" the modules stand beside the panel file
// and its comment says to run the bench there with --gauges .; otherwise each line names its
// module below the bench's own folder, in `benchFolder` (a relative path joined with "/").
std::string BenchPanel(const Kit& kit, const std::vector<Place>& places, const std::string& benchFolder = "");
// NAME.zip: the files, as (name, content) pairs in order, under a folder NAME/.
std::string KitZip(const std::string& kitName, const std::vector<std::pair<std::string, std::string>>& files);

}  // namespace gaugekit
