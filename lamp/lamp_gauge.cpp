// lamp_gauge.cpp - TAVR_BULB's behaviour: its value and its steps in the routines.
#include "lamp_gauge.h"

#include "gauge_module.h"

double __stdcall LampValueCallback(uint32_t /*parameter*/)
{
    // Runs at every value call: one load of the word and one conversion, no system call. Without a
    // view (not initialised, killed, or the block could not be had) the lamp stays unlit.
    volatile int32_t* view = StateView;
    return view ? static_cast<double>(*view) : 0.0;
}

void GaugeInstallSteps() {}
void GaugeInitializeSteps() { OpenStateView(); }
void GaugeKillSteps() { CloseStateView(); }
