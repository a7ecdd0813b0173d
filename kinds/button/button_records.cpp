// button_records.cpp - the lit push button's records: over the unlit button, the pressed button
// while it is on, and its light while that is lit; one click area over the whole button.
#include "control_areas.h"
#include "control_clicks.h"
#include "control_position.h"
#include "gauge_geometry.h"
#include "gauge_icons.h"
#include "gauge_module.h"
#include "light_value.h"

constexpr IconLook kButton[2] = {
    {kControlIconFlags, kControlIconVariableId, PositionShown<1>},  // pressed: on
    {kLightIconFlags, kLightIconVariableId, LightValueCallback},    // lit
};
extern FurtherIcons<2> GaugeFurtherIcons;
constinit GaugeElementTree GaugeElements =
    MakeIconsTree(GaugeElements, GaugeFurtherIcons, kControlBackgroundFlags, kButton);
constinit FurtherIcons<2> GaugeFurtherIcons = MakeFurtherIcons(GaugeElements, GaugeFurtherIcons, kButton);

constinit MouseArea GaugeMouseAreas[6] = {
    MakeMouseBracket(kMouseOpen),
    MakeEnclosingArea(kButtonClickLeft, kButtonClickTop, kButtonClickWidth, kButtonClickHeight),
    MakeClickArea(0, 0, kButtonClickWidth, kButtonClickHeight, Toggle),
    MakeMouseBracket(kMouseClose),
    MakeMouseBracket(kMouseClose),
    MakeMouseBracket(kMouseListEnd),
};
