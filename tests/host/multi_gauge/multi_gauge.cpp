// multi_gauge.cpp - MULTI, a test gauge of several icons and click areas: a position from 0 to 2,
// which icon k shows (its value 1 while the position is k, else 0); an upper area that steps it up
// and a lower one that steps it down, both inside an enclosing area at 1,1; and below them, in a
// bracket of its own at 0,91, a second area that steps down, an area with no function and, partly
// under it, one that sets the top position. Each function returns its own number, so a test sees
// which one a click reached. Install starts it at the position MULTI_GAUGE_START names ("0" to
// "2"), at 0 when it names none.
#include "gauge_module.h"

namespace {

constexpr int32_t kTopPosition = 2;
constinit int32_t Position = 0;

template <int32_t k>
double __stdcall PositionShown(uint32_t /*parameter*/)
{
    return Position == k ? 1.0 : 0.0;
}

int32_t __stdcall StepUp(uint32_t /*area*/, uint32_t /*events*/)
{
    if (Position < kTopPosition) ++Position;
    return 1;
}

int32_t __stdcall StepDown(uint32_t /*area*/, uint32_t /*events*/)
{
    if (Position > 0) --Position;
    return 2;
}

int32_t __stdcall GoToTop(uint32_t /*area*/, uint32_t /*events*/)
{
    Position = kTopPosition;
    return 3;
}

constexpr uint32_t kIconFlags = 3;
constexpr uint32_t kIconVariableId = 14;

constexpr IconElement MakeIcon(uint32_t firstBitmap, ValueCallback callback)
{
    return IconElement{
        {kIconKind, firstBitmap, {}, &Gauge, nullptr, nullptr, GaugeElements.failures, kIconFlags, 0, 0},
        {kIconVariableId, 0, 0, 0.0, 0.0},
        callback,
        0,
        0,
        kIconUnknownAt100,
        0,
        kIconPictureCount,
        {},
    };
}

// The tree's own icon is the first of the list; the other two follow it.
constinit IconElement MoreIcons[2] = {
    MakeIcon(GAUGE_ICON1_FIRST_BITMAP, PositionShown<1>),
    MakeIcon(GAUGE_ICON2_FIRST_BITMAP, PositionShown<2>),
};
constinit ElementHeader* BackgroundNext[4] = {&GaugeElements.icon.header, &MoreIcons[0].header, &MoreIcons[1].header,
                                              nullptr};

constexpr GaugeElementTree WithNextList(GaugeElementTree tree, ElementHeader** next)
{
    tree.background.header.next = next;
    return tree;
}

constexpr MouseArea Area(int32_t x, int32_t y, int32_t width, int32_t height, MouseFunction function)
{
    return MouseArea{kMouseArea, x, y, width, height, 5, 0, 0x20000000, 0, function, 0};
}

constexpr MouseArea Open(int32_t x, int32_t y, int32_t width, int32_t height)
{
    return MouseArea{kMouseOpen, x, y, width, height, kNoCursor, 0xA13A, 0, 0, nullptr, 0};
}

}  // namespace

constexpr GaugeLook kLook = {.backgroundFlags = 0x40000000,
                             .iconFlags = kIconFlags,
                             .iconVariableId = kIconVariableId,
                             .valueCallback = PositionShown<0>};
constinit GaugeElementTree GaugeElements = WithNextList(MakeElementTree(GaugeElements, kLook), BackgroundNext);

constinit MouseArea GaugeMouseAreas[12] = {
    MakeMouseBracket(kMouseOpen),     // 1, around them all
    Open(1, 1, 50, 90),               // 2, the enclosing area: the gauge's 1,1 to 50,90
    Area(0, 0, 50, 45, StepUp),       // 3, at 1,1 to 50,45
    Area(0, 45, 50, 45, StepDown),    // 4, at 1,46 to 50,90
    MakeMouseBracket(kMouseClose),    // 5
    Open(0, 91, 50, 4),               // 6, the gauge's rows 91 to 94
    Area(0, 0, 5, 4, StepDown),       // 7, at 0,91 to 4,94
    Area(30, 0, 10, 4, nullptr),      // 8, at 30,91 to 39,94: no click area
    Area(35, 0, 15, 4, GoToTop),      // 9, at 35,91 to 49,94, under the one before too
    MakeMouseBracket(kMouseClose),    // 10
    MakeMouseBracket(kMouseClose),    // 11
    MakeMouseBracket(kMouseListEnd),  // 12
};

void AfterInstall()
{
    char start[4];
    DWORD length = GetEnvironmentVariableA("MULTI_GAUGE_START", start, sizeof start);
    Position = length == 1 && start[0] >= '0' && start[0] - '0' <= kTopPosition ? start[0] - '0' : 0;
}
void AfterInitialize() {}
void BeforeKill() {}
