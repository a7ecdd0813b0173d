// switch_gauge.cpp - TAVR_TOGGLE's behaviour: its value, its click and its steps in the routines.
#include "switch_gauge.h"

#include "gauge_module.h"

double __stdcall SwitchValueCallback(uint32_t /*parameter*/)
{
    return 0.0;  // lever down until the state word exists
}

int32_t __stdcall SwitchClick(uint32_t /*first*/, uint32_t /*second*/)
{
    return 0;
}

void GaugeInstallSteps() {}
void GaugeInitializeSteps() {}
void GaugeKillSteps() {}
