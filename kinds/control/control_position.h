// control_position.h - a control's position as its state word gives it: the word brought within
// the control's positions (below 0 counts as the first, past the last as the last), which is what
// its pictures show and where a click steps from.
#pragma once

#include <stdint.h>

#include "kind_settings.h"
#include "module_names.h"
#include "positions.h"
#include "state_block.h"

// The control's count of positions, within kMinPositions to kMaxPositions whatever its settings say.
inline int32_t ControlPositionCount()
{
    const int32_t count = KindControl.positionCount;
    if (count < static_cast<int32_t>(kMinPositions)) return kMinPositions;
    if (count > static_cast<int32_t>(kMaxPositions)) return kMaxPositions;
    return count;
}

// Where the control starts when no position is stored.
inline int32_t ControlStartPosition() { return ClampedPosition(KindControl.startPosition, ControlPositionCount()); }

// The value callback of icon K: 1.0 while the control shows position K, else 0.0. Without a view
// (before install, after kill, or no block) the control shows its first position, as the switch
// shows its lever down. One load, no system call.
template <int K>
double __stdcall PositionShown(uint32_t /*parameter*/)
{
    volatile int32_t* view = StateView;
    const int32_t word = view ? *view : 0;
    return ClampedPosition(word, ControlPositionCount()) == K ? 1.0 : 0.0;
}
