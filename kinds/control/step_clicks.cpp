// step_clicks.cpp - the mouse functions of a control of several positions in a row, one position
// on or back: the three-position switch and the selectors.
#include "control_clicks.h"
#include "control_move.h"

int32_t __stdcall StepUp(uint32_t /*first*/, uint32_t /*second*/) { return MoveControl(1, false); }

int32_t __stdcall StepDown(uint32_t /*first*/, uint32_t /*second*/) { return MoveControl(-1, false); }
