// switch_records.cpp - what TAVR_TOGGLE's records hold of their own: the flags and variable of its
// elements, and one click area the size of the lever.
#include "control_areas.h"
#include "gauge_geometry.h"
#include "gauge_module.h"
#include "switch_gauge.h"

// The lever over a wholly black background.
constexpr GaugeLook kLook = {.backgroundFlags = kControlBackgroundFlags,
                             .iconFlags = kControlIconFlags,
                             .iconVariableId = kControlIconVariableId,
                             .valueCallback = SwitchValueCallback};
constinit GaugeElementTree GaugeElements = MakeElementTree(GaugeElements, kLook);

// The click area: the mouse function's area inside an enclosing area of the same size.
constinit MouseArea GaugeMouseAreas[6] = {
    MakeMouseBracket(kMouseOpen),
    MakeEnclosingArea(kSwitchClickLeft, kSwitchClickTop, kSwitchClickWidth, kSwitchClickHeight),
    MakeClickArea(0, 0, kSwitchClickWidth, kSwitchClickHeight, SwitchClick),
    MakeMouseBracket(kMouseClose),
    MakeMouseBracket(kMouseClose),
    MakeMouseBracket(kMouseListEnd),
};
