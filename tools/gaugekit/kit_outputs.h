// kit_outputs.h - the files a kit gives beside its modules, and the compile plan of the same kit
// for the build's own check of the modules.
#pragma once

#include <stdint.h>

#include <string>
#include <utility>
#include <vector>

#include "kit.h"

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

// The build's add_switch_module and add_lamp_module calls, one per gauge; a gauge whose
// `carriesArt` is true takes its pictures and click from ${KIT_ART_DIR}/NAME.
std::string CompilePlanCMake(const Kit& kit, const std::vector<uint32_t>& bases, const std::vector<bool>& carriesArt);
// One GAUGE_KIT_MODULE(kit, kind, name, state name, colour, image base, x, y, art folder) line per
// gauge, for the tests that run every module of a kit.
std::string TestRows(const Kit& kit, const std::vector<uint32_t>& bases, const std::vector<Place>& places);

}  // namespace gaugekit
