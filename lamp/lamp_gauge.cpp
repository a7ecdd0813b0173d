// lamp_gauge.cpp - TAVR_BULB's behaviour: its value and its steps in the routines.
#include "lamp_gauge.h"

#include "gauge_module.h"

double __stdcall LampValueCallback(uint32_t /*parameter*/)
{
    return 0.0;  // unlit until the state word exists
}

void GaugeInstallSteps() {}
void GaugeInitializeSteps() {}
void GaugeKillSteps() {}
