// lamp_gauge.cpp - TAVR_BULB's steps in the routines: its view of the block comes with initialise
// and goes with kill.
#include "gauge_module.h"
#include "state_block.h"

void GaugeInstallSteps() {}
void GaugeInitializeSteps() { OpenStateView(); }
void GaugeKillSteps() { CloseStateView(); }
