// switch3_records.cpp - the three-position switch's records: a lever icon for each position over
// a wholly black background, and the switch's click area split into an upper half that moves the
// lever up and a lower half that moves it down.
#include "control_areas.h"
#include "control_clicks.h"
#include "control_position.h"
#include "gauge_geometry.h"
#include "gauge_icons.h"
#include "gauge_module.h"

// Icon k shows the lever at position k: down, centre, up.
constexpr IconLook kLevers[3] = {
    {kControlIconFlags, kControlIconVariableId, PositionShown<0>},
    {kControlIconFlags, kControlIconVariableId, PositionShown<1>},
    {kControlIconFlags, kControlIconVariableId, PositionShown<2>},
};
extern FurtherIcons<3> GaugeFurtherIcons;
constinit GaugeElementTree GaugeElements =
    MakeIconsTree(GaugeElements, GaugeFurtherIcons, kControlBackgroundFlags, kLevers);
constinit FurtherIcons<3> GaugeFurtherIcons = MakeFurtherIcons(GaugeElements, GaugeFurtherIcons, kLevers);

constexpr int kLowerHeight = kSwitchClickHeight - kSwitch3UpperHeight;
constinit MouseArea GaugeMouseAreas[7] = {
    MakeMouseBracket(kMouseOpen),
    MakeEnclosingArea(kSwitchClickLeft, kSwitchClickTop, kSwitchClickWidth, kSwitchClickHeight),
    MakeClickArea(0, 0, kSwitchClickWidth, kSwitch3UpperHeight, StepUp),
    MakeClickArea(0, kSwitch3UpperHeight, kSwitchClickWidth, kLowerHeight, StepDown),
    MakeMouseBracket(kMouseClose),
    MakeMouseBracket(kMouseClose),
    MakeMouseBracket(kMouseListEnd),
};
