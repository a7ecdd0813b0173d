// lamp_gauge.cpp - TAVR_BULB's steps in the routines: its view of the block comes with initialise
// and goes with kill.
#include "gauge_module.h"
#include "state_block.h"

void AfterInstall() {}
void AfterInitialize() { OpenStateView(); }
void BeforeKill() { CloseStateView(); }
