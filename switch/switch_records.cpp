// switch_records.cpp - what TAVR_TOGGLE's records hold of their own: the flags and variable of its
// elements, and one click area the size of the lever.
#include "gauge_geometry.h"
#include "gauge_module.h"
#include "switch_gauge.h"

// The lever over a wholly black frame.
constexpr GaugeLook kLook = {
    .backgroundFlags = 0x40000000, .iconFlags = 3, .iconVariableId = 14, .valueCallback = SwitchValueCallback};
constinit GaugeElementTree GaugeElements = MakeElementTree(GaugeElements, kLook);

// The click area is the lever's 50 x 90 inside an enclosing area of the same size at (1, 1).
constexpr GaugeClickArea kClick = kSwitchClickArea;
constinit MouseArea GaugeMouseAreas[6] = {
    MakeMouseBracket(kMouseOpen),
    {kMouseOpen, kClick.x, kClick.y, kClick.width, kClick.height, -1, 0xA13A, 0, 0, nullptr, 0},
    {kMouseArea, 0, 0, kClick.width, kClick.height, 5, 0, 0x20000000, 0, SwitchClick, 0},
    MakeMouseBracket(kMouseClose),
    MakeMouseBracket(kMouseClose),
    MakeMouseBracket(kMouseListEnd),
};
