// selector_records.cpp - a rotary selector's records, compiled once for each count of positions
// (SELECTOR_POSITIONS): a knob icon for each position over the plate with its labels, and a click
// area whose left half turns the knob back and whose right half turns it on, clockwise.
#include "control_areas.h"
#include "control_clicks.h"
#include "control_position.h"
#include "gauge_geometry.h"
#include "gauge_icons.h"
#include "gauge_module.h"

static_assert(SELECTOR_POSITIONS >= RowOf(ModuleKind::Selector).firstPositions &&
              SELECTOR_POSITIONS <= RowOf(ModuleKind::Selector).lastPositions);
static_assert(kMaxPositions <= kMaxIcons, "an icon for each position");

constexpr IconLook Knob(ValueCallback shown) { return {kControlIconFlags, kControlIconVariableId, shown}; }

// Icon k shows the knob pointing at position k.
constexpr IconLook kKnobs[SELECTOR_POSITIONS] = {
    Knob(PositionShown<0>), Knob(PositionShown<1>),
#if SELECTOR_POSITIONS > 2
    Knob(PositionShown<2>),
#endif
#if SELECTOR_POSITIONS > 3
    Knob(PositionShown<3>),
#endif
#if SELECTOR_POSITIONS > 4
    Knob(PositionShown<4>),
#endif
#if SELECTOR_POSITIONS > 5
    Knob(PositionShown<5>),
#endif
#if SELECTOR_POSITIONS > 6
    Knob(PositionShown<6>),
#endif
#if SELECTOR_POSITIONS > 7
    Knob(PositionShown<7>),
#endif
};
extern FurtherIcons<SELECTOR_POSITIONS> GaugeFurtherIcons;
constinit GaugeElementTree GaugeElements =
    MakeIconsTree(GaugeElements, GaugeFurtherIcons, kControlBackgroundFlags, kKnobs);
constinit FurtherIcons<SELECTOR_POSITIONS> GaugeFurtherIcons =
    MakeFurtherIcons(GaugeElements, GaugeFurtherIcons, kKnobs);

// The halves meet at the knob's centre, the first column of the right half.
constexpr int kLeftWidth = kSelectorCentreX - kSelectorClickLeft;
constinit MouseArea GaugeMouseAreas[7] = {
    MakeMouseBracket(kMouseOpen),
    MakeEnclosingArea(kSelectorClickLeft, kSelectorClickTop, kSelectorClickWidth, kSelectorClickHeight),
    MakeClickArea(0, 0, kLeftWidth, kSelectorClickHeight, StepDown),
    MakeClickArea(kLeftWidth, 0, kSelectorClickWidth - kLeftWidth, kSelectorClickHeight, StepUp),
    MakeMouseBracket(kMouseClose),
    MakeMouseBracket(kMouseClose),
    MakeMouseBracket(kMouseListEnd),
};
