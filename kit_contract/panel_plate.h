// panel_plate.h - the colours of the plate a kit's gauges stand on: the bench's plain panel behind
// every gauge, and the background gaugekit draws for a kit's window, its placards set in the
// placard colour. One place, so that the bench shows a kit's window as the simulator will.
#pragma once

#include <stdint.h>

struct PlateColour {
    uint8_t red, green, blue;
};
constexpr PlateColour kPlateColour{60, 64, 68};      // a plain dark grey
constexpr PlateColour kPlacardColour{226, 222, 206};  // the placards' letters, an off-white
