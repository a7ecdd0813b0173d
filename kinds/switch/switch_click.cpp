// switch_click.cpp - the click of a kit's switch that names its start position: the delivered
// switch's (switch_gauge.cpp holds TAVR_TOGGLE's, beside its steps), with the controls' steps.
#include "switch_flip.h"
#include "switch_gauge.h"

int32_t __stdcall SwitchClick(uint32_t /*first*/, uint32_t /*second*/) { return FlipSwitch(); }
