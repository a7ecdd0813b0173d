// gauge_geometry.h - the size of each gauge's pictures and the switch's click area, in pixels: the
// numbers the gauges' pictures are drawn to and the switch's records hold, which the kit maker also
// checks a builder's own art and lays a panel out against.
#pragma once

constexpr int kSwitchWidth = 53;
constexpr int kSwitchHeight = 95;
constexpr int kLampWidth = 29;
constexpr int kLampHeight = 29;

// The switch's area of kind 2: its top-left corner and size within the switch's pictures.
struct GaugeClickArea {
    int x, y, width, height;
    constexpr int LastColumn() const { return x + width - 1; }
    constexpr int LastRow() const { return y + height - 1; }
};
constexpr GaugeClickArea kSwitchClickArea{1, 1, 50, 90};
static_assert(kSwitchClickArea.LastColumn() < kSwitchWidth && kSwitchClickArea.LastRow() < kSwitchHeight,
              "the click area lies on the switch");
