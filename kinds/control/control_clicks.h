// control_clicks.h - the mouse functions of a kit's controls of several positions. Each moves the
// control by one position from where it shows (control_position.h), plays the click and lets kill
// store the new position; a click that cannot move it (at an end) does nothing at all.
#pragma once

#include <stdint.h>

int32_t __stdcall StepUp(uint32_t first, uint32_t second);    // one position on: up, or clockwise
int32_t __stdcall StepDown(uint32_t first, uint32_t second);  // one position back: down, or anticlockwise
int32_t __stdcall Toggle(uint32_t first, uint32_t second);    // a button: on to off, off to on
