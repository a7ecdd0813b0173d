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

// The kinds of several icons. The three-position switch has the toggle's size and click area, split
// into an upper half that moves the lever up and a lower half that moves it down.
constexpr int kSwitch3Width = 53;
constexpr int kSwitch3Height = 95;
constexpr int kSwitch3UpperHeight = 45;  // of the click area's 90 rows, the upper part's

// The rotary selector: the knob in the middle, its labels round it. The enclosing area leaves a
// pixel at each edge; a click left of the knob's centre turns it back, right of it on.
constexpr int kSelectorWidth = 96;
constexpr int kSelectorHeight = 96;
constexpr int kSelectorClickLeft = 1;
constexpr int kSelectorClickTop = 1;
constexpr int kSelectorClickWidth = 94;
constexpr int kSelectorClickHeight = 94;
constexpr int kSelectorCentreX = 48;  // the knob's centre: the first column of the turning-on half

// The lit push button: one click area over the whole button.
constexpr int kButtonWidth = 48;
constexpr int kButtonHeight = 48;
constexpr int kButtonClickLeft = 1;
constexpr int kButtonClickTop = 1;
constexpr int kButtonClickWidth = 46;
constexpr int kButtonClickHeight = 46;

// The annunciator: a rectangle of the builder's size within these bounds, with no click area.
constexpr int kAnnunciatorMinWidth = 40;
constexpr int kAnnunciatorMaxWidth = 160;
constexpr int kAnnunciatorMinHeight = 20;
constexpr int kAnnunciatorMaxHeight = 64;
constexpr int kAnnunciatorWidth = 64;  // when the kit gives no size
constexpr int kAnnunciatorHeight = 32;

static_assert(kSwitch3UpperHeight > 0 && kSwitch3UpperHeight < kSwitchClickHeight);
static_assert(kSelectorClickLeft + kSelectorClickWidth <= kSelectorWidth);
static_assert(kSelectorClickTop + kSelectorClickHeight <= kSelectorHeight);
static_assert(kSelectorCentreX > kSelectorClickLeft && kSelectorCentreX < kSelectorClickLeft + kSelectorClickWidth);
static_assert(kButtonClickLeft + kButtonClickWidth <= kButtonWidth);
static_assert(kButtonClickTop + kButtonClickHeight <= kButtonHeight);
static_assert(kAnnunciatorMinWidth <= kAnnunciatorWidth && kAnnunciatorWidth <= kAnnunciatorMaxWidth);
static_assert(kAnnunciatorMinHeight <= kAnnunciatorHeight && kAnnunciatorHeight <= kAnnunciatorMaxHeight);
