// gauge_geometry.h - the size of each gauge's pictures and the switch's click area, in pixels: the
// numbers the gauges' pictures are drawn to, which the kit maker checks a builder's own art and lays
// a panel out against.
#pragma once

constexpr int kSwitchWidth = 53;
constexpr int kSwitchHeight = 95;
constexpr int kLampWidth = 29;
constexpr int kLampHeight = 29;

// The switch's area of kind 2, as first column, first row, last column, last row of its pictures.
struct GaugeClickArea {
    int left, top, right, bottom;
};
constexpr GaugeClickArea kSwitchClickArea{1, 1, 50, 90};
