// switch_gauge.cpp - TAVR_TOGGLE's behaviour: its value, its click and its steps in the routines.
#include "switch_gauge.h"

#include "click_sound.h"
#include "gauge_module.h"
#include "switch_state.h"

double __stdcall SwitchValueCallback(uint32_t /*parameter*/)
{
    return 0.0;  // lever down until the state word exists
}

int32_t __stdcall SwitchClick(uint32_t /*first*/, uint32_t /*second*/)
{
    // The flip of the state word comes first, here; the sound follows it.
    PlayClick(ClickBuffer, 0);  // silent while there is no buffer; a failed play changes nothing
    return 0;
}

void GaugeInstallSteps() {}

void GaugeInitializeSteps()
{
    OwnerWindow = GetActiveWindow();
    GetModuleFileNameA(ModuleInstance, ModulePath, kModulePathSize);
    ModulePath[kModulePathSize] = '\0';  // a path that fills all 255 may come back unterminated
    ClickBuffer = CreateClickSound(OwnerWindow, ModulePath, "KLICK");
}

void GaugeKillSteps()
{
    // Storing the position goes first, here.
    ReleaseClick(ClickBuffer);
    ClickBuffer = nullptr;  // a released buffer is never played again
    // Unmapping the state block goes last, here.
}
