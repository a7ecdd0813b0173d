// switch_records.cpp - what TAVR_TOGGLE's records hold of their own: the flags and variable of its
// elements, and one click area the size of the lever.
#include "gauge_module.h"
#include "switch_gauge.h"

// The lever over a wholly black frame.
constexpr GaugeLook kLook = {.backgroundFlags = kSwitchBackgroundFlags,
                             .iconFlags = kSwitchIconFlags,
                             .iconVariableId = kSwitchIconVariableId,
                             .valueCallback = SwitchValueCallback};
constinit GaugeElementTree GaugeElements = MakeElementTree(GaugeElements, kLook);

// The click area is the lever's 50 x 90 inside an enclosing area of the same size at (1, 1).
constinit MouseArea GaugeMouseAreas[6] = {
    MakeMouseBracket(kMouseOpen),
    {kMouseOpen, 1, 1, 50, 90, kNoCursor, kSwitchAreaHelpId, 0, 0, nullptr, 0},
    {kMouseArea, 0, 0, 50, 90, kSwitchClickCursor, 0, kSwitchClickEventFlags, 0, SwitchClick, 0},
    MakeMouseBracket(kMouseClose),
    MakeMouseBracket(kMouseClose),
    MakeMouseBracket(kMouseListEnd),
};
