// switch_gauge.cpp - TAVR_TOGGLE's behaviour: its value, its click and its steps in the routines.
#include "switch_gauge.h"

#include "click_sound.h"
#include "gauge_module.h"
#include "settings.h"
#include "state_block.h"
#include "switch_state.h"

double __stdcall SwitchValueCallback(uint32_t /*parameter*/)
{
    // Without a view (not installed, killed, or no block to be had) the lever shows down.
    volatile int32_t* view = StateView;
    return view ? static_cast<double>(*view) : 0.0;
}

int32_t __stdcall SwitchClick(uint32_t /*first*/, uint32_t /*second*/)
{
    volatile int32_t* view = StateView;
    if (!view) return 0;  // nothing to flip
    // One load and one store: another module may write the word between them, as it may at any time.
    *view = (*view == 0) ? 1 : 0;
    PlayClick(ClickBuffer, 0);  // silent while there is no buffer; a failed play changes nothing
    return 0;
}

void GaugeInstallSteps()
{
    SettingsKey = CreateSettingsKey();
    if (SettingsKey) {
        int32_t stored = 0;
        InitialState = ReadStateValue(SettingsKey, StateName, &stored) ? stored : 0;
    }
    // Without a key nothing was read, and InitialState keeps what the last install found.
    CloseSettingsKey();
    OpenStateView();
    if (StateView) *StateView = InitialState;
}

void GaugeInitializeSteps()
{
    OwnerWindow = GetActiveWindow();
    GetModuleFileNameA(ModuleInstance, ModulePath, kModulePathSize);
    ModulePath[kModulePathSize] = '\0';  // a path that fills all 255 may come back unterminated
    ClickBuffer = CreateClickSound(OwnerWindow, ModulePath, "KLICK");
}

void GaugeKillSteps()
{
    // Store only a position the block really holds: without a view there is none, and the position
    // stored at the last kill stays.
    if (StateView) {
        const int32_t word = *StateView;
        SettingsKey = OpenSettingsKeyForWrite();
        WriteStateValue(SettingsKey, StateName, &word, sizeof(word));
        CloseSettingsKey();
    }
    ReleaseClick(ClickBuffer);
    ClickBuffer = nullptr;  // a released buffer is never played again
    CloseStateView();
}
