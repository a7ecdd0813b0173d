// gauge_geometry.h - each gauge's size and the switch's click area, in pixels from the gauge's
// top-left corner: their one definition, which the switch's records and the resource generator
// (tools/resgen/geometry.py) read. Each value is a plain `constexpr int` line of its own, so that
// the generator's reader takes it from this file as the compiler does.
#pragma once

constexpr int kSwitchWidth = 53;
constexpr int kSwitchHeight = 95;
constexpr int kLampWidth = 29;
constexpr int kLampHeight = 29;

// The switch's click area: where its enclosing mouse area lies in the gauge, and the size that area
// shares with the one of the mouse function inside it.
constexpr int kSwitchClickLeft = 1;
constexpr int kSwitchClickTop = 1;
constexpr int kSwitchClickWidth = 50;
constexpr int kSwitchClickHeight = 90;

static_assert(kSwitchClickLeft >= 0 && kSwitchClickLeft + kSwitchClickWidth <= kSwitchWidth);
static_assert(kSwitchClickTop >= 0 && kSwitchClickTop + kSwitchClickHeight <= kSwitchHeight);
