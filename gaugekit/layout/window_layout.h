// window_layout.h - a kit's window: every gauge laid out with room for its placard above it, and
// the window's background drawn: the plate under every gauge and placard, a margin to the right and
// below, each placard on it. What gaugekit writes and what gaugekit-plan writes for the build both
// come from here, so that both lay a kit out alike.
#pragma once

#include <string>
#include <vector>

#include "kit/kit.h"

namespace gaugekit {

struct WindowLayout {
    std::vector<Place> places;  // each gauge's, in the kit's order
    std::string backgroundName;  // KIT.bmp
    std::string background;      // its bytes: an 8-bit bitmap the host takes
    int plateWidth = 0, plateHeight = 0;
};

// False, with "FILE:LINE: ..." faults, when a placard cannot be set, the gauges find no room, or a
// position the kit gives puts a placard off the plate or under a gauge; the layout's notes are
// added either way.
bool LayOutWindow(const Kit& kit, WindowLayout* window, std::vector<std::string>* notes,
                  std::vector<std::string>* faults);

}  // namespace gaugekit
