// toggle_click.cpp - the mouse function of the latching push button: on to off, off to on.
#include "control_clicks.h"
#include "control_move.h"

int32_t __stdcall Toggle(uint32_t /*first*/, uint32_t /*second*/) { return MoveControl(0, true); }
