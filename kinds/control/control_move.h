// control_move.h - what every click of a control does once it knows where the control goes.
#pragma once

#include "click_sound.h"
#include "control_position.h"
#include "control_globals.h"

// Moves the control from the position it shows by `step` (or, with `toggle`, between its two
// positions). Nothing without a view, nor at an end it cannot pass: no store, no sound.
[[gnu::always_inline]] inline int32_t MoveControl(int32_t step, bool toggle)
{
    volatile int32_t* view = StateView;
    if (!view) return 0;
    const int32_t count = ControlPositionCount();
    const int32_t shown = ClampedPosition(*view, count);
    const int32_t next = toggle ? 1 - ClampedPosition(shown, 2) : shown + step;
    if (next < 0 || next >= count || next == shown) return 0;
    *view = next;
    StoredPositionUnread = false;  // the user has set a position now, and kill stores it
    PlayClick(ClickBuffer, 0);
    return 0;
}
