// control_step.cpp - the clicks of a control of several positions in a row: the three-position
// switch and the selectors.
#include "control_clicks.h"
#include "control_move.h"

int32_t __stdcall StepUp(uint32_t /*first*/, uint32_t /*second*/) { return MoveControl(1, false); }

int32_t __stdcall StepDown(uint32_t /*first*/, uint32_t /*second*/) { return MoveControl(-1, false); }
