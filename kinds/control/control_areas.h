// control_areas.h - the entries of a control's mouse-area list: as the switch's, an enclosing area
// with the switch's help id, and inside it click areas with the switch's cursor and event flags,
// each with its own mouse function.
#pragma once

#include "gauge_contract.h"

constexpr MouseArea MakeEnclosingArea(int32_t x, int32_t y, int32_t width, int32_t height)
{
    return MouseArea{kMouseOpen, x, y, width, height, kNoCursor, kControlAreaHelpId, 0, 0, nullptr, 0};
}

// An area at x, y of the enclosing one.
constexpr MouseArea MakeClickArea(int32_t x, int32_t y, int32_t width, int32_t height, MouseFunction function)
{
    return MouseArea{kMouseArea, x, y, width, height, kControlClickCursor, 0, kControlClickEventFlags, 0, function, 0};
}
