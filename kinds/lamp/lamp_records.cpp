// lamp_records.cpp - what TAVR_BULB's records hold of their own: the flags of its elements, and a
// mouse-area list with no click area.
#include "gauge_module.h"
#include "lamp_gauge.h"

// The lit lens over the unlit lamp.
constexpr GaugeLook kLook = {.backgroundFlags = kLightBackgroundFlags,
                             .iconFlags = kLightIconFlags,
                             .iconVariableId = kLightIconVariableId,
                             .valueCallback = LampValueCallback};
constinit GaugeElementTree GaugeElements = MakeElementTree(GaugeElements, kLook);

constinit MouseArea GaugeMouseAreas[3] = {
    MakeMouseBracket(kMouseOpen),
    MakeMouseBracket(kMouseClose),
    MakeMouseBracket(kMouseListEnd),
};
