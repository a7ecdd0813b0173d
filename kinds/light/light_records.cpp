// light_records.cpp - the records of a lamp with conditions and of an annunciator: the lamp's, with
// the light's value; the lit picture over the unlit one, no click area.
#include "gauge_module.h"
#include "light_value.h"

constexpr GaugeLook kLook = {.backgroundFlags = kLightBackgroundFlags,
                             .iconFlags = kLightIconFlags,
                             .iconVariableId = kLightIconVariableId,
                             .valueCallback = LightValueCallback};
constinit GaugeElementTree GaugeElements = MakeElementTree(GaugeElements, kLook);

constinit MouseArea GaugeMouseAreas[3] = {
    MakeMouseBracket(kMouseOpen),
    MakeMouseBracket(kMouseClose),
    MakeMouseBracket(kMouseListEnd),
};
